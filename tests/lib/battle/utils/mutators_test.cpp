/*
 * Runs the functions that change a pawn's HP, mana, shields, animation and destination cell in a
 * small world of one hero against two monsters. Tests set the world's components by hand, call a
 * function, then check both the changed components and the view commands it queued. The queue
 * keeps growing, so a test clears it before a step whose commands it wants to see alone. Shields
 * come from buffs: applyStateBuff gives a buff whose row names a shield, and modifyShieldState
 * uses the shield up and returns the harm that is left.
 */
#include "lib/battle/utils/utils.h"

#include <gtest/gtest.h>

#include "lib/battle/component/buff.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/support/battle_fixture.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using enums::ANIM_STATE;
using enums::state_modify;

// Hero 1001 is pawn 1, monster 2001 pawn 2 (HP 500), monster 2002 pawn 3 (kill bonus 299).
class MutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto cheap = battle_fixture::monster_row(2002, 0);
        // One below the 300 that monster 2001 gives, which puts this kill just under the limit for
        // showing the bonus as a floating text.
        cheap["kill_mp_bonus"] = "299";
        auto plain = battle_fixture::monster_row(2001, 0);
        fx.f.rows("monster", {plain, cheap});
        // buff_shield names a row of the next table, and the ids do not run in step: buffs 2 and 4
        // both take shield 2, and buff 5 takes shield 4.
        fx.f.rows("buff", {{{"id", "1"}, {"time", "300"}, {"buff_shield", "1"}},
                           {{"id", "2"}, {"time", "300"}, {"buff_shield", "2"}},
                           {{"id", "3"}, {"time", "300"}, {"buff_shield", "3"}},
                           {{"id", "4"}, {"time", "300"}, {"buff_shield", "2"}, {"cover", "2"}},
                           {{"id", "5"}, {"time", "300"}, {"buff_shield", "4"}}});
        // shield_type 1 absorbs AD harm, 2 absorbs AP harm and 3 absorbs both. Buff 1 thus gives
        // 100 against AP, buff 3 gives 50 against AD and buff 5 gives 100 against either.
        fx.f.rows("buff_shield", {{{"id", "1"}, {"base_hp", "100"}, {"shield_type", "2"}},
                                  {{"id", "2"}, {"base_hp", "100"}, {"shield_type", "1"}},
                                  {{"id", "3"}, {"base_hp", "50"}, {"shield_type", "1"}},
                                  {{"id", "4"}, {"base_hp", "100"}, {"shield_type", "3"}}});
        w = fx.world(std::vector<model_ptr>{fx.hero_model(1001)},
                     std::vector<model_ptr>{fx.monster(2001), fx.monster(2002)});
        w->setupEntities();
        w->q.view_command_queue.clear();
    }
    std::vector<state_modify> codes() const {
        std::vector<state_modify> out;
        for (const auto& c : w->q.view_command_queue) out.push_back(c.code);
        return out;
    }
    // Searches from the back, so it finds the newest command with this code, or null if there is
    // none. The pointer leads into the queue and must be read before the queue is cleared.
    const view_command* last(state_modify code) const {
        for (auto it = w->q.view_command_queue.rbegin(); it != w->q.view_command_queue.rend(); ++it)
            if (it->code == code) return &*it;
        return nullptr;
    }
    battle_fixture fx;
    std::unique_ptr<model_admin> w;
};

// Colours for modifyHp, which hands them on as the last number of the hp command.
constexpr int RED = 1, GREEN = 2;

