// The city's crystal watch: charging towards the daily-charge price and spending towards the
// spending activity's next tier light the activities point.
#include <gtest/gtest.h>

#include "app/city/models/crystal_watch.h"

namespace ozu::test {
namespace {

constexpr long long DAY = 86400;
constexpr long long PRICE = 60;
// Halfway through the activity's second day.
constexpr long long NOW = DAY + DAY / 2;

// Both arrays hold one entry per day of the activity: the crystals charged that day, and whether
// that day's box is taken (1) or not (0).
nlohmann::json dailyCharge(nlohmann::json chargeStr, nlohmann::json awardStr, int open = 1) {
    return {{"table_id", 1025},
            {"is_open", open},
            {"start_time", 0},
            {"end_time", 10 * DAY},
            {"details", {{"charge_str", std::move(chargeStr)}, {"award_str", std::move(awardStr)}}}};
}

// The taken flags are joined by "|" in the order of the stalls, so "1|0" with {10, 20} means that
// the tier of 10 is taken and the tier of 20 is not. The spent count is the total so far.
nlohmann::json consume(const char* taken, nlohmann::json stalls, long long spent, int open = 1) {
    return {{"table_id", 1024},
            {"is_open", open},
            {"start_time", 0},
            {"end_time", 10 * DAY},
            {"details",
             {{"consume_count", spent},
              {"is_awards", taken},
              {"setting_info", {{"stalls", std::move(stalls)}}}}}};
}

TEST(CrystalWatch, StartsFromTodaysChargeAndTheSpentCount) {
    CrystalWatch watch;
    // NOW is a day and a half after the start, so today's charge is the second entry, 30, not the
    // 100 of the first day.
    watch.start(nlohmann::json::array({dailyCharge({100, 30, 0}, {0, 0, 0}), consume("1|0", {10, 20}, 250)}),
                NOW, 500);
    EXPECT_EQ(watch.oldcrystal(), 500);
    EXPECT_EQ(watch.hasCharge(), 30);
    EXPECT_EQ(watch.hasConsume(), 250);

    // Not strictly inside its span: nothing is taken from the daily charge.
    CrystalWatch atStart;
    // The time equals start_time exactly, which does not count as inside the span, so the 100 is
    // ignored.
    atStart.start(nlohmann::json::array({dailyCharge({100}, {0})}), 0, 500);
    EXPECT_FALSE(atStart.hasCharge());
}

// Every case starts from 500 crystals. With 30 charged today, 540 adds 40 and makes 70, past the
// price of 60, while 510 makes 40. With 250 spent, 450 adds 50 and just reaches the tier of 300,
// while 460 stops at 290. A day's charge equal to the price is not above it, so {60, 30} has no
// box to point at.
TEST(CrystalWatch, ARiseOrAFallLightsThePointOnlyAtItsGoal) {
    struct Case {
        const char* what;
        nlohmann::json list;
        long long crystal;  // from 500
        bool due;
    } cases[] = {
        {"the rise reaches the price and the first day's box is untaken",
         nlohmann::json::array({dailyCharge({100, 30}, {0, 0})}), 540, true},
        {"the box of the counted day is taken", nlohmann::json::array({dailyCharge({100, 30}, {1, 0})}), 540,
         false},
        {"below the price", nlohmann::json::array({dailyCharge({100, 30}, {0, 0})}), 510, false},
        {"no day above the price yet: no box to point at",
         nlohmann::json::array({dailyCharge({60, 30}, {0, 0})}), 540, false},
        {"the daily charge closed", nlohmann::json::array({dailyCharge({100, 30}, {0, 0}, 0)}), 540, false},
        {"spending reaches the first untaken tier",
         nlohmann::json::array({consume("1|0|0", {100, 300, 600}, 250)}), 450, true},
        {"spending short of it", nlohmann::json::array({consume("1|0|0", {100, 300, 600}, 250)}), 460, false},
        {"every tier taken: the next spending activity counts",
         nlohmann::json::array({consume("1|1", {1, 2}, 250), consume("0", {10}, 0)}), 490, true},
        {"the spending activity closed", nlohmann::json::array({consume("0", {10}, 250, 0)}), 400, false},
        {"a rise never counts as spending", nlohmann::json::array({consume("0", {10}, 250)}), 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrystalWatch watch;
        // The watch carries its counts from call to call, so each case needs a new one.
        watch.start(c.list, NOW, 500);
        EXPECT_EQ(watch.checkCrystalChange(c.crystal, c.list, NOW, PRICE), c.due);
        // This holds for the cases that are not due as well; otherwise the next change would be
        // measured from a stale count.
        EXPECT_EQ(watch.oldcrystal(), c.crystal) << "the new count is always remembered";
    }
}

TEST(CrystalWatch, ChargesAddUpOverSeveralRises) {
    const nlohmann::json list = nlohmann::json::array({dailyCharge({100, 0}, {0, 0})});
    CrystalWatch watch;
    watch.start(list, NOW, 0);
    EXPECT_FALSE(watch.checkCrystalChange(30, list, NOW, PRICE));
    // The fall from 30 to 20 takes nothing off the charge, but it lowers the count that the next
    // rise is measured from. The rise to 50 therefore adds 30, and 30 + 30 reaches the price
    // exactly.
    EXPECT_FALSE(watch.checkCrystalChange(20, list, NOW, PRICE));
    EXPECT_TRUE(watch.checkCrystalChange(50, list, NOW, PRICE));
    EXPECT_EQ(watch.hasCharge(), 60);
}

}  // namespace
}  // namespace ozu::test
