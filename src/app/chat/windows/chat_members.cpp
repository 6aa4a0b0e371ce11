// The chat window's Guild and Private panels: the people listed beside the messages, the friend
// chosen, its conversation from the device's store and the private send.
#include <algorithm>

#include "app/app_context.h"
#include "app/chat/models/chat_cell.h"
#include "app/chat/models/message_manager.h"
#include "app/chat/windows/chat_window.h"
#include "app/core/color.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/guild/models/self_guild.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/social/models/social_system.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace chat_members {

// The number doubles as the index into members_ where the friends are kept, as CAMP_CH does for
// the guild.
constexpr int PRIVATE_CH = MessageManager::PERSONAL_CHANNEL;
constexpr int CAMP_CH = MessageManager::GUILD_CHANNEL;
constexpr float MEMBER_AVATAR_SCALE = 0.4f;
constexpr float MEMBER_HEIGHT = 96;
constexpr const char* MEMBER_ITEM = "member";

// Null when the node is absent or is not a Label, so callers test the result before using it.
engine::LabelPtr labelOf(const engine::NodePtr& root, const char* name) {
    return std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name));
}

// A layout without the named label is left as it is. An empty type reaches setStringByType as
// nullopt instead of a font number.
void setLabel(const engine::NodePtr& root, const char* name, const std::string& text,
              std::optional<fontType> type) {
    if (engine::LabelPtr l = labelOf(root, name))
        setStringByType(*l, text, type ? std::optional<int>(static_cast<int>(*type)) : std::nullopt);
}

// A field that is absent or holds something other than a string gives "", which lets memberCell
// fall back from "player_name" to "name".
std::string textOf(const nlohmann::json& record, const char* key) {
    const nlohmann::json& v = jsonField(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// People without a readable whole "player_id" share the id 0.
long long idOf(const nlohmann::json& person) {
    return readWholeField(person, "player_id").value_or(0);
}

}  // namespace chat_members

using namespace chat_members;

// Null while there is no application or no social model. Each use in the panels tests for that, so
// they still draw with empty lists and no unread counts.
SocialSystem* ChatWindow::social() const {
    return hasApp() ? app().models().load<SocialSystem>(ModelType::SOCIAL_SYSTEM) : nullptr;
}

// Orders the people in place: those online first, then the offline by unread count, then by latest
// "last_time". Of two offline friends with 3 and 1 unread, the one with 3 leads. With equal
// counts, last_time 200 comes before 100.
void ChatWindow::sortFriendListByState(nlohmann::json& list,
                                       const std::function<long long(long long)>& unread) {
    if (!list.is_array()) return;
    std::stable_sort(list.begin(), list.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
        const bool onA = SocialSystem::isOnline(a);
        const bool onB = SocialSystem::isOnline(b);
        // Two online people compare as equal, and the stable sort then keeps them in the order the
        // model gave. Unread counts and times therefore decide between offline people alone.
        if (onA || onB) return onA && !onB;
        const long long ca = unread(idOf(a));
        const long long cb = unread(idOf(b));
        if (ca != cb) return ca > cb;
        return readWholeField(a, "last_time").value_or(0) > readWholeField(b, "last_time").value_or(0);
    });
}