TEST_F(MutatorTest, HealAndHarmCreditOnlyWhatChanged) {
    ASSERT_EQ(w->d.hp_limit[1], 1000);
    w->c.hp[1] = 900;
    // 900 + 300 stops at the limit of 1000, so 100 is credited as cure, while the command still
    // carries the full 300.
    lib::modifyHp(*w, 1, 1, 300, GREEN);
    EXPECT_EQ(w->c.hp[1], 1000);
    EXPECT_EQ(w->o.cure[1], 100);
    EXPECT_EQ(*last(state_modify::hp), (view_command(state_modify::hp, {1, 300, 1000, GREEN})));

    w->c.hp[2] = 50;
    w->c.mp[1] = 100;
    w->q.view_command_queue.clear();
    // The pawn has 50 HP left, so 50 is credited as harm although the command shows -80. The
    // killer's mana goes from 100 to 400.
    lib::modifyHp(*w, 1, 2, -80.4, RED);
    EXPECT_EQ(w->c.hp[2], 0);
    EXPECT_EQ(w->o.harm[1], 50);
    EXPECT_EQ(w->o.kill[1], 1);
    EXPECT_EQ(w->c.mp[1], 400);  // the kill bonus of 300
    const auto c = codes();
    const auto die = std::find(c.begin(), c.end(), state_modify::die);
    const auto hp = std::find(c.begin(), c.end(), state_modify::hp);
    ASSERT_NE(die, c.end());
    // The view is told of the death before the HP change that caused it.
    EXPECT_LT(die, hp);
    EXPECT_NE(std::find(c.begin(), c.end(), state_modify::text_float), c.end());
    EXPECT_EQ(*last(state_modify::hp), (view_command(state_modify::hp, {2, -80, 0, RED})));
    EXPECT_EQ(std::find(w->c.alive_pawn.begin(), w->c.alive_pawn.end(), 2), w->c.alive_pawn.end());

    // Dead already: a further harm neither kills nor counts again.
    lib::modifyHp(*w, 1, 2, -10, RED);
    EXPECT_EQ(w->o.kill[1], 1);
}

TEST_F(MutatorTest, RoundingAndKillBonusThreshold) {
    const double mp = w->c.mp[2];
    w->q.view_command_queue.clear();
    // The fraction is dropped, so -0.6 becomes 0 and not -1. No harm means no mana for the target,
    // but the hp command is still queued.
    lib::modifyHp(*w, 1, 2, -0.6, RED);  // rounds to nothing
    EXPECT_EQ(w->c.mp[2], mp);
    EXPECT_EQ(codes(), (std::vector<state_modify>{state_modify::hp}));
    EXPECT_EQ(w->q.view_command_queue[0].number(1), 0);
    // Dropping the fraction of -0.6 can leave a negative zero, which compares equal to 0 and would
    // slip past the check above.
    EXPECT_FALSE(std::signbit(w->q.view_command_queue[0].number(1)));

    w->c.hp[3] = 1;
    w->q.view_command_queue.clear();
    lib::modifyHp(*w, 1, 3, -5, RED);  // bonus 299: no kill-bonus picture
    EXPECT_EQ(w->o.kill[1], 1);
    const auto c = codes();
    EXPECT_EQ(std::find(c.begin(), c.end(), state_modify::text_float), c.end());
}

TEST_F(MutatorTest, ManaGainsScaleLossesDoNotAndTheCapHolds) {
    w->c.mp[1] = 500;
    w->c.mp_get[1] = 0.1;
    // The argument is the new mana value, not a change. Going from 500 to 600 is a gain of 100,
    // scaled by 0.1 to 10, hence 510. The step down to 400 is then taken in full.
    lib::modifyMPState(*w, 1, 600, 0);
    EXPECT_DOUBLE_EQ(w->c.mp[1], 510);
    lib::modifyMPState(*w, 1, 400, 0);
    EXPECT_DOUBLE_EQ(w->c.mp[1], 400);
    w->c.mp_get[1] = 1;
    lib::modifyMPState(*w, 1, 5000, 7);
    EXPECT_EQ(*last(state_modify::mp), (view_command(state_modify::mp, {1, 1000, 7})));
}

