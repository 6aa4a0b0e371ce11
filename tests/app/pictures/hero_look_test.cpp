/*
 * Checks how a hero's quality level, class, type and rarity turn into colour names, border numbers
 * and icon file names, and how heroSortFunc orders heroes. The lookups are plain functions tested
 * from fixed values, including values outside the enums. The order tests need real heroes, built
 * through the fixture with a battle model, because one sort key is a computed attribute. Each
 * comparison is arranged so that the lower keys would give the opposite answer or are equal, which
 * isolates the key under test.
 */
#include "app/pictures/hero_look.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lib/battle/config/enums.h"
#include "pictures_fixture.h"

namespace ozu {
namespace {

// The bands start at levels 0, 2, 4 and 7, and the rows cover both sides of each boundary, such as
// 3 (green) and 4 (blue). The border number is the lowest level of the band, except that white
// gives 1 even for level 0.
TEST(HeroLook, QualityBands) {
    struct Case {
        double level;
        const char* band;
        const char* upper;
        int border;
        Rgba color;
    };
    for (const Case& c :
         {Case{0, "white", "WHITE", 1, color::WHITE_2}, Case{1, "white", "WHITE", 1, color::WHITE_2},
          Case{2, "green", "GREEN", 2, color::GREEN}, Case{3, "green", "GREEN", 2, color::GREEN},
          Case{4, "blue", "BLUE", 4, color::BLUE}, Case{5, "blue", "BLUE", 4, color::BLUE},
          Case{6, "blue", "BLUE", 4, color::BLUE}, Case{7, "purple", "PURPLE", 7, color::PURPLE},
          Case{10, "purple", "PURPLE", 7, color::PURPLE}, Case{14, "purple", "PURPLE", 7, color::PURPLE}}) {
        EXPECT_EQ(getBackColor(c.level), c.band) << c.level;
        EXPECT_EQ(getBackColorUpper(c.level), c.upper) << c.level;
        EXPECT_EQ(getBorderColor(c.level), c.border) << c.level;
        EXPECT_EQ(getColorByJinjie(c.level), c.color) << c.level;
    }
}

TEST(HeroLook, IconNames) {
    EXPECT_EQ(heroClassMiddleIconName(HeroClass::NONE), "");
    EXPECT_EQ(heroClassMiddleIconName(HeroClass::WIND), "wind_class_hero_middle_icon.png");
    EXPECT_EQ(heroClassBigIconName(HeroClass::DEVIL), "devil_class_hero_big_icon.png");
    // A value outside the enum gives an empty name, as NONE does above, so callers can test for
    // empty in both cases.
    EXPECT_EQ(heroClassBigIconName(static_cast<HeroClass>(9)), "");
    // The BLUE rarity has a yellow star icon, and its name colour below, (255, 210, 0), is yellow
    // too.
    EXPECT_EQ(heroStarMiddleIconName(HeroRarity::BLUE), "star_middle_icon_yellow.png");
    EXPECT_EQ(heroStarEvolveIconName(HeroRarity::PURLE), "star_evolve_icon_purle.png");
    EXPECT_EQ(heroStarBigIconName(static_cast<HeroRarity>(7)), "");
    EXPECT_EQ(heroTypeIconName(HeroType::PHYSICAL), "hero_type_physical.png");
    EXPECT_EQ(heroTypeIconName(HeroType::STRENGTH), "");
    EXPECT_EQ(heroNameColor(HeroRarity::BLUE), (Rgba{255, 210, 0, 255}));
    // An unknown rarity gives alpha 0 as well, so text in this colour would be invisible, not
    // black.
    EXPECT_EQ(heroNameColor(static_cast<HeroRarity>(0)), (Rgba{0, 0, 0, 0}));
}

class HeroOrder : public test::PictureTest {};

TEST_F(HeroOrder, StarsFirstThenTheHpAttribute) {
    // Only stars, hero id and equipment vary; table id, colour and level are fixed so that they
    // cannot decide the order.
    const auto make = [&](int star, int id, nlohmann::json equips) {
        return hero({{"table_id", 10001001},
                     {"star", star},
                     {"color", 1},
                     {"lev", 10},
                     {"partner_id", id},
                     {"equips", std::move(equips)}});
    };
    Hero starred = make(4, 9, {0, 0, 0, 0, 0, 0});
    // Slot 2 gives HP, slot 6 strength: the second hero is stronger, the first has more HP.
    Hero sturdy = make(3, 8, {0, 1, 0, 0, 0, 0});
    Hero stronger = make(3, 7, {0, 0, 0, 0, 0, 1});
    // These two checks guard the setup: the heroes must rank oppositely in HP and strength, or the
    // sorted list would not show which attribute was used. The ids, 8 and 7, also favour the
    // second hero, since smaller ids come first.
    ASSERT_GT(sturdy.getHP(), stronger.getHP());
    ASSERT_LT(sturdy.getAttr(battle::enums::attr::STRENGTH), stronger.getAttr(battle::enums::attr::STRENGTH));
    // The list starts in exactly the reverse of the expected order, and comparing pointers checks
    // which hero stands where.
    std::vector<const Hero*> list{&stronger, &sturdy, &starred};
    std::sort(list.begin(), list.end(), [](const Hero* a, const Hero* b) { return heroSortFunc(*a, *b); });
    EXPECT_EQ(list, (std::vector<const Hero*>{&starred, &sturdy, &stronger}));
}

TEST_F(HeroOrder, LevelClassTableIdAndLastTheHeroId) {
    const auto make = [&](int table, int lev, int id, std::optional<int> heroClass) {
        nlohmann::json p{{"table_id", table}, {"star", 3}, {"color", 1}, {"lev", lev}, {"partner_id", id}};
        // The key is left out of the record when no class is given, so the hero carries none
        // instead of a zero class.
        if (heroClass) p["hero_class"] = *heroClass;
        return hero(p);
    };
    // The id 5 would place this hero after the other one with id 1, so only the level can put it
    // first.
    Hero high = make(10001001, 20, 5, std::nullopt);
    Hero low = make(10001001, 10, 1, std::nullopt);
    EXPECT_TRUE(heroSortFunc(high, low));
    EXPECT_FALSE(heroSortFunc(low, high));
    // Classes decide when both heroes carry one: water (1) before fire (2), whatever the table ids.
    Hero water = make(10001001, 10, 9, 1);
    // Fire has both the higher table id and the smaller hero id, so water comes first by class
    // alone.
    Hero fire = make(10001002, 10, 2, 2);
    EXPECT_TRUE(heroSortFunc(water, fire));
    Hero unknown = make(10001001, 10, 3, std::nullopt);
    // A hero without a class: that key says nothing, and the higher table id comes first.
    EXPECT_TRUE(heroSortFunc(fire, unknown));
    EXPECT_FALSE(heroSortFunc(unknown, fire));
    // Equal in every other key: the smaller hero id first, and a hero never before itself.
    Hero twin = make(10001001, 10, 4, std::nullopt);
    EXPECT_TRUE(heroSortFunc(unknown, twin));
    EXPECT_FALSE(heroSortFunc(twin, unknown));
    // std::sort requires that a hero is never less than itself; otherwise its behaviour is
    // undefined.
    EXPECT_FALSE(heroSortFunc(twin, twin));
}

}  // namespace
}  // namespace ozu
