#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "buy_power": the confirmation of one energy purchase. Its openers have already checked the
// day's purchases and the crystals (buyEnergyCheck).
class BuyPowerWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{"desc_text", "need_text",  "need_num",
                                                                    "get_text",  "get_num",    "ok_btn",
                                                                    "ok_text",   "cancel_btn", "cancel_text"};
    // The energy one purchase gives, as the dialog states it.
    static constexpr long long ENERGY_GAIN = 120;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
