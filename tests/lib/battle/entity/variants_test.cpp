/*
 * Runs small battles with several enemy waves and checks how the normal, guild and summon variants
 * count waves, place pawns, keep the clock, drop a pawn and end. The waves helper builds the first
 * two variants around three fixed heroes, while the summon test builds its world by hand because
 * it also passes a boss. Each test sets a scripted random source and calls setupEntities before it
 * reads the world's lists. A later wave is entered by set_now_wave followed by nextWaveAction.
 */
#include "lib/battle/entity/model_admin_normal.h"

#include <gtest/gtest.h>

#include "lib/battle/entity/model_admin_output.h"
#include "lib/battle/support/battle_fixture.h"
#include "lib/battle/utils/utils.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;

class VariantTest : public ::testing::Test {
protected:
    model_ptr at(int monster, int col, int row) {
        auto m = fx.monster(monster);
        m->pos_x = col;
        m->pos_y = row;
        return m;
    }
    // Index 0 stays empty, index 1 holds the heroes and wave n lands at index n + 1. The three
    // heroes take ids 1 to 3, so the first enemy placed is pawn 4. Extra arguments go to the
    // constructor after the lists.
    template <class W, class... Extra>
    std::unique_ptr<W> waves(std::vector<std::vector<model_ptr>> enemy, Extra&&... extra) {
        model_lists lists(2);
        lists[1] = {fx.hero_model(1001), fx.hero_model(1002), fx.hero_model(1003)};
        for (auto& wave : enemy) lists.push_back(std::move(wave));
        auto w = std::make_unique<W>(fx.tables(), std::move(lists), std::forward<Extra>(extra)...);
        w->set_random(std::make_unique<battle::test::scripted_rng>());
        return w;
    }
    battle_fixture fx;
};

TEST_F(VariantTest, WavesAreCountedUpToTheFirstEmptyOne) {
    auto w = waves<model_admin_normal>({{fx.monster(2001)}, {fx.monster(2001)}, {}});
    w->setupEntities();
    EXPECT_EQ(w->total_wave(), 2);
    EXPECT_EQ(w->now_wave(), 1);
    // An empty first wave gives a total of 0, although two filled waves follow it.
    auto none = waves<model_admin_normal>({{}, {fx.monster(2001)}, {fx.monster(2001)}});
    none->setupEntities();
    EXPECT_EQ(none->total_wave(), 0);
    EXPECT_EQ(w->mp_protect_team[2], 0);  // team 2's big skills do not pause the battle
}

TEST_F(VariantTest, PresetCellsOfTheFirstWaveNeedAPositiveColumn) {
    auto w = waves<model_admin_normal>({{at(2001, 12, 2), at(2001, -3, 5)}, {at(2001, -3, 5)}});
    w->setupEntities();
    EXPECT_EQ(w->c.grid[4], (cell{12, 2}));
    // Pawn 5 is the second enemy, so it falls back to the cell of slot 2 on side 2.
    EXPECT_EQ(w->c.grid[5], (cell{21, 3}));  // -3 ignored: its start slot instead
    EXPECT_EQ(w->c.direction_x[4], -1);
    EXPECT_EQ(w->c.head_for_grid[4], (cell{7, 2}));
}

TEST_F(VariantTest, NextWaveRestartsTheClockAndPlacesHeroesByPawnId) {
    auto w = waves<model_admin_normal>({{fx.monster(2001)}, {at(2001, -3, 5)}});
    w->setupEntities();
    // Moves the clock well off 0, so that the check on count below proves a restart.
    for (int i = 0; i < 40; ++i) w->loop();
    w->c.alive_pawn_1 = {3, 1};  // list order does not decide the cell
    w->set_now_wave(2);
    w->nextWaveAction();
    EXPECT_EQ(w->count, 0);
    // Pawn 3 stands first in the list yet gets the cell of slot 3, and pawn 1 gets that of slot 1.
    EXPECT_EQ(w->c.grid[3], (cell{-7, 2}));
    EXPECT_EQ(w->c.grid[1], (cell{-3, 4}));
    // Ids are not reused: pawn 4 was the first wave's enemy, and the new list holds the new wave
    // alone.
    EXPECT_EQ(w->c.pawn_entity_2, (id_list{5}));
    EXPECT_EQ(w->c.grid[5], (cell{-3, 5}));  // later waves take a negative preset, clamped
    EXPECT_FALSE(w->c.ground_unit[5].has_value());
    // With the clock back at 0, a timer left from the first wave could come due in the second.
    EXPECT_TRUE(w->q.timer_command_queue.empty());
}

