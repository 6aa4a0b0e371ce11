/*
 * Holds the player's friends, requests, blacklist and notices in memory and keeps private
 * messages, unread counts and notice flags in the local database. Server answers and pushed events
 * replace the lists, and refreshRedMark then derives the red marks from them and announces
 * changes. Requests that need no bookkeeping go through pass, which hands the answer to the
 * caller. The friend fights keep their record and round between calls, so startBattle has to come
 * before the report and result calls. The recall methods work on socialSystemInfo, the last full
 * answer of loadFriends.
 */
#include "app/social/models/social_system.h"

#include <algorithm>

#include "app/chat/models/message_manager.h"
#include "app/core/enum_value.h"
#include "app/core/enums/bottom_red_mark.h"
#include "app/core/enums/friend_msg_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_helpers.h"
#include "app/helpers/player_functions.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/storage/database.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/tables/social_tables.h"
#include "app/tables/translation_table.h"
#include "app/ui/chat_window_host.h"
#include "app/ui/social_window_host.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// Names under which the flags are stored per player. Writer and reader must use the same name, and
// changing one loses sight of the values already stored.
constexpr const char* IS_HAS_NEW_NOTICE = "is_has_new_notice";
constexpr const char* NOTICE_COUNT = "notice_count";

// A list answer: the answer itself, or its `list`.
const nlohmann::json& listOf(const nlohmann::json& answer) {
    // Static because a reference to it is returned and has to outlive the call.
    static const nlohmann::json none = nlohmann::json::array();
    if (answer.is_array()) return answer;
    const nlohmann::json& list = jsonField(answer, "list");
    return list.is_array() ? list : none;
}

// A record without a readable player_id gives an empty optional, which equals no id.
bool sameId(const nlohmann::json& record, long long id) {
    return readWholeField(record, "player_id") == id;
}

bool listHolds(const nlohmann::json& list, long long id) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(), [id](const nlohmann::json& r) { return sameId(r, id); });
}

// For lists of bare ids rather than records; entries that cannot be read as a number are passed
// over.
bool numbersHold(const nlohmann::json& list, long long id) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(), [id](const nlohmann::json& v) {
        const std::optional<double> n = parseNumber(v);
        return n && static_cast<long long>(*n) == id;
    });
}

}  // namespace

SocialSystem::SocialSystem(ModelContext& context) : BaseModel(context) {
    ModelManager& models = context.models();
    // Needed by selfID(), which keys the database rows and tells the player's side in a fight.
    selfPlayer_ = models.load<SelfPlayer>(ModelType::SELF_PLAYER);
    // Made now so that they listen from here on.
    models.loadModel(ModelType::INVITE_FRIENDS_INFOS);
    models.loadModel(ModelType::RANK_LIST);
}

// The two master handlers belong to the mentor class part and are defined in social_classes.cpp.
void SocialSystem::onRegister() {
    BaseModel::onRegister();
    registerEvent(event::RELOAD, &SocialSystem::onReload_);
    registerEvent(event::FRIEND_CHAT_MESSAGE, &SocialSystem::onFriendChatMessage_);
    registerEvent(event::UPDATE_MASTER_MISSION, &SocialSystem::onUpdateMasterMission_);
    registerEvent(event::REFRESH_MASTER, &SocialSystem::onRefreshMaster_);
}

// Without a translation table the key itself is shown.
std::string SocialSystem::tr(std::string_view key) const {
    const AppTables& tables = context().tables();
    return tables.translation ? tables.translation->translation(key) : std::string(key);
}

// Yields 0 while the player is unknown; database rows written or read then are keyed by 0.
long long SocialSystem::selfID() const {
    return selfPlayer_ && selfPlayer_->playerID ? *selfPlayer_->playerID : 0;
}

// Yields 0 without a clock or a known time. Differences to a past moment then turn negative, which
// onlineState raises to its minimum and isOfflineOverTimeLimit treats as not over the limit.
long long SocialSystem::serverNow() const {
    const ServerTime* clock = context().serverTime();
    return clock ? clock->getServerTime().value_or(0) : 0;
}

