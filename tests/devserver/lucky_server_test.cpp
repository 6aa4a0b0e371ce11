// The development server's lucky crystal rings: draws, the lucky value and the boxes.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>

#include "app/core/enums/activities.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "support/dev_client.h"
#include "support/fixed_random.h"
#include "support/player_server_test.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// Draws from two timed crystal rings on an in-process server and checks prices, odds, counts and
// boxes in the replies and the store. SetUp opens both rings around the host clock's present and
// gives the player 10000 crystals, so a test changes only what it is about. Spans and counts are
// written straight into the store to stand at a boundary, and where the prize matters the rolls
// are queued before the draw. A planted count belongs to one span: its start must equal the ring's
// open start, or the server counts from 0.
constexpr long long RING = static_cast<long long>(Activities::LuckyCrystal);
constexpr long long RING_TWO = static_cast<long long>(Activities::LuckyCrystal2);
// The first ring's grand prize (cell 1) and the cell a draw of 0.0 gives among the others (cell 2).
constexpr long long GRAND = 10001042;
constexpr long long FIRST_OTHER = 10001014;

class LuckyServerTest : public PlayerServerTest {
protected:
    void SetUp() override {
        PlayerServerTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so this one has to stop by
        // itself.
        if (HasFatalFailure()) return;
        const long long now = host.clock().now();
        for (long long ring : {RING, RING_TWO}) open(ring, now - 100, now + 86400);
        setRecord("crystal", 10000);
    }
    // Replaces the ring's row, so a test can call it again to move the span or to end it.
    void open(long long ring, long long start, long long end) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(?, 1, "
            "?, ?)");
        st.bind(1, ring).bind(2, start).bind(3, end);
        st.run();
    }
    // The ring's record as a single load gives it.
    nlohmann::json details(long long ring = RING) {
        return send(mid::LOAD_SINGLE_ACTIVITY, {{"activity_id", ring}})["details"];
    }
    // Writes the first ring's row over any earlier one, with all six boxes unclaimed. The start of
    // now - 100 matches the span SetUp opened.
    void plantLucky(long long summonTimes, long long luckyNum) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO lucky_rings(player_id, activity_id, span_start, summon_times, lucky_num, "
            "boxes) "
            "VALUES(?, ?, ?, ?, ?, '0|0|0|0|0|0')");
        st.bind(1, player)
            .bind(2, RING)
            .bind(3, host.clock().now() - 100)
            .bind(4, summonTimes)
            .bind(5, luckyNum);
        st.run();
    }
    long long items(long long item) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, player).bind(2, item);
        return st.step() ? st.integer(0) : 0;
    }
    // The item a draw's award names, as a ring cell: a fragment names its hero's cell.
    long long cellItem(const nlohmann::json& award) {
        const long long id = award.value("table_id", 0LL);
        if (award.value("to_stone", false)) {
            // A fragment's table id is that of the fragment item, so the hero is looked up through
            // partner_id before it is compared with a cell.
            const auto hero = host.server().tables().table("item").number(id, "partner_id");
            return static_cast<long long>(hero.value_or(0));
        }
        return id;
    }
};

TEST_F(LuckyServerTest, OneAndFiveDrawsChargeTheirPriceAndCountEachDraw) {
    nlohmann::json one = send(mid::LUCKY_CRYSTAL_DRAW, {{"summon_index", 1}});
    ASSERT_FALSE(one.contains("error_code")) << one.dump();
    EXPECT_EQ(one["awards"].size(), 1u);
    EXPECT_EQ(record("crystal"), 10000 - 100);
    // Index 2 buys five draws at 450, less than five single draws at 100 each.
    nlohmann::json five = send(mid::LUCKY_CRYSTAL_DRAW, {{"summon_index", 2}});
    ASSERT_FALSE(five.contains("error_code")) << five.dump();
    EXPECT_EQ(five["awards"].size(), 5u);
    EXPECT_EQ(record("crystal"), 10000 - 100 - 450);
    // 1 + 5 = 6: the count rises by one per draw, not per request. A grand prize won by chance
    // would not lower the lucky value, so both fields read 6.
    EXPECT_EQ(five["self_info"].value("summon_times", -1), 6);
    EXPECT_EQ(five["self_info"].value("lucky_num", -1), 6);
    EXPECT_EQ(details(), five["self_info"]);
    // The other ring keeps a count of its own.
    EXPECT_EQ(details(RING_TWO).value("summon_times", -1), 0);
}

TEST_F(LuckyServerTest, EveryPrizeIsACellOfItsRing) {
    // The rolls come in pairs, one for the grand prize and one for the cell among the others.
    // After at most five draws the chance is 5 x 0.2 % = 1 %, so 0.99 misses it, and the second
    // rolls spread from the first cell to the last.
    host.server().setRandom(std::make_shared<FixedRandom>(
        std::deque<double>{0.99, 0.0, 0.99, 0.3, 0.99, 0.55, 0.99, 0.8, 0.99, 0.999}));
    for (long long ring : {RING, RING_TWO}) {
        SCOPED_TRACE(ring);
        const char* table = ring == RING ? "activity_gold_indiana" : "activity_gold_indiana_new";
        // A set, so the size of 14 also shows that no item fills two cells.
        std::set<long long> cells;
        for (const std::string& id : host.server().tables().table(table).ids())
            cells.insert(static_cast<long long>(
                host.server().tables().table(table).number(id, "item_id").value_or(0)));
        ASSERT_EQ(cells.size(), 14u);
        nlohmann::json five =
            send(ring == RING ? mid::LUCKY_CRYSTAL_DRAW : mid::LUCKY_CRYSTAL_TWO_DRAW, {{"summon_index", 2}});
        ASSERT_FALSE(five.contains("error_code")) << five.dump();
        for (const nlohmann::json& a : five["awards"]) EXPECT_TRUE(cells.count(cellItem(a))) << a.dump();
    }
}

