#include "app/city/windows/main_building_window.h"
#include "app/features.h"

namespace ozu {

void registerCity(Features& f) {
    f.windows.add<MainBuildingWindow>("MainBuildingWindow");
}

}  // namespace ozu