// For requests whose answer changes nothing in the model. Params that are no object are sent as an
// empty one, and the callback, if there is one, runs on success and failure alike.
void SocialSystem::pass(int mid, const nlohmann::json& params, LoadCallback callback) {
    request(mid, params.is_object() ? params : nlohmann::json::object(),
            [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

// Takes over the full social state. A failed answer leaves everything as it was, but the callback
// still runs.
void SocialSystem::loadFriends(const nlohmann::json& params, LoadCallback callback) {
    request(mid::LOAD_FRIENDS, params.is_object() ? params : nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer) && answer.is_object()) {
                    if (ServerTime* clock = context().serverTime(); clock && answer.contains("server_time"))
                        clock->resetServerTime(parseNumber(answer["server_time"]));
                    // Kept whole because the recall methods later read got_recall, doing_recall,
                    // done_recall and recall_awarded from it.
                    socialSystemInfo = answer;
                    // A list the answer lacks becomes an empty array, so old entries never survive
                    // a successful load.
                    auto take = [&](nlohmann::json& list, const char* key) {
                        const nlohmann::json& v = jsonField(answer, key);
                        list = v.is_array() ? v : nlohmann::json::array();
                    };
                    take(blacklist, "blacklist");
                    take(friendlist, "friend_list");
                    take(noticelist, "notice_list");
                    take(requestlist, "request_list");
                    sendGiftCount = readWholeField(answer, "send_gift_count");
                    receiveGiftCount = readWholeField(answer, "receive_gift_count");
                    // storeReceived raises the unread count for each message, so this has to
                    // happen before the marks are refreshed below.
                    const nlohmann::json& offline = jsonField(answer, "offline_msg_list");
                    if (offline.is_array())
                        for (const nlohmann::json& m : offline) {
                            const std::optional<long long> from = readWholeField(m, "player_id");
                            // Without a sender the message belongs to no conversation and is
                            // skipped.
                            if (!from) continue;
                            storeReceived(*from, readWholeField(m, "time").value_or(0),
                                          jsonField(m, "message"));
                        }
                    // Each load keeps the conversations within their limit.
                    handleFriendMessageDB();
                    // Comes last because the marks depend on the lists and unread counts written
                    // above.
                    refreshRedMark();
                }
                if (callback) callback(err, answer);
            });
}

// Reloads the one list that type names. Without a type no list_type is sent and no list is
// replaced; the answer just reaches the callback.
void SocialSystem::loadFriendInfo(std::optional<FriendInfoType> type, LoadCallback callback) {
    nlohmann::json params = nlohmann::json::object();
    if (type) params["list_type"] = static_cast<int>(*type);
    request(mid::LOAD_FRIEND_INFO, params,
            [this, type, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                         const nlohmann::json&) {
                if (succeeded(err, answer) && type) {
                    const nlohmann::json& list = listOf(answer);
                    switch (*type) {
                        case FriendInfoType::FRIEND:
                            friendlist = list;
                            break;
                        case FriendInfoType::REQUEST:
                            requestlist = list;
                            break;
                        case FriendInfoType::BLACKLIST:
                            blacklist = list;
                            break;
                        case FriendInfoType::NOTICE:
                            noticelist = list;
                            break;
                    }
                }
                // Runs after a failure and without a type too, since onReload_ may have set the
                // new notice flag before the request.
                refreshRedMark();
                if (callback) callback(err, answer);
            });
}

// The first flag equal to 1 wins: with both friend_list and friend_req set, just the friend list
// is loaded. With none set the request still goes out, without a type.
void SocialSystem::onReload_(Event& event) {
    const nlohmann::json& p = event.params;
    if (!p.is_object()) return;
    std::optional<FriendInfoType> type;
    if (readWholeField(p, "friend_list") == 1) {
        type = FriendInfoType::FRIEND;
    } else if (readWholeField(p, "friend_req") == 1) {
        type = FriendInfoType::REQUEST;
    } else if (readWholeField(p, "friend_notice") == 1) {
        type = FriendInfoType::NOTICE;
        // Set before the request, so the refresh that follows the answer sees both the flag and
        // the new noticelist; the notice mark needs the two together.
        setIsHasNewNoticeState(true);
    }
    const std::optional<long long> friendId = readWholeField(p, "player_id");
    // Marks the friend in the list held now; if the friend list itself is being loaded, its answer
    // replaces this value.
    if (friendId && *friendId > 0) setPlayerOnlineState(friendId, 1);
    // By the time this callback runs, loadFriendInfo has stored the list and refreshed the marks,
    // so the window reloads from current data.
    loadFriendInfo(type, [this](error err, const nlohmann::json& answer) {
        if (!succeeded(err, answer)) return;
        WindowManager* windows = context().windows();
        if (auto window =
                windows ? std::dynamic_pointer_cast<SocialWindowHost>(windows->getWindow("social_system"))
                        : nullptr)
            window->reloadEvent();
    });
}