// Refills the list of the current channel from its model, sorts it and redraws. The list is a
// copy, so sorting does not disturb the order held by the social or guild model.
void ChatWindow::updateMemberListContainer() {
    const bool friends = channelType_ == PRIVATE_CH;
    nlohmann::json& list = members_[static_cast<std::size_t>(channelType_)];
    if (friends) {
        SocialSystem* s = social();
        list = s && s->friendlist.is_array() ? s->friendlist : nlohmann::json::array();
        setLabel(contentView(), "friend_txt", tr("FRIEND"), fontType::BROWN_DESC);
    } else {
        // The guild's people are listed only while the player has a guild id. Members still held
        // by the guild model after that id became 0 are not shown.
        const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
        const SelfGuild* guild = hasApp() ? app().models().load<SelfGuild>(ModelType::SELF_GUILD) : nullptr;
        list = self && self->guildID != 0 && guild && guild->members.is_array() ? guild->members
                                                                                : nlohmann::json::array();
        setLabel(contentView(), "friend_txt", tr("TEAM_CHANNEL"), fontType::BROWN_DESC);
    }
    engine::NodePtr tips = require("special_tips");
    // The hint's text depends on the channel, so it is written again each time the list turns out
    // empty.
    tips->setVisible(list.empty());
    if (list.empty())
        setLabel(contentView(), "special_tips", tr(friends ? "CHAT_TITLE_NOFRIENF" : "CHAT_TITLE_NOGUILD"),
                 fontType::BROWN_DESC);
    SocialSystem* s = social();
    sortFriendListByState(list, [s](long long id) { return s ? s->unreadCount(id) : 0; });
    // The header reads online over total: five people with two online give "2/5".
    const auto online = std::count_if(list.begin(), list.end(),
                                      [](const nlohmann::json& p) { return SocialSystem::isOnline(p); });
    setLabel(contentView(), "friend_num", std::to_string(online) + "/" + std::to_string(list.size()),
             fontType::TEXT);
    // The reload comes last because memberCell reads members_ by position, and the rows must match
    // the sorted list.
    if (memberList_) memberList_->reload();
}

// Builds one row. Positions from the list view start at 1 while the array starts at 0, so idx 1
// reads people[0]. An idx of 0 or one past the size gives null.
UIListViewItemPtr ChatWindow::memberCell(UIListView& list, int idx) {
    const nlohmann::json& people = members_[static_cast<std::size_t>(channelType_)];
    if (idx < 1 || idx > static_cast<int>(people.size())) return nullptr;
    // A copy, because the tap below keeps the record while members_ may be refilled and reordered
    // in the meantime.
    const nlohmann::json person = people[static_cast<std::size_t>(idx - 1)];
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    engine::NodePtr row = manager().assets().loadNodeFromJson(MEMBER_LAYOUT);
    if (!row) return item;
    row->setName(MEMBER_ITEM);
    // chatToFriendByID finds the row again by this tag and by the name set above. Both sides cast
    // the id to int, so the casts have to stay the same.
    row->setTag(static_cast<int>(idOf(person)));
    const std::string name = textOf(person, "player_name");
    setLabel(row, "name", name.empty() ? textOf(person, "name") : name, fontType::YELLOW_LIGHT);
    const bool online = SocialSystem::isOnline(person);
    if (engine::LabelPtr state = labelOf(row, "state_text")) {
        state->setString(tr(online ? "FRIEND_ONLINE_TEXT" : "FRIEND_OUTLINE_TEXT"));
        const Rgba c = online ? color::GREEN : color::GRAY;
        state->setTextColor({c.r, c.g, c.b, c.a});
    }
    const bool friends = channelType_ == PRIVATE_CH;
    SocialSystem* s = social();
    // Unread marks belong to friends. In the guild panel the point is hidden whatever the count.
    if (engine::NodePtr point = engine::findNodeByName(row, "red_point"))
        point->setVisible(friends && s && s->unreadCount(idOf(person)) > 0);
    if (engine::NodePtr mark = engine::findNodeByName(row, "select_btn")) mark->setVisible(false);
    if (engine::NodePtr box = engine::findNodeByName(row, "avatar"))
        setPlayerAvatar(readWholeField(person, "avatar_id"), readWholeField(person, "avatar_frame_id"),
                        MEMBER_AVATAR_SCALE, box, installedPictureSources());
    if (engine::NodePtr bg = engine::findNodeByName(row, "bg")) {
        // The tap holds the window and the row weakly. The first handle guards the raw this, and
        // the second keeps the listener from owning the row it sits in. If the row is gone,
        // tapMember receives null.
        std::weak_ptr<engine::Node> alive = shared_from_this();
        std::weak_ptr<engine::Node> held = row;
        addListTapWithin(bg, DRAG_DISTANCE, [this, alive, held, person] {
            if (alive.expired()) return;
            tapMember(person, held.lock());
        });
    }
    item->addContent(row);
    item->setItemSize(list.getViewRect().size.width, MEMBER_HEIGHT);
    return item;
}

