/*
 * Tests HeroStrip on bare nodes, without a team window. The Strip helper lays out the named
 * anchors, fills the strip with numbered heroes and a closing empty entry, and the tests then drag
 * it through moveList. They read back the start index, the hero on a slot and the card positions.
 */
#include "app/team/nodes/hero_strip.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"

namespace ozu {
namespace {

struct Strip {
    explicit Strip(int heroes) {
        // The director is a singleton, so state left by an earlier test is dropped before nodes
        // are made.
        engine::Director::getInstance().reset();
        list = engine::Node::create();
        for (int s = 1; s <= HeroStrip::TOTAL_CARD; ++s) {
            auto anchor = engine::Node::create();
            anchor->setName("node_" + std::to_string(s));
            // Same formula as anchor() below; the two must change together or the expected
            // positions are wrong.
            anchor->setPosition({-180 + (s - 1) * HeroStrip::CARD_DIS, 95});
            list->addChild(anchor);
        }
        HeroStrip::Hooks hooks;
        hooks.makeCard = [](const HeroPtr&) { return HeroStripCard::create(); };
        strip = std::make_unique<HeroStrip>(list, hooks);
        std::vector<StripEntry> entries;
        for (int i = 0; i < heroes; ++i) {
            auto hero = std::make_shared<Hero>();
            // Ids count from 1 in list order, so a hero's id is its place in the list and heroOn
            // can use 0 for an empty slot.
            hero->populate({{"partner_id", i + 1}, {"table_id", 10001001 + i}});
            entries.push_back(hero);
        }
        entries.push_back(nullptr);
        strip->refresh(entries);
    }
    float anchor(int s) const { return -180 + (s - 1) * HeroStrip::CARD_DIS; }
    long long heroOn(int slot) const {
        auto card = strip->cardAt(slot);
        return card && card->data ? card->data->getHeroID() : 0;
    }

    engine::NodePtr list;
    std::unique_ptr<HeroStrip> strip;
};

TEST(HeroStrip, TheFirstHeroStandsOnSlotThreeAndTheListEndsWithAnEmptyPlace) {
    Strip s(3);
    // Slot s shows entry startIndex + s - 1, counted from 0: with -2, slot 3 shows entry 0 and
    // slot 6 shows entry 3, the placeholder.
    EXPECT_EQ(s.strip->startIndex(), -2);
    EXPECT_FALSE(s.strip->cardAt(1));
    EXPECT_FALSE(s.strip->cardAt(2));
    EXPECT_EQ(s.heroOn(3), 1);
    EXPECT_EQ(s.heroOn(5), 3);
    EXPECT_FALSE(s.strip->cardAt(6)) << "the placeholder shows no card";
    EXPECT_EQ(s.list->getChildByName("mynode4"), s.strip->cardAt(4));
}

TEST(HeroStrip, ADragMovesTheStripAtMostOneSlotAndStopsAtEitherEnd) {
    struct Case {
        const char* what;
        int heroes;
        int slot;
        std::vector<float> drags;  // one move event each, from the card's start
        int startIndex;
        int heroOnNine;
    };
    const Case cases[] = {
        {"seven heroes all fit", 7, 5, {-200, -400}, -2, 7},
        {"an eighth hero comes to slot nine", 8, 5, {-130, -260, -390}, -1, 8},
        {"a fast drag shifts one slot", 9, 5, {-600}, -1, 8},
        {"no drag right of the first hero", 9, 5, {200}, -2, 7},
        {"slot two does not move", 9, 2, {-300}, -2, 7},
        {"slot twelve does not move", 20, 12, {-300}, -2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Strip s(c.heroes);
        for (float d : c.drags) s.strip->moveList(d, c.slot, s.anchor(c.slot), false);
        EXPECT_EQ(s.strip->startIndex(), c.startIndex);
        // At start index -2 slot 9 shows entry 6, hero 7; one shift to -1 brings hero 8.
        EXPECT_EQ(s.heroOn(9), c.heroOnNine);
        for (int k = 1; k <= HeroStrip::TOTAL_CARD; ++k)
            if (auto card = s.strip->cardAt(k)) {
                // A shift must leave each card knowing the slot it now stands on.
                EXPECT_EQ(card->nodeIndex, k);
            }
    }
}

TEST(HeroStrip, ADragShorterThanASlotSlidesTheMiddleCardsOverTheThird) {
    Strip s(12);
    s.strip->moveList(-60, 5, s.anchor(5), false);
    EXPECT_EQ(s.strip->startIndex(), -2);
    // Slots 3 and 10 hold still while 4 to 9 follow the drag by 60.
    EXPECT_FLOAT_EQ(s.strip->cardAt(3)->getPosition().x, s.anchor(3));
    EXPECT_FLOAT_EQ(s.strip->cardAt(4)->getPosition().x, s.anchor(4) - 60);
    EXPECT_FLOAT_EQ(s.strip->cardAt(9)->getPosition().x, s.anchor(9) - 60);
    EXPECT_FLOAT_EQ(s.strip->cardAt(10)->getPosition().x, s.anchor(10));
}

}  // namespace
}  // namespace ozu