// This request and the ones below it that use pass leave the local lists alone. A removed friend,
// for example, stays in friendlist until the list is loaded again or removeItemByPlayerID is
// called.
void SocialSystem::requestFriend(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::REQUEST_FRIEND, params, std::move(callback));
}
void SocialSystem::acceptFriendRequest(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::ACCEPT_FRIEND_REQUEST, params, std::move(callback));
}
void SocialSystem::ignoreFriendRequest(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::IGNORE_FRIEND_REQUEST, params, std::move(callback));
}
void SocialSystem::deleteFriend(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::DELETE_FRIEND, params, std::move(callback));
}
void SocialSystem::addBlackList(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::ADD_BLACK_LIST, params, std::move(callback));
}
void SocialSystem::removeBlackList(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::REMOVE_BLACK_LIST, params, std::move(callback));
}
void SocialSystem::clearBlackList(LoadCallback callback) {
    pass(mid::CLEAR_BLACK_LIST, nlohmann::json::object(), std::move(callback));
}
void SocialSystem::searchPlayer(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::SEARCH_PLAYER, params, std::move(callback));
}
void SocialSystem::getRecommendFriends(LoadCallback callback) {
    pass(mid::GET_RECOMMEND_FRIENDS, nlohmann::json::object(), std::move(callback));
}
// Sends the message without saving it; the player's own line enters the database through
// storeOwnMessage.
void SocialSystem::chatToFriend(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::CHAT_TO_FRIEND, params, std::move(callback));
}
void SocialSystem::denyFriendRequest(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::DENY_FRIEND_REQUEST, params, std::move(callback));
}
void SocialSystem::cancelRequestFriend(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::CANCEL_REQUEST_FRIEND, params, std::move(callback));
}
// Does not clear the stored new notice flag; that takes setIsHasNewNoticeState(false).
void SocialSystem::readNotice(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::READ_NOTICE, params, std::move(callback));
}

void SocialSystem::sendSocialGift(const nlohmann::json& params, LoadCallback callback) {
    request(mid::SEND_SOCIAL_GIFT, params.is_object() ? params : nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                // master_info has the same pair layout as base_info, so the mentor relations
                // follow the gift without another request. An answer without it leaves them
                // unchanged.
                const nlohmann::json& master = jsonField(answer, "master_info");
                if (master.is_object()) freshBaseInfo(master);
                if (callback) callback(err, answer);
            });
}

bool SocialSystem::isInFriendList(long long id) const {
    return listHolds(friendlist, id);
}

bool SocialSystem::isInBlackList(long long id) const {
    return listHolds(blacklist, id);
}

// The pointer leads into friendlist and is valid until that list is replaced or loses an entry, so
// use it at once and do not store it.
const nlohmann::json* SocialSystem::getFriendInfo(long long id) const {
    if (!friendlist.is_array()) return nullptr;
    for (const nlohmann::json& r : friendlist)
        if (sameId(r, id)) return &r;
    return nullptr;
}

// Removes the first match and returns at once, because erase invalidates the iterator the loop
// would go on with.
void SocialSystem::removeItemByPlayerID(nlohmann::json& list, long long id) {
    if (!list.is_array()) return;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (sameId(*it, id)) {
            list.erase(it);
            return;
        }
}

// Changes the record in memory and adds is_online if it was missing. An id that is not a friend
// has no effect.
void SocialSystem::setPlayerOnlineState(std::optional<long long> id, int state) {
    if (!id || !friendlist.is_array()) return;
    for (nlohmann::json& r : friendlist)
        if (sameId(r, *id)) r["is_online"] = state;
}

// Walks the friends, not the stored counts, so unread messages from a stranger do not raise this
// mark.
bool SocialSystem::isFriendListRedMarkShow() const {
    if (!friendlist.is_array()) return false;
    for (const nlohmann::json& r : friendlist) {
        const std::optional<long long> id = readWholeField(r, "player_id");
        if (id && unreadCount(*id) > 0) return true;
    }
    return false;
}

// Compares each mark with the value last announced and sends an event when it differs, so it can
// be called after any change without flooding the listeners.
void SocialSystem::refreshRedMark() {
    EventDispatcher& bus = context().dispatcher();
    const bool social = isHasRedMarkShow();
    if (social != isHasRedMark) {
        WindowManager* windows = context().windows();
        if (auto window =
                windows ? std::dynamic_pointer_cast<SocialWindowHost>(windows->getWindow("social_system"))
                        : nullptr)
            window->refreshRedMark();
        isHasRedMark = social;
        bus.dispatchEvent(Event(event::MAIN_SCENE_BOTTOM_NOTIFY,
                                {{"show", social}, {"index", static_cast<int>(BottomRedMark::SOCIAL)}}));
    }
    // Tracked apart from the social mark, so either event can go out without the other.
    const bool chat = isFriendListRedMarkShow();
    if (chat != isHasChatMark) {
        isHasChatMark = chat;
        bus.dispatchEvent(Event(event::CHAT_OUT_NOTIFY, {{"show", chat}}));
    }
}

