// Runes and the rune bag over a small rune table of the test's own.
#include <gtest/gtest.h>

#include "app/heroes/models/rune.h"
#include "engine/nodes/label.h"

namespace ozu::test {
namespace {

// Attribute 7 is a ratio; main values grow 10 a level from 100 x star. Table id t is in set
// t / 100 at slot t % 10.
class FixtureRunes : public RuneTables {
public:
    std::string getAttrName(int id) const override { return "attr" + std::to_string(id); }
    // Ratio values are held in hundredths of a percent, so 1500 is shown as 15%.
    bool isRatio(int id) const override { return id == 7; }
    // The attribute id plays no part. Star 2 at level 14 gives 200 + 140 = 340.
    double getMainAttrValue(int, int star, int level) const override { return 100 * star + 10 * level; }
    std::string getMainName(long long id) const override { return "rune" + std::to_string(id); }
    // Table id 103 is slot 3 of set 1, and 201 is slot 1 of set 2.
    int getSlot(long long id) const override { return static_cast<int>(id % 10); }
    int getRuneSet(long long id) const override { return static_cast<int>(id / 100); }
    std::string getPrefixName(int id) const override { return "p" + std::to_string(id) + " "; }
    std::string getSuffixName(int rarity) const override { return " r" + std::to_string(rarity); }
    double getUnequipPrice(int star) const override { return star; }
    double getPowerupPrice(int level, int star) const override { return level * star; }
    double getBaseSellPrice(int slot, int star) const override { return 1000 * slot + star; }
    // The ratio is in ten-thousandths: rarity 3 gives 7500, which is three quarters of the base
    // price.
    double getSellRatio(int, int rarity, int) const override { return 2500 * rarity; }
    std::vector<int> getSetIDList() const override { return {1, 2}; }
    std::string getRuneImage(long long id) const override {
        return "images/rune/" + std::to_string(id) + ".png";
    }
    std::string getCircleBackground(int rarity) const override {
        return "images/rune/c" + std::to_string(rarity) + ".png";
    }
    std::string getSquareBackground(int rarity) const override {
        return "images/rune/s" + std::to_string(rarity) + ".png";
    }
};

TEST(RuneTest, ValuesNamesAndPricesFollowTheTable) {
    FixtureRunes t;
    struct Case {
        RuneAttr attr;
        std::string text;
    };
    // A ratio of 50 is half a percent and reads as +0%, while a plain value of 2.5 keeps its
    // fraction.
    for (const Case& c :
         std::vector<Case>{{{7, 1500}, "+15%"}, {{7, 50}, "+0%"}, {{3, 12}, "+12"}, {{3, 2.5}, "+2.5"}})
        EXPECT_EQ(c.attr.valueText(t), c.text) << c.attr.id << " " << c.attr.value;
    EXPECT_EQ((RuneAttr{7, 1500}.labelText(t)), "attr7+15%");

    Rune rune(t);
    rune.populate({{"rune_id", 5},
                   {"table_id", 103},
                   {"star", 2},
                   {"power_lev", 14},
                   {"rarity", 3},
                   {"attr_main_id", 3},
                   {"attr_extra_id", 9},
                   {"attr_extra_value", 4}});
    EXPECT_EQ(rune.getMainAttr()->value, 340);
    EXPECT_EQ(rune.getNextMainAttrValue(), "+350");
    // The parts come in a fixed order: the level, the prefix of the extra attribute 9, the table's
    // name, then the suffix of rarity 3.
    EXPECT_EQ(rune.getName(), "+14 p9 rune103 r3");
    // Slot 3 and star 2 give a base of 3002. Three quarters of that is 2251.5, and the
    // whole-number division drops the half, leaving 2251.
    EXPECT_EQ(rune.getSellPrice(), (3000 + 2) * 7500 / 10000);
    // Bonuses are numbered from 1. The pointer is checked before it is read, so a missing bonus
    // ends the test instead of crashing it.
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(rune.getBonusAttr(n));
        EXPECT_EQ(rune.getBonusAttr(n)->id, 0) << "a record without bonuses gives four empty ones";
    }
    // A new level recomputes the main value; the top level has no next one.
    rune.populate({{"power_lev", 15}});
    // The update carried the level alone, so the star 2 from the first record still counts: 200 +
    // 150.
    EXPECT_EQ(rune.getMainAttr()->value, 350);
    EXPECT_EQ(rune.getNextMainAttrValue(), "");
    // What toParams writes must be enough to rebuild the rune, so a field left out of either
    // direction can show up here.
    Rune back(t);
    back.populate(rune.toParams());
    EXPECT_EQ(back.toParams(), rune.toParams());
}

TEST(RuneTest, TheBagSortsBySetAndLoadingTwiceKeepsEachRuneOnce) {
    FixtureRunes t;
    RuneBag bag(t);
    const nlohmann::json record = {{"list",
                                    {{{"rune_id", 1}, {"table_id", 102}, {"star", 3}, {"rarity", 1}},
                                     {{"rune_id", 2}, {"table_id", 101}, {"star", 5}, {"rarity", 1}},
                                     {{"rune_id", 3}, {"table_id", 102}, {"star", 3}, {"rarity", 0}},
                                     {{"rune_id", 4}, {"table_id", 201}, {"star", 1}, {"rarity", 1}}}}};
    bag.populate(record);
    // The second load brings the same rune ids, which must replace or keep the entries and not add
    // to them.
    bag.populate(record);
    EXPECT_EQ(bag.count(), 4u);
    std::vector<long long> order;
    for (const RunePtr& r : bag.runesOfSet(1)) order.push_back(r->getRuneID());
    // Rune 2 leads because it is in slot 1, despite its higher star. Runes 3 and 1 share slot 2
    // and star 3, so the lower rarity goes first.
    EXPECT_EQ(order, (std::vector<long long>{2, 3, 1})) << "slot, then star, then rarity";
    EXPECT_EQ(bag.runesOfSet(2).size(), 1u);

    RunePtr added = bag.addRuneWithRuneInfo({{"rune_id", 9}, {"table_id", 201}, {"star", 1}});
    // Adding a rune marks its own set as new. Set 1 was filled by loading, which leaves no such
    // mark.
    EXPECT_TRUE(bag.hasNewRune(2));
    EXPECT_FALSE(bag.hasNewRune(1));
    EXPECT_EQ(bag.getRune(9), added);
    // Removal hands back the rune that was held. Removing an id that is no longer there gives null
    // and leaves the count alone.
    EXPECT_EQ(bag.removeRune(9), added);
    EXPECT_EQ(bag.getRune(9), nullptr);
    EXPECT_EQ(bag.removeRune(9), nullptr);
    EXPECT_EQ(bag.count(), 4u);
}

TEST(RuneTest, LabelsTakeTheNameAndTheValueApartOrTogether) {
    FixtureRunes t;
    const RuneAttr ratio{7, 1500};
    auto name = engine::Label::createWithSystemFont("", "", 20);
    auto value = engine::Label::createWithSystemFont("", "", 20);
    // With a second label the text is split between the two. Without one, the first label takes
    // the whole text in place of what it showed before.
    ratio.outputToLabel(t, *name, value.get());
    EXPECT_EQ(name->getString(), "attr7");
    EXPECT_EQ(value->getString(), "+15%");
    ratio.outputToLabel(t, *name, nullptr);
    EXPECT_EQ(name->getString(), "attr7+15%");
}

}  // namespace
}  // namespace ozu::test
