/*
 * Runs the chat screen over the chat model; when there is no model, the window still opens but
 * sends nothing. willOpen takes the model's current channel, builds the lists and inputs, and
 * shows that channel. After that a tab tap goes through tapTab to changeChannel, which switches
 * the highlight, the panel and the input box. Entered text passes from a field to a label when the
 * keyboard closes, and sendMessage checks it and routes it by channel. CHAT_UPDATE events lead to
 * scrollToEnd, which works on whichever list currentTable_ names. Callbacks of loads test a weak
 * pointer first, because they can outlive the window.
 */
#include "app/chat/windows/chat_window.h"

#include "app/app_context.h"
#include "app/chat/models/message_manager.h"
#include "app/chat/windows/chat_dev_console.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/sent_text.h"
#include "app/core/text_format.h"
#include "app/core/text_helpers.h"
#include "app/guild/models/self_guild.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/social/models/social_system.h"
#include "app/ui/text_field_box.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"

namespace ozu {

namespace {

// Channel numbers also index members_ and isLoaded_, which hold five entries each, so they must
// stay within 0 to 4.
constexpr int CHAT_REGION = MessageManager::WORLD_CHANNEL;
constexpr int CHAT_PRIVATE = MessageManager::PERSONAL_CHANNEL;
constexpr int CHAT_CAMP = MessageManager::GUILD_CHANNEL;
constexpr int CHAT_GM = MessageManager::GM_CHANNEL;
constexpr int CHAT_WORLD = MessageManager::SERVICE_CHANNEL;
// Cooling-down slots: the channel number plus 1.
constexpr int CHAT_REGION_SLOT = CHAT_REGION + 1;
// The shift keeps 0 free, which sendMessage uses for a channel without a cooling-down check.
constexpr int CHAT_WORLD_SLOT = CHAT_WORLD + 1;

void setChatText(const engine::LabelPtr& label, const std::string& text, std::optional<fontType> type) {
    if (!label) return;
    setStringByType(*label, text, type ? std::optional<int>(static_cast<int>(*type)) : std::nullopt);
}

}  // namespace

// The order here is the order of the tab column, and layoutTabs anchors the column on the first
// entry. The table is static because the tap handlers set in willOpen keep references to its
// entries.
const std::array<ChatWindow::Tab, 5>& ChatWindow::tabs() {
    static const std::array<Tab, 5> list{{
        {CHAT_WORLD, "world_btn", "light_world", "global_txt", "light_world_text", "GLOBAL_CHANNEL"},
        {CHAT_REGION, "region_btn", "light_region", "region_txt", "light_region_text", "REGION_CHANNEL"},
        {CHAT_CAMP, "camp_btn", "light_camp", "team_txt", "light_camp_text", "TEAM_CHANNEL"},
        {CHAT_PRIVATE, "private_btn", "light_private", "private_txt", "light_private_text",
         "PRIVATE_CHANNEL"},
        {CHAT_GM, "gm_btn", "light_gm", "gm_txt", "light_gm_text", "GM_CHANNEL"},
    }};
    return list;
}

std::string ChatWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void ChatWindow::toast(const std::string& text) {
    ToastWindow::open(manager(), text);
}

// Gives null for a channel that has no tab, so willOpen tests the result before lighting it.
engine::NodePtr ChatWindow::highlightOf(int channel) const {
    for (const Tab& tab : tabs())
        if (tab.channel == channel) return require(tab.highlight);
    return nullptr;
}

void ChatWindow::onSetEventProxy() {
    BaseWindow::onSetEventProxy();
    // An update is not a channel switch; passing false lets scrollToEnd leave the list alone when
    // its last jump ended well short of the new end.
    eventProxy().addEventListener(event::CHAT_UPDATE, [this](Event&) { scrollToEnd(false); });
}

// The steps depend on one another: buildLists takes its delegates from chat_,
// refreshMessageContain needs the lists, and resetChatBox needs the fields made by buildInputs.
void ChatWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) chat_ = app().models().load<MessageManager>(ModelType::MESSAGE_MANAGER);
    channelType_ = chat_ ? chat_->getChannel() : CHAT_WORLD;
    for (nlohmann::json& list : members_) list = nlohmann::json::array();
    // The friends listed once before any panel shows.
    if (SocialSystem* s = social(); s && s->friendlist.is_array()) {
        // A copy, so sorting it leaves the order of the social system's own list untouched.
        members_[CHAT_PRIVATE] = s->friendlist;
        sortFriendListByState(members_[CHAT_PRIVATE], [s](long long id) { return s->unreadCount(id); });
    }
    layoutTabs();
    buildLists();
    setChatText(require<engine::Label>("title_text"), tr("CHAT_TITLE"), fontType::WHITE_TITLE);
    for (const Tab& tab : tabs()) {
        setChatText(require<engine::Label>(tab.text), tr(tab.key), std::nullopt);
        setChatText(require<engine::Label>(tab.lightText), tr(tab.key), fontType::TEXT);
        require(tab.highlight)->setVisible(false);
        onRelease(require(tab.control), [this, &tab] { tapTab(tab); });
    }
    setChatText(require<engine::Label>("send_btn_text"), tr("SEND"), fontType::TEXT);
    setChatText(require<engine::Label>("send_id_text"), tr("SEND_ID_TO_GM"), fontType::TEXT);
    onRelease(require("send_btn"), [this] {
        manager().hooks().playButtonSound();
        // The label holds the finished text, not the field: onInput moves it there when the
        // keyboard closes.
        sendMessage(currentSendText_ ? currentSendText_->getString() : std::string());
    });
    onRelease(require("send_id_btn"), [this] {
        manager().hooks().playButtonSound();
        const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
        // The player's ID passes through the same checks as typed text. With no ID known the
        // string is empty and nothing is sent.
        sendMessage(self && self->playerID ? std::to_string(*self->playerID) : std::string());
    });
    buildInputs();
    // Set here so that the first changeChannel has a highlight to turn off.
    currentBtn_ = highlightOf(channelType_);
    if (currentBtn_) currentBtn_->setVisible(true);
    refreshMessageContain();
    resetChatBox(channelType_);
    setMarkPoint();
    scrollToEnd(true);
}

void ChatWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Laid once the window stands in its place, so it covers the whole stage.
    addBlockLayerWithNoTouchEvent();
    SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    if (!self || self->showEditNameFlag != 0) return;
    // The load may finish after the window has gone, so the callback tests this pointer before it
    // touches the window.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self->loadEditPlayerName([this, alive](error err) {
        if (!alive.expired() && err == error::OK) manager().openWindow("edit_player_name");
    });
}

void ChatWindow::didClose(const nlohmann::json& params) {
    BaseWindow::didClose(params);
    // The model keeps its cells for the next opening.
    if (messageList_) messageList_->removeAllItems();
    releaseMsg();
}

void ChatWindow::layoutTabs() {
    // One column, the World tab where the layout puts it.
    const engine::Vec2 top = require(tabs()[0].control)->getPosition();
    for (std::size_t k = 0; k < tabs().size(); ++k) {
        const Tab& tab = tabs()[k];
        // Each tab stands TAB_SPACING below the one before: at 90, the third tab (k = 2) is 180
        // below the first.
        const engine::Vec2 at{top.x, top.y - TAB_SPACING * static_cast<float>(k)};
        require(tab.control)->setPosition(at);
        require(tab.highlight)->setPosition(at);
    }
    // The red points sit at the top right of their tabs.
    for (auto [point, control] :
         {std::pair{"red_point_2", "private_btn"}, std::pair{"red_point_3", "gm_btn"}}) {
        engine::NodePtr tab = require(control);
        const engine::Size s = tab->getContentSize();
        const engine::Vec2 a = tab->getAnchorPoint();
        // The anchor is a fraction of the size, so 1 - anchor of it lies beyond the position. A
        // tab 100 wide anchored at 0.5 ends 50 to the right of its position, which puts the point
        // 42 to the right.
        require(point)->setPosition(tab->getPosition().x + s.width * (1 - a.x) - 8,
                                    tab->getPosition().y + s.height * (1 - a.y) - 8);
        // Provisional: setMarkPoint, called later in willOpen, sets each point by its real state.
        require(point)->setVisible(true);
    }
}