TEST_F(MutatorTest, ShieldsAbsorbByTypeOldestFirst) {
    lib::applyStateBuff(*w, 1, 1, 1, 0);  // AP only, 100
    w->q.view_command_queue.clear();
    // Takes the harm and its kind, 1 for AD and 2 for AP, and returns what no shield absorbed.
    EXPECT_EQ(lib::modifyShieldState(*w, 1, 40, 1), 40);  // AD harm passes an AP shield
    EXPECT_TRUE(w->q.view_command_queue.empty());

    lib::applyStateBuff(*w, 3, 1, 1, 0);  // AD 50, older
    lib::applyStateBuff(*w, 2, 1, 1, 0);  // AD 100, newer
    // The two AD shields add up to 50 + 100; the total also includes the AP shield of 100.
    EXPECT_EQ(w->c.shield[1][enums::shield::only_ad], 150);
    EXPECT_EQ(w->c.shield[1][enums::shield::total], 250);
    w->q.view_command_queue.clear();
    EXPECT_EQ(lib::modifyShieldState(*w, 1, 50, 1), 0);
    EXPECT_EQ(w->c.shield[1][enums::shield::only_ad], 100);
    EXPECT_EQ(w->c.buff_shield[1].size(), 2u);  // the used-up older one left the list
    // 200 is left of 250. Using up a shield lowers the current value but not the bar's limit.
    EXPECT_EQ(*last(state_modify::shield), (view_command(state_modify::shield, {1, 200, 250})));
    // Only the AD shield of 100 can answer, so 30 of the 130 goes through even though an AP shield
    // of 100 is still up.
    EXPECT_EQ(lib::modifyShieldState(*w, 1, 130, 1), 30);
}

TEST_F(MutatorTest, ABothKindsShieldTakesEitherKindOfHarm) {
    lib::applyStateBuff(*w, 5, 1, 1, 0);
    EXPECT_EQ(lib::modifyShieldState(*w, 1, 30, 1), 0);
    EXPECT_EQ(lib::modifyShieldState(*w, 1, 30, 2), 0);
    EXPECT_EQ(w->c.shield[1][enums::shield::both_ad_ap], 40);
    EXPECT_EQ(*last(state_modify::shield), (view_command(state_modify::shield, {1, 40, 100})));
    // Two hits of 30 left 40 of the 100, so 60 - 40 = 20 remains.
    EXPECT_EQ(lib::modifyShieldState(*w, 1, 60, 2), 20);  // used up: the rest goes through
    EXPECT_TRUE(w->c.buff_shield[1].empty());
    EXPECT_EQ(w->c.shield[1][enums::shield::both_ad_ap], 0);
}

TEST_F(MutatorTest, HarmTakenGivesManaByTheGetMpShareOfTheLimit) {
    auto& target = *w->c.pawn_entity[1];
    ASSERT_EQ(w->d.hp_limit[1], 1000);
    struct c {
        double getmp, harm, gain;
    };
    // With an HP limit of 1000 the gain comes to harm times getmp. The harm is rounded first: 50.4
    // becomes 50, and 2 x 50 gives 100, not 100.8.
    for (auto k : std::vector<c>{{1, 100, 100}, {0.5, 200, 100}, {2, 50.4, 100}, {0, 300, 0}}) {
        target.attr[enums::attr::GETMP] = k.getmp;
        w->c.hp[1] = 1000;
        // Emptied for each case, so that gains do not add up from one to the next.
        w->c.mp[1] = 0;
        lib::modifyHp(*w, 2, 1, -k.harm, RED);
        EXPECT_DOUBLE_EQ(w->c.mp[1], k.gain) << k.getmp << " x " << k.harm;
    }
}

TEST_F(MutatorTest, RemovingAShieldKeepsTheBarsFill) {
    lib::applyStateBuff(*w, 2, 1, 1, 0);
    auto second = lib::applyStateBuff(*w, 4, 1, 1, 0);
    ASSERT_TRUE(second);
    // Leaves 50 + 100 = 150 of 200, a bar that is three quarters full.
    EXPECT_EQ(lib::modifyShieldState(*w, 1, 50, 1), 0);  // the older of the two is half used
    w->q.view_command_queue.clear();
    lib::modifyBuffRemove(*w, second->buff_id);
    const auto* cmd = last(state_modify::shield);
    ASSERT_NE(cmd, nullptr);
    EXPECT_DOUBLE_EQ(cmd->number(1), 50);
    // Removing the untouched shield leaves 50. To keep the bar at three quarters, the limit
    // becomes 50 x 200 / 150, about 66.7, rather than the 100 of the remaining shield.
    EXPECT_DOUBLE_EQ(cmd->number(2), 50.0 * 200 / 150);
    // Taking the same buff off twice changes nothing.
    w->q.view_command_queue.clear();
    lib::modifyBuffRemove(*w, second->buff_id);
    EXPECT_TRUE(w->q.view_command_queue.empty());
}

