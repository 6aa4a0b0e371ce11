#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/model/self_player.h"
#include "app/ui/base_window.h"

namespace ozu {

class VipRechargeGrid;

// "vip_recharge": the recharge tiles alone in a dialog, under the player's VIP level and the
// progress toward the next; the shortage prompts that lead to paying may open it.
class VipRechargeWindow : public BaseWindow, public VipWindowHost {
public:
    static constexpr std::array<std::string_view, 11> REQUIRED_NODES{
        "list_1",   "vip_num_1",     "vip_num_2", "vip_num_words_2", "top_des_text", "need_coin",
        "coin_img", "top_des_text2", "bar",       "bar_text",        "close"};

    VipRechargeWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    ~VipRechargeWindow() override;

    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void refreshWindow() override;

    VipRechargeGrid& grid() { return *grid_; }

private:
    SelfPlayer* self_ = nullptr;
    std::unique_ptr<VipRechargeGrid> grid_;
};

}  // namespace ozu
