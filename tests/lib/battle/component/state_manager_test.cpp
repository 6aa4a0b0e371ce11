/*
 * Checks when passive states fire and what they do, by running a small battle frame by frame.
 * state_setup builds the battle from rows given by the test, and buff 9 serves as the marker whose
 * stacks on a pawn tell how often a state fired. Random draws are scripted or fixed through the
 * fixture, so both the outcome and the number of draws can be compared exactly.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using battle::test::row_t;

// A buff the pawn does not hold has no entry in the map, which counts as 0 stacks.
int stateStacks(const model_admin& w, int pawn_id, int buff_table_id) {
    const auto& m = w.c.buff_cover[pawn_id];
    auto it = m.find(buff_table_id);
    return it == m.end() ? 0 : it->second;
}

// A (pawn 1, side 1) hits B (pawn 2, side 2) every 90 frames with `hit`; states are given
// to A or B through their rows; buff 9 marks a state that fired.
struct state_setup {
    battle_fixture b;
    model_admin* w = nullptr;
    // The rows a and bb are taken by value because skill0 is added to them here. B's skill has
    // attack type 0.
    state_setup(row_t hit, std::vector<row_t> states, row_t a, row_t bb, std::vector<int> side2 = {201}) {
        b.skill(1, hit);
        b.skill(2, {{"attack_type", "0"}});
        b.buffs = {{{"id", "9"}, {"time", "9999"}, {"cover", "99"}}};
        b.states = std::move(states);
        a["skill0"] = "1";
        b.fighter(101, a);
        bb["skill0"] = "2";
        b.fighter(201, bb);
        b.fighter(202, {{"skill0", "2"}, {"class_name", "pawn"}});
        w = &b.start({101}, side2);
        b.place(1, 5, 5);
        b.place(2, 12, 5);
        if (side2.size() > 1) b.place(3, 12, 7);
        // Targets are chosen again after the pawns have been moved, so that they follow the new
        // positions.
        b.retarget();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w->loop();
    }
};

TEST(StateManager, FrameStateFiresAtItsFrame) {
    state_setup s({{"attack_type", "0"}},
                  {{{"id", "70"}, {"condition", "3"}, {"condition_param", "30"}, {"buff", "9"}}}, {},
                  {{"state", "70"}, {"state_skill", "0"}});
    s.b.draws->fallback = 0.5;
    s.frames(29);
    EXPECT_EQ(stateStacks(*s.w, 2, 9), 0);
    s.frames(1);
    EXPECT_EQ(stateStacks(*s.w, 2, 9), 1);
    // Frames 60 and 90 pass without a second stack: the parameter 30 names one frame, not an
    // interval.
    s.frames(60);
    EXPECT_EQ(stateStacks(*s.w, 2, 9), 1);
}

TEST(StateManager, HitCounterDrawsBeforeTheHitAndOnlyForItsAttackType) {
    const row_t counter = {{"id", "71"}, {"condition", "4"}, {"condition_param", "1|0.5"}, {"buff", "9"}};
    state_setup s({{"init", "10"}}, {counter}, {}, {{"state", "71"}, {"state_skill", "0"}});
    // Per physical hit: the counter's chance, then evasion and the critical chance.
    s.b.draws->uniforms = {0.4, 0.5, 0.5, 0.6, 0.5, 0.5};
    // The first hit draws 0.4, which is under the chance of 0.5, and marks B. The second draws 0.6
    // and does not, so the stack stays at 1 while six draws are used, three per hit.
    s.frames(90);
    EXPECT_EQ(stateStacks(*s.w, 2, 9), 1);
    s.frames(90);
    EXPECT_EQ(stateStacks(*s.w, 2, 9), 1);
    EXPECT_EQ(s.b.draws->uniform_count, 6);

    state_setup magic({{"init", "10"}, {"attack_type", "2"}}, {counter}, {},
                      {{"state", "71"}, {"state_skill", "0"}});
    magic.b.draws->uniforms = {0.99};  // the critical chance only
    magic.frames(90);
    EXPECT_EQ(stateStacks(*magic.w, 2, 9), 0);
    EXPECT_EQ(magic.b.draws->uniform_count, 1);
}

TEST(StateManager, HealOnDeathScalesWithLevelAndIsPaidNextFrame) {
    state_setup s(
        {{"init", "5000"}},
        {{{"id", "72"}, {"condition", "1"}, {"behavior", "1"}, {"behavior_param", "0.1|0.002|0.3"}}},
        {{"state", "72"}, {"state_skill", "0"}, {"level", "10"}}, {});
    s.b.draws->fallback = 0.5;
    // At full HP the heal would be lost against the limit of 1000, so A is lowered first.
    s.w->c.hp[1] = 500;
    s.frames(90);
    EXPECT_EQ(s.w->c.hp[2], 0);
    EXPECT_EQ(s.w->c.hp[1], 500);
    s.frames(1);
    // 1000 × (0.1 + 0.002 × 10) is 120.00000000000001 in doubles, and healing rounds up.
    EXPECT_EQ(s.w->c.hp[1], 621);
}

// A's state fires on the kill of B. The parameter 1500 costs pawn 3 150 of its 1000 HP, which fits
// parts per ten thousand. B and pawn 3 both have the class name pawn, which makes them heroes
// here.
TEST(StateManager, SoulLinkHurtsTheHeroesOfTheDeadHerosTeam) {
    state_setup s({{"init", "5000"}},
                  {{{"id", "73"}, {"condition", "1"}, {"behavior", "6"}, {"behavior_param", "1500"}}},
                  {{"state", "73"}, {"state_skill", "0"}}, {{"class_name", "pawn"}}, {201, 202});
    s.b.draws->fallback = 0.5;
    s.frames(91);
    EXPECT_EQ(s.w->c.hp[2], 0);
    EXPECT_EQ(s.w->c.hp[3], 850);
    EXPECT_EQ(s.w->c.hp[1], 1000);  // a monster caster is no hero of that team
}

}  // namespace
