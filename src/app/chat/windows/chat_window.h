#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"
#include "app/ui/chat_window_host.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"
#include "engine/nodes/label.h"
#include "engine/nodes/text_field.h"

namespace ozu {

class ChatCell;
class MessageManager;
class SocialSystem;

// "chat_window": the full chat screen. Five channel tabs (World, Region, Guild, Private, GM), the
// chosen channel's messages, the text input with its send button, and the red points of unread
// private messages and game-master answers. A view over the chat model, which owns the channels,
// the cells and the current channel.
class ChatWindow : public BaseWindow, public ChatWindowHost {
public:
    static constexpr std::array<std::string_view, 40> REQUIRED_NODES{
        "world_btn",        "region_btn",        "camp_btn",        "private_btn",        "gm_btn",
        "light_world",      "light_region",      "light_camp",      "light_private",      "light_gm",
        "global_txt",       "region_txt",        "team_txt",        "private_txt",        "gm_txt",
        "light_world_text", "light_region_text", "light_camp_text", "light_private_text", "light_gm_text",
        "title_text",       "send_btn",          "send_btn_text",   "send_id_btn",        "send_id_text",
        "red_point_2",      "red_point_3",       "common_node",     "common_contain",     "friend_node",
        "friend_contain",   "friend_txt",        "friend_num",      "special_tips",       "friend_message",
        "chat_box",         "chat_box_2",        "send_text",       "send_text_2",        "close"};
    // The cut applied to entered text: whole characters in fewer bytes than this.
    static constexpr std::size_t MAX_MESSAGE_LEN = 512;
    static constexpr long long CHAT_LEVEL_LIMIT = 8;
    static constexpr std::size_t MAX_INPUT_CHARACTERS = 256;
    static constexpr float INPUT_FONT_SIZE = 24;
    static constexpr float TAB_SPACING = 90;
    // A touch that moves this far on the message list is a drag.
    static constexpr float DRAG_DISTANCE = 10;
    // The last cell ends this far above the list's bottom edge after a jump.
    static constexpr float END_MARGIN = 30;
    // A line from someone else moves the list only while it stayed within this of the end.
    static constexpr float NEAR_END = 100;

    using BaseWindow::BaseWindow;
    void onSetEventProxy() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void didClose(const nlohmann::json& params) override;

    // What other screens and the models call on the open window.
    void setMarkPoint() override;
    void switchToGMChannel() override;
    bool scrollViewMoved() const override { return drag_.isMoved(); }
    void receiveMsg(const nlohmann::json& record) override;
    void chatToFriendByID(long long playerID) override;

    void changeChannel(int channelType, const engine::NodePtr& btn);
    // Sends as the send button does, with this text.
    void sendMessage(const std::string& msg);
    void scrollToEnd(bool isSwitch);

    int channelType() const { return channelType_; }
    const UIListViewPtr& currentTable() const { return currentTable_; }
    const engine::LabelPtr& currentSendText() const { return currentSendText_; }
    std::optional<float> rememberedOffset() const { return scrolly_; }

    // The Guild and Private panels: the people listed, the friend chosen and its conversation.
    static constexpr long long MAX_NUM_MESSAGES = 20;
    static constexpr const char* MEMBER_LAYOUT = "windows/main_bottom/chat_window/player_item.csb";
    static constexpr const char* TIME_TAG = "windows/main_bottom/chat_window/f.png";
    static constexpr float CONVERSATION_WIDTH = 765;
    // A message this long after the conversation's last tag gets a tag of its own.
    static constexpr long long TIME_TAG_GAP = 30;
    static constexpr float TIME_TAG_HEIGHT = 70;
    static constexpr float CELL_HEIGHT = 80;
    const nlohmann::json& members(int channel) const { return members_[static_cast<std::size_t>(channel)]; }
    std::optional<long long> currentMemberID() const { return currentMemberID_; }
    // The chosen friend's records shown, oldest first.
    const nlohmann::json& conversation() const { return conversation_; }
    const std::vector<std::shared_ptr<ChatCell>>& friendCells() const { return friendCells_; }
    // Online first; offline by unread count, then the later last_time.
    static void sortFriendListByState(nlohmann::json& list,
                                      const std::function<long long(long long)>& unread);
    void updateMemberListContainer();

private:
    struct Tab {
        int channel;
        const char* control;
        const char* highlight;
        const char* text;
        const char* lightText;
        const char* key;
    };
    static const std::array<Tab, 5>& tabs();

    void layoutTabs();
    void buildLists();
    void buildInputs();
    void tapTab(const Tab& tab);
    void refreshMessageContain();
    void resetChatBox(int channelType);
    void onInput(engine::TextField& field, engine::TextField::EventType type);
    void askGm(const std::string& msg);
    void toast(const std::string& text);
    std::string tr(std::string_view key) const;
    engine::NodePtr highlightOf(int channel) const;
    UIListViewPtr makeList(const engine::NodePtr& area, std::shared_ptr<UIListViewDelegate> delegate);

    UIListViewItemPtr memberCell(UIListView& list, int idx);
    UIListViewItemPtr conversationCell(UIListView& list, int idx);
    void tapMember(const nlohmann::json& person, const engine::NodePtr& item);
    void chooseFriend(long long friendID, const engine::NodePtr& item);
    void getMemberMsg(long long friendID);
    void updateFriendItemsInfo();
    void releaseMsg();
    void sendPrivate(const std::string& msg);
    void scrollMemberContainerToEnd();
    void showSelected(const engine::NodePtr& item, bool selected);
    SocialSystem* social() const;

    MessageManager* chat_ = nullptr;
    std::array<nlohmann::json, 5> members_;
    std::optional<long long> currentMemberID_;
    std::weak_ptr<engine::Node> currentMemberItem_;
    nlohmann::json conversation_ = nlohmann::json::array();
    std::vector<std::shared_ptr<ChatCell>> friendCells_;
    long long timeTagClock_ = 0;
    int channelType_ = 4;
    UIListViewPtr messageList_;
    UIListViewPtr guildList_;
    UIListViewPtr conversationList_;
    UIListViewPtr memberList_;
    UIListViewPtr currentTable_;
    engine::TextFieldPtr chatInput_;
    engine::TextFieldPtr gmInput_;
    engine::TextFieldPtr currentChatBox_;
    engine::LabelPtr currentSendText_;
    engine::NodePtr currentBtn_;
    std::array<bool, 5> isLoaded_{};
    std::optional<float> scrolly_;
    DragMark drag_{DRAG_DISTANCE};
};

}  // namespace ozu
