// Red packets: charges during a run earn the right to send packets of the kinds of the
// activity_redpackets table; a sent packet's crystals are split into shares when it is sent and
// every player online hears of it. Each run (its span's start) has its own count, rights and packets.
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/enums/activities.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_text.h"

namespace ozu::dev {

// Named, so the unity build keeps these apart from other handler files' helpers.
namespace red_packets {

// A share row with a null player_id is still free; grabbing fills in player_id and grab_time. The
// UNIQUE on run_start lets actCount insert blindly, and the charges' primary key is the conflict
// target noteRedPacketCharge adds up on. AUTOINCREMENT never reuses an id, so the highest
// packet_id is the latest packet.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS red_packet_runs(act_count INTEGER PRIMARY KEY AUTOINCREMENT,
    run_start INTEGER NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS red_packet_charges(player_id INTEGER NOT NULL, act_count INTEGER NOT NULL,
    crystals INTEGER NOT NULL, PRIMARY KEY(player_id, act_count));
CREATE TABLE IF NOT EXISTS red_packets(packet_id INTEGER PRIMARY KEY AUTOINCREMENT,
    act_count INTEGER NOT NULL, sender INTEGER NOT NULL, kind INTEGER NOT NULL, content TEXT NOT NULL,
    time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS red_packet_shares(packet_id INTEGER NOT NULL, share INTEGER NOT NULL,
    amount INTEGER NOT NULL, player_id INTEGER, grab_time INTEGER, leave_msg TEXT NOT NULL DEFAULT '',
    PRIMARY KEY(packet_id, share));
CREATE TABLE IF NOT EXISTS red_packet_finishes(packet_id INTEGER PRIMARY KEY, lucky_player TEXT NOT NULL,
    offset_time INTEGER NOT NULL);
)sql";

constexpr long long ACTIVITY = static_cast<long long>(Activities::RedPacket);
// Both limits count characters, not bytes: the first bounds the content sent with a packet, the
// second the message a grabber leaves.
constexpr std::size_t WISH_MOST = 12;
constexpr std::size_t THANKS_MOST = 24;
// Bytes a text may take before it is decoded: four per character at most.
constexpr std::size_t BYTES_PER_CHAR = 4;

const DevTable& kinds(DevCall& call) {
    return call.tables().table("activity_redpackets");
}

// A missing cell reads as 0 and a fraction is cut off. Callers have to cope with that 0: rights
// grants nothing for it, and sendEnvelope refuses a kind without shares.
long long kindNumber(DevCall& call, long long kind, const char* column) {
    return static_cast<long long>(kinds(call).number(kind, column).value_or(0));
}

// The number of the run now going, made the first time it is asked for.
long long actCount(DevCall& call, long long runStart) {
    // The insert is ignored when the run already has its row, so the first request and later ones
    // take the same path, and the select finds the row either way.
    auto add = call.store().prepare("INSERT OR IGNORE INTO red_packet_runs(run_start) VALUES(?)");
    add.bind(1, runStart);
    add.run();
    auto st = call.store().prepare("SELECT act_count FROM red_packet_runs WHERE run_start = ?");
    st.bind(1, runStart);
    return st.step() ? st.integer(0) : 0;
}

// The running activity's count; refused when it does not run.
long long openRun(DevCall& call) {
    // The span's start is what identifies a run, so a new start gets a new count, and with it
    // fresh charges, rights and packets.
    const ActivitySpan s = activitySpan(call, ACTIVITY);
    if (!s.open) call.refuse(code::ACTIVITY_CLOSED);
    return actCount(call, s.start);
}

// A player without a row has charged nothing in this run, which reads as 0.
long long charged(DevCall& call, long long run) {
    auto st =
        call.store().prepare("SELECT crystals FROM red_packet_charges WHERE player_id = ? AND act_count = ?");
    st.bind(1, call.player().id()).bind(2, run);
    return st.step() ? st.integer(0) : 0;
}

long long sent(DevCall& call, long long run, long long kind) {
    auto st = call.store().prepare(
        "SELECT COUNT(*) FROM red_packets WHERE sender = ? AND act_count = ? AND kind = ?");
    st.bind(1, call.player().id()).bind(2, run).bind(3, kind);
    return st.step() ? st.integer(0) : 0;
}

// Each full `amount` charged in the run is one packet of the kind, less those sent.
long long rights(DevCall& call, long long run, long long kind) {
    // With amount 100, 350 charged and 2 sent, 350 / 100 - 2 leaves 1. Each kind is measured
    // against the whole charged sum, so sending one kind takes nothing from another.
    const long long amount = kindNumber(call, kind, "amount");
    // Guards the division below; a kind without a positive amount can't be earned.
    if (amount <= 0) return 0;
    // The floor at 0 matters if the table's amount goes up during a run: packets already sent may
    // then exceed what the charges now earn.
    return std::max(0LL, charged(call, run) / amount - sent(call, run, kind));
}

// MAX over no rows still returns one row, holding null, hence the isNull test. The 0 returned then
// means no packet, and loadInfo skips it.
long long lastPacket(DevCall& call, long long run, long long kind) {
    auto st = call.store().prepare(
        "SELECT MAX(packet_id) FROM red_packets WHERE sender = ? AND act_count = ? AND kind = ?");
    st.bind(1, call.player().id()).bind(2, run).bind(3, kind);
    return st.step() && !st.isNull(0) ? st.integer(0) : 0;
}

// A text of at most `most` characters, checked as UTF-8 without control characters.
std::string shortText(DevCall& call, std::string_view key, std::size_t most) {
    // A missing key becomes a null value, so it fails the string test below like any wrong type.
    // The conditional yields a temporary whose life this reference extends, which keeps `text`
    // valid until the return copies it.
    const nlohmann::json& v =
        call.params().contains(key) ? call.params().at(std::string(key)) : nlohmann::json();
    if (!v.is_string()) call.refuse(code::BAD_REQUEST);
    const std::string& text = v.get_ref<const std::string&>();
    // For 12 characters this lets through at most 48 bytes, so an oversized text is turned away
    // before it is decoded.
    if (text.size() > most * BYTES_PER_CHAR) call.refuse(code::BAD_REQUEST);
    const std::optional<std::size_t> length = plainLength(text);
    if (!length || *length > most) call.refuse(code::BAD_REQUEST);
    return text;
}

// `money` in `shares` shares of at least `least` each; the rest spread by a roll the packet's id
// seeds, so a packet splits the same way whenever it is made again.
std::vector<long long> splitShares(long long money, long long shares, long long least, long long packetId) {
    // Needs shares above 0 and money of at least shares * least, which sendEnvelope checks first;
    // the result then sums to exactly `money`. For 100 in 3 shares of at least 10 with equal
    // weights, rest is 70, each share gets 23 more, and the 1 left over goes to the first: 34, 33,
    // 33.
    std::vector<long long> out(static_cast<std::size_t>(shares), least);
    long long rest = money - shares * least;
    // Unsigned on purpose: the multiplication is meant to wrap, which would be undefined for a
    // signed type.
    unsigned long long seed =
        static_cast<unsigned long long>(packetId) * 6364136223846793005ULL + 1442695040888963407ULL;
    std::vector<long long> weights;
    long long total = 0;
    for (long long i = 0; i < shares; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The high bits are used because the low bits of such a generator repeat in short cycles.
        // Weights run from 1 to 100; the added 1 keeps total above 0 for the division below.
        weights.push_back(static_cast<long long>((seed >> 33) % 100) + 1);
        total += weights.back();
    }
    long long given = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Multiplying before dividing keeps the proportion; dividing first would give 0 for nearly
        // every share. The result rounds down, so the parts can add up to less than rest.
        const long long part = rest * weights[i] / total;
        out[i] += part;
        given += part;
    }
    // Hands out what rounding lost, one crystal a share from the front. The loss is smaller than
    // the number of shares, so one pass is enough.
    for (std::size_t i = 0; given < rest; i = (i + 1) % out.size(), ++given) ++out[i];
    return out;
}

// findPacket fills this by position, so the order of the members has to match the order of the
// columns it selects.
struct Packet {
    long long id = 0, sender = 0, kind = 0, time = 0;
    std::string content;
};

// The run is part of the lookup, so a packet of an earlier run counts as not found, and grabbing
// it, thanking for it or reading its log is refused.
std::optional<Packet> findPacket(DevCall& call, long long run, long long packetId) {
    auto st = call.store().prepare(
        "SELECT packet_id, sender, kind, time, content FROM red_packets WHERE packet_id = ? AND act_count = "
        "?");
    st.bind(1, packetId).bind(2, run);
    if (!st.step()) return std::nullopt;
    return Packet{st.integer(0), st.integer(1), st.integer(2), st.integer(3), st.text(4)};
}

// The one shape of a packet for both the info reply and the send broadcast. Name and avatar come
// from the sender's record at the time of the call; without a record they are empty and 0. Grabs
// with equal times are ordered by share, the order in which grabEnvelope gives shares out.
nlohmann::json packetEntry(DevCall& call, const Packet& p) {
    const auto sender = DevPlayer::load(call.store(), p.sender);
    nlohmann::json grabbers = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT player_id FROM red_packet_shares WHERE packet_id = ? AND player_id IS NOT NULL ORDER BY "
        "grab_time, share");
    st.bind(1, p.id);
    while (st.step()) grabbers.push_back(st.integer(0));
    return {{"packet_id", p.id},
            {"player_id", p.sender},
            {"player_name", sender ? sender->text("player_name") : std::string()},
            {"avatar_id", sender ? sender->get("avatar_id") : 0},
            {"avatar_frame_id", sender ? sender->get("avatar_frame_id") : 0},
            {"content", p.content},
            {"time", p.time},
            {"grab_players", grabbers}};
}

