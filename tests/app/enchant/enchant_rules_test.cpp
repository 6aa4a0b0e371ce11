// The enchanting and quarantine rules on their own: what a tap or +10/+100/+1000 picks, the
// day's count, the bag's material order, the chooser's order, the minus hold and the room's state.
#include <gtest/gtest.h>

#include "app/enchant/models/enchant_rules.h"
#include "app/tables/item_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using Added = EnchantSelection::Added;

// Each row makes one add() on a fresh selection. An add that can take only part of what was asked
// still answers ADDED; the other two answers come with nothing picked.
TEST(EnchantSelection, PicksNoMoreThanHeldAndNoUnitPastTheTotal) {
    struct Case {
        const char* name;
        // The points already stored, the points that make it full, and what one unit of the
        // material gives.
        double stored, total, points;
        long long held, n;
        Added result;
        long long picked;
        // The points that count, cut off at the total: three units of 10 towards 25 apply 25, not
        // 30.
        double applied;
    };
    const std::vector<Case> cases = {
        {"one tap", 0, 100, 10, 5, 1, Added::ADDED, 1, 10},
        // 95 of 100 and a material of 10: one unit, five points kept.
        {"overflow takes the unit that reaches the total", 95, 100, 10, 5, 1, Added::ADDED, 1, 5},
        {"+100 with three held takes three", 0, 1000, 10, 3, 100, Added::ADDED, 3, 30},
        {"+100 stops at the unit that reaches the total", 0, 25, 10, 50, 100, Added::ADDED, 3, 25},
        {"+1000 of a big material", 0, 1500, 500, 9, 1000, Added::ADDED, 3, 1500},
        {"nothing held", 0, 100, 10, 0, 1, Added::OUT_OF_MATERIAL, 0, 0},
        {"at the total already", 100, 100, 10, 5, 1, Added::AT_TOP, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnchantSelection s;
        s.reset(c.stored, c.total);
        EXPECT_EQ(s.add(7, c.points, c.held, c.n), c.result);
        EXPECT_EQ(s.count(7), c.picked);
        // units() has one entry for each unit picked, not one for each material.
        EXPECT_EQ(s.units().size(), static_cast<std::size_t>(c.picked));
        EXPECT_DOUBLE_EQ(s.applied(), c.applied);
    }
}

TEST(EnchantSelection, ATapPastTheTotalOrPastTheBagSaysSoAndTheMinusStopsAtZero) {
    EnchantSelection s;
    s.reset(95, 100);
    ASSERT_EQ(s.add(7, 10, 5, 1), Added::ADDED);
    EXPECT_EQ(s.add(7, 10, 5, 1), Added::AT_TOP);
    EXPECT_EQ(s.count(7), 1);

    // reset() also drops the picks: the unit of 7 taken above does not count against the two held
    // here.
    s.reset(0, 1000);
    ASSERT_EQ(s.add(7, 10, 2, 1), Added::ADDED);
    ASSERT_EQ(s.add(8, 50, 1, 1), Added::ADDED);
    ASSERT_EQ(s.add(7, 10, 2, 1), Added::ADDED);
    // The caller passes the full number held each time, and the selection compares it with what it
    // has picked itself: 2 of 2 are taken, so a third is refused.
    EXPECT_EQ(s.add(7, 10, 2, 1), Added::OUT_OF_MATERIAL);
    EXPECT_EQ(s.materials(), (nlohmann::json{{"7", 2}, {"8", 1}}));
    // Nothing was stored, so this is the picks alone: 2 × 10 + 50 = 70.
    EXPECT_DOUBLE_EQ(s.working(), 70);
    EXPECT_TRUE(s.removeOne(7, 10));
    EXPECT_TRUE(s.removeOne(7, 10));
    EXPECT_FALSE(s.removeOne(7, 10));
    EXPECT_EQ(s.count(7), 0);
    EXPECT_DOUBLE_EQ(s.working(), 50);
    EXPECT_EQ(s.units(), (std::vector<long long>{8}));
    // A material back at zero leaves the JSON altogether and is not listed with a count of 0.
    EXPECT_EQ(s.materials(), (nlohmann::json{{"8", 1}}));
}

TEST(EnchantRules, TheDaysQuickCountIsTheSecondNumber) {
    // Anything without a usable second number gives 0: a single number, letters, a negative count,
    // or JSON that is no string.
    const std::vector<std::pair<nlohmann::json, int>> cases = {
        {"0|1", 1}, {"3|0", 0},  {"12|10", 10}, {"1", 0},     {"", 0},
        {"a|b", 0}, {"0|-2", 0}, {7, 0},        {nullptr, 0},
    };
    for (const auto& [text, count] : cases) EXPECT_EQ(quickCountOf(text), count) << text.dump();
}

TEST(EnchantRules, TheMinusHoldSpeedsUpAndStaysAtTen) {
    double counter = 0;
    std::vector<int> ticks;
    // The counter is passed by reference and moved on by each call, so the caller keeps it for as
    // long as the button is held.
    for (int i = 0; i < 130; ++i) ticks.push_back(minusRepeatUnits(counter));
    // The counter moves 0.05 a tick: 40 ticks of one, 40 of five, then ten each.
    EXPECT_EQ(std::count(ticks.begin(), ticks.begin() + 40, 1), 40);
    EXPECT_EQ(ticks[41], 5);
    // Covers indexes 41 to 78. The ticks next to a change of speed are left out, because adding
    // 0.05 over and over is not exact and the change may fall one tick to either side.
    EXPECT_EQ(std::count(ticks.begin() + 41, ticks.begin() + 79, 5), 38);
    EXPECT_EQ(ticks[90], 10);
    EXPECT_EQ(ticks.back(), 10);
}

TEST(IsolateRules, StateAndCountDown) {
    // The flags are ranked: the first gives RELEASE whatever the others say, then the second gives
    // DEAD, then the third CURING.
    EXPECT_EQ(isolateState(true, true, true), IsolateState::RELEASE);
    EXPECT_EQ(isolateState(true, false, false), IsolateState::RELEASE);
    EXPECT_EQ(isolateState(false, true, true), IsolateState::DEAD);
    EXPECT_EQ(isolateState(false, false, true), IsolateState::CURING);
    EXPECT_EQ(isolateState(false, false, false), IsolateState::UNCALL);
    EXPECT_EQ(isolateCountDown(0, "d"), "00d00:00:00");
    EXPECT_EQ(isolateCountDown(-5, "d"), "00d00:00:00");
    // 259199 is one second short of three days: 2 × 86400 leaves 86399, which is 23:59:59. Zero
    // and negative times both show as all zeros.
    EXPECT_EQ(isolateCountDown(259199, "d"), "02d23:59:59");
    EXPECT_EQ(isolateCountDown(86400 + 3661, "d"), "01d01:01:01");
}

std::shared_ptr<Hero> heroOf(int level, int star, int color) {
    auto h = std::make_shared<Hero>();
    // The id is made from the three values, so heroes that differ in one of them get different ids
    // here: 30, 2, 3 gives 3023.
    h->populate({{"partner_id", level * 100 + star * 10 + color},
                 {"table_id", 10001001},
                 {"lev", level},
                 {"star", star},
                 {"color", color}});
    return h;
}

TEST(EnchantRules, TheChooserPutsWhatIsLeftToEnchantFirstOnACopy) {
    const HeroPtr a = heroOf(30, 2, 3), b = heroOf(30, 2, 4), c = heroOf(50, 2, 3), d = heroOf(20, 1, 1);
    const std::vector<HeroPtr> mine = {a, b, c, d};
    // c is fully enchanted: it goes behind the others despite its level.
    const std::vector<HeroPtr> order = chooserOrder(mine, {false, false, true, false});
    EXPECT_EQ(order, (std::vector<HeroPtr>{b, a, d, c}));
    EXPECT_EQ(mine, (std::vector<HeroPtr>{a, b, c, d}));
    EXPECT_EQ(chooserOrder(mine, {true, true, true, true}), (std::vector<HeroPtr>{c, b, a, d}));
    // Star decides before color: 3 stars with color 1 beat 2 stars with color 9.
    EXPECT_EQ(chooserOrder({heroOf(30, 3, 1), heroOf(30, 2, 9)}, {false, false})[0]->getStar(), 3);
    EXPECT_TRUE(chooserOrder({}, {}).empty());
}

TEST(EnchantRules, MaterialsAreConsumablesBestFirstThenTheRestLowestQualityFirst) {
    test::FixtureTables tables;
    tables.add("translation_zh_tw", {"name", "translation"}, {});
    // Items 3 and 12 have a moneng of 0 and are left out. Item 40 has 9 and is left out as well,
    // by its type 3.
    tables.add("item", {"id", "name", "type", "quality", "stack", "moneng"},
               {{"1", "", "11", "1", "99", "10"},
                {"2", "", "11", "4", "99", "500"},
                {"3", "", "11", "2", "99", "0"},
                {"10", "", "1", "3", "99", "30"},
                {"11", "", "1", "1", "99", "5"},
                {"12", "", "1", "2", "99", "0"},
                {"20", "", "2", "1", "99", "3"},
                {"30", "", "5", "1", "99", "1"},
                {"40", "", "3", "1", "99", "9"}});
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    ItemTable items(parser, translation);
    Backpack bag(items, [] { return std::optional<long long>(1); });
    nlohmann::json list = nlohmann::json::array();
    // Filled in the reverse of the table's order, so the expected result cannot come from keeping
    // the bag's order.
    for (int id : {40, 30, 20, 12, 11, 10, 3, 2, 1}) list.push_back({{"table_id", id}, {"item_num", 2}});
    bag.populate({{"list", list}});
    std::vector<long long> ids;
    for (const BagEntryPtr& e : enchantMaterials(bag, items)) ids.push_back(e->itemID);
    // Type 11 comes first, quality 4 before 1. The rest goes by type before quality: 11 and 10 are
    // type 1 with qualities 1 and 3, and 20 and 30, of types 2 and 5, follow 10 although their
    // quality is lower.
    EXPECT_EQ(ids, (std::vector<long long>{2, 1, 11, 10, 20, 30}));
    Backpack empty(items, [] { return std::optional<long long>(1); });
    EXPECT_TRUE(enchantMaterials(empty, items).empty());
}

}  // namespace
}  // namespace ozu
