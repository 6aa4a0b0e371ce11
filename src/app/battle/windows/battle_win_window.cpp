#include "app/battle/windows/battle_win_window.h"

#include <string>

#include "app/battle/world_admin.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

void BattleWinWindow::didOpen(const nlohmann::json& params) {
    const int star = params.value("star", 0);
    for (int i = 1; i <= 3; ++i) require<engine::Node>("star_" + std::to_string(i))->setVisible(i <= star);
    std::string exps;
    if (params.contains("exps") && params["exps"].is_array())
        for (const auto& e : params["exps"]) {
            if (!exps.empty()) exps += "   ";
            exps += "#" + std::to_string(e.value("partner_id", 0LL)) + " Lv" +
                    std::to_string(e.value("lev", 0LL)) + " +" + std::to_string(e.value("add_exp", 0LL));
        }
    require<engine::Label>("exp_text")->setString(exps);
    std::string drops;
    if (params.contains("dropItem") && params["dropItem"].is_array())
        for (const auto& item : params["dropItem"]) {
            if (!drops.empty()) drops += "   ";
            drops += std::to_string(item.value("item_id", 0LL)) + " x" +
                     std::to_string(item.value("item_num", 0LL));
        }
    require<engine::Label>("drop_text")->setString(drops);
    require<engine::Button>("btn_confirm")->addClickEventListener([](engine::Button&) {
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
    });
}

}  // namespace ozu
