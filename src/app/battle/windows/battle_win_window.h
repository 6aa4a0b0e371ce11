#pragma once

#include <array>
#include <string_view>

#include "app/common/ui/base_window.h"

namespace ozu {

// "battle_victory": the stars won, each hero's experience and the drops; confirm leaves the battle.
class BattleWinWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 6> REQUIRED_NODES{"star_1",   "star_2",    "star_3",
                                                                    "exp_text", "drop_text", "btn_confirm"};
    using BaseWindow::BaseWindow;
    void didOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
