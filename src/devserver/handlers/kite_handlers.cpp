// The kite festival. While its activity runs, a player sends the kites of the bag (one bag item
// per kind) into the sky; every sent kite may be grabbed a number of times by other players, each
// once, for crystals by kind and a sum to answer for a few more. The most kites sent earn a place
// on the kite-king ballot, and every player has one vote. A charge made while the festival runs
// brings bonus kites by the kite table's thresholds.
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rooms.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

// Named rather than anonymous: the unity build puts several handler files in one unit.
namespace kite_store {

// The `DEFAULT 0` columns let a row begin as a player who has sent, grabbed, signed and voted
// nothing. A `kites` row is one send, not one kite: `num` kites share a single `grabs_left`. Rows
// stay after the last grab, since the finished list and the grab log still read them. The key of
// `kite_grabs` holds a player to one grab of each row, and `qa` and `qb` keep the sum that grab
// was asked.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS kite_players(player_id INTEGER PRIMARY KEY, sent_1 INTEGER NOT NULL DEFAULT 0,
    sent_2 INTEGER NOT NULL DEFAULT 0, sent_3 INTEGER NOT NULL DEFAULT 0, grab_day INTEGER NOT NULL DEFAULT 0,
    grabs INTEGER NOT NULL DEFAULT 0, last_grab INTEGER NOT NULL DEFAULT 0, king_sign INTEGER NOT NULL DEFAULT 0,
    voted_for INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS kites(kite_id INTEGER PRIMARY KEY AUTOINCREMENT, region INTEGER NOT NULL,
    sender_id INTEGER NOT NULL,
    sender_name TEXT NOT NULL, kind INTEGER NOT NULL, num INTEGER NOT NULL, grabs_left INTEGER NOT NULL,
    sent_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS kite_grabs(kite_id INTEGER NOT NULL, player_id INTEGER NOT NULL,
    crystals INTEGER NOT NULL, qa INTEGER NOT NULL, qb INTEGER NOT NULL, answered INTEGER NOT NULL DEFAULT 0,
    grabbed_at INTEGER NOT NULL, PRIMARY KEY(kite_id, player_id));
)sql";

constexpr long long FESTIVAL = KITE_FESTIVAL;
// Kinds run from 1 to 3 and index the arrays below as kind - 1. Another kind needs more than a
// larger number here: the `sent_` columns, totalSent and the binds of saveKitePlayer are written
// out for three.
constexpr long long KINDS = 3;
constexpr long long KITE_ITEMS[KINDS] = {50001091, 50001092, 50001093};
// Each kite sent may be grabbed this many times.
constexpr long long GRABS_PER_KITE = 5;
// Counts a player's grabs over all kites together, while GRABS_PER_KITE limits the kite.
constexpr long long DAILY_GRABS = 10;
// Paid at the grab by kind: a kite of kind 2 gives 20. The amount is also stored with the grab, so
// a change here leaves older log entries as they were paid.
constexpr long long GRAB_CRYSTALS[KINDS] = {5, 20, 60};
constexpr long long ANSWER_CRYSTALS = 5;
// Kites a player must have sent to stand for kite king.
constexpr long long KING_SENDS = 10;
constexpr long long SHOWN_KITES = 20;
constexpr long long DAY = 86400;

// This feature's own refusals; the shared ones come from `code::`. NO_QUESTION stands both for a
// kite the player never grabbed and for a sum already answered.
constexpr long long FESTIVAL_CLOSED = 38300;
constexpr long long KITE_GONE = 38301;
constexpr long long OWN_KITE = 38302;
constexpr long long NO_QUESTION = 38303;
constexpr long long NOT_ENOUGH_SENT = 38304;
constexpr long long NO_CANDIDATE = 38305;

// Called first in each handler, before the request is read or anything is written, so a closed
// festival changes nothing. noteKiteCharge makes its own check instead, because it must not
// refuse.
void refuseWhileClosed(DevCall& call) {
    if (!activitySpan(call, FESTIVAL).open) call.refuse(FESTIVAL_CLOSED);
}

// The reason goes to the server's log only; the client gets the plain BAD_REQUEST. Callers go on
// as if the check had passed, with no return after the call, so this must never come back.
[[noreturn]] void refuseUncovered(DevCall& call, const std::string& why) {
    call.server().log("devserver: kite request refused, " + why);
    call.refuse(code::BAD_REQUEST);
}

// One player's row in memory. `votedFor` 0 means the vote is still free, and `lastGrab` 0 that
// nothing has been grabbed.
struct KitePlayer {
    long long sent[KINDS] = {0, 0, 0};
    long long grabDay = 0, grabs = 0, lastGrab = 0, kingSign = 0, votedFor = 0;
    // Counts kites, not sends: one send of 10 weighs as much as ten sends of 1.
    long long totalSent() const { return sent[0] + sent[1] + sent[2]; }
};

// A player without a row comes back as all zeros, so callers need no separate case for a first
// visit. The column numbers below follow the order of the SELECT.
KitePlayer kitePlayer(DevCall& call, long long playerId) {
    KitePlayer k;
    auto st = call.store().prepare(
        "SELECT sent_1, sent_2, sent_3, grab_day, grabs, last_grab, king_sign, voted_for FROM kite_players "
        "WHERE player_id = ?");
    st.bind(1, playerId);
    if (st.step()) {
        for (int i = 0; i < KINDS; ++i) k.sent[i] = st.integer(i);
        k.grabDay = st.integer(3);
        k.grabs = st.integer(4);
        k.lastGrab = st.integer(5);
        k.kingSign = st.integer(6);
        k.votedFor = st.integer(7);
    }
    // The grab count is the day's.
    if (k.grabDay != call.now() / DAY) k.grabs = 0;
    return k;
}

// Writes the row of the calling player whatever `k` was read for, so `k` must be that player's
// own. REPLACE drops the old row, so every column has to be given or it falls back to 0. The day
// is stamped as today even when no grab was made, which holds only because kitePlayer has already
// cleared an older day's count: with 7 grabs yesterday, a send today stores 0 grabs for today, not
// 7.
void saveKitePlayer(DevCall& call, const KitePlayer& k) {
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO kite_players(player_id, sent_1, sent_2, sent_3, grab_day, grabs, last_grab, "
        "king_sign, voted_for) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, call.player().id())
        .bind(2, k.sent[0])
        .bind(3, k.sent[1])
        .bind(4, k.sent[2])
        .bind(5, call.now() / DAY)
        .bind(6, k.grabs)
        .bind(7, k.lastGrab)
        .bind(8, k.kingSign)
        .bind(9, k.votedFor);
    st.run();
}

long long kindOf(DevCall& call) {
    const long long kind = call.whole("id", range::INT32);
    // Checked before use, because the kind indexes KITE_ITEMS and `sent` and is stored with the
    // kite, where grabKites later uses it as an index again.
    if (kind < 1 || kind > KINDS) refuseUncovered(call, "no kite kind " + std::to_string(kind));
    return kind;
}

// Lists kites of the player's region, newest first by id. `where` is joined into the SQL as it
// stands, so it must be a condition made by this code, never text from a request. It may hold no
// placeholder of its own, or the two binds would shift.
nlohmann::json kiteRecord(DevCall& call, const char* where, long long limit) {
    nlohmann::json out = nlohmann::json::array();
    auto st =
        call.store().prepare(std::string("SELECT kite_id, sender_id, sender_name, kind, num, grabs_left, "
                                         "sent_at FROM kites WHERE ") +
                             where + " AND region = ? ORDER BY kite_id DESC LIMIT ?");
    st.bind(1, call.player().get("region")).bind(2, limit);
    while (st.step())
        out.push_back({{"id", st.integer(0)},
                       {"player_id", st.integer(1)},
                       {"player_name", st.text(2)},
                       {"kind", st.integer(3)},
                       {"num", st.integer(4)},
                       {"left", st.integer(5)},
                       {"time", st.integer(6)}});
    return out;
}

nlohmann::json kitesInfo(DevCall& call) {
    refuseWhileClosed(call);
    const KitePlayer k = kitePlayer(call, call.player().id());
    nlohmann::json canSend = nlohmann::json::array(), sent = nlohmann::json::array();
    for (int i = 0; i < KINDS; ++i) {
        // What can be sent is simply what the bag holds now; it is not kept in the kite tables.
        canSend.push_back(itemCount(call, KITE_ITEMS[i]));
        sent.push_back(k.sent[i]);
    }
    return {{"self_info",
             {{"self_info", canSend},
              {"have_send", sent},
              {"grab_packet_id", k.lastGrab},
              {"daily_grab_times", k.grabs}}},
            {"red_packets", kiteRecord(call, "grabs_left > 0", SHOWN_KITES)},
            {"last_packets", kiteRecord(call, "grabs_left = 0", SHOWN_KITES)}};
}

// Kites of one kind from the bag into the sky, announced to the region.
nlohmann::json sendKites(DevCall& call) {
    refuseWhileClosed(call);
    const long long kind = kindOf(call);
    const long long num = call.whole("num", range::COUNT);
    // A send of 0 would make a row with no grabs left, which kitesInfo would list among the
    // finished kites.
    if (num < 1) refuseUncovered(call, "a send of " + std::to_string(num) + " kites");
    // The kites leave the bag before the count and the kite row are written, so a refusal here
    // comes before either.
    takeItem(call, KITE_ITEMS[kind - 1], num);
    KitePlayer k = kitePlayer(call, call.player().id());
    k.sent[kind - 1] += num;
    saveKitePlayer(call, k);
    const std::string name = call.player().text("player_name");
    // The sender's name is copied into the row, so lists show the name held at the time of
    // sending. Grabs are pooled: 3 kites give 3 * 5 = 15, each by a different player.
    auto st = call.store().prepare(
        "INSERT INTO kites(region, sender_id, sender_name, kind, num, grabs_left, sent_at) VALUES(?, ?, ?, "
        "?, ?, ?, "
        "?)");
    st.bind(1, call.player().get("region"))
        .bind(2, call.player().id())
        .bind(3, name)
        .bind(4, kind)
        .bind(5, num)
        .bind(6, call.times(num, GRABS_PER_KITE))
        .bind(7, call.now());
    st.run();
    call.pushRoom(room_kind::REGION, call.player().get("region"), mid::BROCAST_SEND_KITES,
                  {{"msg", {{"player_name", name}, {"id", kind}}}});
    return {{"id", kind}, {"num", num}, {"left", itemCount(call, KITE_ITEMS[kind - 1])}};
}

// One grab of another player's kite, once a kite: crystals by kind and a sum to answer.
nlohmann::json grabKites(DevCall& call) {
    refuseWhileClosed(call);
    const long long kiteId = call.whole("id", range::ID);
    auto st = call.store().prepare(
        "SELECT sender_id, sender_name, kind, grabs_left FROM kites WHERE kite_id = ? AND region = ?");
    st.bind(1, kiteId).bind(2, call.player().get("region"));
    if (!st.step()) refuseUncovered(call, "no kite " + std::to_string(kiteId));
    const long long sender = st.integer(0);
    const std::string senderName = st.text(1);
    const long long kind = st.integer(2);
    const long long left = st.integer(3);
    if (left <= 0) call.refuse(KITE_GONE);
    if (sender == call.player().id()) call.refuse(OWN_KITE);
    // Asked beforehand so that a second grab gets ALREADY_CLAIMED instead of meeting the table's
    // key at the insert.
    auto seen = call.store().prepare("SELECT 1 FROM kite_grabs WHERE kite_id = ? AND player_id = ?");
    seen.bind(1, kiteId).bind(2, call.player().id());
    if (seen.step()) call.refuse(code::ALREADY_CLAIMED);
    KitePlayer k = kitePlayer(call, call.player().id());
    // kitePlayer has already set the count to 0 if the last save was on another day, so this
    // compares today's grabs alone.
    if (k.grabs >= DAILY_GRABS) call.refuse(code::NO_USES_LEFT);
    ++k.grabs;
    k.lastGrab = kiteId;
    saveKitePlayer(call, k);
    const long long crystals = GRAB_CRYSTALS[kind - 1];
    call.player().add("crystal", crystals);
    // The sum is the kite's and the grabber's own, so it cannot be looked up elsewhere.
    const long long qa = kiteId % 50 + 1, qb = call.player().id() % 50 + 1;
    auto grab = call.store().prepare(
        "INSERT INTO kite_grabs(kite_id, player_id, crystals, qa, qb, grabbed_at) VALUES(?, ?, ?, ?, ?, ?)");
    grab.bind(1, kiteId)
        .bind(2, call.player().id())
        .bind(3, crystals)
        .bind(4, qa)
        .bind(5, qb)
        .bind(6, call.now());
    grab.run();
    auto less = call.store().prepare("UPDATE kites SET grabs_left = grabs_left - 1 WHERE kite_id = ?");
    less.bind(1, kiteId);
    less.run();
    // `left` was read before the update, so 1 means this grab took the last one. The region then
    // hears of it once, under the sender's name.
    if (left == 1)
        call.pushRoom(room_kind::REGION, call.player().get("region"), mid::BROCAST_FINISH_KITES,
                      {{"msg", {{"player_name", senderName}, {"id", kind}, {"kite_id", kiteId}}}});
    return {{"id", kiteId},
            {"award", nlohmann::json::array({{{"table_id", -1}, {"item_num", crystals}}})},
            {"question", {{"a", qa}, {"b", qb}}},
            {"daily_grab_times", k.grabs}};
}

// The sum of a grabbed kite, answered once; a wrong answer closes it without the bonus.
nlohmann::json answerQuestion(DevCall& call) {
    refuseWhileClosed(call);
    const long long kiteId = call.whole("id", range::ID);
    const long long answer = call.whole("answer", range::INT32);
    auto st =
        call.store().prepare("SELECT qa, qb, answered FROM kite_grabs WHERE kite_id = ? AND player_id = ?");
    st.bind(1, kiteId).bind(2, call.player().id());
    // The step comes first: the columns can be read only when there is a row.
    if (!st.step() || st.integer(2) != 0) call.refuse(NO_QUESTION);
    const bool right = answer == st.integer(0) + st.integer(1);
    // Closed before the bonus and for either result, so one grab pays ANSWER_CRYSTALS once at
    // most.
    auto close =
        call.store().prepare("UPDATE kite_grabs SET answered = 1 WHERE kite_id = ? AND player_id = ?");
    close.bind(1, kiteId).bind(2, call.player().id());
    close.run();
    if (right) call.player().add("crystal", ANSWER_CRYSTALS);
    return {{"right", right ? 1 : 0},
            {"award", right ? nlohmann::json::array({{{"table_id", -1}, {"item_num", ANSWER_CRYSTALS}}})
                            : nlohmann::json::array()}};
}

// The kind and sender's name come from the kite's own row, so a grab shows here only as long as
// that row exists.
nlohmann::json grabLog(DevCall& call) {
    refuseWhileClosed(call);
    nlohmann::json out = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT g.kite_id, k.sender_name, k.kind, g.crystals, g.grabbed_at FROM kite_grabs g JOIN kites k ON "
        "k.kite_id = g.kite_id WHERE g.player_id = ? ORDER BY g.grabbed_at DESC, g.kite_id DESC");
    st.bind(1, call.player().id());
    while (st.step())
        out.push_back({{"id", st.integer(0)},
                       {"player_name", st.text(1)},
                       {"kind", st.integer(2)},
                       {"crystal", st.integer(3)},
                       {"time", st.integer(4)}});
    return {{"logs", out}};
}

nlohmann::json sendLog(DevCall& call) {
    refuseWhileClosed(call);
    // The condition is built from a number. The temporary string lives until kiteRecord returns,
    // so its c_str() stays valid for the call.
    return {{"logs", kiteRecord(call, ("sender_id = " + std::to_string(call.player().id())).c_str(), 100)}};
}

nlohmann::json kingInfo(DevCall& call) {
    refuseWhileClosed(call);
    nlohmann::json list = nlohmann::json::array();
    // Votes are counted from the voters' rows at each request; no total is kept that could drift
    // from them. Equal votes put the lower player id first.
    auto st = call.store().prepare(
        "SELECT c.player_id, (SELECT COUNT(*) FROM kite_players v WHERE v.voted_for = c.player_id) AS votes, "
        "c.sent_1 + c.sent_2 + c.sent_3 FROM kite_players c WHERE c.king_sign = 1 ORDER BY votes DESC, "
        "c.player_id");
    while (st.step()) {
        // The name is the player's present one, unlike the name stored with a kite; a player who
        // cannot be loaded is listed with an empty name.
        auto p = DevPlayer::load(call.store(), st.integer(0));
        list.push_back({{"player_id", st.integer(0)},
                        {"player_name", p ? p->text("player_name") : std::string()},
                        {"votes", st.integer(1)},
                        {"total_send", st.integer(2)}});
    }
    const KitePlayer k = kitePlayer(call, call.player().id());
    return {{"list", list}, {"is_sign_up", k.kingSign}, {"vote_for", k.votedFor}};
}

nlohmann::json signUpKing(DevCall& call) {
    refuseWhileClosed(call);
    KitePlayer k = kitePlayer(call, call.player().id());
    if (k.kingSign) call.refuse(code::ALREADY_CLAIMED);
    // Sends of 4, 3 and 3 kites, of whatever kinds, reach the 10 needed.
    if (k.totalSent() < KING_SENDS) call.refuse(NOT_ENOUGH_SENT);
    k.kingSign = 1;
    saveKitePlayer(call, k);
    return {{"is_sign_up", 1}};
}

nlohmann::json kingVote(DevCall& call) {
    refuseWhileClosed(call);
    const long long candidate = call.whole("player_id", range::ID);
    KitePlayer k = kitePlayer(call, call.player().id());
    // The vote is final: later saves carry `votedFor` along, and no handler sets it back to 0.
    if (k.votedFor != 0) call.refuse(code::ALREADY_CLAIMED);
    auto st = call.store().prepare("SELECT king_sign FROM kite_players WHERE player_id = ?");
    st.bind(1, candidate);
    // Having a row is not enough, since sending or grabbing makes one too; the candidate must have
    // signed up.
    if (!st.step() || st.integer(0) != 1) call.refuse(NO_CANDIDATE);
    k.votedFor = candidate;
    saveKitePlayer(call, k);
    return {{"vote_for", candidate}};
}

}  // namespace kite_store