// Empty until the last share is taken, as only then does grabEnvelope write the row. The name is
// the one the lucky player had at that moment.
std::optional<nlohmann::json> finishEntry(DevCall& call, long long packetId) {
    auto st =
        call.store().prepare("SELECT lucky_player, offset_time FROM red_packet_finishes WHERE packet_id = ?");
    st.bind(1, packetId);
    if (!st.step()) return std::nullopt;
    return nlohmann::json{
        {"packet_id", packetId}, {"lucky_player", st.text(0)}, {"offset_time", st.integer(1)}};
}

// The floor also matters to the query using it: SQLite takes a negative LIMIT as no limit at all.
long long listedPackets(DevCall& call) {
    // The window lists at most this many; a setting below 1 lists one.
    return std::max(1LL, static_cast<long long>(call.tables().misc("redpackets_dis_message").value_or(5)));
}

nlohmann::json loadInfo(DevCall& call) {
    // Every recharge notice asks, running or not: between runs nothing can be sent or grabbed.
    const ActivitySpan span = activitySpan(call, ACTIVITY);
    if (!span.open) {
        // Parentheses build an array of that many zeros, one per kind, so the reply keeps the
        // shape it has during a run. Braces would make a list of two values instead.
        const nlohmann::json none(kinds(call).ids().size(), 0);
        return {{"self_info", none},
                {"red_packets", nlohmann::json::array()},
                {"last_packets", none},
                {"finish_log", nlohmann::json::array()},
                {"act_count", 0}};
    }
    const long long run = actCount(call, span.start);
    nlohmann::json self = nlohmann::json::array();
    nlohmann::json last = nlohmann::json::array();
    // Both arrays follow the table's row order, so the same position in each means the same kind.
    // Row ids have to be numeric, as stoll throws on others.
    for (const std::string& row : kinds(call).ids()) {
        const long long kind = std::stoll(row);
        self.push_back(rights(call, run, kind));
        last.push_back(lastPacket(call, run, kind));
    }
    // The newest packets the window can list, and the player's own last ones the record buttons need.
    std::vector<long long> ids;
    auto st = call.store().prepare(
        "SELECT packet_id FROM red_packets WHERE act_count = ? ORDER BY time DESC, packet_id DESC LIMIT ?");
    st.bind(1, run).bind(2, listedPackets(call));
    while (st.step()) ids.push_back(st.integer(0));
    // An own packet already among the newest is not added twice. The list can therefore exceed the
    // window's limit by at most one packet per kind.
    for (const nlohmann::json& p : last)
        if (p.get<long long>() > 0 && std::find(ids.begin(), ids.end(), p.get<long long>()) == ids.end())
            ids.push_back(p.get<long long>());
    // Puts the two sources into one order, oldest id first.
    std::sort(ids.begin(), ids.end());
    nlohmann::json packets = nlohmann::json::array();
    nlohmann::json finished = nlohmann::json::array();
    for (long long id : ids) {
        if (const auto p = findPacket(call, run, id)) packets.push_back(packetEntry(call, *p));
        if (auto f = finishEntry(call, id)) finished.push_back(std::move(*f));
    }
    return {{"self_info", self},
            {"red_packets", packets},
            {"last_packets", last},
            {"finish_log", finished},
            {"act_count", run}};
}

