/*
 * Ties five dialog classes to string keys in the window registry `f.windows`, each key spelled
 * exactly like the class it stands for.
 */
#include "app/dialogs/award_result_windows.h"
#include "app/dialogs/award_window.h"
#include "app/features.h"

namespace ozu {

void registerDialogs(Features& f) {
    f.windows.add<AwardWindow>("AwardWindow");
    f.windows.add<RecycleAwardWindow>("RecycleAwardWindow");
    f.windows.add<AlertAwardWindow>("AlertAwardWindow");
    f.windows.add<ExchangeMaterialWindow>("ExchangeMaterialWindow");
    f.windows.add<HalloweenAwardItemsWindow>("HalloweenAwardItemsWindow");
}

}  // namespace ozu
