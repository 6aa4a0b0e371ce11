/*
 * Checks the pawn classes that override common behaviour, each chosen by the class_name of its
 * fighter row. class_setup builds one such pawn against three plain enemies and runs one frame.
 * The tests then set stacks, HP or state flags directly on the world or the pawn and call the
 * overridden methods, so a rule can be checked without playing the battle that leads to it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle_fixture.h"
#include "lib/battle/component/component_factory.h"
#include "lib/battle/component/damage.h"
#include "lib/battle/component/pawn_classes.h"
#include "lib/battle/component/skill.h"
#include "lib/battle/component/unit.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using battle::test::row_t;

// The code is compared first, so argument 0 is read only from commands of the requested kind.
bool emitted(const model_admin& w, enums::state_modify code, int pawn_id) {
    return std::any_of(w.q.view_command_queue.begin(), w.q.view_command_queue.end(),
                       [&](const view_command& c) { return c.code == code && c.number(0) == pawn_id; });
}

// Pawn 1 of class `cls` on side 1 at column 5, side 2: pawns 2, 3 and 4 on row 5.
struct class_setup {
    battle_fixture b;
    model_admin* w = nullptr;
    explicit class_setup(row_t me, std::vector<int> cols = {6, 5, 9}) {
        b.skill(1, {{"attack_type", "0"}});
        b.skill(nuge::AD_CRIT, {{"distance", "7"}});
        for (int s : nuge::AD_NORMAL) b.skill(s, {});
        b.skill(boss_fat_01::CHANGE_SKILL_ID, {{"attack_type", "0"}});
        me["skill0"] = "1";
        // Filled in only when the row has no skill1, so the fat boss test keeps its change skill.
        if (!me.count("skill1")) me["skill1"] = "0";
        b.fighter(101, me);
        for (int m : {201, 202, 203}) b.fighter(m, {{"skill0", "1"}});
        w = &b.start({101}, {201, 202, 203});
        b.place(1, 1, 5);
        // Pawn i + 2 takes column cols[i]: by default pawn 2 is at 6, pawn 3 at 5 and pawn 4 at 9,
        // with pawn 3 one row further on.
        for (int i = 0; i < 3; ++i) b.place(i + 2, cols[static_cast<size_t>(i)], 5 + i % 2);
        b.retarget();
        b.draws->fallback = 0.5;
        w->loop();
    }
};

TEST(SpecialPawn, LuojiesiFollowsTheStacksOfItsFlagBuff) {
    // Horizontal distances from pawn 1 (x 40): 400, 320 and 640.
    class_setup s(row_t{{"class_name", "luojiesi"}, {"ex_params", "77"}});
    // The downcast is valid because class_name made the world build this class for pawn 1.
    auto& l = static_cast<luojiesi&>(s.b.p(1));
    ASSERT_EQ(l.flag_buff, 77);
    s.w->c.buff_cover[2][77] = 2;
    s.w->c.buff_cover[4][77] = 2;
    EXPECT_EQ(l.targeting1(), 4);  // equal stacks: the farther
    s.w->c.buff_cover[2].clear();
    s.w->c.buff_cover[4].clear();
    // The drawn 2 selects the second of pawns 2, 3 and 4, counting from 1.
    s.b.draws->ranges = {2};
    EXPECT_EQ(l.targeting1(), 3);  // no stacks anywhere: drawn evenly
    EXPECT_EQ(s.b.draws->range_count, 1);
    EXPECT_EQ(l.targeting2(), 3);  // no stacks: the nearest
    s.w->c.buff_cover[4][77] = 1;
    // A single stack on pawn 4 outweighs pawn 3 being nearer.
    EXPECT_EQ(l.targeting2(), 4);

    // Through the skill's hook: a known number replaces the list, an unknown one leaves it.
    std::pmr::vector<int> out{9, 9};
    EXPECT_TRUE(l.targeting(2, out));
    EXPECT_EQ(out, (std::pmr::vector<int>{4}));
    out = {9, 9};
    EXPECT_FALSE(l.targeting(3, out));
    EXPECT_EQ(out, (std::pmr::vector<int>{9, 9}));
}

TEST(SpecialPawn, NugeFormForcesItsFirstCritAndAlternatesThePlainAttacks) {
    class_setup s(row_t{{"class_name", "nuge"}, {"ad_crit", "0"}});
    auto& n = static_cast<nuge&>(s.b.p(1));
    // The form is entered by hand, with one forced critical still owed, so no mana skill has to be
    // cast.
    n.in_mp_skill_state = true;
    n.first_crit = 1;
    const int before = s.b.draws->uniform_count;
    EXPECT_EQ(n.orbEnable(1), nuge::AD_CRIT);
    EXPECT_EQ(s.b.draws->uniform_count, before);  // no draw while the first crit is owed
    // With the forced critical spent and a critical rating of 0, the following attacks are plain
    // and switch between two skill ids.
    EXPECT_EQ(n.orbEnable(1), 10013043);
    EXPECT_EQ(n.orbEnable(1), 10012043);
    EXPECT_EQ(n.orbEnable(1), 10013043);
    // Even with mana at 1000, neither manual nor automatic casting may start while the form lasts.
    s.w->c.mp[1] = 1000;
    EXPECT_FALSE(n.canInputMpSkill());
    EXPECT_FALSE(n.autoMPSkill());
}

TEST(SpecialPawn, ProphesyBossTakesNoHarmButKeepsTheMana) {
    battle_fixture b;
    b.skill(1, {{"init", "300"}, {"mp", "40"}});
    b.skill(2, {{"attack_type", "0"}});
    b.fighter(101, {{"skill0", "1"}});
    b.fighter(201, {{"skill0", "2"}, {"class_name", "prophesy_boss_01"}});
    auto& w = b.start({101}, {201});
    b.place(1, 5, 5);
    b.place(2, 12, 5);
    b.retarget();
    b.draws->fallback = 0.5;
    for (int f = 0; f < 90; ++f) w.loop();
    // The 300 harm is dropped while the 40 mana of the same hit is kept, so the hit must count as
    // landed and not as a dodge.
    EXPECT_EQ(w.c.hp[2], 1000);
    EXPECT_EQ(w.c.mp[2], 40);
    EXPECT_EQ(b.p(2).pawnType(), enums::pawn_type::boss);
}

TEST(SpecialPawn, BossUnitsHitHarderPerHundredThousandLost) {
    class_setup s(row_t{{"class_name", "boss"}, {"hp", "1000000"}});
    struct Case {
        double lost;
        double factor;
    };
    // The factor is 1.1 to the power of floor(lost / 100000), so 199999 still counts as one step.
    // HP above the starting value rounds down too: -50000 gives floor(-0.5) = -1, hence 1 / 1.1.
    const Case cases[] = {{99999, 1}, {100000, 1.1}, {199999, 1.1}, {200000, 1.1 * 1.1}, {-50000, 1 / 1.1}};
    auto sk = make_skill("skill", *s.w, 1, 1, 0);
    for (const auto& c : cases) {
        // HP is set before the unit is made, because damage_percent is read straight after
        // construction.
        s.w->c.hp[1] = 1000000 - c.lost;
        auto u = make_unit("unit_boss", *s.w, 50, sk, 1, 1, 2, 0, 0);
        EXPECT_NEAR(u->damage_percent, c.factor, 1e-12) << c.lost;
    }
}

TEST(SpecialPawn, FatBossChangeDropsItsDamageTriggersAndSwitchesSkin) {
    class_setup s(
        row_t{{"class_name", "boss_fat_01"}, {"skill1", std::to_string(boss_fat_01::CHANGE_SKILL_ID)}});
    auto& f = static_cast<boss_fat_01&>(s.b.p(1));
    // Attached by hand so that there is a component for the change skill to drop.
    f.damage_component = std::make_shared<damage>(*s.w, 1);
    f.inputSkillID(boss_fat_01::CHANGE_SKILL_ID);
    EXPECT_TRUE(f.change_skin);
    EXPECT_FALSE(f.damage_component);
    s.w->q.view_command_queue.clear();
    // The skin command must be missing through 14 frames and appear in the 15th. The queue is
    // cleared beforehand so that an earlier command cannot match.
    for (int i = 0; i < 14; ++i) s.w->loop();
    EXPECT_FALSE(emitted(*s.w, enums::state_modify::skin, 1));
    s.w->loop();
    EXPECT_TRUE(emitted(*s.w, enums::state_modify::skin, 1));
}

}  // namespace
