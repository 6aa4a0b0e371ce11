/*
 * Runs whole battles frame by frame to check what a landed or missed hit does to the pawns: HP,
 * mana, shields, buffs and floating texts. Each test writes its skill, buff and fighter rows into
 * the fixture before start() builds the world, then places the pawns, retargets and loops up to
 * the frame of interest. Pawns are numbered from 1 through side one and then side two, and the
 * first attack lands at frame 90.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle_fixture.h"
#include "lib/battle/component/buff.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;

// Searches the commands in the queue at the moment of the call. The code is compared first, so the
// arguments are read only from text_float commands: argument 0 is the pawn, argument 1 the text.
bool floated(const model_admin& w, int pawn_id, enums::FLOAT_TEXT text) {
    return std::any_of(w.q.view_command_queue.begin(), w.q.view_command_queue.end(),
                       [&](const view_command& c) {
                           return c.code == enums::state_modify::text_float && c.number(0) == pawn_id &&
                                  c.number(1) == static_cast<int>(text);
                       });
}

// Looks the buff up with find because the world is const. A pawn that does not hold it counts as
// zero stacks.
int stacks(const model_admin& w, int pawn_id, int buff_table_id) {
    const auto& m = w.c.buff_cover[pawn_id];
    auto it = m.find(buff_table_id);
    return it == m.end() ? 0 : it->second;
}

// A hits B once for 500 physical at frame 90; B starts with a physical-only shield of its
// passive buff; the hit carries buff 9.
class ShieldHitTest : public ::testing::TestWithParam<double> {};

// With a shield of 300, 200 of the 500 harm reaches the HP (1000 to 800) and the buff lands. With
// 800, the shield keeps 300, the HP is untouched, and the hit shows the immunity text and gives no
// buff.
TEST_P(ShieldHitTest, ShieldAbsorbsFirstAndBuffsPassOnlyOnceItIsGone) {
    const double shield = GetParam();
    battle_fixture b;
    b.skill(1, {{"init", "500"}, {"buff", "9"}});
    b.skill(2, {{"attack_type", "0"}});
    b.buffs = {{{"id", "8"}, {"time", "9999"}, {"buff_shield", "81"}},
               {{"id", "9"}, {"time", "9999"}, {"is_hit", "1"}}};
    // The ids form a chain: fighter 201 starts with buff 8, buff 8 names shield row 81, and that
    // row holds the tested amount.
    b.extra["buff_shield"] = {{{"id", "81"}, {"base_hp", std::to_string(shield)}, {"shield_type", "1"}}};
    b.fighter(101, {{"skill0", "1"}});
    b.fighter(201, {{"skill0", "2"}, {"buff", "8"}});
    auto& w = b.start({101}, {201});
    b.place(1, 5, 5);
    b.place(2, 12, 5);
    b.retarget();
    b.draws->fallback = 0.5;
    // Checked before the first frame, so a shield that was never set up is not mistaken for one
    // that the hit consumed.
    ASSERT_EQ(w.c.shield[2][enums::shield::only_ad], shield);
    for (int f = 0; f < 90; ++f) w.loop();
    if (shield < 500) {
        EXPECT_EQ(w.c.hp[2], 1000 - (500 - shield));
        EXPECT_EQ(stacks(w, 2, 9), 1);
        EXPECT_FALSE(floated(w, 2, enums::FLOAT_TEXT::AD_IMMORTAL));
    } else {
        EXPECT_EQ(w.c.hp[2], 1000);
        EXPECT_EQ(w.c.shield[2][enums::shield::only_ad], shield - 500);
        EXPECT_EQ(stacks(w, 2, 9), 0);
        EXPECT_TRUE(floated(w, 2, enums::FLOAT_TEXT::AD_IMMORTAL));
    }
}

// One value on each side of the 500 harm, so both branches of the test run.
INSTANTIATE_TEST_SUITE_P(Shields, ShieldHitTest, ::testing::Values(300.0, 800.0));

TEST(HitApplication, MissGivesNothingAndDelayedHarmLandsLater) {
    battle_fixture b;
    b.skill(1, {{"init", "100"}, {"mp", "40"}, {"buff", "9"}, {"effect_delay", "15"}});
    b.skill(2, {{"attack_type", "0"}});
    b.buffs = {{{"id", "9"}, {"time", "9999"}, {"is_hit", "1"}}};
    b.fighter(101, {{"skill0", "1"}});
    b.fighter(201, {{"skill0", "2"}});
    auto& w = b.start({101}, {201});
    b.place(1, 5, 5);
    b.place(2, 12, 5);
    b.retarget();
    // The first hit misses (evasion is certain here, so force it with a draw of 1).
    b.draws->uniforms = {1.0};
    b.draws->fallback = 0.5;
    for (int f = 0; f < 90; ++f) w.loop();
    EXPECT_TRUE(floated(w, 2, enums::FLOAT_TEXT::DODGE));
    // The skill's mana goes to the pawn that is hit. hitState reports it even for a miss, so it
    // has to be held back when the result is applied.
    EXPECT_EQ(w.c.mp[2], 0);
    EXPECT_EQ(stacks(w, 2, 9), 0);

    for (int f = 0; f < 90; ++f) w.loop();  // frame 180: the second hit lands
    EXPECT_EQ(w.c.mp[2], 40);               // mana at once
    EXPECT_EQ(w.c.hp[2], 1000);             // harm and buff wait 15 frames
    EXPECT_EQ(stacks(w, 2, 9), 0);
    // Fourteen frames lead to frame 194, one short of 180 + 15. The single loop after the check
    // reaches 195, where harm and buff must arrive together.
    for (int f = 0; f < 14; ++f) w.loop();
    EXPECT_EQ(w.c.hp[2], 1000);
    w.loop();
    EXPECT_EQ(w.c.hp[2], 900);
    EXPECT_EQ(stacks(w, 2, 9), 1);
}

// Returns the first buff of that table id on the pawn, or nullptr. The world keeps ownership, so
// use the pointer before running further frames.
const buff* held(const model_admin& w, int pawn_id, int buff_table_id) {
    for (int id : w.c.buff[pawn_id])
        if (w.c.buff_entity[id]->table_id == buff_table_id) return w.c.buff_entity[id].get();
    return nullptr;
}

// The buffs a hit carries go through the buff rules with the caster, the skill's level and
// the hit's attack type.
TEST(HitApplication, AHitGivesItsBuffsAtTheSkillsLevelThroughTheFilterAndTheRoll) {
    battle_fixture b;
    b.skill(1, {{"init", "10"}, {"buff", "8|9"}});
    b.skill(2, {{"attack_type", "3"}, {"init", "10"}, {"targeting", "A2"}, {"buff", "7"}});
    b.skill(3, {{"attack_type", "0"}});
    b.buffs = {{{"id", "7"}, {"time", "9999"}},
               {{"id", "8"}, {"time", "9999"}, {"target_filter", "1"}, {"is_hit", "1"}},
               {{"id", "9"}, {"time", "9999"}, {"target_filter", "2"}, {"is_hit", "1"}}};
    b.fighter(101, {{"skill0", "1"}, {"level", "7"}});
    b.fighter(102, {{"skill0", "2"}});
    b.fighter(103, {{"skill0", "3"}, {"level", "60"}});
    b.fighter(201, {{"skill0", "3"}, {"hp", "100000"}});
    // Fighters 101, 102 and 103 become pawns 1 to 3, and 201 becomes pawn 4. Pawn 2 is the healer,
    // and pawn 3 is the high-level teammate its buff should reach.
    auto& w = b.start({101, 102, 103}, {201});
    b.place(1, 5, 5);
    b.place(2, 5, 7);  // its nearest teammate is pawn 3
    b.place(3, 5, 6);
    b.place(4, 12, 5);
    b.retarget();
    // Draws of 0.9: the physical hit lands; a buff roll at a level gap of 40 would miss.
    b.draws->fallback = 0.9;
    for (int f = 0; f < 90; ++f) w.loop();
    const buff* debuff = held(w, 4, 9);
    ASSERT_NE(debuff, nullptr) << "the enemy-only buff did not land on the enemy";
    // Level 7 is the level of fighter 101, and pawn_id names the caster, not the holder.
    EXPECT_EQ(debuff->level, 7);
    EXPECT_EQ(debuff->pawn_id, 1);
    EXPECT_EQ(held(w, 4, 8), nullptr) << "the teammate-only buff landed on the enemy";
    // The heal's buff skips the roll on its teammate 40 levels above it.
    EXPECT_NE(held(w, 3, 7), nullptr);
}

TEST(HitApplication, WaveHitsEachPawnOnce) {
    battle_fixture b;
    b.skill(1, {{"init", "10"},
                {"trajectory", "3"},
                {"speed", "80"},
                {"height", "0"},
                {"scope_type", "2"},
                {"scope", "80"},
                {"scope_extend", "400"},
                {"scope_target", "2"},
                {"targeting", "B1"}});
    b.skill(2, {{"attack_type", "0"}});
    b.fighter(101, {{"skill0", "1"}});
    for (int m : {201, 202, 203}) b.fighter(m, {{"skill0", "2"}});
    auto& w = b.start({101}, {201, 202, 203});
    b.draws->fallback = 0.5;
    b.place(1, 2, 5);
    // The three targets stand at different distances and on different rows, so the wave passes
    // them at different times.
    b.place(2, 8, 5);
    b.place(3, 10, 4);
    b.place(4, 14, 6);
    b.retarget();
    // The attack starts at frame 90, which leaves 40 frames of flight and ends before a second
    // attack at 180. An HP of 990 therefore means exactly one hit of 10, even if the wave overlaps
    // a pawn for several frames.
    for (int f = 0; f < 130; ++f) w.loop();
    for (int id : {2, 3, 4}) EXPECT_EQ(w.c.hp[id], 990) << id;
}

}  // namespace