// Returns quietly outside the festival, so the charge that led here goes on. Each threshold is
// held against `delta` alone, with nothing added up between calls, and all those reached pay: with
// amounts of 30, 100 and 300, a `delta` of 100 brings the bonuses of kinds 1 and 2. A missing
// bonus reads as 0 and gives nothing.
void noteKiteCharge(DevCall& call, long long delta) {
    using namespace kite_store;
    if (!activitySpan(call, FESTIVAL).open) return;
    const DevTable& kites = call.tables().table("kite");
    for (long long kind = 1; kind <= KINDS; ++kind) {
        const auto amount = static_cast<long long>(kites.number(kind, "amount").value_or(0));
        const auto bonus = static_cast<long long>(kites.number(kind, "activity_amount").value_or(0));
        if (bonus > 0 && amount <= delta) addItem(call, KITE_ITEMS[kind - 1], bonus);
    }
}

// No seed is registered: kitePlayer reads a missing row as zeros, and the first save makes it.
void registerKiteHandlers(DevRegistry& r) {
    using namespace kite_store;
    r.schema(SCHEMA);
    r.handle(mid::LOAD_KITES_INFO, kitesInfo);
    r.handle(mid::SEND_KITES, sendKites);
    r.handle(mid::GRAB_KITES, grabKites);
    r.handle(mid::ANS_KITE_QUESTION, answerQuestion);
    r.handle(mid::LOAD_KITES_LOG, grabLog);
    r.handle(mid::LOAD_SEND_KITES_LOG, sendLog);
    r.handle(mid::LOAD_KITE_KING_INFO, kingInfo);
    r.handle(mid::SIGN_UP_KITE_KING, signUpKing);
    r.handle(mid::kITE_KING_VOTE, kingVote);
}

}  // namespace ozu::dev