// Null is accepted, since the row may have been destroyed or may not have been found. Selecting
// also hides the unread point, and deselecting does not bring it back.
void ChatWindow::showSelected(const engine::NodePtr& item, bool selected) {
    if (!item) return;
    if (engine::NodePtr mark = engine::findNodeByName(item, "select_btn")) mark->setVisible(selected);
    if (selected)
        if (engine::NodePtr point = engine::findNodeByName(item, "red_point")) point->setVisible(false);
}

// In the guild channel a tap opens the person's details, and in the private channel it chooses the
// friend. Other channels ignore it.
void ChatWindow::tapMember(const nlohmann::json& person, const engine::NodePtr& item) {
    const long long id = idOf(person);
    if (channelType_ == CAMP_CH) {
        const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
        // A tap on the player's own row does nothing, not even the sound.
        if (self && self->playerID && *self->playerID == id) return;
        manager().hooks().playButtonSound();
        manager().openWindow("player_info", {{"player_id", id},
                                             {"player_name", jsonField(person, "name")},
                                             {"player_level", jsonField(person, "lev")},
                                             {"avatar_id", jsonField(person, "avatar_id")},
                                             {"avatar_frame_id", jsonField(person, "avatar_frame_id")}});
        return;
    }
    if (channelType_ != PRIVATE_CH) return;
    manager().hooks().playButtonSound();
    // Tapping the chosen row again keeps the conversation as it stands instead of rebuilding all
    // its cells. A null item passes this test and goes on to chooseFriend.
    if (item && currentMemberItem_.lock() == item) return;
    // The old row has to lose its mark first, because chooseFriend overwrites currentMemberItem_.
    showSelected(currentMemberItem_.lock(), false);
    chooseFriend(id, item);
}

// Makes the friend current and shows the stored conversation. The item may be null, in which case
// the messages are loaded without a row being marked.
void ChatWindow::chooseFriend(long long friendID, const engine::NodePtr& item) {
    if (SocialSystem* s = social()) s->clearUnread(friendID);
    showSelected(item, true);
    currentMemberItem_ = item;
    // Set before getMemberMsg, because updateFriendItemsInfo returns at once without a current
    // friend and also takes the sender's id from here.
    currentMemberID_ = friendID;
    // The old cells must go before the new conversation is drawn. updateFriendItemsInfo starts at
    // friendCells_.size(), so with 5 cells left over and 8 new records it would build only the
    // last 3.
    releaseMsg();
    getMemberMsg(friendID);
    setMarkPoint();
}

// Switches to the private channel and opens the conversation with the given player. For someone
// who is not in the friend list the channel still changes, but no friend is chosen.
void ChatWindow::chatToFriendByID(long long playerID) {
    engine::NodePtr light = require("light_private");
    light->setVisible(true);
    changeChannel(PRIVATE_CH, light);
    const nlohmann::json& people = members_[static_cast<std::size_t>(PRIVATE_CH)];
    const bool known = std::any_of(people.begin(), people.end(),
                                   [playerID](const nlohmann::json& p) { return idOf(p) == playerID; });
    if (!known) return;
    // Stays null when no row currently in the list view carries the tag. The conversation opens
    // all the same.
    engine::NodePtr found;
    if (memberList_)
        for (const UIListViewItemPtr& it : memberList_->items())
            if (engine::NodePtr row = it ? engine::findNodeByName(it, MEMBER_ITEM) : nullptr;
                row && row->getTag() == static_cast<int>(playerID))
                found = row;
    chooseFriend(playerID, found);
}

// Replaces the conversation with what the social model returns for this friend, asking for at most
// MAX_NUM_MESSAGES. Without that model it becomes an empty array.
void ChatWindow::getMemberMsg(long long friendID) {
    SocialSystem* s = social();
    conversation_ = s ? s->getConversation(friendID, MAX_NUM_MESSAGES) : nlohmann::json::array();
    updateFriendItemsInfo();
}