TEST_F(VariantTest, GuildBattleStartsAtItsWaveAndKeepsTheClock) {
    // Only the second wave has two monsters, so a side of two pawns shows that the battle began
    // there. The total still counts the skipped wave.
    auto w = waves<model_admin_guild>(
        {{fx.monster(2001)}, {fx.monster(2001), fx.monster(2001)}, {fx.monster(2001)}}, pawn_states{},
        nlohmann::json{{"index", 2}});
    w->setupEntities();
    EXPECT_EQ(w->now_wave(), 2);
    EXPECT_EQ(w->total_wave(), 3);
    EXPECT_EQ(w->c.pawn_entity_2.size(), 2u);
    for (int i = 0; i < 10; ++i) w->loop();
    w->set_now_wave(3);
    w->nextWaveAction();
    // The ten frames stay on the clock across the change of wave, where the normal variant goes
    // back to 0.
    EXPECT_EQ(w->count, 10);

    // The start index points at an empty wave, so the battle is over straight after setup.
    auto empty =
        waves<model_admin_guild>({{fx.monster(2001)}, {}}, pawn_states{}, nlohmann::json{{"index", 2}});
    empty->setupEntities();
    EXPECT_TRUE(empty->isBattleEnd());
}

TEST_F(VariantTest, ClearedSummonLeavesEveryList) {
    auto w = waves<model_admin_normal>({{fx.monster(2001)}});
    w->setupEntities();
    w->clearPawn(2);
    for (const auto* list : {&w->c.alive_pawn, &w->c.alive_pawn_1, &w->c.original_alive_pawn_1})
        EXPECT_EQ(std::find(list->begin(), list->end(), 2), list->end());
    EXPECT_EQ(w->c.hp[2], 0);
}

TEST_F(VariantTest, NewYearWavesAlternateSidesAndEndByTheirOwnTest) {
    model_lists lists(3);
    lists[1] = {fx.hero_model(1001), fx.hero_model(1002)};
    lists[2] = {fx.monster(2001)};
    auto boss = fx.monster(2001);
    pawn_states states;
    // The state is looked up by the model's address, so the same boss object has to be passed to
    // the constructor.
    states[boss.get()] = pawn_state{10000000, std::nullopt, std::nullopt, 0, 0};
    model_admin_summon w(fx.tables(), std::move(lists), std::move(states),
                         nlohmann::json{{"summon_waves", 3}, {"summon_interval", 5}}, boss);
    w.set_random(std::make_unique<battle::test::scripted_rng>());
    w.setupEntities();
    // The boss is built from a monster model but joins side 1, behind the heroes.
    const int boss_id = w.c.pawn_entity_1.back();
    EXPECT_EQ(w.c.grid[boss_id], (cell{6, 5}));
    EXPECT_EQ(w.c.grid_engaged.at(6, 5), boss_id);
    EXPECT_EQ(w.c.alive_pawn_1.back(), boss_id);
    // Three waves at an interval of 5 are all in after 15 frames: the one enemy from the start and
    // one per wave make four.
    for (int i = 0; i < 15; ++i) w.loop();
    ASSERT_EQ(w.c.pawn_entity_2.size(), 4u);
    EXPECT_EQ(w.c.direction_x[w.c.pawn_entity_2[1]], 1);   // wave 1 from the left
    EXPECT_EQ(w.c.direction_x[w.c.pawn_entity_2[2]], -1);  // wave 2 from the right
    EXPECT_EQ(w.c.direction_x[w.c.pawn_entity_2[3]], 1);
    // Enemies gone and every wave in: the end.
    w.c.original_alive_pawn_2.clear();
    EXPECT_TRUE(w.isBattleEnd());
    // The boss alone is not enough to go on.
    w.c.original_alive_pawn_2 = {4};
    w.c.original_alive_pawn_1 = {boss_id};
    EXPECT_TRUE(w.isBattleEnd());
    // Heroes and an enemy are both alive again, so the battle goes on even with every wave in.
    w.c.original_alive_pawn_1 = {1, 2};
    EXPECT_FALSE(w.isBattleEnd());
}

}  // namespace