TEST_F(MutatorTest, Interruptions) {
    lib::breakAnim(*w, 1, 1);
    EXPECT_EQ(w->c.anim_state[1], ANIM_STATE::STIFF);
    EXPECT_EQ(*last(state_modify::anim),
              (view_command(state_modify::anim, {1, 6, enums::anim_key::hurt, vc_arg(), 1})));
    w->q.view_command_queue.clear();
    lib::breakAnim(*w, 1, 1);  // already stiff
    EXPECT_TRUE(w->q.view_command_queue.empty());

    w->c.anim_state[1] = ANIM_STATE::WAITING;
    w->c.creating_unit[1] = enums::creating_unit::mp_skill;
    lib::breakAnim(*w, 1, 1);  // a big skill producing hits is left alone
    EXPECT_EQ(w->c.anim_state[1], ANIM_STATE::WAITING);
    // Cleared so that the immunity set next is the only thing that can stop the interruption.
    w->c.creating_unit[1] = enums::creating_unit::none;
    w->c.buff_state[1][enums::buff_state::ctrl_immortal] = 1;
    lib::breakAnim(*w, 1, 2);
    EXPECT_EQ(w->c.anim_state[1], ANIM_STATE::WAITING);
}

TEST_F(MutatorTest, DestinationCells) {
    auto& c = w->c;
    // Pawn 1 at (5, 3) aiming at pawn 2 at (6, 3), reach 8.
    c.grid[1] = {5, 3};
    // Position and cell are stored separately, so both are set to describe the same place.
    c.pos_x[1] = grid::grid_x(5);
    c.pos_y[1] = grid::grid_y(3);
    c.grid[2] = {6, 3};
    c.current_target[1] = 2;
    c.head_for_grid[1].reset();
    w->q.view_command_queue.clear();
    lib::modifyGridStates(*w, 1, 5, 3);
    // A claimed cell holds the id of the pawn heading for it.
    EXPECT_EQ(c.grid_engaged.at(5, 3), 1);
    EXPECT_EQ(c.head_for_grid[1], (cell{5, 3}));
    EXPECT_EQ(*last(state_modify::target_grid), (view_command(state_modify::target_grid, {1, 5, 3, 5, 3})));

    // Claimed by another: one draw picks which of the rows next to it comes first.
    c.grid_engaged.at(5, 3) = 3;
    // Forgets the earlier choice, so the cell has to be picked again now that pawn 3 holds it.
    c.head_for_grid[1].reset();
    fx.rng->ranges = {2};
    lib::modifyGridStates(*w, 1, 5, 3);
    EXPECT_EQ(c.head_for_grid[1], (cell{5, 2}));
    EXPECT_EQ(c.grid_engaged.at(5, 2), 1);
    EXPECT_EQ(fx.rng->range_draws, 1);

    // Out of reach: head for the target's cell, claim nothing, say nothing.
    c.head_for_grid[1].reset();
    // Column 16 is 11 columns from column 5, beyond the reach of 8.
    c.grid[2] = {16, 3};
    w->q.view_command_queue.clear();
    lib::modifyGridStates(*w, 1, 5, 3);
    EXPECT_EQ(c.head_for_grid[1], (cell{16, 3}));
    EXPECT_EQ(c.head_for_pos[1].x, grid::grid_x(16));
    EXPECT_TRUE(w->q.view_command_queue.empty());

    // 30 columns apart count as 30, not as the table's 60.
    w->d.skill_distance[1] = 30;
    c.head_for_grid[1].reset();
    // Column 25, which is 30 columns from -5 and exactly the reach. The pawn may stay where it is,
    // so a distance equal to the reach still counts as within it; counted as 60, it would have
    // headed for the target's cell.
    c.grid[2] = {-20 + 45, 1};
    c.grid_engaged.at(-5, 1) = -1;
    lib::modifyGridStates(*w, 1, -5, 1);
    EXPECT_EQ(c.head_for_grid[1], (cell{-5, 1}));
    EXPECT_EQ(lib::modifyHeadForPosition(*w, 1, 5, 7, 8, 6, 3), 0);  // rows past 6 are refused
}

}  // namespace