// Builds cells for the records that have none yet. friendCells_[k] belongs to conversation_[k], so
// with 8 cells and 9 records one cell is added. Records may therefore be appended freely, but
// replacing or reordering them requires releaseMsg first.
void ChatWindow::updateFriendItemsInfo() {
    if (!currentMemberID_ || !chat_) return;
    const nlohmann::json* friendRecord = nullptr;
    for (const nlohmann::json& p : members_[static_cast<std::size_t>(PRIVATE_CH)])
        if (idOf(p) == *currentMemberID_) friendRecord = &p;
    const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    const PictureSources sources = installedPictureSources();
    for (std::size_t k = friendCells_.size(); k < conversation_.size(); ++k) {
        const nlohmann::json& record = conversation_[k];
        // A conversation drawn from its start forgets the last time tag. Later calls that append
        // go on from the stored clock.
        if (k == 0) timeTagClock_ = 0;
        const bool own = readWholeField(record, "isOwnSend") == 1;
        nlohmann::json sender;
        if (own && self)
            sender = {{"player_id", self->playerID.value_or(0)},
                      {"player_name", self->playerName},
                      {"avatar_id", self->avatarId.value_or(0)},
                      {"avatar_frame_id", self->avatarFrame.value_or(0)}};
        else if (friendRecord)
            sender = {{"player_id", *currentMemberID_},
                      {"player_name", jsonField(*friendRecord, "player_name")},
                      {"avatar_id", jsonField(*friendRecord, "avatar_id")},
                      {"avatar_frame_id", jsonField(*friendRecord, "avatar_frame_id")}};
        else
            sender = {{"player_id", *currentMemberID_}};
        const nlohmann::json& text = jsonField(record, "message");
        // A message that is not a string is shown as its JSON text.
        std::shared_ptr<ChatCell> cell =
            chat_->genChatMessage(sender, text.is_string() ? text.get<std::string>() : text.dump(), {});
        cell->isSelf = own;
        // Exchanges the chat model's base height for this window's own and keeps whatever the
        // message added beyond it.
        cell->itemHeight += CELL_HEIGHT - MessageManager::CELL_BASE_HEIGHT;
        long long time = readWholeField(record, "time").value_or(0);
        // A record without a time counts as sent now, by the server's clock.
        if (time == 0 && hasApp()) time = app().serverTime().getServerTime().value_or(0);
        // The clock moves only when a tag is drawn, so the gap runs from the last tagged message
        // and not from the previous one. With a gap of 300, times 1000, 1200 and 1350 put tags on
        // the first and third.
        if (time - timeTagClock_ > TIME_TAG_GAP) {
            timeTagClock_ = time;
            cell->hasTime = true;
            engine::NodePtr tag = engine::Node::create();
            tag->setName("time_tag");
            tag->addChild(sources.assets.loadSprite(std::string(TIME_TAG)));
            engine::LabelPtr label = MessageManager::createLabel(24, color::WHITE, std::nullopt, 0);
            label->setString(MessageManager::genChatTime(time));
            label->setName("time_text");
            tag->addChild(label);
            const float half = CONVERSATION_WIDTH / 2;
            // The cell sits at the right edge for own messages and at 0 for the friend's, so half
            // a width inward centres the tag in both cases. The height is read before it grows:
            // for a cell of 100 and a tag of 40, the tag centres at 120 and the cell ends at 140.
            tag->setPosition(own ? -half : half, cell->itemHeight + TIME_TAG_HEIGHT / 2);
            cell->addChild(tag);
            cell->itemHeight += TIME_TAG_HEIGHT;
        }
        friendCells_.push_back(std::move(cell));
    }
    scrollMemberContainerToEnd();
}

