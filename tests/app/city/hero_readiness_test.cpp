// The hero tests behind the hero button's red point, on a small world of items and heroes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/city/models/hero_readiness.h"

namespace ozu {
namespace {

constexpr long long SWORD = 101;     // a base item
constexpr long long BLADE = 102;     // made of two swords and 50 mana
constexpr long long POTION = 201;    // experience item worth 100
constexpr long long FRAGMENT = 301;  // hero 9's fragments

// One hero at level 10 of a level-20 player, no skill points, a bag filled per case.
class World : public HeroReadinessSource {
public:
    long long playerLevel() const override { return 20; }
    long long mana() const override { return manaHeld; }
    long long skillPoint() const override { return skillPoints; }
    // Returns a copy of the hero as it stands at the call, so a case may change the hero freely
    // before the tests run.
    std::vector<ReadinessHero> heroes() const override { return {hero}; }
    // An item absent from the bag counts as 0, and looking it up adds no entry.
    long long held(long long item) const override {
        auto it = bag.find(item);
        return it == bag.end() ? 0 : it->second;
    }
    ReadinessRecipe recipe(long long item) const override {
        // The parts and their counts run in parallel, followed by the mana. An empty recipe means
        // that the item cannot be composed.
        if (item == BLADE) return {{SWORD}, {2}, 50};
        return {};
    }
    long long itemExp(long long item) const override { return item == POTION ? 100 : 0; }
    std::vector<long long> expItems() const override { return {POTION}; }
    long long heroMaxLev(long long) const override { return 20; }
    // 100 experience a level.
    long long levelExp(long long) const override { return 100; }
    long long totalExp(long long level) const override { return level * 100; }
    // Hero 7 is the one already owned. Hero 9 is not, and with two stars it takes 30 of its
    // fragments to summon.
    std::vector<TableHero> tableHeroes() const override { return {{7, 1, 0}, {9, 2, FRAGMENT}}; }
    long long summonNum(int star) const override { return star == 2 ? 30 : 10; }
    // Indexed by the hero's present star: at star 3 the next one costs entry 3, which is 100. Star
    // 5 is past the end, so no further star exists.
    std::vector<long long> starFragments() const override { return {10, 20, 50, 100, 150}; }

    // The skills start at 40, the bound below which a skill can light the point, so a case has to
    // lower one to bring skills into play.
    ReadinessHero hero{.modelId = 7,
                       .star = 3,
                       .level = 10,
                       .exp = 900,
                       .fragments = 0,
                       .skills = {40, 40, 40, 40},
                       .slots = {}};
    std::map<long long, long long> bag;
    long long manaHeld = 1000;
    long long skillPoints = 0;
};

// The default level of 1 is below the hero's 10, so the level matters just in the cases that pass
// one.
ReadinessSlot missing(long long item, long long level = 1) {
    return {item, level, false};
}
ReadinessSlot worn(long long item) {
    return {item, 1, true};
}

// The two results differ in one case: the advance test needs all the missing items together, while
// the red point is lit as soon as a single slot can be filled.
TEST(HeroReadiness, TheAdvanceComposeAndRedPointTestsFollowTheBagTheLevelsAndTheMana) {
    struct Case {
        const char* what;
        std::function<void(World&)> arrange;
        bool advance;
        bool redPoint;
    } cases[] = {
        {"six worn items pass the advance test with an empty bag",
         [](World& w) { w.hero.slots.fill(worn(SWORD)); }, true, true},
        {"six empty slots hold nothing missing", [](World&) {}, true, true},
        {"a missing item neither held nor composable fails",
         [](World& w) { w.hero.slots[0] = missing(SWORD); }, false, false},
        {"a missing item in the bag passes",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD);
             w.bag[SWORD] = 1;
         },
         true, true},
        {"two slots needing the same base item reserve two copies: one fails",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD);
             w.hero.slots[1] = missing(SWORD);
             // The first slot reserves this copy and leaves none for the second, so the advance
             // fails. Either slot alone could still take it, hence the red point.
             w.bag[SWORD] = 1;
         },
         false, true},
        {"two copies for two slots pass",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD);
             w.hero.slots[1] = missing(SWORD);
             w.bag[SWORD] = 2;
         },
         true, true},
        {"a missing item with a recipe passes from its parts and mana",
         [](World& w) {
             w.hero.slots[0] = missing(BLADE);
             w.bag[SWORD] = 2;
         },
         true, true},
        {"the recipe's mana short fails",
         [](World& w) {
             w.hero.slots[0] = missing(BLADE);
             w.bag[SWORD] = 2;
             // The recipe asks for 50 mana, so one less fails although both swords are there.
             w.manaHeld = 49;
         },
         false, false},
        {"an item above the hero cap fails whatever the bag holds",
         [](World& w) {
             // The cap is 20 from heroMaxLev, so level 21 cannot be reached with any amount of
             // experience.
             w.hero.slots[0] = missing(SWORD, 21);
             w.bag[SWORD] = 5;
         },
         false, false},
        {"an item above the hero's level needs the experience to reach it",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD, 12);
             w.bag[SWORD] = 1;
             // From level 10 to 12 takes two levels of 100 experience each, and two potions give
             // exactly 200.
             w.bag[POTION] = 2;
         },
         true, true},
        {"one potion short of the level fails",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD, 12);
             w.bag[SWORD] = 1;
             w.bag[POTION] = 1;
         },
         false, false},
    };
    for (const Case& c : cases) {
        World world;
        c.arrange(world);
        HeroReadiness tests(world);
        // Both tests run on the same object, so what the first one reserves must not carry over.
        // With a single sword for a single slot, the red point has to find that sword free again.
        EXPECT_EQ(tests.CheckOneClickJinjie(world.hero), c.advance) << c.what;
        EXPECT_EQ(tests.checkHeroRedPoint(), c.redPoint) << c.what;
    }
}

