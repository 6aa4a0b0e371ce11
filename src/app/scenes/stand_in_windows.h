#pragma once

#include <array>
#include <string_view>

#include "app/model/self_player.h"
#include "app/ui/base_window.h"
#include "engine/nodes/label.h"

namespace ozu {

// The windows the login and the main scene open whose own issues come later: each shows its title
// and what the models already hold, under its window name and with the operations its openers
// call. The issue that builds one deletes its class here and registers its own.

// "announce": the first entry of the decoded announcement.
class AnnounceWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"title", "content", "close"};
    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;
};

// "main_top_left": the player's name, level, VIP level and avatar.
class MainTopLeftWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 4> REQUIRED_NODES{"avatar", "player_name", "player_lev",
                                                                    "vip_lev"};
    using BaseWindow::BaseWindow;
    void init() override;
    void onSetEventProxy() override;
    void refresh();
};

// "main_top_right": energy, mana and crystals; holding the energy shows its tips, "+" buys energy.
class MainTopRightWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 5> REQUIRED_NODES{"energy_txt", "mana_txt", "crystal_txt",
                                                                    "energy_touch", "energy_add"};
    using BaseWindow::BaseWindow;
    void init() override;
    void onSetEventProxy() override;
    void refresh();
};

// "main_bottom_main": the bottom bar's buttons; the mission button opens the missions once loaded.
class MainBottomWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 5> REQUIRED_NODES{"hero_btn", "bag_btn", "task_btn",
                                                                    "social_btn", "guild_btn"};
    using BaseWindow::BaseWindow;
    void init() override;
    void checkNfguide() {}
    void checkGuide() {}
};

// "main_margin_main": the city's side margin.
class MainMarginWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 1> REQUIRED_NODES{"margin"};
    using BaseWindow::BaseWindow;
};

// "chat_out_window": the floating chat bar.
class ChatOutWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"chat_bar", "chat_txt"};
    using BaseWindow::BaseWindow;
    void init() override;
};

// "sign_in": the daily sign-in; its close button closes it.
class SignInWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title", "close"};
    using BaseWindow::BaseWindow;
    void init() override;
};

}  // namespace ozu