// A missing or unreadable is_online counts as offline.
bool SocialSystem::isOnline(const nlohmann::json& record) {
    const std::optional<double> v = parseNumber(jsonField(record, "is_online"));
    return v && *v == 1;
}

// Works on whichever children the plate has; a label that is missing is skipped.
void SocialSystem::setNameBg(const engine::NodePtr& plate, const nlohmann::json& record) {
    if (!plate) return;
    auto label = [&](const char* name) {
        return std::dynamic_pointer_cast<engine::Label>(plate->getChildByName(name));
    };
    const engine::LabelPtr level = label("level");
    const engine::NodePtr levelBg = plate->getChildByName("level_bg");
    const nlohmann::json& conquer = jsonField(record, "conquer_lev");
    // A conquer level above 0 takes the place of the plain level; otherwise lev is shown, or 0
    // when the record has none.
    if (parseNumber(conquer).value_or(0) > 0) {
        setConquerLev(conquer, level, levelBg);
    } else if (level) {
        if (levelBg) levelBg->setVisible(true);
        setStringByType(*level, std::to_string(readWholeField(record, "lev").value_or(0)),
                        wire(fontType::TEXT));
    }
    if (const engine::LabelPtr name = label("name")) {
        const nlohmann::json& n = jsonField(record, "player_name");
        // A missing name writes an empty text, so a plate used for another record does not keep
        // the former name.
        setStringByType(*name, n.is_string() ? n.get<std::string>() : std::string(), wire(fontType::TEXT));
    }
    if (const engine::LabelPtr region = label("region")) {
        // Region 12 is shown as S12; when no region can be told from the id, the label is emptied.
        const std::optional<long long> r = getPlayerRegion(jsonField(record, "player_id"));
        setStringByType(*region, r ? "S" + std::to_string(*r) : std::string(), wire(fontType::TEXT));
    }
}

// Shows the largest non-zero unit and drops the rest. For 7300 seconds, hours is 2 and the
// remaining 100 seconds are lost, giving 2 with UNIT_HOUR and then BEFORE.
std::string SocialSystem::getFriendStateTextBySeconds(
    long long s, const std::function<std::string(std::string_view)>& tr) {
    const long long months = s / MONTH_SECONDS;
    const long long r = s % MONTH_SECONDS;
    const long long days = r / 86400;
    const long long hours = (r % 86400) / 3600;
    // Never below 1, so 30 seconds reads as one minute instead of zero.
    const long long minutes = std::max(1LL, (r % 3600) / 60);
    std::string text;
    if (months > 0)
        text = std::to_string(months) + tr("UNIT_MONTH");
    else if (days > 0)
        text = std::to_string(days) + tr("UNIT_DAY");
    else if (hours > 0)
        text = std::to_string(hours) + tr("UNIT_HOUR");
    else
        text = std::to_string(minutes) + tr("UNIT_MINUTE");
    return text + tr("BEFORE");
}

// Online wins over any last_time; an offline friend gets the time since last_time as text.
SocialSystem::OnlineState SocialSystem::onlineState(const nlohmann::json& record) const {
    if (isOnline(record)) return {true, tr("FRIEND_ONLINE_TEXT")};
    const std::optional<long long> last = readWholeField(record, "last_time");
    // Never seen: shown as offline without a time.
    if (!last || *last <= 0) return {false, tr("FRIEND_OUTLINE_TEXT")};
    // The lower bound also catches a last_time ahead of the server clock: 5 seconds in the future
    // gives -5, which becomes 60 and reads as one minute.
    const long long away = std::max(60LL, serverNow() - *last);
    return {false, getFriendStateTextBySeconds(away, [this](std::string_view k) { return tr(k); })};
}

// Stored under the player's id, so several players on one device keep separate flags. Without the
// database the change is dropped.
void SocialSystem::setIsHasNewNoticeState(bool state) {
    Database* db = context().db();
    if (!db || !db->stateVariable()) return;
    db->stateVariable()->setState(
        {{"playerID", selfID()}, {"name", IS_HAS_NEW_NOTICE}, {"state", state ? "1" : "0"}});
}

// Needs a non-empty noticelist as well as the flag, so a flag left over from earlier shows nothing
// once the notices are gone.
bool SocialSystem::isNoticeListRedMarkShow() const {
    Database* db = context().db();
    if (!db || !db->stateVariable() || !noticelist.is_array() || noticelist.empty()) return false;
    return db->stateVariable()->getState(selfID(), IS_HAS_NEW_NOTICE) == "1";
}