// Each case puts a missing sword in the first slot, because six empty slots pass the advance test
// and would light the point by themselves. What remains is the effect of the stars, skills or
// summons alone.
TEST(HeroReadiness, StarsSkillsAndSummonsLightTheButton) {
    struct Case {
        const char* what;
        std::function<void(World&)> arrange;
        bool redPoint;
    } cases[] = {
        {"nothing to do", [](World& w) { w.hero.slots[0] = missing(SWORD); }, false},
        {"fragments for the next star",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD);
             w.hero.fragments = 100;
         },
         true},
        {"one fragment short of the next star",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD);
             // The step from star 3 to 4 costs 100 fragments, so 99 leaves the point dark.
             w.hero.fragments = 99;
         },
         false},
        {"at the highest star fragments do nothing",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD);
             w.hero.star = 5;
             w.hero.fragments = 1000;
         },
         false},
        {"no skill points: a low skill does nothing",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD);
             w.hero.skills[2] = 39;
         },
         false},
        {"one skill point and a skill below 40",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD);
             // A skill of 39 counts as low but needs a skill point to spend; the case after this
             // one adds that point and nothing else.
             w.hero.skills[2] = 39;
             w.skillPoints = 1;
         },
         true},
        {"an unowned hero's fragments reach its summon count",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD);
             w.bag[FRAGMENT] = 30;
         },
         true},
        {"one fragment fewer",
         [](World& w) {
             w.hero.slots[0] = missing(SWORD);
             // One below the 30 that summon hero 9, which pins the bound from the other side.
             w.bag[FRAGMENT] = 29;
         },
         false},
    };
    for (const Case& c : cases) {
        World world;
        c.arrange(world);
        EXPECT_EQ(HeroReadiness(world).checkHeroRedPoint(), c.redPoint) << c.what;
    }
}

TEST(HeroReadiness, ComposingNeedsSomethingReservedThePartsAndTheMana) {
    World world;
    // Built once while the world keeps changing below, so every call has to read the bag and the
    // mana afresh and start without earlier reservations.
    HeroReadiness tests(world);
    EXPECT_FALSE(tests.isCanCompose(BLADE));
    world.bag[SWORD] = 2;
    EXPECT_TRUE(tests.isCanCompose(BLADE));
    world.manaHeld = 49;
    EXPECT_FALSE(tests.isCanCompose(BLADE));
    // An item held is reserved, not composed.
    world.bag[BLADE] = 1;
    world.bag[SWORD] = 0;
    // The mana is still 49 and the swords are gone, so this can pass only through the blade in the
    // bag.
    EXPECT_TRUE(tests.isCanCompose(BLADE));
}

}  // namespace
}  // namespace ozu
