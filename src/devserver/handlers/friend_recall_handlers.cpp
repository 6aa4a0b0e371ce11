// Friend recall: a recall waits until the friend comes back; from then on the friend's progress
// since the recall counts towards the recall missions, each paid once.
//
// Tables:
//   friend_recalls  a recall of a friend, with his level, partners and charges at the time.
//   recall_awards   the recall missions a player has been paid for.
#include <algorithm>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_friends.h"
#include "devserver/dev_numbers.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace friend_recalls {

// Keeps a snapshot of a friend from the moment he is recalled and compares it with his progress
// now. bookRecall writes the snapshot; recallState reads it back, splits the recalls into waiting
// and returned friends, and pairs old with current figures for the returned ones. getRecallAward
// hands those pairs to reached, compares the result with the mission's condition, pays crystals
// and records the mission in recall_awards. Whether a friend is back is worked out afresh on each
// call, not stored.
const char* RECALL_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS friend_recalls(player_id INTEGER NOT NULL, friend_id INTEGER NOT NULL,
    time INTEGER NOT NULL, lev INTEGER NOT NULL, partner_num INTEGER NOT NULL, charge INTEGER NOT NULL,
    PRIMARY KEY(player_id, friend_id));
CREATE TABLE IF NOT EXISTS recall_awards(player_id INTEGER NOT NULL, mission_id INTEGER NOT NULL,
    time INTEGER NOT NULL, PRIMARY KEY(player_id, mission_id));
)sql";

constexpr long long ALREADY_RECALLED = 33019;

struct Progress {
    long long lev = 0, partners = 0, charge = 0;
};

// Serves both the snapshot and the current figures, so the two can be subtracted. An id without a
// player gives zeros, while a loaded player without "lev" counts as level 1.
Progress progressOf(DevCall& call, long long id) {
    Progress out;
    const std::optional<DevPlayer> p = DevPlayer::load(call.store(), id);
    if (!p) return out;
    out.lev = p->get("lev", 1);
    out.charge = p->get("charge");
    auto st = call.store().prepare("SELECT COUNT(*) FROM heroes WHERE player_id = ?");
    st.bind(1, id);
    // COUNT(*) yields one row even for a player without heroes, so 0 is read from it like any
    // other number.
    st.step();
    out.partners = st.integer(0);
    return out;
}

struct Recall {
    long long friendId;
    long long time;
    Progress then;
};

// Oldest recall first, with friend_id settling ties, which gives the lists of recallState a steady
// order.
std::vector<Recall> recallsOf(DevCall& call) {
    std::vector<Recall> out;
    auto st = call.store().prepare(
        "SELECT friend_id, time, lev, partner_num, charge FROM friend_recalls WHERE player_id = ? ORDER BY "
        "time, "
        "friend_id");
    st.bind(1, call.player().id());
    while (st.step())
        out.push_back({st.integer(0), st.integer(1), {st.integer(2), st.integer(3), st.integer(4)}});
    return out;
}

// A recalled friend is back once he has made a request since.
bool back(DevCall& call, const Recall& r) {
    // A friend seen at the very time of the recall counts as back: recalled at 1000 and last seen
    // at 1000 is back, last seen at 999 is still waiting.
    return friends_store::lastSeen(call, r.friendId) >= r.time;
}

std::vector<long long> awardedOf(DevCall& call) {
    std::vector<long long> out;
    auto st =
        call.store().prepare("SELECT mission_id FROM recall_awards WHERE player_id = ? ORDER BY mission_id");
    st.bind(1, call.player().id());
    while (st.step()) out.push_back(st.integer(0));
    return out;
}

// What a mission's type compares its condition with.
double reached(long long type, const nlohmann::json& done) {
    // Types 2 to 4 take the best single friend, not a sum: charges going from 100 to 160 and from
    // 200 to 230 give 60, not 90. Starting from 0 keeps a loss from giving a negative result.
    double best = 0;
    for (const nlohmann::json& d : done) {
        auto n = [&](const char* k) { return static_cast<double>(d.value(k, 0LL)); };
        // The level at the recall decides who counts, but the current level is what is compared:
        // recalled at 90 and now 95 gives 95, recalled at 91 is passed over.
        if (type == 2 && n("lev") <= 90) best = std::max(best, n("cur_lev"));
        if (type == 3 && n("lev") > 50) best = std::max(best, n("cur_partner_num") - n("partner_num"));
        if (type == 4) best = std::max(best, n("cur_charge") - n("charge"));
    }
    return type == 1 ? static_cast<double>(done.size()) : best;
}

