/*
 * Enters the arena feature's models and windows in the shared Features registries. Models are
 * keyed by ModelType and windows by a text name, so code elsewhere can ask for them without
 * including their classes. Running registerArena builds no model; it only stores the means to do
 * so.
 */
#include "app/arena/models/arena.h"
#include "app/arena/models/peak_arena.h"
#include "app/arena/models/playoffs.h"
#include "app/arena/models/rank_list.h"
#include "app/arena/models/region_arena.h"
#include "app/arena/models/region_casual_arena.h"
#include "app/arena/models/world_boss.h"
#include "app/arena/windows/arena_info_window.h"
#include "app/arena/windows/arena_record_window.h"
#include "app/arena/windows/exer_rule_window.h"
#include "app/arena/windows/exercise_win_dialog_window.h"
#include "app/arena/windows/exercise_window.h"
#include "app/arena/windows/peak_arena_report_window.h"
#include "app/arena/windows/peak_arena_rule_window.h"
#include "app/arena/windows/rank_window.h"
#include "app/arena/windows/sin_city_window.h"
#include "app/arena/windows/world_boss_rule_window.h"
#include "app/arena/windows/world_boss_window.h"
#include "app/features.h"

namespace ozu {

void registerArena(Features& f) {
    // Each factory captures nothing and gets its ModelContext when it is called, so registration
    // does not depend on a context being ready. The unique_ptr it returns hands ownership of the
    // new model to the caller. A new arena model needs its own ModelType and a line here.
    f.models.add(ModelType::ARENA, [](ModelContext& c) { return std::make_unique<Arena>(c); });
    f.models.add(ModelType::PEAK_ARENA, [](ModelContext& c) { return std::make_unique<PeakArena>(c); });
    f.models.add(ModelType::REGION_ARENA, [](ModelContext& c) { return std::make_unique<RegionArena>(c); });
    f.models.add(ModelType::REGION_CASUAL_ARENA,
                 [](ModelContext& c) { return std::make_unique<RegionCasualArena>(c); });
    f.models.add(ModelType::PLAYOFFS, [](ModelContext& c) { return std::make_unique<Playoffs>(c); });
    f.models.add(ModelType::RANK_LIST, [](ModelContext& c) { return std::make_unique<RankList>(c); });
    f.models.add(ModelType::WORLD_BOSS, [](ModelContext& c) { return std::make_unique<WorldBoss>(c); });
    // The name is a plain string beside the class, not derived from it: renaming the class leaves
    // the name as it was, and the compiler does not notice when the two drift apart.
    f.windows.add<ExerciseWindow>("ExerciseWindow");
    f.windows.add<ExerciseWinDialogWindow>("ExerciseWinDialogWindow");
    f.windows.add<ArenaInfoWindow>("ArenaInfoWindow");
    f.windows.add<ExerRuleWindow>("ExerRuleWindow");
    f.windows.add<ArenaRecordWindow>("ArenaRecordWindow");
    f.windows.add<SinCityWindow>("SinCityWindow");
    f.windows.add<PeakArenaReportWindow>("PeakArenaReportWindow");
    f.windows.add<PeakArenaRuleWindow>("PeakArenaRuleWindow");
    f.windows.add<RankWindow>("RankWindow");
    f.windows.add<WorldBossWindow>("WorldBossWindow");
    f.windows.add<WorldBossRuleWindow>("WorldBossRuleWindow");
}

}  // namespace ozu
