#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"

namespace ozu {

class SocialSystem;

// "player_info": the popup of another player tapped in a chat or guild list, with the add-friend,
// black-list and details buttons. It stays open after each of them.
class PlayerInfoWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 14> REQUIRED_NODES{
        "detail_btn",      "detail_text", "add_black_btn", "add_black_text", "add_friend_btn",
        "add_friend_text", "level_label", "player_level",  "player_name",    "avatar",
        "force_text",      "force_num",   "background",    "close"};
    static constexpr float AVATAR_SCALE = 0.8f;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void addFriend();
    void addBlack();
    void showDetails();

private:
    long long playerID() const;
    // The toast of an answer's error code; false when the answer has none.
    bool toastErrorCode(const nlohmann::json& answer);

    SocialSystem* social_ = nullptr;
};

}  // namespace ozu
