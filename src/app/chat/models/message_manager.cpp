/*
 * Keeps two parallel lists of nodes per channel and feeds them from server events and from the
 * chat history. onRegister subscribes to the events, copies the player's data, enters the rooms
 * and then asks for their history, in that order, because the later steps use the ids set by the
 * earlier ones. Room and personal lines are turned into nodes, appended to both lists and
 * announced through updateLatestMessage. A second task is the countdown per chat-limit slot, run
 * by one shared timer that stops itself when idle and that the destructor cancels.
 */
#include "app/chat/models/message_manager.h"

#include "app/core/enum_value.h"
#include "app/core/enums/chat_player_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/translation_table.h"
#include "app/ui/chat_window_host.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/native/platform_info.h"

namespace ozu {

namespace {

// Indexed by channel number, so the order has to follow the channel constants.
constexpr const char* CHAT_CHANNEL_KEYS[MessageManager::CHANNEL_TOTAL] = {
    "REGION_CHANNEL", "PRIVATE_CHANNEL", "TEAM_CHANNEL", "GM_CHANNEL", "GLOBAL_CHANNEL"};
// tickChatLimit counts down the slots 1 to 5; there is no slot 0.
constexpr int CHAT_LIMIT_SLOTS = 5;
// Gives messages() and outMessages() something to refer to when the channel is out of range.
const MessageManager::Entries NO_CHAT_ENTRIES;

// Has to come before a channel is cast to std::size_t: -1 would turn into a huge index.
bool chatChannelValid(int channel) {
    return channel >= 0 && channel < MessageManager::CHANNEL_TOTAL;
}

std::string chatTextField(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json& v = jsonField(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

}  // namespace

// The names are translated here, so the translation table must be loaded before this model is
// built; otherwise tr() returns the bare keys and they become the names.
MessageManager::MessageManager(ModelContext& context) : BaseModel(context) {
    for (int c = 0; c < CHANNEL_TOTAL; ++c) {
        channelNames_[static_cast<std::size_t>(c)] = tr(CHAT_CHANNEL_KEYS[c]);
        dbMessageList_[static_cast<std::size_t>(c)] = nlohmann::json::array();
    }
}

MessageManager::~MessageManager() {
    // Both timers call into the model: they end with it.
    if (chatLimitTicker_) context().backend().scheduler().unscheduleGlobal(*chatLimitTicker_);
    if (broadcastHandler_) context().backend().scheduler().unscheduleGlobal(*broadcastHandler_);
}

std::string MessageManager::tr(std::string_view key) const {
    const AppTables& tables = context().tables();
    return tables.translation ? tables.translation->translation(key) : std::string(key);
}

// Null when no such model exists yet or it has another type, so callers check the result.
SelfPlayer* MessageManager::self() const {
    return dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
}

engine::NodePtr MessageManager::openWindowNamed(std::string_view name) const {
    WindowManager* windows = context().windows();
    return windows ? windows->getWindow(name) : nullptr;
}

// The subscriptions come before the player is looked up, so they stand even when the method
// returns early for lack of a player id. In that case no room is entered and no history is
// requested.
void MessageManager::onRegister() {
    BaseModel::onRegister();
    registerEvent(event::CHAT_ROOM_MESSAGE, [this](Event& e) { onRoomMessage(WORLD_CHANNEL, e); });
    registerEvent(event::LEAGUE_CHAT_ROOM_MESSAGE, [this](Event& e) { onRoomMessage(GUILD_CHANNEL, e); });
    registerEvent(event::SERVICE_CHAT_ROOM_MESSAGE, [this](Event& e) { onRoomMessage(SERVICE_CHANNEL, e); });
    registerEvent(event::PERSONAL_CHAT_MESSAGE, [this](Event& e) { onPersonalMessage(e); });
    registerEvent(event::LEAGUE_CHAT_ROOM_BROADCAST, [this](Event& e) { onGuildNotice(e); });
    registerEvent(event::GM_BROADCAST, [this](Event& e) { onGlobalBroadcast(e); });
    // Four events share one handler and differ only in the template row. `row` is captured by
    // value because the loop variable is gone by the time an event arrives.
    for (auto [name, row] : {std::pair{event::RUNE_MAX_MESSAGE, RUNE_MAX_TEMPLATE},
                             std::pair{event::HERO_SUMMON_MESSAGE, HERO_SUMMON_TEMPLATE},
                             std::pair{event::HERO_EVOLVE_MESSAGE, HERO_EVOLVE_TEMPLATE},
                             std::pair{event::SECRET_DUNGEON_MESSAGE, SECRET_DUNGEON_TEMPLATE}})
        registerEvent(name, [this, row](Event& e) { onBroadcastMessage(row, e); });
    registerEvent(event::ASK_GM_QUESTION, &MessageManager::afterAskGmQuestion_);
    registerEvent(event::LOAD_GM_QUESTIONS, &MessageManager::onLoadGmQuestions_);
    registerEvent(event::ROOMID_UPDATE, [this](Event& e) { onRoomIdUpdate(e); });
    registerEvent(event::CLOSE_GUILD_CHAT, [this](Event&) { closeGuildRoom(); });
    // Only the guild lines are removed here; closing the room is the work of closeGuildRoom,
    // reached through CLOSE_GUILD_CHAT or a null room id.
    registerEvent(event::LEAVE_GUILD, [this](Event&) {
        clearListByType(GUILD_CHANNEL);
        if (auto strip = std::dynamic_pointer_cast<ChatStripHost>(openWindowNamed("chat_out_window")))
            strip->scrollToEnd();
    });

    // The player as he logs in; the chat does not follow later changes.
    SelfPlayer* p = self();
    if (!p || p->playerID.value_or(0) <= 0) return;
    const std::optional<long long> region = wholeNumber(p->region);
    // A row kept on the device names region 1 when the player's is unknown; no room is entered then.
    region_ = region.value_or(1);
    // With an unknown region `region_` is 1 but `room_` is 0, and the `room_ > 0` checks here and
    // in getHistoryLog then leave the world room out.
    room_ = region.value_or(0);
    selfPlayerID_ = *p->playerID;
    selfPlayerName_ = p->playerName;
    selfPlayerAvatar_ = p->getMyCurrentAvatarID();
    selfPlayerFrame_ = p->avatarFrame.value_or(0);
    selfPlayerLev_ = p->lev;
    if (room_ > 0) enterChatRoom(room_);
    enterServiceChatRoom(serviceRoomID_);
    if (p->guildID != 0) {
        guildRoomId_ = p->guildID;
        enterLeagueChatRoom();
    }
    // Comes last because the request is built from `room_` and `guildRoomId_`; sent earlier, it
    // would miss those rooms.
    getHistoryLog();
}

void MessageManager::enterChatRoom(long long room) {
    context().backend().enterChatRoom(room);
}

void MessageManager::enterServiceChatRoom(long long room) {
    context().backend().enterServiceChatRoom(room);
}

// Does nothing without a guild room, so `guildRoomId_` must be set before the call.
void MessageManager::enterLeagueChatRoom() {
    if (guildRoomId_) context().backend().enterLeagueRoom(*guildRoomId_);
}

// The reference is to the live list: later appends and clears show through it and can invalidate
// iterators into it.
const MessageManager::Entries& MessageManager::messages(int channel) const {
    return chatChannelValid(channel) ? messageList_[static_cast<std::size_t>(channel)] : NO_CHAT_ENTRIES;
}

const MessageManager::Entries& MessageManager::outMessages(int channel) const {
    return chatChannelValid(channel) ? outMessageList_[static_cast<std::size_t>(channel)] : NO_CHAT_ENTRIES;
}

void MessageManager::dropEntry(const engine::NodePtr& entry) {
    // A view may still show it: take it out of its holder before the list lets it go.
    if (entry && entry->getParent()) entry->removeFromParent();
}

// At the cap the oldest entry, at the front, goes before the new one is added, so the list never
// grows past MAX_NUM_MESSAGES. The GM channel is exempt because its conversation is kept whole. A
// line for the channel in view also raises `unreadNum`; a null cell changes nothing.
void MessageManager::appendMsg_(int channel, engine::NodePtr cell) {
    if (!chatChannelValid(channel) || !cell) return;
    Entries& list = messageList_[static_cast<std::size_t>(channel)];
    if (channel != GM_CHANNEL && list.size() >= MAX_NUM_MESSAGES) {
        dropEntry(list.front());
        list.erase(list.begin());
    }
    if (channel == currentChannel_) ++unreadNum;
    list.push_back(std::move(cell));
}

// Same cap and GM exemption as appendMsg_, but without touching `unreadNum`, so a line put into
// both lists is counted once.
void MessageManager::appendOutMsg_(int channel, engine::NodePtr entry) {
    if (!chatChannelValid(channel) || !entry) return;
    Entries& list = outMessageList_[static_cast<std::size_t>(channel)];
    if (channel != GM_CHANNEL && list.size() >= MAX_NUM_MESSAGES) {
        dropEntry(list.front());
        list.erase(list.begin());
    }
    list.push_back(std::move(entry));
}

// The player's own line refreshes the chat in whatever channel it stands; another's does so only
// in the current channel, and then also asks for a check of the scroll position. A line for a
// channel not in view sends CHAT_OUT_UPDATE alone.
void MessageManager::updateLatestMessage(engine::NodePtr cell, std::optional<long long> playerID,
                                         std::optional<int> channel) {
    latestMessage_ = std::move(cell);
    EventDispatcher& bus = context().dispatcher();
    if (playerID && *playerID == selfPlayerID_) {
        bus.dispatchEvent(Event(event::CHAT_UPDATE));
    } else if (channel && *channel == currentChannel_) {
        // Set before the dispatch so that a listener reading it during the event sees the new
        // value.
        needCheckToEnd = true;
        bus.dispatchEvent(Event(event::CHAT_UPDATE));
    }
    bus.dispatchEvent(Event(event::CHAT_OUT_UPDATE));
}

// Empties both lists of the channel. Each node is taken out of its parent first, since a view that
// still holds it would go on showing it.
void MessageManager::clearListByType(int channel) {
    if (!chatChannelValid(channel)) return;
    for (Entries* list : {&messageList_[static_cast<std::size_t>(channel)],
                          &outMessageList_[static_cast<std::size_t>(channel)]}) {
        for (const engine::NodePtr& entry : *list) dropEntry(entry);
        list->clear();
    }
}

// The GM channel is left out on purpose of the list: its lines survive this call, and only a
// clearListByType for that channel removes them.
void MessageManager::clear() {
    for (int channel : {WORLD_CHANNEL, GUILD_CHANNEL, PERSONAL_CHANNEL, SERVICE_CHANNEL})
        clearListByType(channel);
}

void MessageManager::debugMessage(const std::string& msg) {
    engine::NodePtr line = genLocalMessage(msg);
    appendMsg_(WORLD_CHANNEL, line);
    updateLatestMessage(line);
}

// `currentChannel_` changes first, so the strip already finds the new value when it is told. With
// the window closed the cast gives null and only the member changes.
void MessageManager::setChannel(int channel) {
    if (!chatChannelValid(channel)) return;
    currentChannel_ = channel;
    if (auto strip = std::dynamic_pointer_cast<ChatStripHost>(openWindowNamed("chat_out_window")))
        strip->changeChannel(channel);
}

// PERSONAL_CHANNEL belongs neither here nor to isSpecialChannel, so the two are not opposites.
bool MessageManager::isCommonChannel(int channel) {
    return channel == WORLD_CHANNEL || channel == SERVICE_CHANNEL || channel == GM_CHANNEL;
}

bool MessageManager::isSpecialChannel(int channel) {
    return channel == GUILD_CHANNEL;
}

void MessageManager::setNews(int channel, bool news) {
    if (chatChannelValid(channel)) isNews[static_cast<std::size_t>(channel)] = news;
}

void MessageManager::notifyChatWindow(int channel, std::optional<long long>, std::optional<std::string>) {
    // Only a window named "chat" takes these notices; nothing in the client opens one, so the
    // person it would be handed is not kept.
    if (!openWindowNamed("chat")) return;
    // For the channel in view, the news flag that the caller has just raised is lowered again; for
    // another channel it stays up and the window is notified.
    if (channel != currentChannel_)
        context().dispatcher().dispatchEvent(Event(event::CHAT_WINDOW_NOTIFY, {{"channel", channel}}));
    else
        setNews(channel, false);
}

// Starts or overwrites the countdown of one slot. In a debug build or for a guide player the time
// becomes 0, yet the slot is still written and the timer still started; it ends itself on a tick
// that finds every slot idle.
void MessageManager::setChatLimit(double time, int slot) {
    const SelfPlayer* p = self();
    if (engine::isDebug() || (p && p->playerType == wire(ChatPlayerType::FreshManGuide))) time = 0;
    // Must exist before the timer is scheduled, because tickChatLimit uses `chatLimit` without
    // checking it.
    if (!chatLimit) chatLimit.emplace();
    (*chatLimit)[slot] = time;
    // One timer serves all slots; a second one would count each of them down twice per interval.
    if (chatLimitTicker_) return;
    chatLimitTicker_ =
        context().backend().scheduler().scheduleGlobal([this](float) { tickChatLimit(); }, 1.0f);
}

// A slot set to 3 goes to 2, 1 and 0 on three ticks; if no other slot is running, the fourth tick
// finds nothing to count and stops the timer. A fraction such as 0.5 ends at -0.5, which counts as
// idle too.
void MessageManager::tickChatLimit() {
    bool allIdle = true;
    for (int slot = 1; slot <= CHAT_LIMIT_SLOTS; ++slot) {
        auto it = chatLimit->find(slot);
        if (it == chatLimit->end() || it->second <= 0) continue;
        it->second -= 1;
        allIdle = false;
    }
    if (!allIdle || !chatLimitTicker_) return;
    context().backend().scheduler().unscheduleGlobal(*chatLimitTicker_);
    // Without the reset, setChatLimit would believe the timer is still running and never start a
    // new one.
    chatLimitTicker_.reset();
}

// Only sends; no line is added to the lists here.
void MessageManager::chatToRoom(const std::string& message, int channel, long long roomID) {
    context().backend().request(mid::CHAT_TO_PLAYER,
                                {{"message", message}, {"channel", channel}, {"room_id", roomID}});
}

// Handles a live line of the world, guild or service room. A blocked sender's line is dropped
// silently, but only when it has no `player_type`. A line without a usable sender record or text
// is logged and dropped before either list is touched.
void MessageManager::onRoomMessage(int channel, const Event& event) {
    const nlohmann::json& p = event.params;
    const std::optional<long long> sender = readWholeField(p, "player_id");
    if (sender && blockList_.count(*sender) && jsonField(p, "player_type").is_null()) return;
    const nlohmann::json& np = jsonField(p, "np_info");
    // `np_info` may arrive as an object or as JSON text. With exceptions turned off, broken text
    // parses to a discarded value, which fails the is_object() check below instead of throwing.
    nlohmann::json record =
        np.is_string() ? nlohmann::json::parse(np.get<std::string>(), nullptr, false) : np;
    if (!record.is_object()) {
        engine::log("chat: a line of channel " + std::to_string(channel) +
                    " without a sender record dropped");
        return;
    }
    const nlohmann::json& message = jsonField(p, "message");
    if (!message.is_string()) {
        engine::log("chat: a line of channel " + std::to_string(channel) + " without text dropped");
        return;
    }
    const nlohmann::json extra = {{"msgType", jsonField(p, "type")}, {"channelType", channel}};
    appendOutMsg_(channel, genOutChatMessage(record, message.get<std::string>(), extra));
    std::shared_ptr<ChatCell> cell = genChatMessage(record, message.get<std::string>(), extra);
    if (channel == WORLD_CHANNEL && record.contains("params")) cell->extraParams = record["params"];
    appendMsg_(channel, cell);
    updateLatestMessage(cell, sender, channel);
}

// The events name the sender's data differently; `fields` says which key holds what, and the
// result has the same keys whatever the source.
nlohmann::json MessageManager::senderRecord(const nlohmann::json& p, const SenderFields& fields) {
    return {{"player_id", jsonField(p, fields.id)},          {"player_name", jsonField(p, fields.name)},
            {"player_type", jsonField(p, fields.type)},      {"avatar_id", jsonField(p, fields.avatar)},
            {"avatar_frame_id", jsonField(p, fields.frame)}, {"lev", jsonField(p, fields.lev)}};
}

void MessageManager::onPersonalMessage(const Event& event) {
    const nlohmann::json& p = event.params;
    const std::optional<long long> sender = readWholeField(p, "player_id");
    if (sender && blockList_.count(*sender) && jsonField(p, "player_type").is_null()) return;
    const nlohmann::json record =
        senderRecord(p, {"from_player_id", "from_player_name", "from_player_type", "from_player_avatar_id",
                         "from_player_avatar_frame_id", "from_player_lev"});
    const std::string message = chatTextField(p, "message");
    const nlohmann::json extra = {{"msgType", jsonField(p, "type")}, {"channelType", PERSONAL_CHANNEL}};
    appendOutMsg_(PERSONAL_CHANNEL, genOutChatMessage(record, message, extra));
    std::shared_ptr<ChatCell> cell = genChatMessage(record, message, extra);
    appendMsg_(PERSONAL_CHANNEL, cell);
    // Passed on so that updateLatestMessage can recognise a message the player wrote himself.
    const std::optional<long long> from = readWholeField(p, "from_player_id");
    updateLatestMessage(cell, from, PERSONAL_CHANNEL);
    saveChatMessgeToDB(PERSONAL_CHANNEL, from.value_or(0), chatTextField(p, "from_player_name"), message,
                       readWholeField(p, "type").value_or(0),
                       readWholeField(p, "from_player_avatar_id").value_or(0),
                       readWholeField(p, "from_player_avatar_frame_id").value_or(0),
                       readWholeField(p, "from_player_lev").value_or(0), jsonField(p, "from_player_type"));
    // Has to precede notifyChatWindow, which may lower the flag again; the other way round, a
    // channel already in view would keep its news mark.
    setNews(PERSONAL_CHANNEL, true);
    notifyChatWindow(PERSONAL_CHANNEL, from, chatTextField(p, "from_player_name"));
}

// The sender's type stands under `player_type` here, not under `from_player_type` as in a personal
// message. The notice is added to the main list only.
void MessageManager::onGuildNotice(const Event& event) {
    const nlohmann::json& p = event.params;
    const nlohmann::json record =
        senderRecord(p, {"from_player_id", "from_player_name", "player_type", "from_player_avatar_id",
                         "from_player_avatar_frame_id", "from_player_lev"});
    const std::string msg = chatTextField(p, "msg");
    appendMsg_(
        GUILD_CHANNEL,
        genChatMessage(record, msg, {{"msgType", jsonField(p, "type")}, {"channelType", GUILD_CHANNEL}}));
    saveChatMessgeToDB(GUILD_CHANNEL, readWholeField(p, "from_player_id").value_or(0),
                       chatTextField(p, "from_player_name"), msg, readWholeField(p, "type").value_or(0),
                       readWholeField(p, "from_player_avatar_id").value_or(0),
                       readWholeField(p, "from_player_avatar_frame_id").value_or(0),
                       readWholeField(p, "from_player_lev").value_or(0), jsonField(p, "player_type"));
    setNews(GUILD_CHANNEL, true);
    notifyChatWindow(GUILD_CHANNEL);
}

// A null `roomID` closes the guild room, while a value that is no positive whole number is ignored
// and leaves the present room alone.
void MessageManager::onRoomIdUpdate(const Event& e) {
    if (!e.params.is_object()) return;
    const nlohmann::json& room = jsonField(e.params, "roomID");
    if (room.is_null()) {
        closeGuildRoom();
        return;
    }
    const std::optional<long long> id = wholeNumber(room);
    // An id equal to the present one returns early, so the same room is not entered twice. An
    // empty `guildRoomId_` equals no id, and the first room passes.
    if (!id || *id <= 0 || guildRoomId_ == *id) return;
    guildRoomId_ = *id;
    enterLeagueChatRoom();
}

// Once the id is reset, enterLeagueChatRoom and getHistoryLog leave the guild out until a new room
// id arrives.
void MessageManager::closeGuildRoom() {
    guildRoomId_.reset();
    context().backend().closeLeagueRoom();
}

// Asks for all rooms in one request. The service room is always included, the world and guild
// rooms only when their ids are known.
void MessageManager::getHistoryLog() {
    nlohmann::json rooms = nlohmann::json::array();
    if (room_ > 0) rooms.push_back(room_);
    rooms.push_back(serviceRoomID_);
    if (guildRoomId_) rooms.push_back(*guildRoomId_);
    request(mid::GET_CHAT_LOG, {{"room_ids", std::move(rooms)}},
            [this](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) setHistoryLog(answer);
            });
}

// The log of room 12 is found at log_list, "12", log_list: the outer object is keyed by the room
// id as text. A room without a list there gives an empty array and adds nothing.
void MessageManager::setHistoryLog(const nlohmann::json& answer) {
    const nlohmann::json& logs = jsonField(answer, "log_list");
    auto entriesOf = [&](long long room) -> nlohmann::json {
        const nlohmann::json& list = jsonField(jsonField(logs, std::to_string(room)), "log_list");
        return list.is_array() ? list : nlohmann::json::array();
    };
    // The order decides which line ends up as `latestMessage_`: each channel overwrites it, so the
    // guild's newest line wins when the guild has any.
    appendHistory(SERVICE_CHANNEL, entriesOf(serviceRoomID_), true);
    appendHistory(WORLD_CHANNEL, entriesOf(room_), true);
    // Read when the answer arrives, not when it was asked for. If the guild room has changed in
    // between, the new id was not in the request.
    if (guildRoomId_) appendHistory(GUILD_CHANNEL, entriesOf(*guildRoomId_), false);
}

// Entries [c, b, a] are appended as a, b, c. The newest thus ends at the back, as with live lines,
// and the cap in appendMsg_ removes the oldest first.
void MessageManager::appendHistory(int channel, const nlohmann::json& entries, bool withParams) {
    // The room gives its newest line first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const nlohmann::json& entry = *it;
        const nlohmann::json& message = jsonField(entry, "message");
        // A bad entry is skipped on its own, and the rest of the history is still added.
        if (!entry.is_object() || !message.is_string()) {
            engine::log("chat: a history entry of channel " + std::to_string(channel) +
                        " without text skipped");
            continue;
        }
        // Unlike a live room line, a history line hands on the time stored with it.
        const nlohmann::json extra = {{"msgType", jsonField(entry, "type")},
                                      {"time", jsonField(entry, "time")},
                                      {"channelType", channel}};
        appendOutMsg_(channel, genOutChatMessage(entry, message.get<std::string>(), extra));
        std::shared_ptr<ChatCell> cell = genChatMessage(entry, message.get<std::string>(), extra);
        if (withParams && entry.contains("params")) cell->extraParams = entry["params"];
        appendMsg_(channel, cell);
        updateLatestMessage(cell, readWholeField(entry, "player_id"), channel);
    }
}

}  // namespace ozu