// Puts a ready cell into a list item. The cells belong to friendCells_ and outlive the items,
// which are recycled and merely hold them for a while.
UIListViewItemPtr ChatWindow::conversationCell(UIListView& list, int idx) {
    if (idx < 1 || idx > static_cast<int>(friendCells_.size())) return nullptr;
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    // A recycled item may still carry another message's cell, which is detached before the content
    // is replaced. The loop runs over a copy because removing a child changes the list being
    // walked.
    if (engine::NodePtr old = item->getContent())
        for (const engine::NodePtr& child : std::vector<engine::NodePtr>(old->getChildren()))
            child->removeFromParent(false);
    const std::shared_ptr<ChatCell>& cell = friendCells_[static_cast<std::size_t>(idx - 1)];
    // The cell may still hang in another item's holder, and it must leave that parent before it is
    // added to a new one.
    if (cell->getParent()) cell->removeFromParent(false);
    engine::NodePtr holder = engine::Node::create();
    // The player's own against the right edge, the friend's against the left.
    cell->setPosition(cell->isSelf ? CONVERSATION_WIDTH : 0, 0);
    holder->addChild(cell);
    holder->setContentSize({CONVERSATION_WIDTH, cell->itemHeight});
    item->addContent(holder);
    item->setItemSize(CONVERSATION_WIDTH, cell->itemHeight);
    return item;
}

// Redraws and moves to the newest message. With 900 of cells in a view of 600 the list shifts by
// 300, and a conversation that fits stays where the reload put it.
void ChatWindow::scrollMemberContainerToEnd() {
    if (!conversationList_) return;
    conversationList_->reload();
    float total = 0;
    for (const auto& cell : friendCells_) total += cell->itemHeight;
    const float visible = conversationList_->getViewRect().size.height;
    if (total > visible) {
        // Read after the reload, since the shift is added to the position the reload leaves.
        const engine::Vec2 at = conversationList_->getScrollNode()->getPosition();
        conversationList_->scrollTo(at.x, at.y + total - visible);
    }
}

// Empties the list before dropping the cells, so no item still shows one. conversation_ is left
// alone, and getMemberMsg replaces it.
void ChatWindow::releaseMsg() {
    if (conversationList_) conversationList_->removeAllItems();
    for (const auto& cell : friendCells_)
        if (cell->getParent()) cell->removeFromParent(false);
    friendCells_.clear();
}

// Takes a record for the open conversation. One for another friend, or without a readable
// "friendID", is ignored here.
void ChatWindow::receiveMsg(const nlohmann::json& record) {
    if (!currentMemberID_ || readWholeField(record, "friendID") != *currentMemberID_) return;
    conversation_.push_back(record);
    updateFriendItemsInfo();
}

// Sends to the chosen friend and does nothing when there is none. The message appears after the
// server has accepted it, not at the tap.
void ChatWindow::sendPrivate(const std::string& msg) {
    SocialSystem* s = social();
    if (!s || !currentMemberID_) return;
    // Kept by value because another friend may be chosen before the answer arrives.
    const long long friendID = *currentMemberID_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    engine::LabelPtr label = currentSendText_;
    s->chatToFriend({{"player_id", friendID}, {"msg", SocialSystem::friendMessageText(msg)}},
                    [this, alive, s, friendID, msg, label](error err, const nlohmann::json& answer) {
                        if (!succeeded(err, answer)) {
                            // Not sent: the text comes back to be sent again.
                            if (!alive.expired() && label && label->getString().empty())
                                label->setString(msg);
                            return;
                        }
                        // Stored before the window is checked, so a message that was sent is kept
                        // even if the window has closed meanwhile.
                        const nlohmann::json record =
                            s->storeOwnMessage(friendID, msg, readWholeField(answer, "server_time"));
                        // The expired test must stand first, as the other two read members of the
                        // window. If the player has moved to another channel or friend, the record
                        // is stored but not drawn.
                        if (alive.expired() || channelType_ != PRIVATE_CH || currentMemberID_ != friendID)
                            return;
                        conversation_.push_back(record);
                        updateFriendItemsInfo();
                    });
}

}  // namespace ozu
