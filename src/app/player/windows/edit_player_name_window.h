#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "engine/nodes/text_field.h"

namespace ozu {

class SelfPlayer;
class EditPlayerName;

// "edit_player_name": the survivor's identity card on which the player types a name or rolls a
// random one and confirms it; the first name is free, a rename is priced.
class EditPlayerNameWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 18> REQUIRED_NODES{
        "Text_American", "Text_pass",   "Text_pass_number", "Text_leader_name", "Text_from",
        "Text_address",  "Text_rank",   "Text_general",     "Text_rank_Copy",   "Text_general_Copy",
        "Text_id",       "Text_number", "input_text",       "input_box",        "guzi",
        "ok_btn",        "ok_txt",      "close_btn"};
    // The most characters the name field keeps from one typing.
    static constexpr std::size_t MAX_WORDS_SHOW = 12;
    // The message the server also refuses such a name with.
    static constexpr long long NAME_INVALID = 20008;
    // The step after the first battle in the older guide's numbering.
    static constexpr long long FIRST_BATTLE_END_A = 200107;
    static constexpr long long SERVICE_ROOM = 99999;
    static constexpr float CHAT_REENTRY_DELAY = 1;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // The text the name field holds: what confirming sends.
    std::string shownName() const;
    const std::shared_ptr<engine::TextField>& inputField() const { return field_; }
    // A rename request is on its way; the confirm button does nothing meanwhile.
    bool isRequesting() const { return requesting_; }
    void confirm();
    void rollName();

private:
    void setTexts();
    void setupInput();
    void takeFromBatch();
    void send(const std::string& name, bool free);
    void finish(const std::string& name, bool free);
    // The world, service and (with a guild) guild rooms entered again under the new name.
    static void enterChatRooms();

    SelfPlayer* selfPlayer_ = nullptr;
    EditPlayerName* model_ = nullptr;
    std::string playerName_;
    std::vector<std::string> nameList_;
    bool noClose_ = false;
    std::string recentName_;
    bool requesting_ = false;
    std::shared_ptr<engine::TextField> field_;
};

}  // namespace ozu
