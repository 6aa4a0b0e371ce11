/*
 * Checks how a pawn's starting values, attributes, skill cycles and summons come out of table
 * rows. Each test registers its skills, buffs and fighters in a battle_fixture first and then
 * calls start, which builds the world from the model ids of both sides. Pawns are numbered from 1,
 * side 1 first in the order listed, and those numbers index the arrays in w.c and w.d. The tests
 * then read that shared state directly, or call pawn methods and compare attributes before and
 * after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "battle_fixture.h"
#include "lib/battle/component/buff.h"
#include "lib/battle/component/pawn_classes.h"
#include "lib/battle/utils/utils.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;

bool has(std::span<const int> v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Pawn 1 enters with 0 HP, so it keeps its number but joins neither alive list. Pawn 2 asks for
// 5000 HP and 4000 mana and gets 1000 of each, and init_hp holds the capped value, not the
// requested one.
TEST(PawnSetup, InitialStateIsCappedAndAPawnAtZeroStaysOut) {
    battle_fixture b;
    b.skill(1, {{"attack_type", "0"}});
    for (int m : {101, 102, 201}) b.fighter(m, {{"skill0", "1"}});
    auto& w = b.start({101, 102}, {201}, [&](model_admin& world) {
        world.pawn_state_map[world.pawns[1][0].get()] = pawn_state{0.0, 50.0, 0, 0, 0};
        world.pawn_state_map[world.pawns[1][1].get()] = pawn_state{5000.0, 4000.0, 0, 0, 0};
    });
    EXPECT_EQ(w.c.hp[1], 0);
    EXPECT_FALSE(has(w.c.alive_pawn, 1));
    EXPECT_FALSE(has(w.c.original_alive_pawn_1, 1));
    EXPECT_EQ(w.c.hp[2], 1000);
    EXPECT_EQ(w.c.mp[2], 1000);
    EXPECT_EQ(b.p(2).init_hp, 1000);
}

TEST(PawnSetup, CureRateFollowsTheLevelOnlyWhenTheWorldScales) {
    struct Case {
        int level;
        double rate;
    };
    // The points fit 0.02 per level above 10 up to level 25 (15 × 0.02 = 0.3), then 0.01 per level
    // up to 40 (0.3 + 0.15 = 0.45), and no growth after that. Levels 11 and 26 sit just past the
    // bends.
    const Case cases[] = {{10, 1}, {11, 1.02}, {25, 1.3}, {26, 1.31}, {40, 1.45}, {60, 1.45}};
    for (double world_rate : {0.0, 1.0}) {
        battle_fixture b;
        b.skill(1, {{"attack_type", "0"}});
        std::vector<int> side;
        for (const auto& c : cases) {
            b.fighter(100 + c.level, {{"skill0", "1"}, {"level", std::to_string(c.level)}});
            side.push_back(100 + c.level);
        }
        b.fighter(201, {{"skill0", "1"}});
        b.start(side, {201}, [&](model_admin& w) { w.hp_cure_rate = world_rate; });
        for (int i = 0; i < 6; ++i) {
            // Side 1 was listed in the order of the cases, so case i is pawn i + 1.
            pawn& p = *b.world->c.pawn_entity[static_cast<size_t>(i + 1)];
            // A world rate of 0 turns the level scale off and leaves the factor at 1. The factor
            // also raises the HP limit, so level 25 ends at 1300.
            const double rate = world_rate < 1 ? 1 : cases[i].rate;
            EXPECT_NEAR(p.hp_cure_rate, rate, 1e-12) << cases[i].level;
            EXPECT_NEAR(p.hp_limit, 1000 * rate, 1e-9);
        }
    }
}

TEST(PawnAttributes, BuffSharesDriftAsTheRulesSay) {
    battle_fixture b;
    b.skill(1, {{"attack_type", "0"}});
    b.buffs = {{{"id", "5"}, {"time", "100"}, {"buff_attr", "51"}},
               {{"id", "6"}, {"time", "100"}, {"buff_attr", "61"}}};
    b.extra["buff_attr"] = {{{"id", "51"}, {"attr_id", "5"}, {"init", "-20"}},
                            {{"id", "61"}, {"attr_id", "5"}, {"init", "0"}, {"init_percent", "0.5"}}};
    b.fighter(101, {{"skill0", "1"}, {"ad", "10"}});
    b.fighter(201, {{"skill0", "1"}});
    auto& w = b.start({101}, {201});
    pawn& p = b.p(1);
    buff minus(w.tables().buff, 1, 1, 1, 5, 0, 0);
    p.addBuff(minus);
    // 10 - 20 would be -10, but the attribute stops at 0. The cut-off part is not remembered,
    // which is why removing the buff adds the full 20 back and overshoots to 20.
    EXPECT_EQ(p.getAttr(enums::attr::AD), 0);
    p.removeBuff(minus);
    EXPECT_EQ(p.getAttr(enums::attr::AD), 20);  // until the next recompute
    p.setAuroAttr();
    EXPECT_EQ(p.getAttr(enums::attr::AD), 10);

    buff half(w.tables().buff, 1, 1, 2, 6, 0, 0);
    p.addBuff(half);
    // The fraction applies to the pawn's own 10, so the buff adds 5.
    EXPECT_EQ(p.getAttr(enums::attr::AD), 15);
    p.setAuroAttr();  // the fraction share leaves at a recompute
    EXPECT_EQ(p.getAttr(enums::attr::AD), 10);
    p.removeBuff(half);  // and is taken off once more
    EXPECT_EQ(p.getAttr(enums::attr::AD), 5);

    buff plain(w.tables().buff, 1, 1, 3, 6, 0, 0);
    // Without its attribute part the buff must change nothing and queue no view command. AD is
    // still 5 here because no recompute has run since the last removal.
    plain.attr.reset();
    const size_t before = w.q.view_command_queue.size();
    p.addBuff(plain);
    EXPECT_EQ(p.getAttr(enums::attr::AD), 5);
    EXPECT_EQ(w.q.view_command_queue.size(), before);
}

TEST(PawnCycles, LockedColoursBecomeTheNormalAttack) {
    battle_fixture b;
    b.skill(1, {{"attack_type", "1"}});
    b.skill(2, {{"attack_type", "2"}});
    b.skill(3, {{"attack_type", "3"}});
    // Colour 1 opens slots 0 and 1; slot 2 (skill 3) stays locked; slot 3 has no skill.
    b.fighter(101, {{"skill0", "1"},
                    {"skill1", "2"},
                    {"skill2", "3"},
                    {"start_circle", "2|1|0"},
                    {"circle", "1|3|2|0"}});
    b.fighter(201, {{"skill0", "1"}});
    auto& w = b.start({101}, {201});
    pawn& p = b.p(1);
    // Circle values are slot indexes. In 2|1|0 the locked slot 2 turns into 0, giving 0, 1, 0. In
    // 1|3|2|0 slot 3 is dropped for want of a skill and slot 2 turns into 0, giving 1, 0, 0.
    EXPECT_EQ(p.start_skill_queue, (std::pmr::vector<int>{0, 1, 0}));
    EXPECT_EQ(p.skill_queue, (std::pmr::vector<int>{1, 0, 0}));
    EXPECT_EQ(w.d.skill_queue[1], id_list(p.start_skill_queue.begin(), p.start_skill_queue.end()));
    EXPECT_EQ(p.ad_skill_queue.size(), 2u);  // the two normal attacks
    EXPECT_EQ(p.ap_skill_queue.at(1), 1);
}

TEST(PawnSummons, SecondSummonOfAKindReplacesTheFirst) {
    battle_fixture b;
    b.skill(1, {{"attack_type", "0"}});
    b.fighter(101, {{"skill0", "1"}, {"ad", "1000"}});
    b.fighter(201, {{"skill0", "1"}});
    b.fighter(301, {{"skill0", "1"}, {"class_name", "summon"}, {"ad", "5"}});
    b.fighter(302, {{"skill0", "1"}, {"class_name", "summon"}});
    auto& w = b.start({101}, {201});
    b.draws->fallback = 0.5;
    const summon_params lv{std::nullopt, 1, 1};
    pawn_ptr first = lib::newPawn(w, 301, lv, 1, 3, 4, 2, 1, 0.5);
    EXPECT_EQ(first->pawnType(), enums::pawn_type::summon);
    EXPECT_EQ(first->getAttr(enums::attr::AD), 5 + 500);  // its own value and half the master's
    pawn_ptr other = lib::newPawn(w, 302, lv, 1, 3, 5, 2, 1, 0.5);
    // 302 is another kind under the same master, so it leaves the first 301 alive. Only the second
    // 301 brings the first one's HP to 0.
    EXPECT_GT(w.c.hp[first->pawn_id], 0);
    pawn_ptr second = lib::newPawn(w, 301, lv, 1, 3, 6, 2, 1, 0.5);
    EXPECT_EQ(w.c.hp[first->pawn_id], 0);
    EXPECT_FALSE(has(w.c.alive_pawn, first->pawn_id));
    EXPECT_GT(w.c.hp[other->pawn_id], 0);
    // The replaced summon also leaves its master's list, so two remain out of three, with the
    // newest at the back.
    const auto& list = *b.p(1).summonPawns;
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back(), second);
}

}  // namespace
