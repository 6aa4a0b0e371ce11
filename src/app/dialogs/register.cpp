#include "app/dialogs/award_window.h"
#include "app/features.h"

namespace ozu {

void registerDialogs(Features& f) {
    f.windows.add<AwardWindow>("AwardWindow");
}

}  // namespace ozu
