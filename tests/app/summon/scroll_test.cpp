// The summon scroll value: equality without the count, and the kind of price it asks.
#include <gtest/gtest.h>

#include <map>

#include "app/summon/models/scroll.h"

namespace ozu::test {
namespace {

// Stands in for the scroll table so that a test decides which rows exist and what they cost.
class ScrollTableRows : public ScrollRows {
public:
    // Returns a pointer into the map, or null for an unknown id. Adding other rows does not
    // invalidate it, but erasing that row would.
    const ScrollRow* row(int64_t id) const override {
        auto it = rows.find(id);
        return it == rows.end() ? nullptr : &it->second;
    }
    std::map<int64_t, ScrollRow> rows;
};

TEST(Scroll, TwoScrollsAreEqualByScrollAndHeroWhateverTheirCounts) {
    ScrollTableRows rows;
    const Scroll a({{"scroll_id", 7}, {"num", 1}, {"hero_id", 10001002}}, rows);
    const Scroll b({{"scroll_id", 7}, {"num", 5}, {"hero_id", 10001002}}, rows);
    // This scroll differs from a in its hero, so it must be unequal; plain has no hero at all and
    // must be unequal too. Between a and b only the count differs, 1 against 5, and that is
    // ignored.
    const Scroll other({{"scroll_id", 7}, {"hero_id", 10001003}}, rows);
    const Scroll plain({{"scroll_id", 7}}, rows);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == other);
    EXPECT_FALSE(a == plain);
    // A count that was not given stays absent and does not turn into 0.
    EXPECT_FALSE(plain.getScrollNum().has_value());
    EXPECT_EQ(b.getScrollNum(), 5);
}

TEST(Scroll, ThePriceKindGoesSocialThenCrystalThenMana) {
    ScrollTableRows rows;
    struct Case {
        long long social, crystal, mana;
        ScrollCostType kind;
        long long cost;
    } cases[] = {
        {5, 9, 100, ScrollCostType::SOCIAL, 5}, {0, 9, 100, ScrollCostType::CRYSTAL, 9},
        {0, 0, 100, ScrollCostType::MANA, 100}, {0, 0, 0, ScrollCostType::MANA, 0},
        {0, 0, -1, ScrollCostType::UNKNOWN, 0},
    };
    // The prices are tried in a fixed order. Social 5 wins although crystal and mana are set as
    // well, and crystal 9 wins once social is 0. Mana accepts 0 as a free price, so only -1 ends
    // as UNKNOWN with cost 0.
    for (const Case& c : cases) {
        // A fresh row for each case keeps any field of the previous one from leaking in.
        rows.rows[1] = ScrollRow{};
        rows.rows[1].social = c.social;
        rows.rows[1].crystal = c.crystal;
        rows.rows[1].mana = c.mana;
        const Scroll s({{"scroll_id", 1}}, rows);
        EXPECT_EQ(s.getCostType(), c.kind) << c.social << "/" << c.crystal << "/" << c.mana;
        EXPECT_EQ(s.getCost(), c.cost);
    }
    EXPECT_EQ(Scroll({{"scroll_id", 2}}, rows).getCostType(), ScrollCostType::UNKNOWN) << "no row";
}

}  // namespace
}  // namespace ozu::test