nlohmann::json getRecallAward(DevCall& call) {
    const long long mission = call.whole("mission_id", range::ID);
    const DevTable& table = call.tables().table("friend_recall");
    if (!table.has(mission)) call.refuse(code::BAD_REQUEST);
    const std::vector<long long> awarded = awardedOf(call);
    if (std::find(awarded.begin(), awarded.end(), mission) != awarded.end())
        call.refuse(code::ALREADY_CLAIMED);
    const auto type = static_cast<long long>(table.number(mission, "type").value_or(0));
    const double condition = table.number(mission, "condition").value_or(0);
    // The type is tested first because reached gives 0 for an unknown one, which would satisfy a
    // condition of 0. A missing type reads as 0 and is refused here. Reaching the condition
    // exactly is enough.
    if (type < 1 || type > 4 || condition > reached(type, recallState(call)["done_recall"]))
        call.refuse(code::NOT_REACHED);
    const auto crystal = static_cast<long long>(table.number(mission, "diamond").value_or(0));
    if (crystal < 0) call.refuse(code::BAD_REQUEST);
    call.player().add("crystal", crystal);
    // This row makes the next claim of the mission fail the awarded check above, and awardedOf
    // below reads it back into the answer.
    auto st = call.store().prepare("INSERT INTO recall_awards(player_id, mission_id, time) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, mission).bind(3, call.now());
    st.run();
    return {
        {"recall_awarded", awardedOf(call)},
        {"awards", nlohmann::json::array({{{"table_id", -1}, {"item_num", crystal}, {"crystal", crystal}}})}};
}

}  // namespace friend_recalls

nlohmann::json recallState(DevCall& call) {
    using namespace friend_recalls;
    nlohmann::json got = nlohmann::json::array(), doing = nlohmann::json::array(),
                   done = nlohmann::json::array();
    for (const Recall& r : recallsOf(call)) {
        got.push_back(r.friendId);
        // A recall lands in either doing or done, while got holds both kinds.
        if (!back(call, r)) {
            doing.push_back(r.friendId);
            continue;
        }
        const Progress now = progressOf(call, r.friendId);
        done.push_back({{"player_id", r.friendId},
                        {"lev", r.then.lev},
                        {"cur_lev", now.lev},
                        {"partner_num", r.then.partners},
                        {"cur_partner_num", now.partners},
                        {"charge", r.then.charge},
                        {"cur_charge", now.charge}});
    }
    return {{"got_recall", std::move(got)},
            {"doing_recall", std::move(doing)},
            {"done_recall", std::move(done)},
            {"recall_awarded", awardedOf(call)}};
}

void bookRecall(DevCall& call, long long friendId) {
    using namespace friend_recalls;
    auto seen = call.store().prepare("SELECT 1 FROM friend_recalls WHERE player_id = ? AND friend_id = ?");
    seen.bind(1, call.player().id()).bind(2, friendId);
    // Refusing here keeps the first snapshot: a second recall would otherwise run into the table's
    // primary key on player and friend.
    if (seen.step()) call.refuse(ALREADY_RECALLED);
    const Progress then = progressOf(call, friendId);
    auto st = call.store().prepare(
        "INSERT INTO friend_recalls(player_id, friend_id, time, lev, partner_num, charge) VALUES(?, ?, ?, ?, "
        "?, ?)");
    st.bind(1, call.player().id())
        .bind(2, friendId)
        .bind(3, call.now())
        .bind(4, then.lev)
        .bind(5, then.partners);
    st.bind(6, then.charge);
    st.run();
}

void registerFriendRecallHandlers(DevRegistry& r) {
    using namespace friend_recalls;
    r.schema(RECALL_SCHEMA);
    r.handle(mid::get_recall_award, getRecallAward);
}

}  // namespace ozu::dev
