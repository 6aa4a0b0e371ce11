#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "buy_sweep_item": sells the sweep tickets a sweep of the stage detail lacks, one crystal each,
// and finishes that sweep.
class BuySweepItemWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 13> REQUIRED_NODES{
        "buy_sweep_item_desc", "use_text", "gain_text",  "use_num",  "gain_num",  "ok_txt",
        "cancel_txt",          "ok_btn",   "cancel_btn", "use_icon", "gain_icon", "panel",
        "bg_container"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    long long lackItemNum() const { return lack_; }

private:
    void confirm();

    long long lack_ = 0;
    int sweepNum_ = 0;
};

}  // namespace ozu
