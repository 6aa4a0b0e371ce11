#include "app/features.h"
#include "app/heroes/windows/hero_collect_window.h"
#include "app/heroes/windows/hero_honor_window.h"
#include "app/heroes/windows/hero_main_window.h"
#include "app/heroes/windows/skill_detail_window.h"
#include "app/ui/stand_in_window.h"

namespace ozu {

void registerHeroes(Features& f) {
    f.windows.add<HeroCollectWindow>("HeroCollectWindow");
    f.windows.add<HeroMainWindow>("HeroMainWindow");
    f.windows.add<SkillDetailWindow>("SkillDetailWindow");
    // Replaces the player feature's stand-in of that name.
    f.windows.add<HeroHonorWindow>("HeroHonorWindow");
    // The hero screens these two lead to, until they are built.
    addStandInWindows(f.windows, {"HeroAdvanceWindow", "HeroAdvanceNeedWindow", "JinjieTexiaoWindow",
                                  "HeroLevUpWindow", "SummonHeroWindow"});
}

}  // namespace ozu
