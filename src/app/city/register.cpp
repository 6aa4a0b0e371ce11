/*
 * Makes the city's windows known to the application by adding each window type to the shared
 * window registry under a text name.
 */
#include "app/city/windows/building_detail_window.h"
#include "app/city/windows/building_lev_up_window.h"
#include "app/city/windows/city_hall_window.h"
#include "app/city/windows/distribute_window.h"
#include "app/city/windows/farm_window.h"
#include "app/city/windows/levup_desc_window.h"
#include "app/city/windows/main_bottom_window.h"
#include "app/city/windows/main_building_window.h"
#include "app/city/windows/main_margin_window.h"
#include "app/city/windows/main_top_left_window.h"
#include "app/city/windows/main_top_right_window.h"
#include "app/city/windows/recycle_window.h"
#include "app/city/windows/tower_window.h"
#include "app/features.h"

namespace ozu {

void registerCity(Features& f) {
    // The name is a plain string equal to the class name. The compiler does not tie the two
    // together, so renaming a class leaves its string as it was, and code that uses the string has
    // to be changed along with it.
    f.windows.add<MainBuildingWindow>("MainBuildingWindow");
    f.windows.add<MainBottomWindow>("MainBottomWindow");
    f.windows.add<MainTopLeftWindow>("MainTopLeftWindow");
    f.windows.add<MainTopRightWindow>("MainTopRightWindow");
    f.windows.add<MainMarginWindow>("MainMarginWindow");
    f.windows.add<CityHallWindow>("CityHallWindow");
    f.windows.add<BuildingLevUpWindow>("BuildingLevUpWindow");
    f.windows.add<LevupDescWindow>("LevupDescWindow");
    f.windows.add<RecycleWindow>("RecycleWindow");
    // No include above carries this window's name; its declaration comes in through one of the
    // other headers.
    f.windows.add<FactoryWindow>("FactoryWindow");
    f.windows.add<FarmWindow>("FarmWindow");
    f.windows.add<DistributeWindow>("DistributeWindow");
    f.windows.add<BuildingDetailWindow>("BuildingDetailWindow");
    f.windows.add<TowerWindow>("TowerWindow");
}

}  // namespace ozu