// Saves the length of noticelist as it is now, so call it after the list has been loaded; a list
// that is no array counts as 0.
void SocialSystem::refreshNoticeCount() {
    Database* db = context().db();
    if (!db || !db->stateVariable()) return;
    db->stateVariable()->setState({{"playerID", selfID()},
                                   {"name", NOTICE_COUNT},
                                   {"state", std::to_string(noticelist.is_array() ? noticelist.size() : 0)}});
}

// --- Private messages ---

std::string SocialSystem::friendMessageText(const std::string& text) {
    // Builds the JSON text that storeReceived takes apart again: both sides rely on the message
    // and msgType keys.
    return nlohmann::json{{"message", text}, {"msgType", static_cast<int>(FriendMsgType::COMMON)}}.dump();
}

// Unwraps a received message, stores it and counts it as unread. The record is returned even when
// there is no database, so the caller can still display it.
nlohmann::json SocialSystem::storeReceived(long long friendID, long long time,
                                           const nlohmann::json& message) {
    // A message that is no friend message is kept as it came: plain text.
    std::string text = message.is_string() ? message.get<std::string>() : message.dump();
    // Stays the type when the message is plain text or its msgType cannot be read.
    long long type = static_cast<int>(FriendMsgType::COMMON);
    // Parsing with exceptions switched off gives a discarded value for invalid JSON, which is no
    // object, so ordinary text falls through unchanged. A message that arrives as an object needs
    // no parsing.
    const nlohmann::json decoded =
        message.is_string() ? nlohmann::json::parse(text, nullptr, false) : message;
    if (decoded.is_object() && decoded.contains("message") && decoded["message"].is_string()) {
        text = decoded["message"].get<std::string>();
        type = readWholeField(decoded, "msgType").value_or(type);
    }
    // playerID is the owner of the conversation and friendID the other side in both directions;
    // isOwnSend alone tells who wrote the line.
    nlohmann::json record = {{"id", generateUUID()}, {"playerID", selfID()}, {"friendID", friendID},
                             {"time", time},         {"message", text},      {"msgType", type},
                             {"isOwnSend", 0}};
    Database* db = context().db();
    // Both tables are tested before either is written, so a message is not stored without its
    // unread count.
    if (!db || !db->friendMessages() || !db->newMessagesCount()) return record;
    db->friendMessages()->addFriendMessage(record);
    db->newMessagesCount()->increaseCount({{"playerID", selfID()}, {"friendID", friendID}, {"count", 1}});
    return record;
}

// Stores the pushed message first, then feeds the chat strip, the online state and the chat window
// from the same record.
void SocialSystem::onFriendChatMessage_(Event& event) {
    const nlohmann::json& p = event.params;
    if (!p.is_object()) return;
    const std::optional<long long> from = readWholeField(p, "friend_id");
    if (!from) return;
    // A push without a time is filed under the present server time.
    const long long time = readWholeField(p, "time").value_or(serverNow());
    // The record just built, not the newest stored row: the player's own line may be newer.
    const nlohmann::json record = storeReceived(*from, time, jsonField(p, "message"));
    const std::string text = record["message"].get<std::string>();
    // The strip entry, under the friend's name (none for a stranger).
    if (auto* chat = dynamic_cast<MessageManager*>(context().models().existing(ModelType::MESSAGE_MANAGER))) {
        // Null for a sender who is not in friendlist, which leads to the empty name below.
        const nlohmann::json* friendRecord = getFriendInfo(*from);
        const nlohmann::json sender = {
            {"player_id", *from},
            {"player_name", friendRecord ? jsonField(*friendRecord, "player_name") : nlohmann::json("")}};
        chat->appendOutMsg_(MessageManager::PERSONAL_CHANNEL,
                            chat->genOutChatMessage(sender, text,
                                                    {{"msgType", jsonField(record, "msgType")},
                                                     {"channelType", MessageManager::PERSONAL_CHANNEL},
                                                     {"time", time}}));
        context().dispatcher().dispatchEvent(Event(event::CHAT_OUT_UPDATE));
    }
    // A message shows that its sender is online now; for a stranger this does nothing.
    setPlayerOnlineState(from, 1);
    WindowManager* windows = context().windows();
    auto window =
        windows ? std::dynamic_pointer_cast<ChatWindowHost>(windows->getWindow("chat_window")) : nullptr;
    // storeReceived has already raised the unread count. With the chat window open refreshRedMark
    // is not called here, so the announced marks stay as they are until the next refresh.
    if (window) {
        window->setMarkPoint();
        window->receiveMsg(record);
    } else {
        refreshRedMark();
    }
}

