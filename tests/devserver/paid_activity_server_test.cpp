// The development server's growth fund, daily roll and tier activities: what a charge and spent
// crystals count, the purchase and every claim at their limits, and a new run starting afresh.
#include <gtest/gtest.h>

#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/player_server_test.h"

namespace ozu::test {
namespace {

// Activity ids the tests schedule and claim against. streakDay writes STREAK's id 1025 straight
// into its SQL, so a change here has to be made there too.
constexpr long long FUND = 1010, ROLL = 1011, CHARGE = 1012, ONLINE = 1022, CONSUME = 1024,
                    SERVER_CHARGE = 1032, DAY_CHARGE = 1033, CHRISTMAS = 1050, STREAK = 1025, OFFER = 1027;
// The fund's price in the misc table.
constexpr long long FUND_PRICE = 1000;
// A charge pack of 3000 crystals (its first purchase brings a bonus beside them).
constexpr long long PACK = 80001003;
// What PACK adds to a charge tally. The first booking below is expected to count exactly this
// much, so the bonus of a first purchase stays out of the tally.
constexpr long long PACK_CRYSTALS = 3000;
constexpr long long DAY = 86400;

// Fixture for one player against the hosted server. Tests open a run, feed it through bookCharge,
// a purchase or a tally row written by hand, then read it back with details and claim from it.
class PaidActivityServerTest : public PlayerServerTest {
protected:
    // The last argument, 1, opens the activity; the offer test passes 0 there to close it. The
    // fund is opened with start and end 0 and days -1, so it has no dates.
    void run(long long activity, long long start, long long end, long long days = 3) {
        host.server().scheduleActivity(activity, start, end, days, 1);
    }
    // The run starts ten seconds back, so the present lies inside it. Tests that write tallies by
    // hand rebuild this start as now - 10, which matches only while the clock has not been
    // advanced since.
    void runNow(long long activity) {
        const long long now = host.clock().now();
        run(activity, now - 10, now + 3 * DAY);
    }
    // A reply without details gives a null value, and calling value() on that throws, so a missing
    // block fails the test instead of passing as a default.
    nlohmann::json details(long long activity) {
        return send(mid::LOAD_SINGLE_ACTIVITY, {{"activity_id", activity}})
            .value("details", nlohmann::json());
    }
    nlohmann::json claim(long long activity, long long award) {
        return send(mid::GET_ACTIVITY_REWARD, {{"activity_id", activity}, {"award_id", award}});
    }
    // Gives 0 when the reply carries no error_code, so comparing with 0 means the request was
    // accepted.
    static long long refusal(const nlohmann::json& answer) { return answer.value("error_code", 0LL); }
    // The calendar day as the server's rules number it, used as the day key of the daily tiers.
    // The streak's tallies use the day of the run instead, counted from 1.
    long long dayNow() { return dev::DevRules::dayOf(host.clock().now()); }
    // What the streak run begun at `start` counted on its day `day`.
    void streakDay(long long start, long long day, long long amount) {
        // Replaces the day's row, so the amount is the whole total of that day and not an addition
        // to it.
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_tallies(player_id, activity_id, run_start, day, amount) "
            "VALUES(?, 1025, ?, ?, ?)");
        st.bind(1, player).bind(2, start).bind(3, day).bind(4, amount);
        st.run();
    }
};

TEST_F(PaidActivityServerTest, TheFundAsksVipTwoAndItsPriceAndSellsOnce) {
    run(FUND, 0, 0, -1);
    struct Case {
        long long vip, crystal, code;
    };
    // Each refused case breaks one condition only: VIP 1 with 5000 crystals fails on the VIP
    // level, VIP 2 with 999 on the price. Exactly 1000 at VIP 2 buys the fund and leaves 0.
    for (const Case& c : {Case{1, FUND_PRICE * 5, dev::code::VIP_TOO_LOW},
                          Case{2, FUND_PRICE - 1, dev::code::NOT_ENOUGH_CRYSTAL}, Case{2, FUND_PRICE, 0}}) {
        SCOPED_TRACE(c.vip);
        setRecord("vip", c.vip);
        setRecord("crystal", c.crystal);
        const nlohmann::json answer = send(mid::BUY_FUND);
        EXPECT_EQ(refusal(answer), c.code) << answer.dump();
        if (c.code) {
            EXPECT_EQ(answer.value("error_msg", std::string("x")), "");
            EXPECT_EQ(record("crystal"), c.crystal);
            EXPECT_EQ(details(FUND).value("is_buy", -1), 0);
        }
    }
    EXPECT_EQ(record("crystal"), 0);
    EXPECT_EQ(details(FUND).value("is_buy", -1), 1);
    // The price is put back so that the second refusal can come only from the fund being owned,
    // not from an empty purse.
    setRecord("crystal", FUND_PRICE);
    EXPECT_EQ(refusal(send(mid::BUY_FUND)), dev::code::OFFER_GONE);
    EXPECT_EQ(record("crystal"), FUND_PRICE);
}

TEST_F(PaidActivityServerTest, AFundStepIsClaimedFromItsLevelOnceAfterTheFundWasBought) {
    run(FUND, 0, 0, -1);
    // Step 1 is reached at level 15.
    setRecord("lev", 15);
    // The level is already enough here; what is lacking is the fund, and that answers NOT_REACHED,
    // while a low level after the purchase answers LEVEL_TOO_LOW.
    EXPECT_EQ(refusal(claim(FUND, 1)), dev::code::NOT_REACHED);
    setRecord("vip", 2);
    setRecord("crystal", FUND_PRICE);
    ASSERT_EQ(refusal(send(mid::BUY_FUND)), 0);
    setRecord("lev", 14);
    EXPECT_EQ(refusal(claim(FUND, 1)), dev::code::LEVEL_TOO_LOW);
    setRecord("lev", 15);
    // The fund has seven steps, one flag each in is_awards, so 8 names no step.
    EXPECT_EQ(refusal(claim(FUND, 8)), dev::code::BAD_REQUEST);
    const nlohmann::json got = claim(FUND, 1);
    ASSERT_EQ(refusal(got), 0) << got.dump();
    EXPECT_FALSE(got["awards"].empty());
    EXPECT_EQ(details(FUND).value("is_awards", std::string()), "1|0|0|0|0|0|0");
    EXPECT_EQ(refusal(claim(FUND, 1)), dev::code::ALREADY_CLAIMED);
}

TEST_F(PaidActivityServerTest,
       AChargeCountsItsCrystalsForTheRunningTiersAndTheRollAndANewRunStartsAtNothing) {
    runNow(CHARGE);
    runNow(SERVER_CHARGE);
    runNow(ROLL);
    // The counts are read before the charge, so that what follows is known to come from the one
    // booking.
    EXPECT_EQ(details(CHARGE).value("charge_count", -1), 0);
    EXPECT_EQ(details(ROLL).value("can_award", -1), 0);
    EXPECT_EQ(details(SERVER_CHARGE).value("player_num", -1), 0);
    // One booking feeds all three running activities: 3000 on the player's tiers, 3000 and one
    // player on the server-wide ones, and a pick for the roll.
    host.server().bookCharge(player, PACK);
    nlohmann::json tiers = details(CHARGE);
    EXPECT_EQ(tiers.value("charge_count", -1), PACK_CRYSTALS);
    EXPECT_EQ(tiers["setting_info"]["stalls"], nlohmann::json({980, 1980, 3280, 7980, 16800, 26800}));
    EXPECT_EQ(tiers.value("hero_id", 0LL), 10001037);
    EXPECT_EQ(details(ROLL).value("can_award", -1), 1);
    const nlohmann::json server = details(SERVER_CHARGE);
    EXPECT_EQ(server.value("charge_count", -1), PACK_CRYSTALS);
    EXPECT_EQ(server["setting_info"]["stalls"].size(), 7u);
    EXPECT_EQ(server.value("hero_id", 0LL), 10001023);
    EXPECT_EQ(server.value("player_num", -1), 1);

    // A stall of 3280 stays out of reach at 3000; 1980 is claimed once in the run.
    EXPECT_EQ(refusal(claim(CHARGE, 3)), dev::code::NOT_REACHED);
    const nlohmann::json got = claim(CHARGE, 2);
    ASSERT_EQ(refusal(got), 0) << got.dump();
    // The run's hero comes last: tier 2 gives 30 of its stones.
    EXPECT_EQ(got["awards"].back().value("item_num", 0LL), 30);
    EXPECT_EQ(refusal(claim(CHARGE, 2)), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(details(CHARGE).value("is_awards", std::string()), "0|1|0|0|0|0");

    // The next run counts and claims afresh; a charge while none runs counts for none.
    run(CHARGE, host.clock().now() + DAY, host.clock().now() + 4 * DAY);
    // CHARGE's new run begins a day from now, so this pack misses it. SERVER_CHARGE is still in
    // its three days and takes it, which makes 3000 + 3000 = 6000 below.
    host.server().bookCharge(player, PACK);
    // Ten seconds past the new run's start, and still inside the run of SERVER_CHARGE.
    host.clock().advance(DAY + 10);
    tiers = details(CHARGE);
    EXPECT_EQ(tiers.value("charge_count", -1), 0);
    EXPECT_EQ(tiers.value("is_awards", std::string()), "0|0|0|0|0|0");
    // The server-wide run counts players: the same one's second charge adds none.
    EXPECT_EQ(details(SERVER_CHARGE).value("charge_count", -1), 2 * PACK_CRYSTALS);
    EXPECT_EQ(details(SERVER_CHARGE).value("player_num", -1), 1);
}

TEST_F(PaidActivityServerTest, ATierIsClaimableAtExactlyItsStall) {
    runNow(CHARGE);
    runNow(SERVER_CHARGE);
    runNow(CONSUME);
    // Day -1 marks a tally kept for the whole run rather than for one day. The run start must
    // equal the one runNow set, or the row would belong to another run.
    auto tally = [&](long long activity, long long amount) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_tallies(player_id, activity_id, run_start, day, amount) "
            "VALUES(?, ?, ?, -1, ?)");
        st.bind(1, player).bind(2, activity).bind(3, host.clock().now() - 10).bind(4, amount);
        st.run();
    };
    struct Case {
        long long activity, row, stall;
    };
    // The stall is tried one below and exactly at its value, such as 979 and 980. The same 980 is
    // row 1 for CHARGE but row 2 for SERVER_CHARGE.
    for (const Case& c : {Case{CHARGE, 1, 980}, Case{SERVER_CHARGE, 2, 980}, Case{CONSUME, 2, 500}}) {
        SCOPED_TRACE(c.activity);
        tally(c.activity, c.stall - 1);
        EXPECT_EQ(refusal(claim(c.activity, c.row)), dev::code::NOT_REACHED);
        tally(c.activity, c.stall);
        EXPECT_EQ(refusal(claim(c.activity, c.row)), 0);
    }
}

