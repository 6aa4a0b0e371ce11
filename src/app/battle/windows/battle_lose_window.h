#pragma once

#include <array>
#include <string_view>

#include "app/common/ui/base_window.h"

namespace ozu {

// "battle_defeat": the lost battle; confirm leaves it.
class BattleLoseWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 1> REQUIRED_NODES{"btn_confirm"};
    using BaseWindow::BaseWindow;
    void didOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
