#pragma once

#include "app/ui/base_window.h"

namespace ozu {

// "main_margin_main": the city's side margin over the map; it lets touches through to the map and
// takes the floating chat bar with it when it closes.
class MainMarginWindow : public BaseWindow {
public:
    using BaseWindow::BaseWindow;
    void willClose(const nlohmann::json& params) override;
};

}  // namespace ozu
