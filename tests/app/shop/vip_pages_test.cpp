// The VIP window's pages, progress and recharge tiles as worked out from the player and the tables.
#include <gtest/gtest.h>

#include "app/shop/models/recharge_tiles.h"
#include "app/shop/models/vip_pages.h"
#include "app/tables/app_tables.h"
#include "app/tables/charge_tables.h"
#include "app/tables/vip_table.h"
#include "support/dev_client.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

// The tests call the page, progress and tile functions directly with levels, charges and counts,
// without a window or a server. A page level is first clamped, then turned into a left page and
// the right page that follows it; the progress and the tiles are worked out from table rows. The
// shipped tables supply the levels' requirements and the packs, so the expected numbers change
// with those tables. The gift bags come from a small table built inside their test.
const AppTables& pageTables() {
    return test::shippedAppTables();
}

// The right page is always one level above the left. A page is held when its level is not above
// the player's, and its label depends on the same comparison: NOW_AWARD at the player's level,
// NEXT_AWARD above it and none below it.
TEST(VipPages, ThePagesAndTheirLabelsFollowThePlayersLevel) {
    struct Case {
        const char* what;
        long long pageLevel, vip;
        long long left, right;
        bool leftHeld, rightHeld, showLast, showNext;
        const char* leftLabel;  // "" for none
        const char* rightLabel;
    } cases[] = {
        {"VIP 0: pages 1 and 2, both ahead", 0, 0, 1, 2, false, false, false, true, "NEXT_AWARD",
         "NEXT_AWARD"},
        {"VIP 3 on its own page", 3, 3, 3, 4, true, false, true, true, "NOW_AWARD", "NEXT_AWARD"},
        {"VIP 14", 14, 14, 14, 15, true, false, true, false, "NOW_AWARD", "NEXT_AWARD"},
        // At the top the left page is 14, below the player, so it has no label.
        {"VIP 15", 15, 15, 14, 15, true, true, true, false, "", "NOW_AWARD"},
        {"paged below the player's level", 5, 9, 5, 6, true, true, true, true, "", ""},
        {"the right page is the player's", 4, 5, 4, 5, true, true, true, true, "", "NOW_AWARD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clamp comes first because the raw level can lie outside the left page's range: 0
        // becomes 1, and 15 becomes 14 so that the right page can still be 15.
        const VipPages p = vipPages(clampPageLevel(c.pageLevel), c.vip);
        EXPECT_EQ(p.left.level, c.left);
        EXPECT_EQ(p.right.level, c.right);
        EXPECT_EQ(p.left.held, c.leftHeld);
        EXPECT_EQ(p.right.held, c.rightHeld);
        EXPECT_EQ(p.showLast, c.showLast);
        EXPECT_EQ(p.showNext, c.showNext);
        // A missing label is read as an empty text, which is how the cases write it.
        EXPECT_EQ(p.left.label.value_or(""), c.leftLabel);
        EXPECT_EQ(p.right.label.value_or(""), c.rightLabel);
    }
}

TEST(VipPages, TheArrowsStepWithinTheLevelsAndThePagesNeverShowLevelZero) {
    // A step past either end gives no level at all instead of repeating the last one, so a caller
    // can tell that nothing moved.
    EXPECT_EQ(stepPageLevel(1, -1), std::nullopt);
    EXPECT_EQ(stepPageLevel(1, 1), 2);
    // A step may reach 15 although the left page stops at 14; the clamp checked below brings it
    // back.
    EXPECT_EQ(stepPageLevel(14, 1), 15);
    EXPECT_EQ(stepPageLevel(15, 1), std::nullopt);
    EXPECT_EQ(clampPageLevel(0), 1);
    EXPECT_EQ(clampPageLevel(15), 14);
}

TEST(VipPages, TheBarMeasuresTheWholeChargeAgainstTheNextLevelsRequirement) {
    struct Case {
        const char* what;
        long long vip, charge;
        bool atTop;
        long long need, target;
        float percent;
    } cases[] = {
        {"VIP 0 aims at level 1", 0, 0, false, 30, 30, 0},
        {"cumulative, not since the level", 3, 1200, false, 300, 1500, 80},
        {"VIP 14 aims at 15", 14, 250000, false, 250000, 500000, 50},
        {"VIP 15 measures against its own", 15, 400000, true, 100000, 500000, 80},
        {"and is full once reached", 15, 600000, true, 0, 500000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The percentage is the whole charge over the target: 1200 of 1500 is 80, and the need is
        // the remaining 300. Beyond the top requirement both are capped, so 600000 of 500000 gives
        // a need of 0 and 100 percent, not 120.
        const VipProgress p = vipProgress(*pageTables().vip, c.vip, c.charge);
        EXPECT_EQ(p.atTop, c.atTop);
        EXPECT_EQ(p.need, c.need);
        EXPECT_EQ(p.total, c.charge);
        EXPECT_EQ(p.target, c.target);
        EXPECT_FLOAT_EQ(p.percent, c.percent);
    }
}

TEST(RechargeTiles, TheMonthCardComesFirstAndABoughtPackShowsItsLaterBonus) {
    // Times bought by charge id. The entry with 0 is there to show that being listed is not the
    // same as having been bought.
    const std::map<long long, long long> bought = {{80001002, 1}, {80001007, 2}, {80001003, 0}};
    const std::vector<RechargeTile> tiles =
        rechargeTiles(*pageTables().charge, *pageTables().giftbag, bought, {}, 12);
    // The month card and six packs; without gift bags nothing else is added.
    ASSERT_EQ(tiles.size(), 7u);
    EXPECT_TRUE(tiles[0].monthCard);
    EXPECT_EQ(tiles[0].chargeId, 80001001);
    // The days come straight from the last argument of the call.
    EXPECT_EQ(tiles[0].monthCardDays, 12);
    EXPECT_EQ(tiles[0].diamond, 250);
    EXPECT_EQ(tiles[0].price, 150);
    struct Case {
        std::size_t at;
        long long id, diamond, price, extra;
    } cases[] = {
        {1, 80001002, 6000, 3000, 1280},  // bought: the later bonus
        {2, 80001003, 3000, 1500, 3000},  // a count of 0 is never bought
        {3, 80001004, 1200, 600, 1200},   // no count at all
        {6, 80001007, 60, 30, 0},         // the smallest pack has no later bonus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(tiles[c.at].chargeId, c.id);
        EXPECT_FALSE(tiles[c.at].monthCard);
        EXPECT_EQ(tiles[c.at].diamond, c.diamond);
        EXPECT_EQ(tiles[c.at].price, c.price);
        // A pack not yet bought adds as many crystals as it sells, 3000 on 3000, while one bought
        // before falls back to its later bonus, 1280 on 6000.
        EXPECT_EQ(tiles[c.at].extraDiamond, c.extra);
        EXPECT_EQ(tiles[c.at].icon, pageTables().charge->iconUrl(c.id));
    }
}

TEST(RechargeTiles, GiftBagsThatMayShowFollowTheFirstPackWithTheirOwnCrystalsAndPrice) {
    test::FixtureTables fixture;
    // The rows differ in charge_view: 1 and 2 get through and 0 is dropped. All three have is_open
    // at 0, so that column does not keep a bag out here.
    fixture.add("giftbag", {"charge_id", "charge", "diamond", "icon", "charge_view", "is_open"},
                {{"90000001", "500", "1000", "images/icon/vip/class_2.png", "1", "0"},
                 {"90000002", "60", "120", "", "0", "0"},
                 {"90000003", "150", "300", "images/icon/vip/class_3.png", "2", "0"}});
    const GiftbagTable bags(fixture.parser());
    // The server's order; a bag hidden from this window or without a row is dropped.
    const nlohmann::json offered = nlohmann::json::parse(
        R"([{"charge_id": 90000003, "end_time": 0}, {"charge_id": 90000002}, {"charge_id": 12345},
            {"charge_id": "90000001"}, "junk"])");
    const std::vector<long long> shown = shownGiftbags(bags, offered);
    // The offer puts 90000003 before 90000001, the reverse of the table, and that order is kept.
    // An id written as text is accepted, and an entry that is not an object is passed over.
    EXPECT_EQ(shown, (std::vector<long long>{90000003, 90000001}));
    // A null offer gives an empty list and no error.
    EXPECT_TRUE(shownGiftbags(bags, nullptr).empty());

    const std::vector<RechargeTile> tiles = rechargeTiles(*pageTables().charge, bags, {}, shown, 0);
    // Seven shipped tiles and the two bags that may show.
    ASSERT_EQ(tiles.size(), 9u);
    EXPECT_EQ(tiles[0].chargeId, 80001001);
    EXPECT_EQ(tiles[1].chargeId, 90000003);
    EXPECT_TRUE(tiles[1].giftbag);
    EXPECT_EQ(tiles[1].diamond, 300);
    EXPECT_EQ(tiles[1].price, 150);
    // A gift bag carries no first-purchase bonus, even though it has never been bought.
    EXPECT_EQ(tiles[1].extraDiamond, 0);
    EXPECT_EQ(tiles[2].chargeId, 90000001);
    EXPECT_EQ(tiles[2].diamond, 1000);
    EXPECT_EQ(tiles[2].price, 500);
    // The packs after the month card move back by two places, so the first goes from 1 to 3 and
    // the last from 6 to 8.
    EXPECT_EQ(tiles[3].chargeId, 80001002);
    EXPECT_EQ(tiles[8].chargeId, 80001007);
}

}  // namespace
}  // namespace ozu