TEST_F(PaidActivityServerTest, SpentCrystalsCountForTheConsumptionTiers) {
    runNow(CONSUME);
    run(FUND, 0, 0, -1);
    setRecord("vip", 2);
    // Five crystals more than the price, so the expected count of 1000 can only be what was spent,
    // not the 1005 that were held.
    setRecord("crystal", FUND_PRICE + 5);
    ASSERT_EQ(refusal(send(mid::BUY_FUND)), 0);
    EXPECT_EQ(details(CONSUME).value("consume_count", -1), FUND_PRICE);
    // A refused purchase spends nothing.
    send(mid::BUY_FUND);
    EXPECT_EQ(details(CONSUME).value("consume_count", -1), FUND_PRICE);
}

TEST_F(PaidActivityServerTest, TheDailyOnlineGiftIsClaimedOnItsDayOnly) {
    const long long now = host.clock().now();
    // Begun one day and ten seconds ago, so today is the second of five days.
    run(ONLINE, now - DAY - 10, now + 3 * DAY, 5);
    nlohmann::json d = details(ONLINE);
    ASSERT_EQ(d.value("day_count", 0LL), 2) << d.dump();
    // A past day's gift answers ALREADY_CLAIMED although it was not taken: award_str below still
    // shows 0 for day 1.
    EXPECT_EQ(refusal(claim(ONLINE, 1)), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(refusal(claim(ONLINE, 3)), dev::code::NOT_REACHED);
    ASSERT_EQ(refusal(claim(ONLINE, 2)), 0);
    EXPECT_EQ(details(ONLINE)["award_str"], nlohmann::json({0, 1, 0, 0, 0}));
    EXPECT_EQ(refusal(claim(ONLINE, 2)), dev::code::ALREADY_CLAIMED);
}

TEST_F(PaidActivityServerTest, TheRollPicksOneBoxADayAfterACharge) {
    runNow(ROLL);
    EXPECT_EQ(refusal(claim(ROLL, 2)), dev::code::NOT_REACHED);
    host.server().bookCharge(player, PACK);
    // A box that does not exist is refused without using up the day's pick, since box 2 can still
    // be taken next.
    EXPECT_EQ(refusal(claim(ROLL, 7)), dev::code::BAD_REQUEST);
    const nlohmann::json got = claim(ROLL, 2);
    ASSERT_EQ(refusal(got), 0) << got.dump();
    ASSERT_EQ(got["award"].size(), 1u);
    nlohmann::json d = details(ROLL);
    EXPECT_EQ(d.value("box_id", 0LL), 2);
    EXPECT_EQ(d.value("is_awarded", 0LL), 1);
    EXPECT_EQ(d.value("can_award", -1), 0);
    // The limit is one pick a day, not one per box, so an untouched box is refused as well.
    EXPECT_EQ(refusal(claim(ROLL, 3)), dev::code::ALREADY_CLAIMED);
    // The next day asks for a charge of its own.
    host.clock().advance(DAY);
    d = details(ROLL);
    EXPECT_EQ(d.value("is_awarded", -1), 0);
    EXPECT_EQ(d.value("can_award", -1), 0);
}

TEST_F(PaidActivityServerTest, TheDaysTiersCountTodaysChargeOnlyAndEachTierOnceADay) {
    runNow(DAY_CHARGE);
    // 480 is the fourth tier, 980 the fifth; a pack brings 3000, so set today's tally by hand.
    auto today = [&](long long amount) {
        // Overwrites today's total, so the 3000 booked below drops to 479 and the edge at 480 can
        // be tested. The key is the calendar day, unlike the -1 of whole-run tallies.
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_tallies(player_id, activity_id, run_start, day, amount) "
            "VALUES(?, ?, ?, ?, ?)");
        st.bind(1, player)
            .bind(2, DAY_CHARGE)
            .bind(3, host.clock().now() - 10)
            .bind(4, dayNow())
            .bind(5, amount);
        st.run();
    };
    host.server().bookCharge(player, PACK);
    EXPECT_EQ(details(DAY_CHARGE).value("charge_count", -1), PACK_CRYSTALS);
    today(479);
    EXPECT_EQ(refusal(claim(DAY_CHARGE, 4)), dev::code::NOT_REACHED);
    today(480);
    ASSERT_EQ(refusal(claim(DAY_CHARGE, 4)), 0);
    EXPECT_EQ(refusal(claim(DAY_CHARGE, 4)), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(details(DAY_CHARGE).value("is_awards", std::string()), "0|0|0|1|0|0");
    // The next day starts at nothing.
    host.clock().advance(DAY);
    const nlohmann::json next = details(DAY_CHARGE);
    EXPECT_EQ(next.value("charge_count", -1), 0);
    EXPECT_EQ(next.value("is_awards", std::string()), "0|0|0|0|0|0");
    EXPECT_EQ(refusal(claim(DAY_CHARGE, 1)), dev::code::NOT_REACHED);
}

TEST_F(PaidActivityServerTest, EachChristmasBagSellsOnceARunAndOnlyWhileItRuns) {
    constexpr long long BAG = 90002001;
    const long long crystal = record("crystal");
    // bookCharge is called directly and not through a request, so a refusal arrives as an
    // exception instead of an error_code. The crystals are compared afterwards to show that
    // nothing was paid out.
    EXPECT_THROW(host.server().bookCharge(player, BAG), dev::DevRefusal);
    EXPECT_EQ(record("crystal"), crystal);
    runNow(CHRISTMAS);
    nlohmann::json d = details(CHRISTMAS);
    EXPECT_EQ(d["charge_ids"], nlohmann::json({90002001, 90002002, 90002003}));
    EXPECT_EQ(d["charge_infos"][0].value("charge_count", -1), 0);
    host.server().bookCharge(player, BAG);
    // The bag's 300 crystals.
    EXPECT_EQ(record("crystal"), crystal + 300);
    d = details(CHRISTMAS);
    EXPECT_EQ(d["charge_infos"][0].value("charge_count", -1), 1);
    EXPECT_EQ(d["charge_infos"][1].value("charge_count", -1), 0);
    EXPECT_THROW(host.server().bookCharge(player, BAG), dev::DevRefusal);
    EXPECT_EQ(record("crystal"), crystal + 300);
    // A bag is bought, not claimed.
    EXPECT_EQ(refusal(claim(CHRISTMAS, 1)), dev::code::BAD_REQUEST);
    // The next run sells it again.
    const long long now = host.clock().now();
    // Scheduling again gives the activity a new start a day ahead; sales are counted per run, so
    // the count is back at 0 once the clock passes it.
    run(CHRISTMAS, now + DAY, now + 3 * DAY);
    host.clock().advance(DAY + 10);
    EXPECT_EQ(details(CHRISTMAS)["charge_infos"][0].value("charge_count", -1), 0);
    host.server().bookCharge(player, BAG);
    EXPECT_EQ(details(CHRISTMAS)["charge_infos"][0].value("charge_count", -1), 1);
}

// The streak's daily amount (misc activity_daily_charge_price) and the 60-crystal pack.
constexpr long long STREAK_PRICE = 60;
// Its crystals equal the streak's daily amount, so a single purchase fills a day exactly.
constexpr long long SMALL_PACK = 80001007;

TEST_F(PaidActivityServerTest, AStreakDayCountsFromTheDailyAmountAndEachBoxOpensOnce) {
    // The run began two days ago: today is its third day.
    const long long start = host.clock().now() - 2 * DAY - 10;
    run(STREAK, start, start + 7 * DAY, 7);
    auto setDay = [&](long long day, long long amount) { streakDay(start, day, amount); };
    setDay(1, STREAK_PRICE - 1);
    EXPECT_EQ(refusal(claim(STREAK, 1)), dev::code::NOT_REACHED);
    // Today's charge counts for day 3; the days need not follow each other.
    host.server().bookCharge(player, SMALL_PACK);
    nlohmann::json d = details(STREAK);
    // One entry for each day up to today: 59 on day 1, nothing on day 2, 60 from today's pack.
    EXPECT_EQ(d["charge_str"], nlohmann::json({STREAK_PRICE - 1, 0, STREAK_PRICE}));
    const long long crystal = record("crystal");
    nlohmann::json got = claim(STREAK, 1);
    ASSERT_EQ(refusal(got), 0) << got.dump();
    // The day box's 60 crystals.
    EXPECT_EQ(record("crystal"), crystal + 60);
    EXPECT_EQ(refusal(claim(STREAK, 1)), dev::code::ALREADY_CLAIMED);
    // Box 2 asks for two full days. Only day 3 counts while day 1 stands at 59; raising day 1 to
    // 60 gives two, despite the gap on day 2.
    EXPECT_EQ(refusal(claim(STREAK, 2)), dev::code::NOT_REACHED);
    setDay(1, STREAK_PRICE);
    EXPECT_EQ(refusal(claim(STREAK, 2)), 0);
    // Five day boxes and, in the sixth place, the prize. Award ids run from 1 to 6, so 0 and 7 are
    // refused below.
    EXPECT_EQ(details(STREAK)["award_str"], nlohmann::json({1, 1, 0, 0, 0, 0}));
    for (long long award : {0LL, 7LL}) EXPECT_EQ(refusal(claim(STREAK, award)), dev::code::BAD_REQUEST);
}

TEST_F(PaidActivityServerTest, TheStreakPrizeWaitsForFiveDaysAndTheFifthBox) {
    const long long start = host.clock().now() - 5 * DAY - 10;
    run(STREAK, start, start + 7 * DAY, 7);
    auto setDay = [&](long long day, long long amount) { streakDay(start, day, amount); };
    // Four full days, one short of the fifth box.
    for (long long day = 1; day <= 4; ++day) setDay(day, STREAK_PRICE);
    EXPECT_EQ(refusal(claim(STREAK, 5)), dev::code::NOT_REACHED);
    // Day 5 stays empty and day 6, today, makes the fifth full day.
    setDay(6, STREAK_PRICE);
    // Five days are full, yet the prize is still refused, because the fifth box has not been
    // opened.
    EXPECT_EQ(refusal(claim(STREAK, 6)), dev::code::NOT_REACHED);
    ASSERT_EQ(refusal(claim(STREAK, 5)), 0);
    const nlohmann::json prize = claim(STREAK, 6);
    ASSERT_EQ(refusal(prize), 0) << prize.dump();
    // Boxes 1 to 4 are still shut: the prize depends on the fifth box alone, not on those before
    // it.
    EXPECT_EQ(details(STREAK)["award_str"], nlohmann::json({0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(refusal(claim(STREAK, 6)), dev::code::ALREADY_CLAIMED);
}

TEST_F(PaidActivityServerTest, AnEndedStreakStaysListedAndClaimableWhileAnEarnedBoxIsShut) {
    // Eight days back with a run of seven, so the streak ended a day ago.
    const long long start = host.clock().now() - 8 * DAY;
    run(STREAK, start, start + 7 * DAY, 7);
    auto listed = [&] {
        // The reply is held in a variable because looping over a list inside a temporary reply
        // would read freed memory.
        const nlohmann::json answer = send(mid::ACTIVITIES);
        for (const nlohmann::json& r : answer["list"])
            if (r.value("table_id", 0LL) == STREAK) return true;
        return false;
    };
    EXPECT_FALSE(listed());
    EXPECT_EQ(refusal(claim(STREAK, 1)), dev::code::ACTIVITY_CLOSED);
    // Two full days earn boxes 1 and 2 and no more, which is what keeps the ended run open.
    streakDay(start, 2, STREAK_PRICE);
    streakDay(start, 5, STREAK_PRICE);
    ASSERT_TRUE(listed());
    EXPECT_EQ(details(STREAK)["charge_str"].size(), 7u);
    // Box 2 is taken first, so that box 1 remains earned and shut and the run has to stay listed.
    ASSERT_EQ(refusal(claim(STREAK, 2)), 0);
    EXPECT_EQ(refusal(claim(STREAK, 3)), dev::code::NOT_REACHED);
    ASSERT_TRUE(listed());
    ASSERT_EQ(refusal(claim(STREAK, 1)), 0);
    EXPECT_FALSE(listed());
    // The same claim answered NOT_REACHED while an earned box was waiting; with the last one
    // opened the activity is closed.
    EXPECT_EQ(refusal(claim(STREAK, 3)), dev::code::ACTIVITY_CLOSED);
}

TEST_F(PaidActivityServerTest, TheOfferSellsItsPackOnceARunAndNoOtherPack) {
    const long long crystal = record("crystal");
    runNow(OFFER);
    nlohmann::json d = details(OFFER);
    // The test does not fix which pack is on offer; it reads the id from the details and checks
    // only that it lies in the range of the thirteen hero packs.
    const long long pack = d.value("charge_id", 0LL);
    ASSERT_GE(pack, 90001001);
    ASSERT_LE(pack, 90001013);
    EXPECT_EQ(d["charge_info"].value("charge_count", -1), 0);
    EXPECT_GT(d.value("hero_id", 0LL), 0);
    // The other hero packs stay off sale, whatever runs.
    const long long other = pack == 90001001 ? 90001002 : 90001001;
    EXPECT_THROW(host.server().bookCharge(player, other), dev::DevRefusal);
    host.server().bookCharge(player, pack);
    EXPECT_GT(record("crystal"), crystal);
    EXPECT_EQ(details(OFFER)["charge_info"].value("charge_count", -1), 1);
    const long long after = record("crystal");
    EXPECT_THROW(host.server().bookCharge(player, pack), dev::DevRefusal);
    EXPECT_EQ(record("crystal"), after);
    EXPECT_EQ(refusal(claim(OFFER, 1)), dev::code::BAD_REQUEST);
    // Closed, it sells nothing.
    host.server().scheduleActivity(OFFER, 0, 0, -1, 0);
    // The pack that was on sale a moment ago is among these, so closing the activity withdraws it
    // too.
    for (long long bag = 90001001; bag <= 90001013; ++bag)
        EXPECT_THROW(host.server().bookCharge(player, bag), dev::DevRefusal) << bag;
}

TEST_F(PaidActivityServerTest, AClosedActivityRefusesItsClaims) {
    // Nothing has been scheduled here, so each activity is closed. CHRISTMAS and OFFER are left
    // out: they sell packs and answer a claim with BAD_REQUEST while they run.
    for (long long activity : {FUND, CHARGE, CONSUME, ONLINE, ROLL, SERVER_CHARGE, DAY_CHARGE, STREAK})
        EXPECT_EQ(refusal(claim(activity, 1)), dev::code::ACTIVITY_CLOSED) << activity;
    EXPECT_EQ(refusal(send(mid::BUY_FUND)), dev::code::ACTIVITY_CLOSED);
}

}  // namespace
}  // namespace ozu::test