// Counterpart of storeReceived for the player's own line: isOwnSend is 1 and no unread count
// changes. The text is saved as given, so pass the plain words and not the JSON form of
// friendMessageText.
nlohmann::json SocialSystem::storeOwnMessage(long long friendID, const std::string& text,
                                             std::optional<long long> serverTime) {
    const nlohmann::json record = {
        {"id", generateUUID()}, {"playerID", selfID()},
        {"friendID", friendID}, {"time", serverTime.value_or(serverNow())},
        {"message", text},      {"msgType", static_cast<int>(FriendMsgType::COMMON)},
        {"isOwnSend", 1}};
    if (Database* db = context().db(); db && db->friendMessages())
        db->friendMessages()->addFriendMessage(record);
    return record;
}

// Yields an empty array without a database or a usable result, so callers can iterate without a
// check.
nlohmann::json SocialSystem::getConversation(long long friendID, long long count) const {
    Database* db = context().db();
    if (!db || !db->friendMessages()) return nlohmann::json::array();
    nlohmann::json rows = db->friendMessages()->getFriendMessages(selfID(), friendID, count);
    return rows.is_array() ? rows : nlohmann::json::array();
}

long long SocialSystem::unreadCount(long long friendID) const {
    Database* db = context().db();
    if (!db || !db->newMessagesCount()) return 0;
    return db->newMessagesCount()->getCount(selfID(), friendID);
}

// Changes the stored count alone; the red marks follow at the next refreshRedMark.
void SocialSystem::clearUnread(long long friendID) {
    Database* db = context().db();
    if (!db || !db->newMessagesCount()) return;
    db->newMessagesCount()->setCount({{"playerID", selfID()}, {"friendID", friendID}, {"count", 0}});
}

// Trims the stored conversation of each friend in friendlist, so it has to run after that list is
// loaded; conversations with strangers are not touched.
void SocialSystem::handleFriendMessageDB() {
    Database* db = context().db();
    const MiscTable* misc = context().tables().misc.get();
    if (!db || !db->friendMessages() || !misc || !friendlist.is_array()) return;
    const std::optional<double> limit = misc->getNumber("offlineMessageNumber");
    // Without a configured limit nothing is deleted.
    if (!limit) return;
    for (const nlohmann::json& r : friendlist)
        if (const std::optional<long long> id = readWholeField(r, "player_id"))
            db->friendMessages()->deleteRecordsIfOverlimit(selfID(), *id, static_cast<long long>(*limit));
}

// --- Friend fights ---

void SocialSystem::compare(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::INVITE_FRIEND_FIGHT, params, std::move(callback));
}

void SocialSystem::acceptFrientFight(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::ACCEPT_FRIEND_FIGHT, params, std::move(callback));
}

void SocialSystem::rejectFriendFight(long long inviter, LoadCallback callback) {
    pass(mid::REJECT_FRIEND_FIGHT, {{"player_id", inviter}}, std::move(callback));
}

// Without recordID it fetches the current round of the fight set by startBattle. With one it
// fetches that record at the given index, or 0, and leaves totalRound alone, so looking at another
// report does not change how many rounds the running fight has.
void SocialSystem::getBattleReportFromBack(LoadCallback callback, std::optional<long long> recordID,
                                           std::optional<long long> index) {
    // Remembered for the answer, which has to know whether totalRound belongs to the running
    // fight.
    const bool own = !recordID;
    const nlohmann::json params = {{"record_id", recordID ? *recordID : record_id.value_or(0)},
                                   {"index", recordID ? index.value_or(0) : currentBattleRound_}};
    request(mid::FRIEND_FIGHT_RECORD, params,
            [this, own, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                        const nlohmann::json&) {
                // Unlike pass, a failure does not reach the callback, and without a callback the
                // answer is not evaluated at all.
                if (!succeeded(err, answer) || !callback) return;
                const nlohmann::json& info = jsonField(answer, "record_info");
                if (own) totalRound = readWholeField(info, "battle_count").value_or(0);
                // Set for any report, the player's own fight or a given record, before the
                // callback can read it.
                isSelfChallenger = readWholeField(info, "A_player_id") == selfID();
                callback(err, answer);
            });
}

// The fields are set before the request because getBattleReportFromBack builds its params from
// record_id and currentBattleRound_; the first report is thus asked for with index 1.
void SocialSystem::startBattle(long long recordID, LoadCallback callback) {
    currentBattleRound_ = 1;
    record_id = recordID;
    isSelfChallenger = false;
    mode = 0;
    getBattleReportFromBack(std::move(callback));
}

