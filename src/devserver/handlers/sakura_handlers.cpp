// The sakura festival and its lucky packets.
//
// While the festival runs, a player cooks festival items from the materials of the recipe table,
// spends one to open a festival event and beats the event's monster with a team of their own; the
// battle library judges the reported harm. Lucky packets run with their own activity: each charge
// of enough crystals made while it runs gives one packet to send, whose crystals the region's other
// players grab in even shares, each once. Each festival item made once may be claimed once for
// its recipe's crystals.
#include <algorithm>
#include <map>
#include <string>

#include "app/core/enums/activities.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_battle.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rooms.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

// Named rather than anonymous: the unity build puts several handler files in one unit.
namespace sakura_store {

// Keeps the state of two activities in the tables below and answers the messages that move it on.
// Cooking turns materials into an item and remembers it; spending that item opens an event row,
// whose state goes from opened to fighting and then, by the fight's result, to beaten or back to
// opened. Packets run beside this: a charge adds a right to send, sending turns that right into a
// packet row, and each grab takes one share off the row and leaves a record of its own. Primary
// keys hold a claim or a grab to one per player.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS sakura_used_items(player_id INTEGER NOT NULL, item_id INTEGER NOT NULL,
    made_at INTEGER NOT NULL, PRIMARY KEY(player_id, item_id));
CREATE TABLE IF NOT EXISTS sakura_claims(player_id INTEGER NOT NULL, item_id INTEGER NOT NULL,
    PRIMARY KEY(player_id, item_id));
