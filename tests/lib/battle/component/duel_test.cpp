#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace {

using battle::test::battle_fixture;

// Two fixed fighters without dodge or critical chance: every chance is 0 or 1, so the
// outcome follows from the formulas whatever the generator hands out. A hits 100 every
// 90 frames, B hits 50; B (1000 HP) falls to A's tenth hit at frame 900.
TEST(Duel, OutcomeAndFrameOfDeathFollowFromTheFormulas) {
    for (double draw : {0.0, 0.5, 0.999999}) {
        battle_fixture b;
        b.skill(1, {{"init", "100"}});
        b.skill(2, {{"init", "50"}});
        b.fighter(101, {{"skill0", "1"}});
        b.fighter(201, {{"skill0", "2"}});
        auto& w = b.start({101}, {201});
        b.place(1, 5, 5);
        b.place(2, 12, 5);
        b.retarget();
        b.draws->fallback = draw;
        b.run(2700);
        EXPECT_EQ(w.count, 900) << draw;
        EXPECT_EQ(w.c.hp[2], 0);
        EXPECT_EQ(w.c.hp[1], 500);  // B's tenth hit lands in the same frame
        EXPECT_EQ(w.o.harm[1], 1000);
        EXPECT_EQ(w.o.kill[1], 1);
        EXPECT_TRUE(w.c.original_alive_pawn_2.empty());
        // Each physical hit draws its evasion and its critical chance, nothing else.
        EXPECT_EQ(b.draws->uniform_count, 40);
        EXPECT_EQ(b.draws->range_count, 0);
    }
}

TEST(Duel, ArmourAndCriticalDrawsDecideTheHitsToKill) {
    battle_fixture b;
    // 300 base against 50 armour: 90000 / 700 ≈ 128.57 per hit, doubled on a critical.
    b.skill(1, {{"init", "300"}});
    b.skill(2, {{"attack_type", "0"}});
    b.fighter(101, {{"skill0", "1"}, {"ad_crit", "50"}});
    b.fighter(201, {{"skill0", "2"}, {"armor", "50"}});
    auto& w = b.start({101}, {201});
    b.place(1, 5, 5);
    b.place(2, 12, 5);
    b.retarget();
    // Critical chance 50 / (8·50 + 100) = 0.1: draws below it crit. Hits 1 and 2 crit.
    b.draws->uniforms = {0.5, 0.05, 0.5, 0.05};
    b.draws->fallback = 0.5;
    b.run(2700);
    // 2 × 257.14 + 4 × 128.57 = 1028.57 ≥ 1000 after six hits; each HP step rounds up.
    EXPECT_EQ(w.c.hp[2], 0);
    EXPECT_EQ(w.count, 540);
}

}  // namespace
