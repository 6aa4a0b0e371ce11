#include "app/battle/windows/battle_lose_window.h"

#include "app/battle/world_admin.h"
#include "engine/nodes/button.h"

namespace ozu {

void BattleLoseWindow::didOpen(const nlohmann::json&) {
    require<engine::Button>("btn_confirm")->addClickEventListener([](engine::Button&) {
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
    });
}

}  // namespace ozu
