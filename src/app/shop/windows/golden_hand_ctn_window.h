#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "ctn_gold_dia": the confirmation of a continuous golden-hand run with its count, total price
// and least mana (params useTimes, costTotal, gainTotal). OK starts the run in "golden_hand".
class GoldenHandCtnWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{
        "ctn_use_desc", "use_text", "use_num",    "gain_text", "gain_num",
        "ok_btn",       "ok_txt",   "cancel_btn", "cancel_txt"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

private:
    void closeDialog();
};

}  // namespace ozu
