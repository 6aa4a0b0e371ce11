#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "engine/nodes/text_field.h"

namespace ozu {

class InviteFriends;

// "input_invite_code": the player types another player's code and sends it as it stands (an empty
// one too). A refusal shows its message and leaves the player without an invitor.
class InputInviteCodeWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "tip", "cancel", "cancel_text", "confirm", "confirm_text", "input_bg", "input_text"};
    static constexpr const char* INPUT_BG = "windows/main_bottom/invite/input_bg.png";
    // The code of a player who can no longer enter one.
    static constexpr long long INVITE_CLOSED = 20033;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void confirm();

private:
    InviteFriends* invite_ = nullptr;
    engine::TextFieldPtr field_;
    bool sending_ = false;
};

// "invite_code": the player's own code, in a field that can be edited in place; nothing is sent.
class InviteCodeWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"tip", "text", "text_bg"};

    using BaseWindow::BaseWindow;
    void didOpen(const nlohmann::json& params) override;

private:
    engine::TextFieldPtr field_;
};

// A one-line field over `bg` that edits the label's text: on the edit's start the text moves into
// the field, on its end back into the label (in `endType`) and the field is emptied.
engine::TextFieldPtr addInviteField(BaseWindow& window, const engine::NodePtr& bg, const char* labelName,
                                    int endType);

}  // namespace ozu
