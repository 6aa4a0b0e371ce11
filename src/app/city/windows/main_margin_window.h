#pragma once

#include <functional>

#include "app/ui/base_window.h"
#include "engine/nodes/button.h"

namespace ozu {

// "main_margin_main": the city's side margin over the map; it lets touches through to the map and
// takes the floating chat bar with it when it closes.
class MainMarginWindow : public BaseWindow {
public:
    static constexpr float PRESSED_SCALE = 0.9f;

    using BaseWindow::BaseWindow;
    void willClose(const nlohmann::json& params) override;

    // A margin button pressed as the city's own: shrunk and the map held while it is down, the
    // action on release. None of the layout's buttons has one.
    void clickBtn(const engine::ButtonPtr& btn, std::function<void()> action);
};

}  // namespace ozu