// The view starts at 0, 0 because the list becomes a child of the area. A null delegate, as when
// there is no chat model, is replaced by one without handlers, so a list is never left without a
// delegate.
UIListViewPtr ChatWindow::makeList(const engine::NodePtr& area,
                                   std::shared_ptr<UIListViewDelegate> delegate) {
    const engine::Size size = area->getContentSize();
    ListViewParams params;
    params.viewRect = engine::Rect{0, 0, size.width, size.height};
    params.direction = UIScrollView::DIRECTION_VERTICAL;
    params.alignment = UIListView::ALIGNMENT_LEFT;
    params.async = true;
    UIListViewPtr list = UIListView::create(params);
    list->setDelegate(delegate ? std::move(delegate) : std::make_shared<FunctionListDelegate>());
    area->addChild(list);
    return list;
}

void ChatWindow::buildLists() {
    messageList_ = makeList(require("common_contain"), chat_ ? chat_->commonSourceDelegate() : nullptr);
    messageList_->setName("message_list");
    // Only this list feeds drag_, so scrollViewMoved tells nothing about drags on the other lists.
    messageList_->onTouch([this](const ListEvent& e) {
        if (e.name == "began") drag_.began(e.point.y);
        if (e.name == "moved") drag_.moved(e.point.y);
    });
    // This list and conversationList_ lie in the same area; refreshMessageContain shows at most
    // one of them.
    guildList_ = makeList(require("friend_message"), chat_ ? chat_->specialSourceDelegate() : nullptr);
    guildList_->setName("guild_list");
    auto conversation = std::make_shared<FunctionListDelegate>();
    conversation->onCount = [this](UIListView&) { return static_cast<int>(friendCells_.size()); };
    conversation->onCell = [this](UIListView& list, int idx) { return conversationCell(list, idx); };
    // The cells stay with the window; an unloaded row only lets go of its cell.
    conversation->onUnload = [](UIListView& list, int idx) {
        // The unloaded row is found among the free items by its index. The children are copied
        // into a vector first, because removing a child changes the list being walked.
        for (const UIListViewItemPtr& free : list.freeItems())
            if (free->idx_ == idx)
                if (engine::NodePtr holder = free->getContent())
                    for (const engine::NodePtr& child : std::vector<engine::NodePtr>(holder->getChildren()))
                        child->removeFromParent(false);
    };
    conversationList_ = makeList(require("friend_message"), conversation);
    conversationList_->setName("conversation_list");
    auto members = std::make_shared<FunctionListDelegate>();
    // One list serves both the guild and the private panel, so it has to be refreshed after
    // channelType_ changes; refreshMessageContain does this through updateMemberListContainer.
    members->onCount = [this](UIListView&) {
        return static_cast<int>(members_[static_cast<std::size_t>(channelType_)].size());
    };
    members->onCell = [this](UIListView& list, int idx) { return memberCell(list, idx); };
    memberList_ = makeList(require("friend_contain"), members);
    memberList_->setName("member_list");
    // A starting value; refreshMessageContain replaces it with the table of the open channel.
    currentTable_ = messageList_;
}

