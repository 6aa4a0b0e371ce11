// Drops: the plan that spreads the fight's items and the stage's mana over the monsters, the bags
// that fall from killed monsters and how they reach the HUD's bag counter, and a stage fought on
// the development server ending with the HUD's mana at the stage's mana.
#include <gtest/gtest.h>

#include <numeric>

#include "app/app_context.h"
#include "app/battle/campaign_battle_scene.h"
#include "app/battle/drop_plan.h"
#include "app/battle/nodes/view_window.h"
#include "app/helpers/window_openers.h"
#include "app/tables/app_tables.h"
#include "app/tables/battle_table.h"
#include "app/tables/campaign_table.h"
#include "battle_fixture.h"

namespace ozu::test {
namespace {

// Monsters stand for themselves by address only.
struct Monsters {
    // Only the addresses of the cells matter, so their contents stay zero. The keys made from them
    // must not be dereferenced as monsters, and the index has to stay below 16.
    std::array<char, 16> cells{};
    DropPlan::Model at(int i) const {
        return reinterpret_cast<DropPlan::Model>(&cells[static_cast<std::size_t>(i)]);
    }
    // Half open: range(6, 9) gives the monsters 6, 7 and 8. An equal from and to would give an
    // empty wave.
    std::vector<DropPlan::Model> range(int from, int to) const {
        std::vector<DropPlan::Model> out;
        for (int i = from; i < to; ++i) out.push_back(at(i));
        return out;
    }
};

// Counts the items that the monsters carry, not the monsters: one monster with 40 items counts 40.
int units(const std::map<DropPlan::Model, std::vector<int>>& wave) {
    int n = 0;
    for (const auto& [m, items] : wave) n += static_cast<int>(items.size());
    return n;
}

// Each case plans the same 40 units over other waves. An empty wave cuts off those after it: in
// the second case the monsters 5 and 6 of wave three get nothing, and all 40 units stay in wave
// one. With shown monsters, the shown items skip the spread and go to the last monster of the last
// wave.
TEST(DropPlanTest, ItemsGoToTheBattlesWavesAndTheShownOnesToTheLastMonster) {
    const Monsters m;
    struct Case {
        const char* name;
        std::array<std::vector<DropPlan::Model>, 3> waves;
        std::size_t bossShown;
        std::array<int, 3> expected;  // units per wave; -1: spread, some in each
        bool allOnLast;
    };
    const Case cases[] = {
        {"one wave: draws of 2 and 3 fall back to 1", {m.range(0, 3), {}, {}}, 0, {40, 0, 0}, false},
        {"an empty second wave ends the battle", {m.range(0, 2), {}, m.range(5, 7)}, 0, {40, 0, 0}, false},
        {"three waves: spread by the weights",
         {m.range(0, 3), m.range(3, 6), m.range(6, 9)},
         0,
         {-1, -1, -1},
         false},
        {"shown items with monsters shown: the last monster",
         {m.range(0, 3), m.range(3, 6), m.range(6, 9)},
         2,
         {0, 0, 40},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropPlan::Inputs in;
        in.waves = c.waves;
        // 30 and 10 units make the 40 that the cases expect. Both ids are also listed as shown
        // items, but that has an effect only when bossShown is not 0.
        in.items = nlohmann::json::array(
            {{{"item_id", 501}, {"item_num", 30}}, {{"item_id", 502}, {"item_num", 10}}});
        in.itemDisplay = {501, 502};
        in.bossShown = c.bossShown;
        // A fixed seed, made anew for each case, keeps the spread the same on every run and
        // independent of the order of the cases.
        battle::Random random(7);
        const DropPlan plan = DropPlan::make(in, random);
        for (std::size_t w = 0; w < 3; ++w) {
            // The exact split of a spread hangs on the random draws, so only a wave left without
            // items counts as wrong.
            if (c.expected[w] < 0)
                EXPECT_GT(units(plan.items[w]), 0) << "wave " << w + 1;
            else
                EXPECT_EQ(units(plan.items[w]), c.expected[w]) << "wave " << w + 1;
        }
        if (c.allOnLast) {
            // A single key means that one monster carries all 40 units; at(8) is the last of
            // range(6, 9).
            ASSERT_EQ(plan.items[2].size(), 1u);
            EXPECT_EQ(plan.items[2].begin()->first, m.at(8));
        }
    }

    // item_num 3 gives three units, each placed by itself.
    DropPlan::Inputs in;
    in.waves = {m.range(0, 4), {}, {}};
    in.items = nlohmann::json::array({{{"item_id", 9}, {"item_num", 3}}});
    battle::Random random(3);
    const DropPlan plan = DropPlan::make(in, random);
    EXPECT_EQ(units(plan.items[0]), 3);
}

// Shares are rounded up and the last monster takes what is left, which makes the sum exact. For
// 1000 the first seven get 107, 112, 118, 123, 128, 133 and 139, together 860, and the last gets
// 140. For 5 the first seven get 1 each, so the last gets -2.
TEST(DropPlanTest, ManaSharesGrowByMonsterAndAddUpToTheStagesMana) {
    const Monsters m;
    struct Case {
        int mana;
        std::array<std::vector<DropPlan::Model>, 3> waves;
    };
    const Case cases[] = {
        {1000, {m.range(0, 3), m.range(3, 6), m.range(6, 8)}},
        {5, {m.range(0, 4), m.range(4, 8), {}}},  // rounded-up shares pass the total: the last takes the rest
        {0, {m.range(0, 3), {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mana);
        DropPlan::Inputs in;
        in.waves = c.waves;
        in.mana = c.mana;
        battle::Random random(1);
        const DropPlan plan = DropPlan::make(in, random);
        int total = 0;
        // Collected in the order of the waves and of the monsters in them, so back() is the share
        // of the last monster of the battle.
        std::vector<int> shares;
        for (std::size_t w = 0; w < 3; ++w)
            for (auto model : c.waves[w]) {
                // A monster without an entry counts as 0, so a stage without mana passes whether
                // the plan leaves its monsters out or gives them 0.
                const auto it = plan.mana[w].find(model);
                shares.push_back(it == plan.mana[w].end() ? 0 : it->second);
                total += shares.back();
            }
        EXPECT_EQ(total, c.mana);
        if (c.mana == 1000) {
            // 8 monsters: parts 20..27 of 188; the first gets ceil(1000 / 188 * 20) = 107.
            EXPECT_EQ(shares.front(), 107);
            // The last share is left out of the order check because it is a remainder and not a
            // rounded part.
            EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end() - 1));
        }
        if (c.mana == 5) {
            EXPECT_LT(shares.back(), 0) << "seven shares of 1 already passed 5";
        }
    }
}

using NoStageDropsTest = BattleFixture;

// The scene of such a battle still has a plan, with three empty waves, so code that looks up a
// monster's drops needs no special case.
TEST_F(NoStageDropsTest, ABattleWithoutAStagePlansNoDrops) {
    auto admin = start(1);
    auto& scene = static_cast<CampaignBattleScene&>(standingScene(*admin));
    for (std::size_t w = 0; w < 3; ++w) {
        EXPECT_TRUE(scene.dropPlan().items[w].empty());
        EXPECT_TRUE(scene.dropPlan().mana[w].empty()) << "deaths then add 0 mana";
    }
}

using BattleDropsTest = DevBattleFixture;

TEST_F(BattleDropsTest, LandedBagsWaitForATapOrTheSweepAndTheLastEnemysFlyByThemselves) {
    auto admin = startStage(false);
    // The fight is stopped so that the bags and mana checked below come from the test's own calls
    // and not from monsters killed meanwhile.
    admin->stop();
    auto& scene = static_cast<CampaignBattleScene&>(*admin->scene());
    auto* hud = dynamic_cast<ViewWindow*>(scene.window());
    ASSERT_NE(hud, nullptr);
    auto& world = admin->world();
    const int enemy = world.c.pawn_entity_2.front();

    // Enemies live: the bags land and wait.
    scene.runDropItemAction({501, 502}, 30, enemy);
    // Mana is counted at the call itself, before a frame has run; the bags reach their counter
    // only later.
    EXPECT_EQ(hud->manaNum(), 30);
    ASSERT_EQ(scene.dropItems().size(), 2u);
    const auto first = scene.dropItems()[0];
    // The parent node carries the bag through its fall, so its position is the one compared before
    // and after.
    const engine::Vec2 start = first->getParent()->getPosition();
    ASSERT_TRUE(driver->frames(60));
    ASSERT_EQ(scene.dropItems().size(), 2u) << "landed bags wait";
    const engine::Vec2 landed = first->getParent()->getPosition();
    const engine::Vec2 second = scene.dropItems()[1]->getParent()->getPosition();
    // The direction may be either one; the check asks only that both bags share it.
    EXPECT_EQ((landed.x - start.x > 0), (second.x - start.x > 0)) << "both fall the same way";
    EXPECT_NEAR(landed.y, start.y, 0.01f) << "on the ground again";
    // The bag's position is relative to its parent and has to be turned into world coordinates for
    // the tap.
    ASSERT_TRUE(driver->tap(engine::Vec2(first->getParent()->convertToWorldSpace(first->getPosition()))));
    // A tapped bag leaves the list at once, while the counter rises when its flight ends. The
    // frames in between are needed before bagNum is read.
    EXPECT_EQ(scene.dropItems().size(), 1u);
    ASSERT_TRUE(driver->frames(25));
    EXPECT_EQ(hud->bagNum(), 1);

    // The sweep takes the rest, also a bag still in the air, and counts each once.
    scene.getAllDropItems();
    // The sweep does not take the bags at the call. The new bag is dropped 55 frames later, and 10
    // frames after that both it and the landed one are gone from the list.
    ASSERT_TRUE(driver->frames(55));
    scene.runDropItemAction({503}, 0, enemy);
    ASSERT_TRUE(driver->frames(10));
    EXPECT_TRUE(scene.dropItems().empty()) << "the sweep took the landed bag and the one in the air";
    ASSERT_TRUE(driver->frames(25));
    EXPECT_TRUE(scene.dropItems().empty());
    // One bag tapped and two swept make 3.
    EXPECT_EQ(hud->bagNum(), 3);
    // Long enough for the swept bag to have landed, had its fall gone on; a second count would
    // show as 4.
    ASSERT_TRUE(driver->frames(60));
    EXPECT_EQ(hud->bagNum(), 3) << "a swept bag never lands to be counted again";

    // With no enemy left a bag flies in by itself on landing.
    const auto living = world.c.alive_pawn_2;
    // Emptying the list of living enemies stands in for killing them. The copy is put back at the
    // end, so the world is whole again when the battle is taken down.
    world.c.alive_pawn_2.clear();
    scene.runDropItemAction({504}, 0, enemy);
    // The fall ends within these 45 frames and the bag leaves the list without a tap; the 25
    // frames after that are its flight to the counter.
    ASSERT_TRUE(driver->frames(45));
    EXPECT_TRUE(scene.dropItems().empty());
    ASSERT_TRUE(driver->frames(25));
    EXPECT_EQ(hud->bagNum(), 4);
    world.c.alive_pawn_2 = living;
}

using StageDropsTest = DevBattleFixture;

TEST_F(StageDropsTest, AWonStageEndsWithTheHudsManaAtTheStagesManaAndEveryBagCounted) {
    auto admin = startStage(true);
    auto& scene = static_cast<CampaignBattleScene&>(*admin->scene());
    // Compared before the fight goes on, so a unit lost in planning is told apart from a bag lost
    // on its way to the HUD.
    int planned = 0;
    for (const auto& wave : scene.dropPlan().items) planned += units(wave);
    int shipped = 0;
    for (const auto& item : admin->params()["items"]) shipped += item.value("item_num", 0);
    EXPECT_EQ(planned, shipped) << "every unit of the FIGHT answer has a monster";
    ASSERT_TRUE(driver->waitForWindow("battle_victory", 6000));
    auto* hud = dynamic_cast<ViewWindow*>(scene.window());
    ASSERT_NE(hud, nullptr);
    const double mana = driver->context().tables().campaign->gainMana(STAGE_1);
    ASSERT_GT(mana, 0) << "the first stage gives mana";
    // The table gives a double and the HUD counts whole mana, so the fraction is cut off before
    // comparing.
    EXPECT_EQ(hud->manaNum(), static_cast<int>(mana));
    ASSERT_TRUE(driver->frames(90)) << "the last monster's bags fly in after the window opens";
    // The number of bags equals the sum of item_num, since each unit falls as a bag of its own.
    EXPECT_EQ(hud->bagNum(), shipped);
}

// The drop place must agree with the tables the battle itself uses: its group sizes are the
// monster counts of the three waves, and bossShown is the number of monsters the stage displays.
TEST_F(StageDropsTest, AStagesDropPlaceReadsItsFightAndItsShownItems) {
    const DropStage stage = getDropStage(STAGE_1);
    EXPECT_EQ(stage.battleId, getFightID(STAGE_1));
    const BattleTable::Waves* waves = driver->context().tables().battle->monsters(stage.battleId);
    ASSERT_NE(waves, nullptr);
    for (std::size_t w = 0; w < 3; ++w) EXPECT_EQ(stage.groups[w], (*waves)[w].size()) << "group " << w + 1;
    // Guards against an empty match: groups of 0 would equal empty waves and prove nothing.
    ASSERT_GT(stage.groups[0], 0u);
    EXPECT_FALSE(stage.weights.empty());
    EXPECT_EQ(stage.bossShown, getMonsterDisplay(STAGE_1).size());
    EXPECT_EQ(stage.itemDisplay, driver->context().tables().campaign->itemDisplay(STAGE_1));

    EXPECT_TRUE(getDropStage(-5).weights.empty()) << "a stage without a fight has nowhere to drop";
}

}  // namespace
}  // namespace ozu::test