// All refusals come before the first insert, so a refused request leaves no packets behind. The
// reply names only the last packet made; the others reach the client through the broadcasts.
nlohmann::json sendEnvelope(DevCall& call) {
    const long long kind = call.whole("id", range::ID);
    const long long num = call.whole("num", range::COUNT);
    const std::string content = shortText(call, "content", WISH_MOST);
    if (!kinds(call).has(kind)) call.refuse(code::BAD_REQUEST);
    const long long run = openRun(call);
    if (num > rights(call, run, kind)) call.refuse(code::NO_USES_LEFT);
    const long long money = kindNumber(call, kind, "pac_money");
    const long long shares = kindNumber(call, kind, "pac_amount");
    const long long least = kindNumber(call, kind, "pac_min");
    // Turns away a table row that splitShares could not split: no shares, a negative minimum, or
    // less money than the minimums add up to.
    if (shares <= 0 || least < 0 || money < call.times(shares, least)) call.refuse(code::UNKNOWN);
    long long packetId = 0;
    for (long long n = 0; n < num; ++n) {
        auto add = call.store().prepare(
            "INSERT INTO red_packets(act_count, sender, kind, content, time) VALUES(?, ?, ?, ?, ?)");
        add.bind(1, run).bind(2, call.player().id()).bind(3, kind).bind(4, content).bind(5, call.now());
        add.run();
        // Has to be read before the shares are inserted, since those inserts set a new last id.
        // The split is seeded with it too, so the packet row must exist first.
        packetId = call.store().lastInsertId();
        const std::vector<long long> split = splitShares(money, shares, least, packetId);
        for (std::size_t i = 0; i < split.size(); ++i) {
            auto share = call.store().prepare(
                "INSERT INTO red_packet_shares(packet_id, share, amount) VALUES(?, ?, ?)");
            share.bind(1, packetId).bind(2, static_cast<long long>(i)).bind(3, split[i]);
            share.run();
        }
        // Read back so the broadcast carries the stored row. The row was just inserted under the
        // same run, so the dereference below has a value.
        const auto packet = findPacket(call, run, packetId);
        call.pushEveryone(mid::BROCAST_SEND_RED_ENVELOPE, {{"msg", packetEntry(call, *packet)}});
    }
    return {{"packet_id", packetId}};
}

