// The lucky crystal rings: draws on the ring's fourteen cells for crystals, the lucky value that
// makes the grand prize certain, and the boxes the draw count unlocks.
//
// The rule of the draw, which the client leaves to the server: every draw raises the lucky value
// by one. At the summon row's `max_num` the draw gives the ring's valuable cell and the value
// starts again from 0; below it the valuable cell comes with a chance of `rate_step` percent per
// point of lucky value, and otherwise one of the other cells, each as likely. The ring's own
// cells are the pool, so every award is a prize the ring shows. The draw count and the boxes run
// for the ring's current span and start again with a new one.
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/enums/activities.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_random.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS lucky_rings(player_id INTEGER NOT NULL, activity_id INTEGER NOT NULL,
    span_start INTEGER NOT NULL, summon_times INTEGER NOT NULL, lucky_num INTEGER NOT NULL,
    boxes TEXT NOT NULL, PRIMARY KEY(player_id, activity_id));
)sql";

constexpr int BOXES = 6;

struct Ring {
    long long activity;
    const char* cells;
    long long summonRow;
};

Ring ringOf(int mid) {
    if (mid == mid::LUCKY_CRYSTAL_TWO_DRAW || mid == mid::LUCKY_CRYSTAL_TWO_AWARD)
        return {static_cast<long long>(Activities::LuckyCrystal2), "activity_gold_indiana_new", 10};
    return {static_cast<long long>(Activities::LuckyCrystal), "activity_gold_indiana", 9};
}

struct RingState {
    long long summonTimes = 0, luckyNum = 0;
    std::vector<long long> boxes = std::vector<long long>(BOXES, 0);
};

RingState load(DevCall& call, long long activity) {
    const ActivitySpan span = activitySpan(call, activity);
    auto st = call.store().prepare(
        "SELECT span_start, summon_times, lucky_num, boxes FROM lucky_rings WHERE player_id = ? AND "
        "activity_id = ?");
    st.bind(1, call.player().id()).bind(2, activity);
    RingState s;
    if (!st.step() || st.integer(0) != span.start) return s;
    s.summonTimes = st.integer(1);
    s.luckyNum = st.integer(2);
    std::vector<long long> boxes = splitNumbers(st.text(3));
    for (std::size_t i = 0; i < boxes.size() && i < s.boxes.size(); ++i) s.boxes[i] = boxes[i];
    return s;
}

void save(DevCall& call, long long activity, const RingState& s) {
    std::string boxes;
    for (long long b : s.boxes) boxes += (boxes.empty() ? "" : "|") + std::to_string(b);
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO lucky_rings(player_id, activity_id, span_start, summon_times, lucky_num, "
        "boxes) "
        "VALUES(?, ?, ?, ?, ?, ?)");
    st.bind(1, call.player().id())
        .bind(2, activity)
        .bind(3, activitySpan(call, activity).start)
        .bind(4, s.summonTimes)
        .bind(5, s.luckyNum)
        .bind(6, boxes);
    st.run();
}

nlohmann::json detailsOf(const RingState& s) {
    return {{"summon_times", s.summonTimes}, {"lucky_num", s.luckyNum}, {"times_award_str", s.boxes}};
}

long long cell(const DevTable& t, const std::string& id, const char* column) {
    return static_cast<long long>(t.number(id, column).value_or(0));
}

nlohmann::json draw(DevCall& call) {
    const Ring ring = ringOf(call.mid());
    const long long index = call.whole("summon_index", Range{1, 2});
    if (!activitySpan(call, ring.activity).open) call.refuse(code::NOT_REACHED);
    const DevTable& summon = call.tables().table("summon");
    const std::vector<long long> prices =
        splitNumbers(summon.text(std::to_string(ring.summonRow), "summon_cost").value_or(""));
    const std::vector<long long> counts =
        splitNumbers(summon.text(std::to_string(ring.summonRow), "summon_num").value_or(""));
    const auto at = static_cast<std::size_t>(index - 1);
    if (at >= prices.size() || at >= counts.size() || prices[at] <= 0) call.refuse(code::UNKNOWN);
    DevPlayer& p = call.player();
    if (p.get("crystal") < prices[at]) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -prices[at]);

    const long long most = cell(summon, std::to_string(ring.summonRow), "max_num");
    const double step = summon.number(std::to_string(ring.summonRow), "rate_step").value_or(0);
    const DevTable& cells = call.tables().table(ring.cells);
    std::vector<std::string> grand, others;
    for (const std::string& id : cells.ids())
        (cell(cells, id, "is_valua") == 1 ? grand : others).push_back(id);
    if (grand.empty() || others.empty()) call.refuse(code::UNKNOWN);

    RingState s = load(call, ring.activity);
    nlohmann::json awards = nlohmann::json::array();
    for (long long n = 0; n < counts[at]; ++n) {
        ++s.luckyNum;
        ++s.summonTimes;
        std::string won;
        if (most > 0 && s.luckyNum >= most) {
            won = grand.front();
            s.luckyNum = 0;
        } else if (call.server().random().next() * 100 < step * static_cast<double>(s.luckyNum)) {
            won = grand.front();
        } else {
            const double r = call.server().random().next();
            won = others[std::min(others.size() - 1,
                                  static_cast<std::size_t>(r * static_cast<double>(others.size())))];
        }
        const long long item = cell(cells, won, "item_id");
        const long long num = std::max(1LL, cell(cells, won, "item_numb"));
        awards.push_back(grantPrize(call, {{"table_id", item}, {"item_num", num}}));
    }
    save(call, ring.activity, s);
    return {{"awards", awards}, {"self_info", detailsOf(s)}};
}

nlohmann::json claimBox(DevCall& call) {
    const Ring ring = ringOf(call.mid());
    const long long box = call.whole("id", Range{1, BOXES});
    if (!activitySpan(call, ring.activity).open) call.refuse(code::NOT_REACHED);
    const DevTable& gifts = call.tables().table("activity_gold_indiana_gift");
    const std::string key = std::to_string(box);
    if (!gifts.has(key)) call.refuse(code::UNKNOWN);
    RingState s = load(call, ring.activity);
    if (s.boxes[static_cast<std::size_t>(box - 1)] != 0) call.refuse(code::ALREADY_CLAIMED);
    if (s.summonTimes < cell(gifts, key, "raffle_times")) call.refuse(code::NOT_REACHED);
    nlohmann::json awards = grantGift(call, cell(gifts, key, "gift_id"));
    s.boxes[static_cast<std::size_t>(box - 1)] = 1;
    save(call, ring.activity, s);
    return {{"awards", awards}};
}

}  // namespace

nlohmann::json luckyDetails(DevCall& call, long long activity) {
    return detailsOf(load(call, activity));
}

void registerLuckyHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LUCKY_CRYSTAL_DRAW, draw);
    r.handle(mid::LUCKY_CRYSTAL_TWO_DRAW, draw);
    r.handle(mid::LUCKY_CRYSTAL_AWARD, claimBox);
    r.handle(mid::LUCKY_CRYSTAL_TWO_AWARD, claimBox);
}

}  // namespace ozu::dev
