/*
 * Enters the scavenger feature's six window classes in the shared window registry, each under a
 * string equal to its C++ type name. A single registerScavenger call adds them all, so a new
 * window class needs its own line there.
 */
#include "app/features.h"
#include "app/scavenger/windows/trash_tip_window.h"
#include "app/scavenger/windows/trasher_detail_window.h"
#include "app/scavenger/windows/trasher_hero_window.h"
#include "app/scavenger/windows/trasher_window.h"
#include "app/scavenger/windows/treasure_diary_window.h"

namespace ozu {

void registerScavenger(Features& f) {
    f.windows.add<TrasherWindow>("TrasherWindow");
    f.windows.add<TrasherDetailWindow>("TrasherDetailWindow");
    f.windows.add<TrasherHeroWindow>("TrasherHeroWindow");
    f.windows.add<TrashTipWindow>("TrashTipWindow");
    f.windows.add<TrashRuleWindow>("TrashRuleWindow");
    f.windows.add<TreasureDiaryWindow>("TreasureDiaryWindow");
}

}  // namespace ozu
