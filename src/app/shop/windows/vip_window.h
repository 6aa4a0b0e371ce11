#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "app/model/self_player.h"
#include "app/shop/models/vip_pages.h"
#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

class VipRechargeGrid;

// "vip": the recharge tiles and the privilege pages of two levels side by side, under the
// player's VIP level and the progress toward the next. Its switch flips between the two views.
class VipWindow : public BaseWindow, public VipWindowHost {
public:
    static constexpr std::array<std::string_view, 22> REQUIRED_NODES{
        "list_1",          "list_2",       "help_left_list", "help_right_list",
        "left_label",      "right_label",  "last",           "next",
        "vip_num_3",       "vip_num_4",    "vip_num_1",      "vip_num_2",
        "vip_num_words_2", "top_des_text", "need_coin",      "coin_img",
        "top_des_text2",   "bar",          "bar_text",       "vip_btn",
        "vip_btn_text",    "close"};
    static constexpr float PRIVILEGE_LINE_HEIGHT = 30;
    static constexpr float PRIVILEGE_TEXT_SIZE = 20;

    // params: windowState (false: the privileges first), middleLev (the left page to show first).
    VipWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    ~VipWindow() override;

    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    // A recharge came in: the level, progress, tiles and pages read the player afresh.
    void refreshWindow() override;

    bool showsRecharge() const { return windowState_; }
    long long pageLevel() const { return pageLevel_; }
    VipRechargeGrid& grid() { return *grid_; }

    // The switch and the arrows.
    void switchView();
    void updateShowLevel(int step);

private:
    void init_();
    void initVipNum();
    void initWindowByState();
    void updateVipHelpView();
    void fillPrivileges(UIListView& list, long long level, bool held);
    void showLabel(std::string_view node, const VipPage& page, bool left);

    SelfPlayer* self_ = nullptr;
    bool windowState_ = true;
    std::optional<long long> middleLev_;
    long long pageLevel_ = 1;
    long long level_ = 0;
    std::unique_ptr<VipRechargeGrid> grid_;
    UIListViewPtr leftList_, rightList_;
};

}  // namespace ozu
