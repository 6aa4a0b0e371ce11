// The gift rows' entries and counts, and the one-charge bag's day span and offer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/charge/nodes/gift_row.h"
#include "app/charge/windows/one_charge_window.h"
#include "app/tables/app_tables.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// The list's size shows which currencies got an entry. Gift 90011049 gives 1 hero + 2 items +
// crystals = 4, and 90001002 gives 5 items + mana = 6. Item ID -1 marks crystals and -2 marks
// mana, and an unknown gift gives an empty list.
TEST(GiftRowTest, ItemsThenCrystalsAndManaWhenAboveZero) {
    const AppTables& t = shippedAppTables();
    // 90011049: a hero, two items and 200 crystals; 90001002: five items and 2000000 mana.
    std::vector<GiftEntry> bag = giftEntries(*t.gift, *t.item, 90011049);
    ASSERT_EQ(bag.size(), 4u);
    EXPECT_TRUE(bag[0].hero);
    EXPECT_EQ(bag[0].itemId, 10001005);
    EXPECT_FALSE(bag[1].hero);
    EXPECT_EQ(bag[2].count, 10);
    EXPECT_EQ(bag[3].itemId, -1);
    EXPECT_EQ(bag[3].count, 200);
    std::vector<GiftEntry> second = giftEntries(*t.gift, *t.item, 90001002);
    ASSERT_EQ(second.size(), 6u);
    EXPECT_EQ(second.back().itemId, -2);
    EXPECT_TRUE(giftEntries(*t.gift, *t.item, 1).empty());
}

// The item ID picks the format: 123456 of a real item is written out without separators. For the
// negative currency IDs 99999 is grouped as 99,999, while 150000 shortens to 150K and 2000000 to
// 2M.
TEST(GiftRowTest, CountsAreDigitsForItemsAndRoughForCurrencies) {
    struct Case {
        GiftEntry entry;
        const char* text;
    } cases[] = {
        {{40001003, 123456}, "x123456"},
        {{-2, 99999}, "x99,999"},
        {{-2, 2000000}, "x2M"},
        {{-1, 150000}, "x150K"},
    };
    for (const Case& c : cases) EXPECT_EQ(giftCountText(c.entry), c.text);
    EXPECT_EQ(giftSlotX(2, 80), 200);
}

TEST(OneChargeTest, TheSpanShowsTwoDigitDaysOfTheDevicesCalendar) {
    // 2026-01-28 00:30 and 2026-02-03 23:00 at UTC+8; the first is still the 27th in UTC.
    const long long start = 1769531400;
    // This is 15:00 UTC on the same day, so the end reads 03 in both zones and only the start's
    // day moves.
    const long long end = 1770130800;
    const char* was = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    // Afterwards the pointer is only tested for null, which tells an unset variable from an empty
    // one.
    const std::string saved = was ? was : "";
    // tzset makes the C library read the changed variable before the next conversion to local
    // time.
    auto zone = [](const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    };
    // POSIX zone strings count hours west of UTC as positive, so CST-8 is eight hours ahead of
    // UTC.
    zone("CST-8");
    EXPECT_EQ(OneChargeWindow::daySpan("%s-%s", start, end), "28-03");
    zone("UTC0");
    EXPECT_EQ(OneChargeWindow::daySpan("%s-%s", start, end), "27-03");
    // The zone belongs to the whole process, so it is put back for the tests that run after this
    // one.
    if (was)
        zone(saved.c_str());
    else {
        unsetenv("TZ");
        tzset();
    }
}

// Both conditions are needed: an open activity with a count of 1 is gone, and so is a closed one
// with a count of 0. A record lacking the details or the charge info counts as gone too, not as a
// count of zero.
TEST(OneChargeTest, TheBagIsGoneUnlessOpenWithAChargeCountOfZero) {
    struct Case {
        const char* what;
        nlohmann::json record;
        bool gone;
    } cases[] = {
        {"on offer", {{"is_open", 1}, {"details", {{"charge_info", {{"charge_count", 0}}}}}}, false},
        {"taken", {{"is_open", 1}, {"details", {{"charge_info", {{"charge_count", 1}}}}}}, true},
        {"closed", {{"is_open", 0}, {"details", {{"charge_info", {{"charge_count", 0}}}}}}, true},
        {"no details", {{"is_open", 1}}, true},
        {"no charge info", {{"is_open", 1}, {"details", nlohmann::json::object()}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OneChargeWindow::bagGone(c.record), c.gone);
    }
}

}  // namespace
}  // namespace ozu::test