// Relies on totalRound from the last own report. With 3 rounds, round 2 gives true and round 3
// gives false.
bool SocialSystem::setBattleResult(long long round) {
    hasNext = totalRound > round;
    return hasNext;
}

RegionBattleParams SocialSystem::setBattleParams(const nlohmann::json& answer, int round,
                                                 std::optional<long long> fightMode) {
    // The mode is remembered, so later rounds can leave it out; startBattle sets it back to 0.
    if (fightMode) mode = *fightMode;
    RegionBattleParams out = fightBattleParams(context(), answer, round, selfID(), mode == 2);
    // The answer is not waited for: the enemy's name below comes from friendlist as it stands at
    // that moment.
    loadFriends(nlohmann::json::object());
    // An enemy who is not in the list gets an empty name.
    const nlohmann::json* enemy = getFriendInfo(out.enemyID);
    const nlohmann::json& name = enemy ? jsonField(*enemy, "player_name") : nlohmann::json();
    out.enemyName = name.is_string() ? name.get<std::string>() : std::string();
    out.isFriend = true;
    return out;
}

// record_id, mode and isSelfChallenger are kept here; startBattle resets them for the next fight.
void SocialSystem::clear() {
    currentBattleRound_ = 0;
    hasNext = false;
    totalRound = 0;
}

// --- Friend recall ---

bool SocialSystem::isOfflineOverTimeLimit(long long lastTime) const {
    // With a setting of 7 days the limit is 604800 seconds, and exactly that long is not yet over
    // it. Without the setting the limit is 0, so any time away counts.
    const MiscTable* misc = context().tables().misc.get();
    const double days = misc ? misc->getNumber("friendRecallDays").value_or(0) : 0;
    return static_cast<double>(serverNow() - lastTime) > 86400 * days;
}

// Reads the list from the last loadFriends answer, to which recallFriend adds ids in between.
bool SocialSystem::isInGotRecallList(long long id) const {
    return numbersHold(jsonField(socialSystemInfo, "got_recall"), id);
}

// The three fields must be present: a missing recalling_friend is an empty optional and does not
// equal 0, so such a record cannot be recalled.
bool SocialSystem::isCanRecall(const nlohmann::json& record) const {
    const std::optional<long long> id = readWholeField(record, "player_id");
    const std::optional<long long> last = readWholeField(record, "last_time");
    const std::optional<long long> recalling = readWholeField(record, "recalling_friend");
    return id && last && recalling == 0 && !isInGotRecallList(*id) && isOfflineOverTimeLimit(*last);
}

nlohmann::json SocialSystem::getCanRecallList() const {
    nlohmann::json out = nlohmann::json::array();
    if (friendlist.is_array())
        for (const nlohmann::json& r : friendlist)
            if (isCanRecall(r)) out.push_back(r);
    return out;
}

// Shows while fewer than MAX_DOING_RECALL recalls are running and a friend is left to recall. The
// friend list is searched only when there is still room.
bool SocialSystem::isGetRecallRedPointShow() const {
    if (!socialSystemInfo.is_object()) return false;
    const nlohmann::json& doing = jsonField(socialSystemInfo, "doing_recall");
    const std::size_t inProgress = doing.is_array() ? doing.size() : 0;
    return inProgress < MAX_DOING_RECALL && !getCanRecallList().empty();
}

bool SocialSystem::isRecallAwardRedPointShow() const {
    return socialSystemInfo.is_object() && !getRecallAwardLists().canAward.empty();
}

bool SocialSystem::isRecallRedPointShow() const {
    return isGetRecallRedPointShow() || isRecallAwardRedPointShow();
}

// Counts the finished recalls, the value that awards of type 1 are measured against.
std::size_t SocialSystem::getRecallFriendNum() const {
    const nlohmann::json& done = jsonField(socialSystemInfo, "done_recall");
    return done.is_array() ? done.size() : 0;
}

// Takes the best value of each kind, which may come from different friends. One with lev 40,
// cur_lev 70, partners 5 to 9 and charge 10 to 60 offers level 70 and charge 50; its 4 new
// partners do not count because lev is not above 50.
SocialSystem::RecallSummary SocialSystem::summaryDoneFriendsInfo() const {
    RecallSummary out;
    const nlohmann::json& done = jsonField(socialSystemInfo, "done_recall");
    if (!done.is_array()) return out;
    for (const nlohmann::json& d : done) {
        auto n = [&](const char* k) { return parseNumber(jsonField(d, k)).value_or(0); };
        // The two bounds overlap: a lev from 51 to 90 counts for both level and partners, while a
        // lev of 95 counts for partners but not for level.
        if (n("lev") <= 90) out.level = std::max(out.level, n("cur_lev"));
        if (n("lev") > 50) out.partners = std::max(out.partners, n("cur_partner_num") - n("partner_num"));
        out.charge = std::max(out.charge, n("cur_charge") - n("charge"));
    }
    return out;
}

