#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"
#include "engine/nodes/label.h"

namespace ozu {

// "main_top_left": the player's badge, the avatar in its frame, the name, the level and the VIP
// level. The avatar opens the player's own card, the VIP badge the VIP screen.
class MainTopLeftWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 6> REQUIRED_NODES{
        "name_text", "level_txt", "vip_bg", "vip_num", "avatar", "avatar_container"};
    static constexpr float VIP_NUMBER_SCALE = 0.6f;
    using BaseWindow::BaseWindow;
    void onSetEventProxy() override;
    void willOpen(const nlohmann::json& params) override;
    void onRestorShow() override;
    void willClose(const nlohmann::json& params) override;

    void updatePlayerInfo();
    // The first-charge badge beside the avatar; nothing calls it.
    void showFirstCharge(bool close = false);
    static constexpr const char* FIRST_CHARGE_EFFECT = "skeletons/common/fx_ui_gold001";
    std::string levelText(long long lev) const;

private:
    void applyAudioSwitches();
    void openOwnCard();

    engine::LabelPtr vipNumber_;
    engine::NodePtr firstChargeEffect_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
