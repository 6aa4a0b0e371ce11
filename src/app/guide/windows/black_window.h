#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"

namespace ozu {

// "black": types a short text on a black screen, a piece at each tick, and closes at a set tick.
class BlackWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"text", "bg", "background"};

    using BaseWindow::BaseWindow;
    void didOpen(const nlohmann::json& params) override;

    // One tick of the typing; public so a test can drive it without waiting.
    void tick();
    int ticks() const { return ticks_; }
    // The tick at which the window closes.
    static int closingTick();

private:
    std::vector<std::string> pieces_;
    std::string shown_;
    int ticks_ = 0;
};

}  // namespace ozu