// Compares as numbers, unlike isInRecallAwardedList, which compares JSON values, where the text 5
// and the number 5 differ.
bool SocialSystem::isInAwardedList(long long missionID) const {
    return numbersHold(jsonField(socialSystemInfo, "recall_awarded"), missionID);
}

bool SocialSystem::isInRecallAwardedList(const nlohmann::json& id) const {
    const nlohmann::json& awarded = jsonField(socialSystemInfo, "recall_awarded");
    return awarded.is_array() && std::find(awarded.begin(), awarded.end(), id) != awarded.end();
}

// Sorts the awards not yet taken by whether their condition is met; reaching it exactly is enough.
// With 3 friends recalled, a type 1 award with condition 3 goes to canAward and one with condition
// 4 to cannotAward. Awards already taken appear in neither.
SocialSystem::RecallAwards SocialSystem::getRecallAwardLists() const {
    RecallAwards out;
    const FriendRecallTable* table = context().tables().friendRecall.get();
    if (!table) return out;
    const RecallSummary reached = summaryDoneFriendsInfo();
    // The order has to match the table's types 1 to 4, because type - 1 is the index: friends
    // recalled, level, partners, charge.
    const double compared[] = {static_cast<double>(getRecallFriendNum()), reached.level, reached.partners,
                               reached.charge};
    for (int type = 1; type <= 4; ++type)
        for (int64_t id : table->getIdsByType(type)) {
            if (isInAwardedList(id)) continue;
            (table->condition(id) <= compared[type - 1] ? out.canAward : out.cannotAward).push_back(id);
        }
    return out;
}

// A snapshot built on each call; later answers do not change a result already handed out.
nlohmann::json SocialSystem::getRecallFriendLists() const {
    const RecallAwards awards = getRecallAwardLists();
    return {{"canRecall", getCanRecallList()},
            {"canAward", awards.canAward},
            {"cannotAward", awards.cannotAward},
            {"onDoing", jsonField(socialSystemInfo, "doing_recall")},
            {"doneRecall", jsonField(socialSystemInfo, "done_recall")},
            {"awarded", jsonField(socialSystemInfo, "recall_awarded")}};
}

void SocialSystem::recallFriend(const nlohmann::json& params, LoadCallback callback) {
    // params is captured too, because the answer handler needs friend_id from it.
    request(mid::recall_friend, params.is_object() ? params : nlohmann::json::object(),
            [this, params, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                           const nlohmann::json&) {
                if (succeeded(err, answer) && socialSystemInfo.is_object()) {
                    socialSystemInfo["doing_recall"] = jsonField(answer, "doing_recall");
                    // Indexing inserts a null when the key is missing. Making it an array first
                    // matters because push_back throws on a value that is neither null nor an
                    // array.
                    if (!socialSystemInfo["got_recall"].is_array())
                        socialSystemInfo["got_recall"] = nlohmann::json::array();
                    // Recorded at once so that isCanRecall rejects this friend before the next
                    // loadFriends brings the server's own list.
                    socialSystemInfo["got_recall"].push_back(jsonField(params, "friend_id"));
                }
                if (callback) callback(err, answer);
            });
}

// The list in the answer replaces the stored one, so the award leaves canAward the next time
// getRecallAwardLists runs.
void SocialSystem::getRecallAward(const nlohmann::json& params, LoadCallback callback) {
    request(mid::get_recall_award, params.is_object() ? params : nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer) && socialSystemInfo.is_object())
                    socialSystemInfo["recall_awarded"] = jsonField(answer, "recall_awarded");
                if (callback) callback(err, answer);
            });
}

// The funding and exchange requests from here on keep nothing in the model; their callers work
// from the answer.
void SocialSystem::loadFundingInfo(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::INDIEGOGO_GET_FUNDING_INFO, params, std::move(callback));
}
void SocialSystem::getInfoByID(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::INDIEGOGO_GET_INFO_BY_ID, params, std::move(callback));
}
void SocialSystem::releaseFunding(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::INDIEGOGO_RELEASE_FUNDING, params, std::move(callback));
}
void SocialSystem::investFunding(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::INDIEGOGO_INVEST_FUNDING, params, std::move(callback));
}
void SocialSystem::exchangeItems(const nlohmann::json& params, LoadCallback callback) {
    pass(mid::EXCHANGE_ITEMS, params, std::move(callback));
}

}  // namespace ozu