TEST_F(LuckyServerTest, TheGrandPrizeComesByChanceAndCertainlyAtTheMaximum) {
    // Each case plants luckyBefore and draws once. At 199 the draw makes 200 points, which at 0.2
    // % each would be a chance of 40 %; a roll of 0.999 misses that, so the grand prize there can
    // only come from the maximum. A grand prize won by chance leaves the value at 10, and only the
    // certain one takes it back to 0.
    struct Case {
        const char* what;
        long long luckyBefore;
        double roll;
        long long prize, luckyAfter;
    } cases[] = {
        // 0.2 % per point: at 10 points (after this draw's +1) the chance is 2 %.
        {"a roll under the chance", 9, 0.019, GRAND, 10},
        {"a roll over the chance", 9, 0.021, FIRST_OTHER, 10},
        {"the maximum is certain and starts the value again", 199, 0.999, GRAND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plantLucky(0, c.luckyBefore);
        // Each case gets a fresh queue, so no roll is left over from the one before. The 0.0
        // matters when the grand prize is missed: it picks FIRST_OTHER.
        host.server().setRandom(std::make_shared<FixedRandom>(std::deque<double>{c.roll, 0.0}));
        nlohmann::json a = send(mid::LUCKY_CRYSTAL_DRAW, {{"summon_index", 1}});
        ASSERT_FALSE(a.contains("error_code")) << a.dump();
        EXPECT_EQ(cellItem(a["awards"][0]), c.prize);
        EXPECT_EQ(a["self_info"].value("lucky_num", -1), c.luckyAfter);
    }
}

TEST_F(LuckyServerTest, RefusedDrawsChangeNothing) {
    // One crystal short of the price of five draws.
    setRecord("crystal", 449);
    EXPECT_EQ(send(mid::LUCKY_CRYSTAL_DRAW, {{"summon_index", 2}}).value("error_code", 0LL),
              dev::code::NOT_ENOUGH_CRYSTAL);
    EXPECT_EQ(record("crystal"), 449);
    EXPECT_EQ(details().value("summon_times", -1), 0);
    EXPECT_EQ(send(mid::LUCKY_CRYSTAL_DRAW, {{"summon_index", 3}}).value("error_code", 0LL),
              dev::code::BAD_REQUEST);
    // The span now ended 100 seconds ago. The 449 crystals would pay for a single draw, so only
    // the closed ring can explain the refusal.
    open(RING, host.clock().now() - 200, host.clock().now() - 100);
    EXPECT_EQ(send(mid::LUCKY_CRYSTAL_DRAW, {{"summon_index", 1}}).value("error_code", 0LL),
              dev::code::NOT_REACHED);
    EXPECT_EQ(record("crystal"), 449);
}

TEST_F(LuckyServerTest, ABoxOpensAtItsDrawCountAndOnlyOnce) {
    plantLucky(5, 0);
    EXPECT_EQ(send(mid::LUCKY_CRYSTAL_AWARD, {{"id", 1}}).value("error_code", 0LL), dev::code::NOT_REACHED);
    // Planting again overwrites the row: 5 draws are one short of the first box, 6 open it.
    plantLucky(6, 0);
    const long long crystal = record("crystal");
    nlohmann::json got = send(mid::LUCKY_CRYSTAL_AWARD, {{"id", 1}});
    ASSERT_FALSE(got.contains("error_code")) << got.dump();
    ASSERT_FALSE(got["awards"].empty());
    const long long item = got["awards"][0].value("table_id", 0LL);
    // Read after the first claim, so the comparison below shows that the second one adds nothing.
    const long long held = items(item);
    const long long afterCrystal = record("crystal");
    EXPECT_EQ(afterCrystal, crystal + 20);
    // Box ids start at 1 and the array at 0, so box 1 is element 0.
    EXPECT_EQ(details()["times_award_str"][0], 1);

    nlohmann::json again = send(mid::LUCKY_CRYSTAL_AWARD, {{"id", 1}});
    EXPECT_EQ(again.value("error_code", 0LL), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(items(item), held);
    EXPECT_EQ(record("crystal"), afterCrystal);
    // There are six boxes, so 7 is no box at all, which differs from one that is not reached yet.
    EXPECT_EQ(send(mid::LUCKY_CRYSTAL_AWARD, {{"id", 7}}).value("error_code", 0LL), dev::code::BAD_REQUEST);
}

TEST_F(LuckyServerTest, ANewSpanStartsTheCountAgain) {
    plantLucky(50, 30);
    EXPECT_EQ(details().value("summon_times", -1), 50);
    // The start moves from now - 100 to now - 10, so the planted row belongs to an earlier span
    // and both its count and its lucky value read as 0.
    open(RING, host.clock().now() - 10, host.clock().now() + 86400);
    EXPECT_EQ(details().value("summon_times", -1), 0);
    EXPECT_EQ(details().value("lucky_num", -1), 0);
}

}  // namespace
}  // namespace ozu::test
