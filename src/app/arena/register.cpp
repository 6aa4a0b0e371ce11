#include "app/arena/models/arena.h"
#include "app/arena/windows/arena_info_window.h"
#include "app/arena/windows/arena_record_window.h"
#include "app/arena/windows/exer_rule_window.h"
#include "app/arena/windows/exercise_win_dialog_window.h"
#include "app/arena/windows/exercise_window.h"
#include "app/features.h"

namespace ozu {

void registerArena(Features& f) {
    f.models.add(ModelType::ARENA, [](ModelContext& c) { return std::make_unique<Arena>(c); });
    f.windows.add<ExerciseWindow>("ExerciseWindow");
    f.windows.add<ExerciseWinDialogWindow>("ExerciseWinDialogWindow");
    f.windows.add<ArenaInfoWindow>("ArenaInfoWindow");
    f.windows.add<ExerRuleWindow>("ExerRuleWindow");
    f.windows.add<ArenaRecordWindow>("ArenaRecordWindow");
}

}  // namespace ozu