void ChatWindow::buildInputs() {
    std::weak_ptr<engine::Node> alive = shared_from_this();
    auto make = [&](const char* box, const char* name) {
        engine::TextFieldPtr field = addTextFieldToBox(*require(box), name, INPUT_FONT_SIZE);
        field->setMaxLength(MAX_INPUT_CHARACTERS);
        field->setMaxLengthEnabled(true);
        field->addEventListener([this, alive](engine::TextField& f, engine::TextField::EventType type) {
            if (!alive.expired()) onInput(f, type);
        });
        return field;
    };
    // Both fields are made once and kept; resetChatBox picks the one in use, and onInput serves
    // both through currentSendText_.
    chatInput_ = make("chat_box", "chat_input");
    gmInput_ = make("chat_box_2", "gm_input");
    setChatText(require<engine::Label>("send_text"), "", fontType::TEXT);
    setChatText(require<engine::Label>("send_text_2"), "", fontType::TEXT);
}

// Entered text lives in one place at a time: in the field while the keyboard is attached, in the
// label otherwise. Each branch therefore fills one and empties the other.
void ChatWindow::onInput(engine::TextField& field, engine::TextField::EventType type) {
    if (!currentSendText_) return;
    if (type == engine::TextField::EventType::ATTACH_WITH_IME) {
        // What was entered before goes back into the field for editing.
        field.setString(currentSendText_->getString());
        currentSendText_->setString("");
    } else if (type == engine::TextField::EventType::DETACH_WITH_IME) {
        // The field limits characters, this cut limits bytes. 256 characters of three bytes make
        // 768 bytes, of which 170 characters (510 bytes) remain under the limit of 512.
        currentSendText_->setString(setUtf8MaxLen(field.getString(), MAX_MESSAGE_LEN));
        field.setString("");
    }
}

void ChatWindow::tapTab(const Tab& tab) {
    manager().hooks().playButtonSound();
    if (tab.channel == channelType_) return;
    engine::NodePtr light = require(tab.highlight);
    light->setVisible(true);
    // The guild panel needs the team loaded once per window. Until the answer comes the tab is
    // already lit, but channelType_ and the panel stay as they were.
    if (tab.channel == CHAT_CAMP && !isLoaded_[CHAT_CAMP]) {
        auto* guild = hasApp() ? app().models().load<SelfGuild>(ModelType::SELF_GUILD) : nullptr;
        if (!guild) return;
        std::weak_ptr<engine::Node> alive = shared_from_this();
        guild->loadTeam([this, alive, light](error err, const nlohmann::json&) {
            if (alive.expired()) return;
            // The new highlight goes out again on failure, unless another tap's load has meanwhile
            // made this tab the current one.
            if (err != error::OK) {
                // The tab shown stays the current one.
                if (light != currentBtn_) light->setVisible(false);
                return;
            }
            // Later taps on the guild tab skip the load and switch at once.
            isLoaded_[CHAT_CAMP] = true;
            changeChannel(CHAT_CAMP, light);
        });
        return;
    }
    changeChannel(tab.channel, light);
}

void ChatWindow::changeChannel(int channelType, const engine::NodePtr& btn) {
    releaseMsg();
    // The chosen friend does not outlive a channel switch. While none is chosen, sendMessage
    // answers private text with a toast.
    currentMemberID_.reset();
    currentMemberItem_.reset();
    conversation_ = nlohmann::json::array();
    channelType_ = channelType;
    // The model must know the channel before scrollToEnd reloads its list and asks for the total
    // height.
    if (chat_) chat_->setChannel(channelType);
    if (currentBtn_ && currentBtn_ != btn) currentBtn_->setVisible(false);
    currentBtn_ = btn;
    if (currentBtn_) currentBtn_->setVisible(true);
    // For the GM channel the panel waits for the questions to load, while the input box below
    // changes at once.
    if (channelType == CHAT_GM) {
        switchToGMChannel();
    } else {
        refreshMessageContain();
        scrollToEnd(true);
    }
    resetChatBox(channelType);
}