nlohmann::json grabEnvelope(DevCall& call) {
    const long long packetId = call.whole("packet_id", range::ID);
    const long long run = openRun(call);
    const auto packet = findPacket(call, run, packetId);
    if (!packet) call.refuse(code::BAD_REQUEST);
    const long long keep = static_cast<long long>(call.tables().misc("redpackets_get_time").value_or(0));
    // A packet can still be grabbed when its age equals the limit exactly; with no setting the
    // limit is 0, leaving only the moment of sending.
    if (call.now() - packet->time > keep) call.refuse(code::OFFER_GONE);
    const long long me = call.player().id();
    // This lookup is what holds a player to one share per packet; the table's key covers only
    // packet and share. leaveMsg relies on it to update a single row.
    auto mine = call.store().prepare("SELECT 1 FROM red_packet_shares WHERE packet_id = ? AND player_id = ?");
    mine.bind(1, packetId).bind(2, me);
    if (mine.step()) call.refuse(code::ALREADY_CLAIMED);
    // Free shares go out in index order. Their sizes were fixed at sending, so the order of
    // grabbing decides who gets which amount.
    auto next = call.store().prepare(
        "SELECT share, amount FROM red_packet_shares WHERE packet_id = ? AND player_id IS NULL ORDER BY "
        "share "
        "LIMIT 1");
    next.bind(1, packetId);
    // Coming too late is a normal answer of 0, not a refusal, and nothing is written.
    if (!next.step()) return {{"award_money", 0}};
    const long long share = next.integer(0);
    const long long amount = next.integer(1);
    auto take = call.store().prepare(
        "UPDATE red_packet_shares SET player_id = ?, grab_time = ? WHERE packet_id = ? AND share = ?");
    take.bind(1, me).bind(2, call.now()).bind(3, packetId).bind(4, share);
    take.run();
    call.player().add("crystal", amount);

    // Asked after the update above, so the player who takes the last share finds none left and
    // finishes the packet.
    auto left =
        call.store().prepare("SELECT 1 FROM red_packet_shares WHERE packet_id = ? AND player_id IS NULL");
    left.bind(1, packetId);
    if (!left.step()) {
        // The largest share; of equal ones the first taken.
        auto best = call.store().prepare(
            "SELECT player_id FROM red_packet_shares WHERE packet_id = ? ORDER BY amount DESC, grab_time, "
            "share "
            "LIMIT 1");
        best.bind(1, packetId);
        // The result needs no check: the share just taken guarantees a row, and with none left
        // free its player_id is set.
        best.step();
        const long long lucky = best.integer(0);
        const auto luckyPlayer = DevPlayer::load(call.store(), lucky);
        const std::string name = luckyPlayer ? luckyPlayer->text("player_name") : std::string();
        // Runs once per packet, because later grabs find no free share and return earlier. A
        // second insert would break the primary key.
        auto finish = call.store().prepare(
            "INSERT INTO red_packet_finishes(packet_id, lucky_player, offset_time) VALUES(?, ?, ?)");
        // The offset is the time from sending to the last grab, not a point in time.
        finish.bind(1, packetId).bind(2, name).bind(3, call.now() - packet->time);
        finish.run();
        call.pushEveryone(mid::BROCAST_FINISH_RED_ENVELOPE, {{"msg", *finishEntry(call, packetId)}});
    }
    return {{"award_money", amount}};
}

