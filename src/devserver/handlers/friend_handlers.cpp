// Friends: friendships, requests, black lists, daily gifts, private messages kept for offline
// players, and the notices that make the other player reload a list.
//
// Tables:
//   friendships      one row per direction of a friendship (player, friend, since).
//   friend_requests  a request from one player to another, until it is agreed or ignored.
//   black_lists      the players a player has blocked.
//   social_gifts     a gift from one friend to another on a game day.
//   friend_offline   private messages for a player who had no chat socket, delivered once.
//   friend_flags     the lists ("friend_list", "friend_req") a player's next answer flags.
//   last_seen        when each player last made a request.
//   friend_fights    friend-fight records, as the operator files them.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/enums/notice_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_friends.h"
#include "devserver/dev_missions.h"
#include "devserver/dev_numbers.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_text.h"

namespace ozu::dev {

namespace friends_store {

// A friendship is two rows, (a, b) and (b, a), and the code has to write and delete them together:
// areFriends and friendCount look at one direction only. The key of social_gifts includes the day,
// which allows one gift per friend and day. In friend_offline the growing seq keeps messages in
// the order they were stored, even when several share the same second.
const char* FRIEND_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS friendships(player_id INTEGER NOT NULL, friend_id INTEGER NOT NULL,
    since INTEGER NOT NULL, PRIMARY KEY(player_id, friend_id));
CREATE TABLE IF NOT EXISTS friend_requests(from_id INTEGER NOT NULL, to_id INTEGER NOT NULL,
    time INTEGER NOT NULL, PRIMARY KEY(from_id, to_id));
CREATE TABLE IF NOT EXISTS black_lists(player_id INTEGER NOT NULL, blocked_id INTEGER NOT NULL,
    time INTEGER NOT NULL, PRIMARY KEY(player_id, blocked_id));
CREATE TABLE IF NOT EXISTS social_gifts(from_id INTEGER NOT NULL, to_id INTEGER NOT NULL,
    day INTEGER NOT NULL, PRIMARY KEY(from_id, to_id, day));
CREATE TABLE IF NOT EXISTS friend_offline(seq INTEGER PRIMARY KEY AUTOINCREMENT, to_id INTEGER NOT NULL,
    from_id INTEGER NOT NULL, time INTEGER NOT NULL, message TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS friend_flags(player_id INTEGER NOT NULL, list TEXT NOT NULL,
    PRIMARY KEY(player_id, list));
CREATE TABLE IF NOT EXISTS last_seen(player_id INTEGER PRIMARY KEY, time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS friend_fights(record_id INTEGER PRIMARY KEY, a_id INTEGER NOT NULL,
    b_id INTEGER NOT NULL, record TEXT NOT NULL);
)sql";

// Message codes of the friend requests (rows of the message table).
constexpr long long FRIENDS_FULL = 33001;
// The limit is checked on both sides, and this code tells the caller that the other player's list
// is the full one.
constexpr long long OTHER_FRIENDS_FULL = 33002;
constexpr long long ASKED_ONESELF = 33003;
constexpr long long ALREADY_FRIEND = 33004;
constexpr long long ALREADY_ASKED = 33005;
// For a friend request to a player who has blocked the caller; a chat line in the same situation
// answers CHAT_BLOCKED.
constexpr long long BLOCKED = 33006;
constexpr long long NOT_FRIEND = 33007;
constexpr long long GIFT_SENT_TODAY = 33008;
constexpr long long GIFTS_USED_UP = 33009;
constexpr long long CHAT_BLOCKED = 33010;
// Used when accepting, ignoring or cancelling a request that has no row.
constexpr long long NO_REQUEST = 33011;
// Covers a record that does not exist, one the caller took no part in, and a round number outside
// the record.
constexpr long long NO_FIGHT_RECORD = 33012;
constexpr long long NOT_AWAY_LONG = 33013;
constexpr long long NOT_OPEN = 33014;

// A private line: whole characters in fewer bytes than this.
constexpr std::size_t CHAT_MOST_BYTES = 511;
// Caps the suggestions of recommendFriends in its SQL LIMIT.
constexpr std::size_t RECOMMEND_COUNT = 5;
// Caps the matches of a name search; a search by id finds one player at most.
constexpr std::size_t SEARCH_MOST = 20;
// The ids one request may name: a full list of requests.
constexpr std::size_t IDS_MOST = 200;

// These four values must stay contiguous, since loadFriendInfo accepts list_type as the range from
// LIST_FRIEND to LIST_NOTICE.
constexpr long long LIST_FRIEND = 1;
constexpr long long LIST_REQUEST = 2;
constexpr long long LIST_BLACK = 3;
constexpr long long LIST_NOTICE = 4;

// Taken from the misc table, or 50 when it has no such entry; a fraction is cut off by the cast.
// The checks compare with >=, so at a limit of 50 the fiftieth friend still fits and the next one
// is refused.
long long friendLimit(DevCall& call) {
    return static_cast<long long>(call.tables().misc("friend_number_limit").value_or(50));
}

// The statement must have exactly two placeholders, filled with a and then b. Any row counts as a
// yes, whatever its columns hold.
bool exists(DevCall& call, const std::string& sql, long long a, long long b) {
    auto st = call.store().prepare(sql);
    st.bind(1, a).bind(2, b);
    return st.step();
}

// Asks for the row of a only, which is enough while both directions are written and removed
// together.
bool areFriends(DevCall& call, long long a, long long b) {
    return exists(call, "SELECT 1 FROM friendships WHERE player_id = ? AND friend_id = ?", a, b);
}

// Directed: a request from A to B says nothing about one from B to A.
bool hasRequest(DevCall& call, long long from, long long to) {
    return exists(call, "SELECT 1 FROM friend_requests WHERE from_id = ? AND to_id = ?", from, to);
}

// Directed as well: who is the player that set the block. Handlers that protect the other player
// therefore pass him first and the caller second.
bool blocks(DevCall& call, long long who, long long whom) {
    return exists(call, "SELECT 1 FROM black_lists WHERE player_id = ? AND blocked_id = ?", who, whom);
}

// For COUNT queries, which return one row even when nothing matches; that is why the result of
// step is not looked at.
long long countOf(DevCall& call, const std::string& sql, long long id) {
    auto st = call.store().prepare(sql);
    st.bind(1, id);
    st.step();
    return st.integer(0);
}

long long friendCount(DevCall& call, long long id) {
    return countOf(call, "SELECT COUNT(*) FROM friendships WHERE player_id = ?", id);
}

// Reads all rows before returning, so callers can run further queries for each id without this
// statement still being open.
std::vector<long long> ids(DevCall& call, const std::string& sql, long long id) {
    auto st = call.store().prepare(sql);
    st.bind(1, id);
    std::vector<long long> out;
    while (st.step()) out.push_back(st.integer(0));
    return out;
}

void run(DevCall& call, const std::string& sql, long long a, long long b) {
    auto st = call.store().prepare(sql);
    st.bind(1, a).bind(2, b);
    st.run();
}

// 0 stands for a player without a row. recallFriend counts on it: measured from 0, such a player
// has been away long enough.
long long lastSeen(DevCall& call, long long id) {
    auto seen = call.store().prepare("SELECT time FROM last_seen WHERE player_id = ?");
    seen.bind(1, id);
    return seen.step() ? seen.integer(0) : 0;
}

// The caller's data is copied from the call, so it shows what this request has set on him; anyone
// else is loaded from the store. The result is empty only for another player who cannot be loaded.
std::optional<nlohmann::json> playerRecord(DevCall& call, long long id) {
    const std::optional<DevPlayer> p = id == call.player().id() ? std::optional<DevPlayer>(call.player())
                                                                : DevPlayer::load(call.store(), id);
    if (!p) return std::nullopt;
    // Comes from last_seen, which afterFriendRequest writes once a handler has run, so the
    // caller's own value here still dates from before this request.
    const long long last = lastSeen(call, id);
    return nlohmann::json{{"player_id", id},
                          {"player_name", p->text("player_name")},
                          {"lev", p->get("lev", 1)},
                          {"avatar_id", p->get("avatar_id")},
                          {"avatar_frame_id", p->get("avatar_frame_id")},
                          {"is_online", call.server().roomSockets(id) > 0 ? 1 : 0},
                          {"last_time", last}};
}

// Players who cannot be loaded are left out, so the result may be shorter than the id list; the
// order is kept otherwise. With friends set, each record also tells whether the caller has sent
// that friend a gift on the current game day.
nlohmann::json recordsOf(DevCall& call, const std::vector<long long>& list, bool friends) {
    nlohmann::json out = nlohmann::json::array();
    for (long long id : list) {
        std::optional<nlohmann::json> r = playerRecord(call, id);
        if (!r) continue;
        if (friends) {
            (*r)["recalling_friend"] = 0;
            (*r)["is_sent"] = exists(call,
                                     "SELECT 1 FROM social_gifts WHERE from_id = ? AND to_id = ? AND day = " +
                                         std::to_string(DevRules::dayOf(call.now())),
                                     call.player().id(), id);
        }
        out.push_back(std::move(*r));
    }
    return out;
}

// Friends and black list come back in the order they were added and requests in the order they
// were made, oldest first. An unknown type gives an empty list rather than a refusal.
nlohmann::json listOf(DevCall& call, long long type) {
    const long long me = call.player().id();
    switch (type) {
        case LIST_FRIEND:
            return recordsOf(
                call, ids(call, "SELECT friend_id FROM friendships WHERE player_id = ? ORDER BY since", me),
                true);
        case LIST_REQUEST:
            return recordsOf(
                call, ids(call, "SELECT from_id FROM friend_requests WHERE to_id = ? ORDER BY time", me),
                false);
        case LIST_BLACK:
            return recordsOf(
                call, ids(call, "SELECT blocked_id FROM black_lists WHERE player_id = ? ORDER BY time", me),
                false);
        case LIST_NOTICE:
            return friendNotices(call);
        default:
            return nlohmann::json::array();
    }
}

// Counts for the caller alone: with sent the gifts he gave on this game day, otherwise the ones he
// received. The count starts again with a new day because the day number changes; no row has to be
// deleted for that.
long long giftsToday(DevCall& call, bool sent) {
    auto st = call.store().prepare(sent ? "SELECT COUNT(*) FROM social_gifts WHERE from_id = ? AND day = ?"
                                        : "SELECT COUNT(*) FROM social_gifts WHERE to_id = ? AND day = ?");
    st.bind(1, call.player().id()).bind(2, DevRules::dayOf(call.now()));
    st.step();
    return st.integer(0);
}

// Flagged on his next answer, and told now when online.
void flagFor(DevCall& call, long long other, const std::string& list) {
    // The row stays until the other player's next answer carries it, so he learns of the change
    // even if the push does not reach him. OR IGNORE folds several changes of the same list into
    // one flag.
    auto st = call.store().prepare("INSERT OR IGNORE INTO friend_flags(player_id, list) VALUES(?, ?)");
    st.bind(1, other).bind(2, list);
    st.run();
    // Only the named list is set to 1. The player_id is the one who caused the change, while the
    // block that afterFriendRequest adds to an answer carries 0 there.
    nlohmann::json block = {{"friend_list", list == "friend_list" ? 1 : 0},
                            {"friend_req", list == "friend_req" ? 1 : 0},
                            {"friend_notice", list == "friend_notice" ? 1 : 0},
                            {"player_id", call.player().id()}};
    call.push(other, mid::FORCE_RELOAD, std::move(block));
}

// Repeated ids are dropped and the first order is kept: 7, 9, 7 becomes 7, 9. requestFriend needs
// this, since a repeated id would pass its checks twice and then break the primary key on the
// second insert. An empty player_ids gives an empty result, which each caller handles for itself.
std::vector<long long> requestIds(DevCall& call) {
    std::vector<long long> out;
    // The older list models name one player.
    if (!call.params().contains("player_ids")) return {call.whole("player_id", range::ID)};
    for (const nlohmann::json& v : call.list("player_ids", IDS_MOST)) {
        const long long id = call.wholeOf(v, range::ID);
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    return out;
}

// Keeps ids that belong to nobody out of the tables, whose columns do not refer to the players
// table. The loaded player is thrown away.
void knownPlayer(DevCall& call, long long id) {
    if (!DevPlayer::load(call.store(), id)) call.refuse(code::BAD_REQUEST);
}

// Fetching this also empties the offline messages, so it is not a plain read: a second call
// returns none of the lines the first one delivered.
nlohmann::json loadFriends(DevCall& call) {
    const long long me = call.player().id();
    nlohmann::json offline = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT from_id, time, message FROM friend_offline WHERE to_id = ? ORDER BY seq");
    st.bind(1, me);
    while (st.step())
        offline.push_back({{"player_id", st.integer(0)}, {"time", st.integer(1)}, {"message", st.text(2)}});
    // Must come after the loop above has copied every message, because nothing else keeps them.
    auto done = call.store().prepare("DELETE FROM friend_offline WHERE to_id = ?");
    done.bind(1, me);
    done.run();
    nlohmann::json friends = listOf(call, LIST_FRIEND);
    // The recall fields form the base and the friend fields are merged over them, so a name used
    // by both would take the value given here.
    nlohmann::json out = recallState(call);
    out.update(nlohmann::json{{"friend_list", friends},
                              // The older friends model reads the list and the limit under these names.
                              {"list", friends},
                              {"count", friendLimit(call)},
                              {"request_list", listOf(call, LIST_REQUEST)},
                              {"blacklist", listOf(call, LIST_BLACK)},
                              {"notice_list", friendNotices(call)},
                              {"send_gift_count", giftsToday(call, true)},
                              {"receive_gift_count", giftsToday(call, false)},
                              {"offline_msg_list", std::move(offline)},
                              {"server_time", call.now()}});
    return out;
}

nlohmann::json loadFriendInfo(DevCall& call) {
    // A reload without a flagged list asks without a type: nothing to send.
    const std::optional<long long> type = call.optionalWhole("list_type", {LIST_FRIEND, LIST_NOTICE});
    return {{"list", type ? listOf(call, *type) : nlohmann::json::array()}};
}

// The text is tried as a player id first and as a name only if that finds nobody. A player whose
// name is "123" is thus found by it only while no other player has the id 123. Names must match
// exactly, the caller never finds himself, and an empty text gives an empty list.
nlohmann::json searchPlayer(DevCall& call) {
    const std::string text = call.text("msg");
    const long long me = call.player().id();
    nlohmann::json list = nlohmann::json::array();
    std::vector<long long> found;
    if (const std::optional<long long> id = wholeNumber(std::string_view(text));
        id && *id != me && DevPlayer::load(call.store(), *id))
        found.push_back(*id);
    if (found.empty() && !text.empty()) {
        auto st = call.store().prepare(
            "SELECT player_id FROM players WHERE json_extract(record, '$.player_name') = ? AND player_id <> "
            "? "
            "ORDER BY player_id LIMIT ?");
        st.bind(1, text).bind(2, me).bind(3, static_cast<long long>(SEARCH_MOST));
        while (st.step()) found.push_back(st.integer(0));
    }
    return {{"list", recordsOf(call, found, false)}};
}

nlohmann::json recommendFriends(DevCall& call) {
    const long long me = call.player().id();
    // Strangers of the player's region: no friend, no request either way, no block either way.
    auto st = call.store().prepare(
        "SELECT p.player_id FROM players p LEFT JOIN last_seen s ON s.player_id = p.player_id "
        "WHERE p.player_id <> ?1 AND p.player_id / 100000 = ?1 / 100000 "
        "AND p.player_id NOT IN (SELECT friend_id FROM friendships WHERE player_id = ?1) "
        "AND p.player_id NOT IN (SELECT to_id FROM friend_requests WHERE from_id = ?1) "
        "AND p.player_id NOT IN (SELECT from_id FROM friend_requests WHERE to_id = ?1) "
        "AND p.player_id NOT IN (SELECT blocked_id FROM black_lists WHERE player_id = ?1) "
        "AND p.player_id NOT IN (SELECT player_id FROM black_lists WHERE blocked_id = ?1) "
        "ORDER BY IFNULL(s.time, 0) DESC, p.player_id LIMIT ?2");
    // The numbered parameters let one bound id serve all the conditions: ?1 is the caller and ?2
    // the limit. Integer division by 100000 gives the region, so 1200034 and 1200099 both belong
    // to 12. Players without a last_seen row sort as time 0, after all who have been seen.
    st.bind(1, me).bind(2, static_cast<long long>(RECOMMEND_COUNT));
    std::vector<long long> found;
    while (st.step()) found.push_back(st.integer(0));
    return {{"list", recordsOf(call, found, false)}};
}

nlohmann::json requestFriend(DevCall& call) {
    const long long me = call.player().id();
    // Targets are handled in two passes: the first refuses if any of them cannot be asked, and
    // only the second writes. One bad id among several therefore stops the request before anyone
    // has been asked or flagged.
    const std::vector<long long> targets = requestIds(call);
    if (targets.empty()) call.refuse(code::BAD_REQUEST);
    // Checked once for the caller, because asking does not add to his friend count;
    // acceptFriendRequest checks both sides again when the friendship is made.
    if (friendCount(call, me) >= friendLimit(call)) call.refuse(FRIENDS_FULL);
    for (long long id : targets) {
        if (id == me) call.refuse(ASKED_ONESELF);
        knownPlayer(call, id);
        if (areFriends(call, me, id)) call.refuse(ALREADY_FRIEND);
        if (hasRequest(call, me, id)) call.refuse(ALREADY_ASKED);
        // The target comes first: what counts is whether he has blocked the caller.
        if (blocks(call, id, me)) call.refuse(BLOCKED);
        if (friendCount(call, id) >= friendLimit(call)) call.refuse(OTHER_FRIENDS_FULL);
    }
    for (long long id : targets) {
        auto st = call.store().prepare("INSERT INTO friend_requests(from_id, to_id, time) VALUES(?, ?, ?)");
        st.bind(1, me).bind(2, id).bind(3, call.now());
        st.run();
        flagFor(call, id, "friend_req");
    }
    // One player asked: his record, as the list of sent requests keeps it.
    if (!call.params().contains("player_ids")) {
        // The dereference relies on knownPlayer having loaded this same player above.
        nlohmann::json r = *playerRecord(call, targets[0]);
        r["request_time"] = call.now();
        return r;
    }
    return nlohmann::json::object();
}

// Unlike requestFriend and ignoreFriendRequest, a failing id does not refuse the whole call: it
// gets its own entry with an error_code, and the others go on.
nlohmann::json acceptFriendRequest(DevCall& call) {
    const long long me = call.player().id();
    nlohmann::json list = nlohmann::json::array();
    for (long long id : requestIds(call)) {
        auto refused = [&](long long c) { list.push_back({{"player_id", id}, {"error_code", c}}); };
        if (!hasRequest(call, id, me)) {
            refused(NO_REQUEST);
            continue;
        }
        // Counted anew for each id, since every acceptance fills the list further. With a limit of
        // 50, 49 friends and two requests, the first is accepted and the second gets FRIENDS_FULL.
        if (friendCount(call, me) >= friendLimit(call)) {
            refused(FRIENDS_FULL);
            continue;
        }
        if (friendCount(call, id) >= friendLimit(call)) {
            refused(OTHER_FRIENDS_FULL);
            continue;
        }
        // Runs once per direction and so writes both friendship rows. It also deletes the requests
        // both ways, in case the two players had asked each other; a leftover one would still show
        // as open between friends. OR IGNORE keeps the since of a row that already exists.
        for (auto [a, b] : {std::pair{me, id}, std::pair{id, me}}) {
            auto st = call.store().prepare(
                "INSERT OR IGNORE INTO friendships(player_id, friend_id, since) VALUES(?, ?, ?)");
            st.bind(1, a).bind(2, b).bind(3, call.now());
            st.run();
            run(call, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?", a, b);
        }
        // Only the other player is flagged, as the caller gets the new friend's record in this
        // answer.
        flagFor(call, id, "friend_list");
        nlohmann::json record = recordsOf(call, {id}, true);
        list.push_back(record.empty() ? nlohmann::json{{"player_id", id}, {"error_code", NO_REQUEST}}
                                      : record[0]);
    }
    return {{"list", std::move(list)}};
}

// All requests are checked before the first is deleted, so one unknown id refuses the call with
// nothing removed. The askers are not told.
nlohmann::json ignoreFriendRequest(DevCall& call) {
    const long long me = call.player().id();
    const std::vector<long long> from = requestIds(call);
    for (long long id : from)
        if (!hasRequest(call, id, me)) call.refuse(NO_REQUEST);
    for (long long id : from)
        run(call, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?", id, me);
    return nlohmann::json::object();
}

// Removes both directions; with one left, the two players would disagree on whether they are
// friends. Deleting where there is no friendship does nothing, which addBlackList makes use of.
void unfriend(DevCall& call, long long a, long long b) {
    run(call, "DELETE FROM friendships WHERE player_id = ? AND friend_id = ?", a, b);
    run(call, "DELETE FROM friendships WHERE player_id = ? AND friend_id = ?", b, a);
}

// The mirror of LIST_REQUEST: rows the caller sent, oldest first, each with the time he asked.
// Players who cannot be loaded are skipped.
nlohmann::json sentRequests(DevCall& call) {
    nlohmann::json list = nlohmann::json::array();
    auto st = call.store().prepare("SELECT to_id, time FROM friend_requests WHERE from_id = ? ORDER BY time");
    st.bind(1, call.player().id());
    std::vector<std::pair<long long, long long>> rows;
    while (st.step()) rows.emplace_back(st.integer(0), st.integer(1));
    for (auto [id, time] : rows)
        if (std::optional<nlohmann::json> r = playerRecord(call, id)) {
            (*r)["request_time"] = time;
            list.push_back(std::move(*r));
        }
    return {{"list", std::move(list)}};
}

nlohmann::json receivedRequests(DevCall& call) {
    return {{"list", listOf(call, LIST_REQUEST)}};
}

nlohmann::json cancelRequest(DevCall& call) {
    const long long id = call.whole("player_id", range::ID);
    // Only the caller's own outgoing request is looked up, so he cannot cancel one that was sent
    // to him; that is what ignoreFriendRequest is for.
    if (!hasRequest(call, call.player().id(), id)) call.refuse(NO_REQUEST);
    run(call, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?", call.player().id(), id);
    // The other player's request list has lost an entry, so it has to be reloaded.
    flagFor(call, id, "friend_req");
    return nlohmann::json::object();
}

nlohmann::json deleteFriend(DevCall& call) {
    const long long me = call.player().id();
    const long long id = call.whole("player_id", range::ID);
    if (!areFriends(call, me, id)) call.refuse(NOT_FRIEND);
    unfriend(call, me, id);
    // The other player loses the friendship too, without having asked for it, so his list is
    // flagged.
    flagFor(call, id, "friend_list");
    return nlohmann::json::object();
}

// A block replaces whatever stood between the two: the friendship and the requests in both
// directions go before the row is written. Lifting the block later brings none of it back.
nlohmann::json addBlackList(DevCall& call) {
    const long long me = call.player().id();
    const long long id = call.whole("player_id", range::ID);
    if (id == me) call.refuse(code::BAD_REQUEST);
    knownPlayer(call, id);
    // Has to be read before unfriend deletes the rows it looks at; it decides below whether the
    // other player's list has changed.
    const bool wasFriend = areFriends(call, me, id);
    unfriend(call, me, id);
    run(call, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?", me, id);
    run(call, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?", id, me);
    auto st = call.store().prepare(
        "INSERT OR IGNORE INTO black_lists(player_id, blocked_id, time) VALUES(?, ?, ?)");
    // Blocking someone twice is not refused, and the first time is kept, so his place in the list
    // does not move.
    st.bind(1, me).bind(2, id).bind(3, call.now());
    st.run();
    if (wasFriend) flagFor(call, id, "friend_list");
    // The dereference relies on the knownPlayer check above.
    return {{"player_info", *playerRecord(call, id)}};
}

nlohmann::json removeBlackList(DevCall& call) {
    const long long me = call.player().id();
    const long long id = call.whole("player_id", range::ID);
    // Removing a block that does not exist is refused, whereas clearBlackList accepts an empty
    // list.
    if (!blocks(call, me, id)) call.refuse(code::BAD_REQUEST);
    run(call, "DELETE FROM black_lists WHERE player_id = ? AND blocked_id = ?", me, id);
    return nlohmann::json::object();
}

nlohmann::json clearBlackList(DevCall& call) {
    auto st = call.store().prepare("DELETE FROM black_lists WHERE player_id = ?");
    st.bind(1, call.player().id());
    st.run();
    return nlohmann::json::object();
}

// A gift is booked as one row per sender, friend and game day. The checks run from the friendship
// over today's gift to this friend to the day's total, so a friend already served answers
// GIFT_SENT_TODAY even when the total is used up.
nlohmann::json sendSocialGift(DevCall& call) {
    const long long me = call.player().id();
    const long long id = call.whole("player_id", range::ID);
    if (!areFriends(call, me, id)) call.refuse(NOT_FRIEND);
    const long long day = DevRules::dayOf(call.now());
    auto sent =
        call.store().prepare("SELECT 1 FROM social_gifts WHERE from_id = ? AND to_id = ? AND day = ?");
    sent.bind(1, me).bind(2, id).bind(3, day);
    if (sent.step()) call.refuse(GIFT_SENT_TODAY);
    // Gifts per day to all friends together, 20 when the misc table has no entry. With 19 sent one
    // more goes through; with 20 it is refused.
    const auto limit = static_cast<long long>(call.tables().misc("gift_send_limit").value_or(20));
    if (giftsToday(call, true) >= limit) call.refuse(GIFTS_USED_UP);
    auto st = call.store().prepare("INSERT INTO social_gifts(from_id, to_id, day) VALUES(?, ?, ?)");
    st.bind(1, me).bind(2, id).bind(3, day);
    st.run();
    countMissions(call, task::FRIEND_GIFT);
    // Counted again after the insert, so the answer includes the gift just sent.
    return {{"send_gift_count", giftsToday(call, true)}};
}

nlohmann::json chatToFriend(DevCall& call) {
    const long long me = call.player().id();
    const long long id = call.whole("player_id", range::ID);
    const std::string msg = call.text("msg");
    // size counts bytes, not characters, so a line in a script that takes three bytes per
    // character reaches the limit after 170 of them.
    if (msg.empty() || msg.size() > CHAT_MOST_BYTES) call.refuse(code::BAD_REQUEST);
    if (!isSentText(msg, false)) call.refuse(code::TEXT_INVALID);
    if (!areFriends(call, me, id)) call.refuse(NOT_FRIEND);
    // Friendship and black list are separate tables, so being friends does not answer this
    // question.
    if (blocks(call, id, me)) call.refuse(CHAT_BLOCKED);
    // Either pushed or stored, never both. A stored line waits for loadFriends, which hands it
    // over and deletes it.
    if (call.server().roomSockets(id) > 0) {
        call.push(id, mid::CHAT_FROM_FRIEND, {{"friend_id", me}, {"message", msg}, {"time", call.now()}});
    } else {
        auto st = call.store().prepare(
            "INSERT INTO friend_offline(to_id, from_id, time, message) VALUES(?, ?, ?, ?)");
        st.bind(1, id).bind(2, me).bind(3, call.now()).bind(4, msg);
        st.run();
    }
    return {{"server_time", call.now()}};
}

nlohmann::json rejectFriendFight(DevCall& call) {
    const long long me = call.player().id();
    const long long id = call.whole("player_id", range::ID);
    if (!areFriends(call, me, id)) call.refuse(NOT_FRIEND);
    // The inviter comes first and the rejecting caller second. This leaves the inviter free to
    // invite again.
    dropFightInvitation(call, id, me);
    call.push(id, mid::PLAYER_NOTICE,
              {{"notice_type", static_cast<int>(NoticeType::REJECT_FRIEND_FIGHT)},
               {"params", {{"player_id", me}}}});
    return nlohmann::json::object();
}

// Rounds count from 1: index 1 returns reports[0], and in a record of three rounds 0 and 4 are
// refused. A record without reports is returned whole, whatever the index.
nlohmann::json friendFightRecord(DevCall& call) {
    const long long id = call.whole("record_id", range::ID);
    const long long index = call.whole("index", range::INDEX);
    auto st = call.store().prepare(
        "SELECT record FROM friend_fights WHERE record_id = ? AND (a_id = ?2 OR b_id = ?2)");
    // The second value fills both places of ?2, so the record is found only if the caller was one
    // of the two fighters.
    st.bind(1, id).bind(2, call.player().id());
    if (!st.step()) call.refuse(NO_FIGHT_RECORD);
    nlohmann::json record = nlohmann::json::parse(st.text(0), nullptr, false);
    if (!record.is_object()) return nlohmann::json::object();
    // A judged fight keeps every round's report; the answer carries the round asked for.
    if (record.contains("reports")) {
        // The reports are moved out and the key erased, so the answer carries the one round asked
        // for in report and not all of them.
        const nlohmann::json reports = std::move(record["reports"]);
        record.erase("reports");
        if (index < 1 || static_cast<std::size_t>(index) > reports.size()) call.refuse(NO_FIGHT_RECORD);
        record["report"] = nlohmann::json::array({{{"content", reports[index - 1]}}});
    }
    return record;
}

nlohmann::json recallFriend(DevCall& call) {
    const long long me = call.player().id();
    const long long id = call.whole("friend_id", range::ID);
    if (!areFriends(call, me, id)) call.refuse(NOT_FRIEND);
    const auto days = static_cast<long long>(call.tables().misc("friendRecallDays").value_or(7));
    // The friend must have been away for more than the full span: with 7 days that is 604800
    // seconds, and exactly 604800 is still refused.
    if (call.now() - lastSeen(call, id) <= days * 86400) call.refuse(NOT_AWAY_LONG);
    // Booked before the state is read, so that doing_recall in the answer is taken after this
    // recall.
    bookRecall(call, id);
    return {{"doing_recall", recallState(call)["doing_recall"]}};
}

nlohmann::json notOpen(DevCall& call) {
    // There is no return value because refuse does not come back; the other handlers rely on the
    // same when they go on after a check without an else.
    call.refuse(NOT_OPEN);
}

// The caller's flagged lists ride on his answer, and he counts as seen now.
void afterFriendRequest(DevCall& call) {
    const long long me = call.player().id();
    // Replaces the player's single row, so only the latest time is kept. It is the source of
    // last_time, of the order of recommendations and of the recall check.
    auto seen = call.store().prepare("INSERT OR REPLACE INTO last_seen(player_id, time) VALUES(?, ?)");
    seen.bind(1, me).bind(2, call.now());
    seen.run();
    std::set<std::string> lists;
    auto st = call.store().prepare("SELECT list FROM friend_flags WHERE player_id = ?");
    st.bind(1, me);
    while (st.step()) lists.insert(st.text(0));
    // Without flags the answer gets no block at all, rather than one full of zeros.
    if (lists.empty()) return;
    // The flags are cleared once they have been read, so each is delivered with one answer; a
    // later change sets it again through flagFor.
    auto clear = call.store().prepare("DELETE FROM friend_flags WHERE player_id = ?");
    clear.bind(1, me);
    clear.run();
    nlohmann::json block = nlohmann::json::object();
    block["friend_list"] = lists.count("friend_list") ? 1 : 0;
    block["friend_req"] = lists.count("friend_req") ? 1 : 0;
    block["friend_notice"] = lists.count("friend_notice") ? 1 : 0;
    block["player_id"] = 0;
    call.addSideBlock("flag_", std::move(block));
}

}  // namespace friends_store

// The entry point for the whole friend area: it also registers the notice, fight and recall
// handlers, so they need no call of their own. Some handlers serve two messages, such as
// recommendFriends and sendSocialGift, and a change to them affects both.
void registerFriendHandlers(DevRegistry& r) {
    using namespace friends_store;
    r.schema(FRIEND_SCHEMA);
    r.handle(mid::LOAD_FRIENDS, loadFriends);
    r.handle(mid::LOAD_FRIEND_INFO, loadFriendInfo);
    r.handle(mid::SEARCH_PLAYER, searchPlayer);
    r.handle(mid::GET_RECOMMEND_FRIENDS, recommendFriends);
    r.handle(mid::REQUEST_FRIEND, requestFriend);
    r.handle(mid::ACCEPT_FRIEND_REQUEST, acceptFriendRequest);
    r.handle(mid::IGNORE_FRIEND_REQUEST, ignoreFriendRequest);
    r.handle(mid::CANCEL_REQUEST_FRIEND, cancelRequest);
    r.handle(mid::LOAD_GET_REQUEST_PLAYERS, receivedRequests);
    r.handle(mid::LOAD_SEND_REQUEST_PLAYERS, sentRequests);
    r.handle(mid::LOAD_RECOMMEND_FRIENDS, recommendFriends);
    r.handle(mid::SEND_SOCIAL, sendSocialGift);
    r.handle(mid::DELETE_FRIEND, deleteFriend);
    r.handle(mid::ADD_BLACK_LIST, addBlackList);
    r.handle(mid::REMOVE_BLACK_LIST, removeBlackList);
    r.handle(mid::CLEAR_BLACK_LIST, clearBlackList);
    r.handle(mid::SEND_SOCIAL_GIFT, sendSocialGift);
    r.handle(mid::CHAT_TO_FRIEND, chatToFriend);
    r.handle(mid::REJECT_FRIEND_FIGHT, rejectFriendFight);
    r.handle(mid::FRIEND_FIGHT_RECORD, friendFightRecord);
    r.handle(mid::recall_friend, recallFriend);
    // Nothing is on offer to fund or to exchange.
    for (int m : {mid::INDIEGOGO_GET_FUNDING_INFO, mid::INDIEGOGO_GET_INFO_BY_ID,
                  mid::INDIEGOGO_INVEST_FUNDING, mid::INDIEGOGO_RELEASE_FUNDING, mid::EXCHANGE_ITEMS})
        r.handle(m, notOpen);
    registerFriendNoticeHandlers(r);
    registerFriendFightHandlers(r);
    registerFriendRecallHandlers(r);
    // A hook rather than a handler: it has no message id, and it adds its flags to the answer a
    // handler has already built.
    r.afterRequest(afterFriendRequest);
}

}  // namespace ozu::dev
