#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "arena_info": an opponent's wins, guild and defence heroes, shown while the player holds a
// finger on the opponent's card of the arena screen.
class ArenaInfoWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 5> REQUIRED_NODES{"win_caption", "win_num", "guild_caption",
                                                                    "guild_name", "hero_container"};
    static constexpr float AVATAR_SIZE = 75;
    static constexpr float AVATAR_STEP = 85;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    // The message table's text for an error code, as a toast.
    void showToastByErrorCode(long long code);
};

}  // namespace ozu
