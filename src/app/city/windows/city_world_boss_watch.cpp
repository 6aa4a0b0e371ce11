// The city's world-boss watch: one of two one-second timers runs at a time, the one waiting for a
// boss's show time to begin or the one waiting for it to end.
#include "app/app_context.h"
#include "app/city/models/activity_rows.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/server_time.h"
#include "app/tables/app_tables.h"
#include "app/tables/function_open_table.h"
#include "app/tables/world_boss_tables.h"

namespace ozu {

// Missing data reads as no show: without a player, an app, either table or a clock reading the
// answer is false. The end watch therefore takes such a loss for the end of the show and goes back
// to waiting for a start.
bool MainBuildingWindow::showWorldBoss() const {
    if (!selfPlayer_ || !hasApp()) return false;
    const AppTables& tables = app().tables();
    if (!tables.functionOpen || !tables.worldBoss) return false;
    if (static_cast<double>(selfPlayer_->lev) < tables.functionOpen->level(wire(FunctionID::ID_WORLD_BOSS)))
        return false;
    // When dayClock_ is set it replaces the server time. A server time without a value becomes -1,
    // because 0 is a real second of the day.
    const long long second = dayClock_ ? dayClock_() : app().serverTime().getSecondsOfDay().value_or(-1);
    if (second < 0) return false;
    const WorldBossTable& rows = *tables.worldBoss;
    return activity_rows::worldBossInShowTime(
        selfPlayer_->worldBossInfos_, second,
        [&rows](long long id) -> std::optional<activity_rows::BossShowTime> {
            // Both bounds are needed; a boss with only one of them gets no show time at all.
            const auto start = rows.showTimeStart(id), end = rows.showTimeEnd(id);
            if (!start || !end) return std::nullopt;
            return activity_rows::BossShowTime{static_cast<long long>(*start), static_cast<long long>(*end)};
        });
}

void MainBuildingWindow::checkWorldBossStart() {
    // Ticks outside the show change nothing. The first tick inside it refreshes the buttons once,
    // then swaps the timers.
    if (!showWorldBoss()) return;
    checkButtonOpen();
    unschedule("checkWorldBossStart");
    worldBossShown_ = true;
    createScheduler("checkWorldBossEnd", WORLD_BOSS_WATCH,
                    [](BaseWindow& w) { static_cast<MainBuildingWindow&>(w).checkWorldBossEnd(); });
}

void MainBuildingWindow::checkWorldBossEnd() {
    if (showWorldBoss()) return;
    checkButtonOpen();
    // Must name the timer that is running now, or it would keep ticking beside the new one.
    unschedule("checkWorldBossEnd");
    worldBossShown_ = false;
    createScheduler("checkWorldBossStart", WORLD_BOSS_WATCH,
                    [](BaseWindow& w) { static_cast<MainBuildingWindow&>(w).checkWorldBossStart(); });
}

}  // namespace ozu