CREATE TABLE IF NOT EXISTS sakura_events(event_id INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL,
    item_id INTEGER NOT NULL, monster_id INTEGER NOT NULL, state INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS lucky_players(player_id INTEGER PRIMARY KEY, can_send INTEGER NOT NULL DEFAULT 0,
    sent INTEGER NOT NULL DEFAULT 0, grab_day INTEGER NOT NULL DEFAULT 0, grabs INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS lucky_packets(packet_id INTEGER PRIMARY KEY AUTOINCREMENT, region INTEGER NOT NULL,
    sender_id INTEGER NOT NULL, sender_name TEXT NOT NULL, shares_left INTEGER NOT NULL,
    crystals_left INTEGER NOT NULL, sent_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS lucky_grabs(packet_id INTEGER NOT NULL, player_id INTEGER NOT NULL,
    crystals INTEGER NOT NULL, grabbed_at INTEGER NOT NULL, PRIMARY KEY(packet_id, player_id));
)sql";

// Cooking, events and claims ask for FESTIVAL to be open, the packet handlers for PACKETS, so
// either activity can run while the other is closed.
constexpr long long FESTIVAL = static_cast<long long>(Activities::Sakura);
constexpr long long PACKETS = LUCKY_PACKET_FESTIVAL;
// Refusal codes sent to the client. FESTIVAL_CLOSED answers for a closed packet activity too,
// since refuseWhileClosed uses it for both.
constexpr long long FESTIVAL_CLOSED = 38400;
constexpr long long NO_SUCH_EVENT = 38401;
constexpr long long EVENT_NOT_STARTED = 38402;
constexpr long long PACKET_GONE = 38403;
constexpr long long OWN_PACKET = 38404;
// A festival event's monster beaten pays these crystals, once.
constexpr long long WIN_CRYSTALS = 50;
// A charge of at least this many crystals gives one packet to send.
constexpr long long PACKET_CHARGE = 60;
// Both are written into a packet's row when it is sent, so a change here leaves packets already
// sent as they were. 100 crystals in 5 shares come to 20 a grab.
constexpr long long PACKET_CRYSTALS = 100;
constexpr long long PACKET_SHARES = 5;
// Counted per player over all packets together, and started afresh each day.
constexpr long long DAILY_PACKET_GRABS = 10;
// The limit applies to each list of packetRecords separately, so one answer may carry 20 open and
// 20 emptied packets.
constexpr long long SHOWN_PACKETS = 20;
constexpr long long TEAM_SIZE = 5;
// In seconds; now() / DAY numbers the days for the grab limit.
constexpr long long DAY = 86400;
// An event's states: opened, its fight started, its monster beaten.
constexpr long long OPENED = 0, FIGHTING = 1, BEATEN = 2;

// The reason goes to the log alone; the client sees just BAD_REQUEST. As this never returns, the
// code after a call may rely on the condition that was tested.
[[noreturn]] void refuseUncovered(DevCall& call, const std::string& why) {
    call.server().log("devserver: sakura request refused, " + why);
    call.refuse(code::BAD_REQUEST);
}

// Called before anything is read or written, so a request outside the activity's span changes
// nothing.
void refuseWhileClosed(DevCall& call, long long activity) {
    if (!activitySpan(call, activity).open) call.refuse(FESTIVAL_CLOSED);
}

// An item counts as a festival item when the recipe table has a row under its id; the handlers can
// therefore read that row without asking again.
long long festivalItem(DevCall& call) {
    const long long item = call.whole("item_id", range::ID);
    if (!call.tables().table("activity_sakura2_cook").has(item))
        refuseUncovered(call, "item " + std::to_string(item) + " is no festival item");
    return item;
}

// Items in the order they were first made, ties broken by id so that the order is stable. An item
// stays listed after it has been spent on an event; a player who made none gets an empty array.
nlohmann::json usedItems(DevCall& call) {
    nlohmann::json out = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT item_id FROM sakura_used_items WHERE player_id = ? ORDER BY made_at, item_id");
    st.bind(1, call.player().id());
    while (st.step()) out.push_back(st.integer(0));
    return out;
}

// A festival item from its materials, each listed entry taken once.
nlohmann::json composeItem(DevCall& call) {
    refuseWhileClosed(call, FESTIVAL);
    const long long item = festivalItem(call);
    // How many of each material are needed: the list names a material once per piece, so "7|7|9"
    // gives two of 7 and one of 9.
    std::map<long long, long long> need;
    const std::string list =
        call.tables().table("activity_sakura2_cook").text(std::to_string(item), "material").value_or("");
    for (std::size_t at = 0; at < list.size();) {
        // The last entry has no bar after it, so the end of the list stands in for one. Empty
        // entries, as in "7||9", are skipped before stoll, which would throw on them.
        std::size_t bar = list.find('|', at);
        if (bar == std::string::npos) bar = list.size();
        if (bar > at) ++need[std::stoll(list.substr(at, bar - at))];
        at = bar + 1;
    }
    // All materials are checked before the first is taken, so a shortage in the last one is found
    // while the player still has the others. This needs the summed counts: testing entry by entry
    // would pass "7|7" for a player with a single 7.
    for (const auto& [material, num] : need)
        if (itemCount(call, material) < num) call.refuse(code::NOT_ENOUGH_ITEMS);
    for (const auto& [material, num] : need) takeItem(call, material, num);
    addItem(call, item, 1);
    // OR IGNORE lets an item be cooked again: the player gets another one, while the row and its
    // first made_at stay as they are.
    auto st = call.store().prepare(
        "INSERT OR IGNORE INTO sakura_used_items(player_id, item_id, made_at) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, item).bind(3, call.now());
    st.run();
    return {{"item_id", item}, {"used_items", usedItems(call)}};
}

// Pays with the item first, then stores the monster from its recipe in the event, so later
// requests read the monster from the row and not from the client. The new row starts as OPENED
// through the column's default.
nlohmann::json openEvent(DevCall& call) {
    refuseWhileClosed(call, FESTIVAL);
    const long long item = festivalItem(call);
    takeItem(call, item, 1);
    const auto monster = static_cast<long long>(
        call.tables().table("activity_sakura2_cook").number(item, "monster_id").value_or(0));
    auto st =
        call.store().prepare("INSERT INTO sakura_events(player_id, item_id, monster_id) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, item).bind(3, monster);
    st.run();
    return {{"event_id", call.store().lastInsertId()}, {"item_id", item}, {"monster_id", monster}};
}

struct SakuraEvent {
    long long monster = 0, state = 0;
};

// The player's id is part of the search, so another player's event is answered like one that does
// not exist.
SakuraEvent eventOf(DevCall& call, long long eventId) {
    auto st = call.store().prepare(
        "SELECT monster_id, state FROM sakura_events WHERE event_id = ? AND player_id = ?");
    st.bind(1, eventId).bind(2, call.player().id());
    if (!st.step()) call.refuse(NO_SUCH_EVENT);
    return {st.integer(0), st.integer(1)};
}

// Searches by event id alone; callers must have passed eventOf first, which ties the event to the
// player.
void setEventState(DevCall& call, long long eventId, long long state) {
    auto st = call.store().prepare("UPDATE sakura_events SET state = ? WHERE event_id = ?");
    st.bind(1, state).bind(2, eventId);
    st.run();
}

nlohmann::json startFight(DevCall& call) {
    refuseWhileClosed(call, FESTIVAL);
    const long long eventId = call.whole("event_id", range::ID);
    const SakuraEvent e = eventOf(call, eventId);
    // A fight already started may be started again, for instance after a battle that never
    // reported its result; just a beaten monster is refused.
    if (e.state == BEATEN) call.refuse(code::ALREADY_CLAIMED);
    // Refuses a team the player cannot field before the fight counts as started.
    teamDamageBound(call, call.idList("formation", TEAM_SIZE));
    setEventState(call, eventId, FIGHTING);
    return {{"event_id", eventId},
            {"monster_id", e.monster},
            {"monster_hp", monsterFullHp(call, e.monster)},
            {"lev", call.player().get("lev", 1)}};
}

// The reported harm is judged against what the team could deal; the monster falls when it reaches
// the monster's hit points. A fallen monster pays once; a lost fight may be started again.
nlohmann::json fightResult(DevCall& call) {
    refuseWhileClosed(call, FESTIVAL);
    const long long eventId = call.whole("event_id", range::ID);
    // A negative report counts as no harm, which sends the event back to OPENED as a lost fight.
    const long long damage = std::max(0LL, call.whole("damage", range::INT32));
    const SakuraEvent e = eventOf(call, eventId);
    // Each result uses up one start: both outcomes leave FIGHTING, so a result sent twice is
    // refused the second time and cannot pay again.
    if (e.state != FIGHTING) call.refuse(EVENT_NOT_STARTED);
    if (damage > teamDamageBound(call, call.idList("formation", TEAM_SIZE))) call.refuse(code::BAD_REQUEST);
    const long long hp = monsterFullHp(call, e.monster);
    // A monster with no hit points cannot be beaten; without the first test a report of 0 harm
    // would win against it. With 900 hit points, 900 harm wins and 899 loses.
    const bool win = hp > 0 && damage >= hp;
    setEventState(call, eventId, win ? BEATEN : OPENED);
    nlohmann::json award = nlohmann::json::array();
    if (win) {
        call.player().add("crystal", WIN_CRYSTALS);
        award.push_back({{"table_id", -1}, {"item_num", WIN_CRYSTALS}});
    }
    return {{"event_id", eventId}, {"is_win", win ? 1 : 0}, {"award", award}};
}

// grabs is the count for the current day, already cleared of any earlier day's.
struct LuckyPlayer {
    long long canSend = 0, sent = 0, grabs = 0;
};

// A player without a row gets zeros. Grabs stored under another day number read as 0, so no daily
// reset is needed: 10 grabs saved on day 11 count on day 11 and are gone on day 12.
LuckyPlayer luckyPlayer(DevCall& call) {
    LuckyPlayer l;
    auto st =
        call.store().prepare("SELECT can_send, sent, grab_day, grabs FROM lucky_players WHERE player_id = ?");
    st.bind(1, call.player().id());
    if (st.step()) l = {st.integer(0), st.integer(1), st.integer(2) == call.now() / DAY ? st.integer(3) : 0};
    return l;
}

// Replaces the whole row and stamps it with today, so the record must come from luckyPlayer: its
// grabs are already today's count, and a record built by hand would wipe the rights to send.
void saveLuckyPlayer(DevCall& call, const LuckyPlayer& l) {
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO lucky_players(player_id, can_send, sent, grab_day, grabs) VALUES(?, ?, ?, ?, "
        "?)");
    st.bind(1, call.player().id())
        .bind(2, l.canSend)
        .bind(3, l.sent)
        .bind(4, call.now() / DAY)
        .bind(5, l.grabs);
    st.run();
}

// The text in where is joined into the SQL, so it must be a fixed condition, never a value from a
// request. It must hold no placeholder either, as region and limit are bound by position.
nlohmann::json packetRecords(DevCall& call, const char* where) {
    nlohmann::json out = nlohmann::json::array();
    auto st = call.store().prepare(
        std::string("SELECT packet_id, sender_id, sender_name, shares_left, sent_at FROM "
                    "lucky_packets WHERE region = ? AND ") +
        where + " ORDER BY packet_id DESC LIMIT ?");
    st.bind(1, call.player().get("region")).bind(2, SHOWN_PACKETS);
    while (st.step())
        out.push_back({{"id", st.integer(0)},
                       {"player_id", st.integer(1)},
                       {"player_name", st.text(2)},
                       {"left", st.integer(3)},
                       {"time", st.integer(4)}});
    return out;
}

// The same query serves both lists: packets with shares left can still be grabbed, those at 0 are
// shown as finished.
nlohmann::json packetsInfo(DevCall& call) {
    refuseWhileClosed(call, PACKETS);
    const LuckyPlayer l = luckyPlayer(call);
    return {{"self_info", {{"can_send", l.canSend}, {"have_send", l.sent}, {"daily_grab_times", l.grabs}}},
            {"red_packets", packetRecords(call, "shares_left > 0")},
            {"last_packets", packetRecords(call, "shares_left = 0")}};
}

// Spends one right to send and puts a full packet before the player's region. The sender's own
// crystals are not touched; the right earned by a charge is the price.
nlohmann::json sendPacket(DevCall& call) {
    refuseWhileClosed(call, PACKETS);
    LuckyPlayer l = luckyPlayer(call);
    if (l.canSend <= 0) call.refuse(code::NO_USES_LEFT);
    --l.canSend;
    ++l.sent;
    saveLuckyPlayer(call, l);
    const std::string name = call.player().text("player_name");
    auto st = call.store().prepare(
        "INSERT INTO lucky_packets(region, sender_id, sender_name, shares_left, crystals_left, sent_at) "
        "VALUES(?, ?, "
        "?, ?, ?, ?)");
    // The name is stored with the packet, so lists and logs show the sender as he was called when
    // he sent it.
    st.bind(1, call.player().get("region"))
        .bind(2, call.player().id())
        .bind(3, name)
        .bind(4, PACKET_SHARES)
        .bind(5, PACKET_CRYSTALS)
        .bind(6, call.now());
    st.run();
    const long long id = call.store().lastInsertId();
    call.pushRoom(room_kind::REGION, call.player().get("region"), mid::BROCAST_SEND_GIFT_PACKETS,
                  {{"msg", {{"player_name", name}, {"packet_id", id}}}});
    return {{"id", id}, {"self_info", {{"can_send", l.canSend}, {"have_send", l.sent}}}};
}

// Takes one share of a packet. The packet is searched by id and region together, so one from
// another region counts as missing.
nlohmann::json grabPacket(DevCall& call) {
    refuseWhileClosed(call, PACKETS);
    const long long id = call.whole("id", range::ID);
    auto st = call.store().prepare(
        "SELECT sender_id, sender_name, shares_left, crystals_left FROM lucky_packets WHERE packet_id = ? "
        "AND "
        "region = ?");
    st.bind(1, id).bind(2, call.player().get("region"));
    if (!st.step()) refuseUncovered(call, "no lucky packet " + std::to_string(id));
    const long long sender = st.integer(0);
    const std::string senderName = st.text(1);
    const long long shares = st.integer(2), crystals = st.integer(3);
    // An emptied packet is reported as gone even to its sender or to someone who has already
    // grabbed from it, because this test comes first.
    if (shares <= 0) call.refuse(PACKET_GONE);
    if (sender == call.player().id()) call.refuse(OWN_PACKET);
    auto seen = call.store().prepare("SELECT 1 FROM lucky_grabs WHERE packet_id = ? AND player_id = ?");
    seen.bind(1, id).bind(2, call.player().id());
    if (seen.step()) call.refuse(code::ALREADY_CLAIMED);
    // Loaded after the tests on the packet itself, so a refused grab does not use up one of the
    // day's ten.
    LuckyPlayer l = luckyPlayer(call);
    if (l.grabs >= DAILY_PACKET_GRABS) call.refuse(code::NO_USES_LEFT);
    ++l.grabs;
    saveLuckyPlayer(call, l);
    // Even shares; the last takes what is left.
    const long long share = shares == 1 ? crystals : crystals / shares;
    call.player().add("crystal", share);
    auto grab = call.store().prepare(
        "INSERT INTO lucky_grabs(packet_id, player_id, crystals, grabbed_at) VALUES(?, ?, ?, ?)");
    grab.bind(1, id).bind(2, call.player().id()).bind(3, share).bind(4, call.now());
    grab.run();
    // Lowers both numbers together, since the next share is worked out from the pair.
    auto less = call.store().prepare(
        "UPDATE lucky_packets SET shares_left = shares_left - 1, crystals_left = crystals_left - ? WHERE "
        "packet_id = ?");
    less.bind(1, share).bind(2, id);
    less.run();
    // shares was read before the update, so 1 means this grab emptied the packet. The message
    // names the packet's sender, not the player who took the last share.
    if (shares == 1)
        call.pushRoom(room_kind::REGION, call.player().get("region"), mid::BROCAST_FINISH_GIFT_PACKETS,
                      {{"msg", {{"player_name", senderName}, {"packet_id", id}}}});
    return {{"id", id}, {"award", nlohmann::json::array({{{"table_id", -1}, {"item_num", share}}})}};
}

// All of the player's grabs, newest first, with no limit on days or number.
nlohmann::json packetLog(DevCall& call) {
    refuseWhileClosed(call, PACKETS);
    nlohmann::json out = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT g.packet_id, p.sender_name, g.crystals, g.grabbed_at FROM lucky_grabs g JOIN lucky_packets p "
        "ON "
        "p.packet_id = g.packet_id WHERE g.player_id = ? ORDER BY g.grabbed_at DESC, g.packet_id DESC");
    st.bind(1, call.player().id());
    while (st.step())
        out.push_back({{"id", st.integer(0)},
                       {"player_name", st.text(1)},
                       {"crystal", st.integer(2)},
                       {"time", st.integer(3)}});
    return {{"logs", out}};
}

}  // namespace sakura_store

// Does not ask whether the festival is open, so the items made can be read outside its span as
// well.
nlohmann::json sakuraDetails(DevCall& call) {
    using namespace sakura_store;
    return {{"used_items", usedItems(call)}};
}

// Pays a recipe's crystals once; award is the id of the festival item. What counts is that the
// item was ever made, so having spent it on an event does not stop the claim.
nlohmann::json claimSakura(DevCall& call, long long award) {
    using namespace sakura_store;
    refuseWhileClosed(call, FESTIVAL);
    const DevTable& recipes = call.tables().table("activity_sakura2_cook");
    if (!recipes.has(award)) refuseUncovered(call, "no reward " + std::to_string(award));
    auto made = call.store().prepare("SELECT 1 FROM sakura_used_items WHERE player_id = ? AND item_id = ?");
    made.bind(1, call.player().id()).bind(2, award);
    if (!made.step()) call.refuse(code::NOT_REACHED);
    auto seen = call.store().prepare("SELECT 1 FROM sakura_claims WHERE player_id = ? AND item_id = ?");
    seen.bind(1, call.player().id()).bind(2, award);
    if (seen.step()) call.refuse(code::ALREADY_CLAIMED);
    auto claim = call.store().prepare("INSERT INTO sakura_claims(player_id, item_id) VALUES(?, ?)");
    claim.bind(1, call.player().id()).bind(2, award);
    claim.run();
    // A recipe without an award_crystal value pays 0, and the claim is used up all the same.
    const auto crystals = static_cast<long long>(recipes.number(award, "award_crystal").value_or(0));
    call.player().add("crystal", crystals);
    return {{"awards", nlohmann::json::array({{{"table_id", -1}, {"item_num", crystals}}})}};
}

// Gives one right to send per call, however large the charge: 59 gives none, 60 gives one and 600
// also gives one. Charges made while the packet activity is closed are not made up for later.
void noteLuckyPacketCharge(DevCall& call, long long delta) {
    using namespace sakura_store;
    if (delta < PACKET_CHARGE || !activitySpan(call, PACKETS).open) return;
    LuckyPlayer l = luckyPlayer(call);
    ++l.canSend;
    saveLuckyPlayer(call, l);
}

void registerSakuraHandlers(DevRegistry& r) {
    using namespace sakura_store;
    r.schema(SCHEMA);
    r.handle(mid::COMPOSE_SAKURA_ITEM, composeItem);
    r.handle(mid::OPEN_SAKURA_EVENT, openEvent);
    r.handle(mid::START_SAKURA_FIGHT, startFight);
    r.handle(mid::SAKURA_FIGHT_RESULT, fightResult);
    r.handle(mid::LOAD_GIFT_PACKETS_INFO, packetsInfo);
    r.handle(mid::SEND_GIFT_PACKETS, sendPacket);
    r.handle(mid::GRAB_GIFT_PACKETS, grabPacket);
    r.handle(mid::LOAD_GIFT_PACKETS_LOG, packetLog);
}

}  // namespace ozu::dev