nlohmann::json leaveMsg(DevCall& call) {
    const long long packetId = call.whole("packet_id", range::ID);
    const std::string msg = shortText(call, "msg", THANKS_MOST);
    const long long run = openRun(call);
    if (!findPacket(call, run, packetId)) call.refuse(code::BAD_REQUEST);
    // Only a grabber thanks the sender.
    auto grabbed =
        call.store().prepare("SELECT 1 FROM red_packet_shares WHERE packet_id = ? AND player_id = ?");
    grabbed.bind(1, packetId).bind(2, call.player().id());
    if (!grabbed.step()) call.refuse(code::NOT_REACHED);
    // A second message replaces the first, as each share keeps just one.
    auto st = call.store().prepare(
        "UPDATE red_packet_shares SET leave_msg = ? WHERE packet_id = ? AND player_id = ?");
    st.bind(1, msg).bind(2, packetId).bind(3, call.player().id());
    st.run();
    return nlohmann::json::object();
}

// Lists taken shares only, in the order they were grabbed, and doesn't require the asker to hold
// one. A grabber without a record still gets a line, with level 1 and an empty name.
nlohmann::json loadLog(DevCall& call) {
    const long long packetId = call.whole("packet_id", range::ID);
    const long long run = openRun(call);
    if (!findPacket(call, run, packetId)) call.refuse(code::BAD_REQUEST);
    nlohmann::json list = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT player_id, amount, leave_msg FROM red_packet_shares WHERE packet_id = ? AND player_id IS NOT "
        "NULL ORDER BY grab_time, share");
    st.bind(1, packetId);
    while (st.step()) {
        const auto grabber = DevPlayer::load(call.store(), st.integer(0));
        list.push_back({{"avatar_id", grabber ? grabber->get("avatar_id") : 0},
                        {"avatar_frame_id", grabber ? grabber->get("avatar_frame_id") : 0},
                        {"lev", grabber ? grabber->get("lev", 1) : 1},
                        {"player_name", grabber ? grabber->text("player_name") : std::string()},
                        {"grab_money", st.integer(1)},
                        {"leave_msg", st.text(2)}});
    }
    return {{"log_list", list}};
}

}  // namespace red_packets

// Returns quietly where openRun would refuse, so a charge made between runs goes on without
// counting towards any packet.
void noteRedPacketCharge(DevCall& call, long long crystals) {
    using namespace red_packets;
    if (crystals <= 0) return;
    const ActivitySpan s = activitySpan(call, ACTIVITY);
    if (!s.open) return;
    // The first charge of a run inserts the row and later ones add to it: 300 and then 200 leave
    // 500. `excluded` is the row that could not be inserted, so it holds the new amount.
    auto st = call.store().prepare(
        "INSERT INTO red_packet_charges(player_id, act_count, crystals) VALUES(?, ?, ?) "
        "ON CONFLICT(player_id, act_count) DO UPDATE SET crystals = crystals + excluded.crystals");
    // actCount creates the run's row if this charge is the first thing to ask for it.
    st.bind(1, call.player().id()).bind(2, actCount(call, s.start)).bind(3, crystals);
    st.run();
}

void registerRedPacketHandlers(DevRegistry& r) {
    using namespace red_packets;
    r.schema(SCHEMA);
    r.handle(mid::LOAD_RED_ENVELOPE_INFO, loadInfo);
    r.handle(mid::SEND_RED_ENVELOPE, sendEnvelope);
    r.handle(mid::GRAB_RED_ENVELOPE, grabEnvelope);
    r.handle(mid::RED_PACKET_LEAVE_MSG, leaveMsg);
    r.handle(mid::LOAD_RED_ENVELOPE_LOG, loadLog);
}

}  // namespace ozu::dev