void ChatWindow::refreshMessageContain() {
    const bool guild = channelType_ == CHAT_CAMP;
    const bool friends = channelType_ == CHAT_PRIVATE;
    require("common_node")->setVisible(!guild && !friends);
    require("friend_node")->setVisible(guild || friends);
    guildList_->setVisible(guild);
    conversationList_->setVisible(friends);
    // World, Region and GM share messageList_; the guild and private channels have lists of their
    // own. scrollToEnd acts on this pointer, so it must match the visible panel.
    currentTable_ = guild ? guildList_ : friends ? conversationList_ : messageList_;
    if (guild || friends) updateMemberListContainer();
}

void ChatWindow::resetChatBox(int channelType) {
    // Empties the label of the channel being left before the pointer moves on, so a draft does not
    // follow the player to another channel.
    if (currentSendText_) currentSendText_->setString("");
    const bool gm = channelType == CHAT_GM;
    currentChatBox_ = gm ? gmInput_ : chatInput_;
    currentSendText_ = require<engine::Label>(gm ? "send_text_2" : "send_text");
    require("chat_box")->setVisible(!gm);
    require("send_text")->setVisible(!gm);
    require("chat_box_2")->setVisible(gm);
    require("send_text_2")->setVisible(gm);
    require("send_id_btn")->setVisible(gm);
}

