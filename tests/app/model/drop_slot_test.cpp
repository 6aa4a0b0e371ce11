// Where an item is shown falling in a stage's fight: the shown boss items on the boss of the last
// group, the others on a group drawn by weight and one of its monsters, nothing without weights.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/model/drop_slot.h"
#include "app/model/item.h"
#include "app/tables/item_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

// Each case builds its own stage and draws once. Group numbers are 1-based, and the boss group is
// the last one before the first empty entry, so {3, 4, 2} gives 3 and {3, 0, 2} gives 1.
TEST(DropSlotTest, ShownBossItemsGoToTheLastGroupBeforeAnEmptyOne) {
    struct Case {
        const char* name;
        std::array<std::size_t, 3> groups;
        std::size_t bossShown;
        int64_t item;
        std::optional<int> group;  // a boss slot's group; nothing: drawn
    };
    const Case cases[] = {
        {"three groups", {3, 4, 2}, 2, 501, 3},
        {"an empty second group ends the fight", {3, 0, 2}, 1, 501, 1},
        {"an item not shown is drawn", {3, 4, 2}, 2, 777, std::nullopt},
        {"no boss entries: drawn", {3, 4, 2}, 0, 501, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropStage stage;
        stage.groups = c.groups;
        stage.weights = dropGroupWeights();
        // The place in this list does not matter: 501 stands second and is still a boss item in
        // the case where bossShown is 1, so that count does not cut the list short. With bossShown
        // 0 the list has no effect.
        stage.itemDisplay = {600, 501};
        stage.bossShown = c.bossShown;
        battle::Random random(11);
        const auto slot = pickDropSlot(stage, c.item, random);
        ASSERT_TRUE(slot.has_value());
        EXPECT_EQ(slot->boss, c.group.has_value());
        // A drawn slot's group and monster depend on the random draw, so only its boss flag is
        // checked here.
        if (c.group) {
            EXPECT_EQ(slot->group, *c.group);
            // A boss slot's monster is the number of boss entries, not an index drawn within the
            // group: {3, 4, 2} with bossShown 2 gives 2, while a drawn slot in that last group has
            // 0 or 1.
            EXPECT_EQ(slot->monster, static_cast<int>(c.bossShown)) << "the boss entries' count";
        }
    }
}

TEST(DropSlotTest, DrawnSlotsFollowTheWeightsAndStayInsideTheFight) {
    DropStage stage;
    stage.groups = {2, 3, 4};
    stage.weights = dropGroupWeights();
    battle::Random random(5);
    std::map<int, int> perGroup;
    std::set<std::pair<int, int>> seen;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        // The stage shows no boss items, so every pick goes through the weighted draw.
        const auto slot = pickDropSlot(stage, 1, random);
        ASSERT_TRUE(slot.has_value());
        ASSERT_GE(slot->group, 1);
        ASSERT_LE(slot->group, 3);
        ASSERT_GE(slot->monster, 0);
        // The slot's group counts from 1 but the array from 0, hence the minus one; monster
        // already counts from 0.
        ASSERT_LT(slot->monster, static_cast<int>(stage.groups[static_cast<std::size_t>(slot->group - 1)]));
        ++perGroup[slot->group];
        seen.insert({slot->group, slot->monster});
    }
    // Over 4000 draws a share of 0.4 has a standard deviation of about 0.008, so a margin of 0.04
    // is some five deviations. Groups 1 and 3 pin down group 2 as well, since the shares add up to
    // 1.
    EXPECT_NEAR(perGroup[1] / double(draws), 0.4, 0.04);
    EXPECT_NEAR(perGroup[3] / double(draws), 0.2, 0.04);
    // The groups hold 2 + 3 + 4 = 9 monsters.
    EXPECT_EQ(seen.size(), 9u) << "every monster of every group can carry it";

    // One group only: the draws of the later groups fall back to it.
    stage.groups = {3, 0, 5};
    for (int i = 0; i < 200; ++i) EXPECT_EQ(pickDropSlot(stage, 1, random)->group, 1);
}

// A missing weight list prints two messages and gives no slot. With the weights in place, a fight
// of empty groups still gives none, on the drawn path and on the boss path alike.
TEST(DropSlotTest, AFightWithoutWeightsOrMonstersGivesNoPlace) {
    DropStage stage;
    stage.battleId = 4242;
    stage.groups = {3, 0, 0};
    battle::Random random(1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(pickDropSlot(stage, 1, random).has_value());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("error drop weight is null"), std::string::npos);
    // The space after the number keeps a longer id that begins with 4242 from matching.
    EXPECT_NE(out.find("error battleid id 4242 "), std::string::npos);

    stage.weights = dropGroupWeights();
    stage.groups = {};
    EXPECT_FALSE(pickDropSlot(stage, 1, random).has_value());
    stage.bossShown = 1;
    stage.itemDisplay = {1};
    EXPECT_FALSE(pickDropSlot(stage, 1, random).has_value()) << "a boss item of a fight without monsters";
}

// The bag id 9 and the table id 501 differ on purpose: only 501 is on the stage's list, so a pick
// made with the bag id would not come out as a boss slot.
TEST(DropSlotTest, AnItemKeepsWhereItsOwnTableIdFalls) {
    test::FixtureTables tables;
    tables.add("translation_zh_tw", {"name", "translation"}, {});
    tables.add("item", {"id", "name", "type", "quality", "stack"}, {{"501", "", "1", "1", "99"}});
    const TableParser parser = tables.parser();
    const TranslationTable translation(parser);
    const ItemTable items(parser, translation);
    Item item(items);
    item.populate({{"item_id", 9}, {"table_id", 501}});
    DropStage stage;
    stage.groups = {3, 4, 2};
    stage.weights = dropGroupWeights();
    stage.itemDisplay = {501};
    stage.bossShown = 2;
    battle::Random random(2);
    item.initDrop(stage, random);
    ASSERT_TRUE(item.getDrop().has_value());
    EXPECT_TRUE(item.getDrop()->boss) << "by its table id, not its bag id";
    EXPECT_EQ(item.getDrop()->group, 3);

    stage.weights.clear();
    // The list is cleared along with the weights, so that 501 is no longer a boss item and has to
    // go to the draw, which then has nothing to draw with.
    stage.itemDisplay.clear();
    testing::internal::CaptureStdout();
    item.initDrop(stage, random);
    // The captured text is dropped; reading it ends the capture and keeps the expected messages
    // out of the test log.
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(item.getDrop().has_value()) << "a new pick replaces the old one";
}

}  // namespace
}  // namespace ozu
