/*
 * Registers the battle's pause and ending windows in the feature table, each type under a string
 * equal to its class name. The string is a separate literal, so renaming a class leaves its key as
 * it was, and code that looks a window up goes by the key.
 */
#include "app/battle/windows/battle_lose_window.h"
#include "app/battle/windows/battle_pause_window.h"
#include "app/battle/windows/battle_result_window.h"
#include "app/battle/windows/battle_win_damage_window.h"
#include "app/battle/windows/battle_win_window.h"
#include "app/battle/windows/new_year_boss_end_window.h"
#include "app/battle/windows/world_boss_end_window.h"
#include "app/features.h"

namespace ozu {

void registerBattle(Features& f) {
    f.windows.add<BattleWinWindow>("BattleWinWindow");
    f.windows.add<BattleWinDamageWindow>("BattleWinDamageWindow");
    f.windows.add<BattleLoseWindow>("BattleLoseWindow");
    f.windows.add<BattlePauseWindow>("BattlePauseWindow");
    f.windows.add<BattleResultWindow>("BattleResultWindow");
    f.windows.add<WorldBossEndWindow>("WorldBossEndWindow");
    f.windows.add<NewYearBossEndWindow>("NewYearBossEndWindow");
}

}  // namespace ozu
