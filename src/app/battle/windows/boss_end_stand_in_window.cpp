#include "app/battle/windows/boss_end_stand_in_window.h"

#include "app/battle/world_admin.h"

namespace ozu {

void BossEndStandInWindow::didClose(const nlohmann::json& params) {
    StandInWindow::didClose(params);
    if (WorldAdmin* running = WorldAdmin::running()) running->exit();
}

}  // namespace ozu