void ChatWindow::switchToGMChannel() {
    if (!chat_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    chat_->loadGmQuestions([this, alive](error err, const nlohmann::json&) {
        // After a failed load the panel, the status and the red points stay as they were.
        if (alive.expired() || err != error::OK) return;
        refreshMessageContain();
        // The status is reset before setMarkPoint reads the model again.
        chat_->setGmChannelStatus(0);
        setMarkPoint();
        scrollToEnd(true);
    });
}

void ChatWindow::scrollToEnd(bool isSwitch) {
    if (!currentTable_) return;
    if (currentTable_ == conversationList_) return scrollMemberContainerToEnd();
    // The private conversation's list is not the model's.
    const float total = chat_ && currentTable_ != conversationList_ ? chat_->getTotalHeight() : 0;
    // The flag is used up by the first update that sees it. A switch ignores it and always jumps.
    if (!isSwitch && chat_ && chat_->needCheckToEnd) {
        chat_->needCheckToEnd = false;
        // With a total of 1000, a remembered offset of 880 stays put and one of 930 goes on to the
        // end. Returning here also skips the reload and keeps the unread count. With no offset
        // remembered yet, the list moves.
        if (scrolly_ && *scrolly_ <= total - NEAR_END) return;
    }
    currentTable_->reload();
    const float visible = currentTable_->getViewRect().size.height;
    float offset = visible;
    // With a total of 1000 and 600 visible, the content moves by 430 and the offset becomes 1030.
    // Content that fits, say 500, needs no scrolling and the offset is the visible 600.
    if (total > visible) {
        const engine::Vec2 at = currentTable_->getScrollNode()->getPosition();
        currentTable_->scrollTo(at.x, at.y + total - visible + END_MARGIN);
        offset = total + END_MARGIN;
    }
    // Remembered for the near-end test of the next update.
    scrolly_ = offset;
    if (chat_) chat_->unreadNum = 0;
}

void ChatWindow::setMarkPoint() {
    const auto* friends = modelAccess<FriendMarkAccess>(ModelType::SOCIAL_SYSTEM);
    const bool privateMark = friends && friends->isFriendListRedMarkShow();
    const bool gmMark = chat_ && chat_->hasGmResponse == 1;
    require("red_point_2")->setVisible(privateMark);
    require("red_point_3")->setVisible(gmMark);
    // Sent with false as well, so that listeners can also take their mark away.
    manager().dispatcher().dispatchEvent(Event(event::CHAT_OUT_NOTIFY, {{"show", privateMark || gmMark}}));
}

void ChatWindow::sendMessage(const std::string& msg) {
    if (!chat_) return;
    // Both slots must exist before the lookup below; try_emplace leaves a wait that is already
    // running unchanged.
    if (!chat_->chatLimit) chat_->chatLimit.emplace();
    std::map<int, double>& limit = *chat_->chatLimit;
    limit.try_emplace(CHAT_REGION_SLOT, 0);
    limit.try_emplace(CHAT_WORLD_SLOT, 0);
    const int slot = channelType_ == CHAT_REGION  ? CHAT_REGION_SLOT
                     : channelType_ == CHAT_WORLD ? CHAT_WORLD_SLOT
                                                  : 0;
    // Tested before the text, so even an empty send reports the wait. The toast drops the
    // fraction: 3.7 is shown as 3.
    if (slot != 0 && limit[slot] > 0) {
        toast(formatText(tr("UNABLE_TO_SPEAK"), static_cast<long long>(limit[slot])));
        return;
    }
    // The calls to front() below rely on the text not being empty.
    if (msg.empty()) return;
    if (!isSentText(msg)) {
        toast(tr("TEXT_INVALID_CHARACTER"));
        return;
    }
    // Without the debug switch a text starting with '@' goes on as an ordinary line.
    const bool commands = hasApp() && app().switches().DEBUG >= 1;
    // The developer commands and the test hooks are never sent as lines; the text stays.
    if (commands && msg.front() == '@') return gmOperation(*this, *chat_, msg.substr(1));
    if (msg.front() == '!') return exportOperation(msg.substr(1));
    if (channelType_ == CHAT_REGION || channelType_ == CHAT_WORLD) {
        const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
        // World and Region need level 8: 7 is refused, 8 passes, and a missing player counts as
        // too low. The refused text stays in the label.
        if (!self || self->lev < CHAT_LEVEL_LIMIT) {
            toast(formatText(tr("CHAT_NEED_LEV"), CHAT_LEVEL_LIMIT));
            return;
        }
    }
    switch (channelType_) {
        case CHAT_GM:
            askGm(msg);
            break;
        case CHAT_REGION:
            chat_->chatToRoom(msg, CHAT_REGION, chat_->getRoomID());
            // Uses the slot that the check at the top reads for this channel.
            chat_->setChatLimit(0, CHAT_REGION_SLOT);
            break;
        case CHAT_WORLD:
            chat_->chatToRoom(msg, CHAT_WORLD, MessageManager::SERVICE_ROOM_ID);
            chat_->setChatLimit(0, CHAT_WORLD_SLOT);
            break;
        case CHAT_CAMP:
            // Without a guild room nothing goes out; the text is cleared all the same.
            if (chat_->hasLeague()) chat_->chatToRoom(msg, CHAT_CAMP, chat_->guildRoomId());
            break;
        case CHAT_PRIVATE:
            if (currentMemberID_)
                sendPrivate(msg);
            else
                toast(tr("CHOOSE_ONE_FRINED"));
            break;
        default:
            break;
    }
    // Reached from each case of the switch, so private text without a chosen friend is cleared
    // too. The early returns above leave the label as it is.
    if (currentSendText_) currentSendText_->setString("");
}

void ChatWindow::askGm(const std::string& msg) {
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Held separately, because currentSendText_ may belong to another channel by the time the
    // answer comes.
    engine::LabelPtr label = currentSendText_;
    // The question returns only to an empty label, so text entered in the meantime is not
    // overwritten.
    chat_->askGmQuestion(msg, [this, alive, msg, label](error err, const nlohmann::json& answer) {
        if (alive.expired()) return;
        // A question that did not go through comes back to be sent again.
        if (!succeeded(err, answer) && label && label->getString().empty()) label->setString(msg);
        // This tests the call alone, so the list is also refreshed when the answer itself reports
        // a failure.
        if (err == error::OK) scrollToEnd(true);
    });
}

}  // namespace ozu
