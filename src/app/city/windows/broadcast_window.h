#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "broadcast_window": one broadcast line running right to left across a strip under the top bars,
// again and again until the top-right bar closes the window.
class BroadCastWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"strip", "text"};
    // Points per second the line runs at.
    static constexpr float SCROLL_SPEED = 120;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    // Parameters {text, type, params}: a new line starts from the right edge.
    void updateText(const nlohmann::json& params);
    std::string text() const;
};

}  // namespace ozu
