#include "app/features.h"
#include "app/scenes/login_window.h"
#include "app/scenes/region_window.h"
#include "app/scenes/stand_in_windows.h"

namespace ozu {

void registerScenes(Features& f) {
    f.windows.add<LoginWindow>("LoginWindow");
    f.windows.add<RegionWindow>("RegionWindow");
    // Stand-ins of windows later issues build.
    f.windows.add<AnnounceWindow>("AnnounceWindow");
}

}  // namespace ozu
