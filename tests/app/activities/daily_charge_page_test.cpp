// The five-day recharge page: its stage, bar, buttons and progress line on records, and the page
// as the veteran uses it against the development server, the client equal to the store after
// each claim.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/activities/activity_page_fixture.h"
#include "app/activities/pages/daily_charge_page.h"
#include "app/activities/windows/activities_window.h"
#include "app/model/activities.h"
#include "app/model/activity_marks.h"
#include "app/player/player_fixture.h"
#include "devserver/dev_server.h"
#include "engine/nodes/button.h"
#include "engine/nodes/loading_bar.h"

namespace ozu::test {
namespace {
namespace daily_charge_page {

constexpr long long DAY = 86400;
// A day counts once its amount reaches this, so 60 counts and 59 does not. The page test also
// expects this number as the amount still needed today.
constexpr long long PRICE = 60;
// The run began at START; NOW is on its third day.
constexpr long long START = 1'000'000;
// Two full days and 100 seconds after the start, so the third entry of charge_str is today's.
constexpr long long NOW = START + 2 * DAY + 100;
// The run lasts seven days, while the award flags have six places, one for each box.
constexpr long long END = START + 7 * DAY;

// The amounts go by day from the first, the awards by box, with 1 for a taken one. An empty list
// of amounts stands for a run in which nothing was charged yet.
nlohmann::json record(std::vector<long long> amounts, std::vector<long long> awards) {
    return {{"start_time", START},
            {"end_time", END},
            {"days", 7},
            {"details", {{"charge_str", amounts}, {"award_str", awards}}}};
}

// The count is the number of days that reached the price, in a row or not: 60, 0, 60 gives 2. The
// stage is the box in question: with today reached it is the count itself, here 2, and with today
// short it is the next one, so 60, 60, 59 gives a count of 2 and stage 3.
TEST(DailyChargeRules, StageBarButtonsAndLineFollowTheCountedDays) {
    const std::vector<long long> none(6, 0);
    struct Case {
        const char* what;
        nlohmann::json record;
        long long now;
        long long count, stage;
        float percent;
        int light;
        const char* label;
        bool chargeShown, enabled;
        const char* line;
    };
    // The bar starts at the first box and gains 20 for each further day: 2 days give 20, 5 give 80
    // and 6 fill it, where no light is left. Taking today's box at 2 days keeps stage 2, but
    // taking box 5 moves the stage on to 6.
    const Case cases[] = {
        {"before the start", record({}, none), START - 5, 0, 1, 0, 0, "NOT_BEGIN", false, false, "NOT_BEGIN"},
        {"days 1 and 3 reached", record({PRICE, 0, PRICE}, none), NOW, 2, 2, 20, 2, "GET_AWARD", false, true,
         nullptr},
        {"days 1 and 2 reached, today short", record({PRICE, PRICE, PRICE - 1}, none), NOW, 2, 3, 20, 2,
         "CHARGE", true, false, nullptr},
        {"one short on each day", record({PRICE - 1, PRICE - 1, PRICE - 1}, none), NOW, 0, 1, 0, 0, "CHARGE",
         true, false, nullptr},
        {"today's box taken", record({PRICE, 0, PRICE}, {1, 1, 0, 0, 0, 0}), NOW, 2, 2, 20, 2, "ALREADY_GET",
         false, false, nullptr},
        {"five days, box 5 open", record({PRICE, PRICE, PRICE, PRICE, PRICE}, none), START + 4 * DAY + 9, 5,
         5, 80, 5, "GET_AWARD", false, true, "DAILY_CHARGE_COMPLETE"},
        {"five days, box 5 taken", record({PRICE, PRICE, PRICE, PRICE, PRICE}, {1, 1, 1, 1, 1, 0}),
         START + 4 * DAY + 9, 5, 6, 80, 5, "ALREADY_GET", false, false, "DAILY_CHARGE_COMPLETE"},
        {"six days, box 5 taken", record({PRICE, PRICE, PRICE, PRICE, PRICE, PRICE}, {1, 1, 1, 1, 1, 0}),
         START + 5 * DAY + 9, 6, 6, 100, 0, "ALREADY_GET", false, false, "DAILY_CHARGE_COMPLETE"},
        {"after the end", record({PRICE, PRICE}, none), END + 5, 2, 3, 20, 2, "ACTIVITY_RIGHT_LAYOUT4", false,
         false, "ACTIVITY_FINISHED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DailyChargeStage s = Activity1025::stageOf(c.record, c.now, PRICE);
        EXPECT_EQ(s.chargeCount, c.count);
        EXPECT_EQ(s.nowProcess, c.stage);
        const DailyChargeBar bar = Activity1025::barOf(s.chargeCount, s.nowProcess);
        EXPECT_EQ(bar.percent, c.percent);
        EXPECT_EQ(bar.light, c.light);
        // The buttons need the award flags besides the stage, since a stage of 2 reads as
        // claimable or as already taken depending on the second flag.
        const DailyChargeButtons b = Activity1025::buttonsOf(
            s, activityFlags(c.record["details"]["award_str"]), PRICE, START, END, c.now);
        EXPECT_STREQ(b.label, c.label);
        EXPECT_EQ(b.chargeShown, c.chargeShown);
        // The charge and reward buttons share one place, so exactly one of them is shown in each
        // state, even when the reward one is disabled.
        EXPECT_EQ(b.rewardShown, !c.chargeShown);
        EXPECT_EQ(b.rewardEnabled, c.enabled);
        const char* line = Activity1025::completeKey(s, START, END, c.now);
        // A null key is a valid answer: it belongs to a running activity with fewer than five
        // counted days, for which there is no closing line.
        if (c.line)
            EXPECT_STREQ(line, c.line);
        else
            EXPECT_EQ(line, nullptr);
    }
}

class DailyChargePageTest : public ActivityPageTest {
protected:
    // The purse and bag, and the model's claim flags, against the store.
    testing::AssertionResult inStepWithStore() {
        // The base class's comparison runs first, and its failure is passed on unchanged. This
        // method hides the base one, so the tests below get both checks from one call.
        if (auto r = ActivityPageTest::inStepWithStore(); !r) return r;
        // A box not yet claimed has no row in the table, so the flags start at zero and only the
        // claimed ones are set. The award ids count from 1: id 2 sets the second place, at index
        // 1.
        std::vector<long long> taken(6, 0);
        auto claims = host.server().store().prepare(
            "SELECT award_id FROM activity_run_claims WHERE player_id = ? AND activity_id = 1025");
        claims.bind(1, self().playerID.value_or(0));
        while (claims.step()) taken[static_cast<std::size_t>(claims.integer(0) - 1)] = 1;
        // A client without the record fails here too, with a message of its own, before its
        // details are read.
        const ActivityRecord mine = model().getActivityInfo(1025);
        if (!mine || activityFlags(mine->at("details").value("award_str", nlohmann::json())) != taken)
            return testing::AssertionFailure() << "flags " << (mine ? mine->dump() : "none");
        return testing::AssertionSuccess();
    }
};

TEST_F(DailyChargePageTest, AChargeReachesTodayAndBothCountedBoxesOpenFromThePage) {
    const long long now = host.clock().now();
    // Two days and ten seconds back puts the present on the third day of the run.
    const long long start = now - 2 * DAY - 10;
    host.server().scheduleActivity(1025, start, start + 7 * DAY, 7, 1);
    // The first day's charge is in the past and cannot be booked now, so its tally is written
    // directly. It must carry the same run_start as the scheduled run, or it would belong to
    // another one.
    auto st = host.server().store().prepare(
        "INSERT INTO activity_tallies(player_id, activity_id, run_start, day, amount) VALUES(?, 1025, ?, 1, "
        "?)");
    st.bind(1, self().playerID.value_or(0)).bind(2, start).bind(3, PRICE);
    st.run();
    ASSERT_TRUE(open(1025));
    // Day 3, one day counted, today short: box 1 glows and the way is to charge.
    EXPECT_TRUE(visible("charge_btn"));
    EXPECT_FALSE(visible("reward_btn"));
    EXPECT_EQ(text("coin_needcharge"), std::to_string(PRICE));
    EXPECT_TRUE(client->findNode("activities/box_effect_1/texiao"));
    EXPECT_FALSE(client->findNode("activities/box_effect_2/texiao"));
    // A box out of reach shows what it gives while held, and opens nothing.
    const std::string shot = (std::filesystem::temp_directory_path() / "daily_charge_tip.png").string();
    // The box is held for 20 frames and then released. Afterwards the tip must be gone, the box
    // still closed and the claim flags unchanged, which shows that touching a box out of reach
    // claims nothing.
    const StepResult held = client->screen().hold("activities/box_close_3", 20, shot);
    ASSERT_TRUE(held.ok) << held.message;
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(client->findNode("activities/box_close_3/tips"));
    EXPECT_TRUE(inStepWithStore());
    EXPECT_TRUE(visible("box_close_3"));

    // The 60-crystal pack reaches today: the page made again counts two days.
    host.server().bookCharge(self().playerID.value_or(0), 80001007);
    // The store has the crystals at once and the client only after the push, so frames are run
    // until the two agree, 600 at most.
    for (int k = 0; k < 600 && self().crystal != stored("crystal"); ++k) ASSERT_TRUE(client->frames(1));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    // A notice may follow the purchase; it is answered only if it is there, before the page is
    // opened again.
    if (windows().isWindowOpen("alert")) {
        ASSERT_TRUE(answerAlert(true));
    }
    ASSERT_TRUE(open(1025));
    EXPECT_TRUE(visible("reward_btn"));
    EXPECT_EQ(text("reward_btn/btn_text"), tr("GET_AWARD"));
    EXPECT_TRUE(visible("progress_2"));
    ASSERT_TRUE(client->screenshot("daily_charge_due"));

    // With two days counted the button claims box 2, the current stage, and leaves the earned box
    // 1 alone. That is why the button can read as already taken while box 1 is still to be opened.
    ASSERT_TRUE(client->tap("activities/reward_btn"));
    ASSERT_TRUE(closeAward());
    EXPECT_TRUE(inStepWithStore());
    ASSERT_TRUE(open(1025));
    EXPECT_TRUE(visible("box_open_2"));
    EXPECT_EQ(text("reward_btn/btn_text"), tr("ALREADY_GET"));
    // Box 1 opens by its own touch.
    ASSERT_TRUE(client->tap("activities/box_close_1"));
    ASSERT_TRUE(closeAward());
    EXPECT_TRUE(inStepWithStore());
    ASSERT_TRUE(open(1025));
    EXPECT_TRUE(visible("box_open_1"));
    // Claiming both earned boxes must leave the third closed, as only two days have counted.
    EXPECT_TRUE(visible("box_close_3"));
}

}  // namespace daily_charge_page
}  // namespace
}  // namespace ozu::test
