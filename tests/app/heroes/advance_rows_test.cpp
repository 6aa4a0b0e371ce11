// What the advance windows list: the missing items, experience and gold of the needs window, and
// the rows of the result effect.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/heroes/models/advance_rows.h"
#include "app/model/hero.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/model/pawn_model.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

constexpr long long ADVANCE_HERO = 10001001;

// Loaded on first use and kept until the program ends, so the returned reference stays valid and
// the heroes of all tests share one load.
const battle::battle_tables& advanceBattleTables() {
    static const battle::tables_ptr loaded = battle::load_battle_tables(shippedTableDir());
    return *loaded;
}

// The panel attributes are computed after populate() because they depend on the star, colour and
// level set there. The check is an EXPECT since ASSERT needs a function that returns void.
Hero builtHero(int star, int color) {
    Hero h;
    h.populate({{"table_id", ADVANCE_HERO}, {"star", star}, {"color", color}, {"lev", 20}});
    EXPECT_TRUE(h.setPanelAttr(advanceBattleTables()));
    return h;
}

TEST(AdvanceRowsTest, TheNeedsListCountsWhatTheBagAndTheGoldLack) {
    const std::vector<ExpItem> potions{{901, 100, 0, 30}, {902, 1000, 0, 99}};
    // The bag holds three of item 7 and none of anything else.
    auto held = [](long long id) { return id == 7 ? 3LL : 0LL; };
    struct Case {
        const char* what;
        std::vector<AdvanceEntry> items;
        long long needExp, needGold, gold;
        std::vector<ExpItem> potions;
        std::vector<AdvanceEntry> expected;
    };
    // Potions are used in list order, each up to its stack. 5000 takes 30 * 100 = 3000 from 901,
    // and the other 2000 takes two of 902. 250 / 100 is rounded up to 3. 200000 exceeds the 102000
    // in both stacks, so both are listed whole. For items, each entry is set against the bag by
    // itself: 5 - 3 = 2 for the first 7, and nothing for the later one.
    const Case cases[] = {
        {"experience over two stacks", {}, 5000, 0, 0, potions, {{901, 30}, {902, 2}}},
        {"experience within the first stack", {}, 250, 0, 0, potions, {{901, 3}}},
        {"more experience than all stacks hold", {}, 200000, 0, 0, potions, {{901, 30}, {902, 99}}},
        {"a potion worth nothing is passed over",
         {},
         250,
         0,
         0,
         {{900, 0, 0, 50}, {901, 100, 0, 30}},
         {{901, 3}}},
        {"items: only what the bag lacks", {{7, 5}, {8, 2}, {7, 3}}, 0, 0, 0, potions, {{7, 2}, {8, 2}}},
        {"gold short", {}, 0, 1500, 300, potions, {{GOLD_ENTRY, 1200}}},
        {"gold enough", {}, 0, 1500, 1500, potions, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(advanceNeedList(c.items, c.needExp, c.needGold, c.potions, held, c.gold), c.expected);
    }
}

// For a skill row attr holds the slot number. Exactly one row must match, so a slot listed twice
// fails as well.
bool hasSkillRow(const std::vector<GrowthRow>& rows, int slot) {
    return std::count_if(rows.begin(), rows.end(), [slot](const GrowthRow& r) {
               return r.kind == GrowthRow::Kind::SKILL && r.attr == slot;
           }) == 1;
}

TEST(AdvanceRowsTest, AnAdvanceShowsHpPowerAndTheOpenedSkill) {
    // Colour 4 opens the third skill slot.
    const Hero before = builtHero(1, 3);
    const Hero after = builtHero(1, 4);
    // The last argument separates the two uses: true for an advance, with HP and power, and false
    // for an evolution, with neither.
    const auto rows = growthRows(before, after, true);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().kind, GrowthRow::Kind::ATTR);
    EXPECT_EQ(rows.front().attr, battle::enums::attr::HP);
    EXPECT_LT(rows.front().before, rows.front().after);
    const auto power = std::find_if(rows.begin(), rows.end(),
                                    [](const GrowthRow& r) { return r.kind == GrowthRow::Kind::POWER; });
    // Must stop the test here, because the lines below dereference the iterator.
    ASSERT_NE(power, rows.end());
    EXPECT_EQ(power->before, before.getZhandouli());
    EXPECT_EQ(power->after, after.getZhandouli());
    EXPECT_TRUE(hasSkillRow(rows, 3));
    EXPECT_FALSE(hasSkillRow(rows, 1)) << "open before and after";

    // The power row stands even when nothing changed.
    const auto same = growthRows(after, after, true);
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same.front().kind, GrowthRow::Kind::POWER);
}

TEST(AdvanceRowsTest, AnEvolutionShowsTheGrownMainAttributesAndNoPower) {
    const Hero before = builtHero(1, 3);
    const Hero after = builtHero(2, 3);
    const auto rows = growthRows(before, after, false);
    for (const GrowthRow& r : rows) {
        EXPECT_NE(r.kind, GrowthRow::Kind::POWER);
        if (r.kind == GrowthRow::Kind::ATTR) {
            // HP is left out here although an advance puts it first, and an attribute is listed
            // only if it rose.
            EXPECT_NE(r.attr, battle::enums::attr::HP);
            EXPECT_LT(r.before, r.after);
        }
    }
    EXPECT_TRUE(growthRows(after, after, false).empty()) << "nothing grew, nothing shown";
}

}  // namespace
}  // namespace ozu::test
