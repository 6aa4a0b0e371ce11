#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using battle::test::row_t;

// A (pawn 1) at column 5 and B (pawn 2) at column 12 on row 5; `caster` says who casts the
// effect skill, the other casts nothing.
struct duel_setup {
    battle_fixture b;
    model_admin* w = nullptr;
    duel_setup(row_t effect, int caster, row_t a = {}, row_t bb = {}) {
        b.skill(1, effect);
        b.skill(2, {{"attack_type", "0"}});
        a["skill0"] = caster == 1 ? "1" : "2";
        bb["skill0"] = caster == 2 ? "1" : "2";
        b.fighter(101, a);
        b.fighter(201, bb);
        w = &b.start({101}, {201});
        b.place(1, 5, 5);
        b.place(2, 12, 5);
        b.retarget();
        b.draws->fallback = 0.5;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w->loop();
    }
};

TEST(UnitEffect, KnockBackMovesOnlyTowardsLargerX) {
    duel_setup left({{"init", "10"}, {"ex_type", "1"}, {"ex_param", "40|0|5|0"}}, 1);
    const double x0 = left.w->c.pos_x[2];
    left.frames(90);
    left.frames(5);
    EXPECT_EQ(left.w->c.pos_x[2], x0 + 40);

    // Kept as the rules have it: from the right the push would go to smaller x and is clamped to 0.
    duel_setup right({{"init", "10"}, {"ex_type", "1"}, {"ex_param", "40|0|5|0"}}, 2);
    const double a0 = right.w->c.pos_x[1];
    right.frames(100);
    EXPECT_EQ(right.w->c.pos_x[1], a0);
}

TEST(UnitEffect, MissingHpBonusIsCappedLast) {
    duel_setup s({{"init", "100"}, {"ex_type", "2"}, {"ex_param", "10|0|0|50"}}, 1, {{"level", "2"}},
                 {{"hp", "5000"}});
    s.w->c.hp[2] = 2000;  // 3000 missing: 300 bonus, capped at 2 × 50
    s.frames(90);
    EXPECT_EQ(s.w->c.hp[2], 1800);
}

// One area hit of 1000 on three pawns of side 2 (ids 2, 3, 4, all inside the area of the
// target, pawn 2).
TEST(UnitEffect, PerPawnDamageFactors) {
    struct Case {
        const char* ex_type;
        const char* ex_param;
        std::vector<double> expected_hp;
    };
    const Case cases[] = {
        {"16", "2000", {0, 200, 360}},  // 100%, 80%, 64% in group order
        {"39", "5000", {0, 0, 0}},      // 0.5 × 3 pawns: 1500 each
        {"42", "0.5", {0, 500, 500}},   // the unit's own target full, the others half
    };
    for (const auto& c : cases) {
        battle_fixture b;
        b.skill(1, {{"init", "1000"},
                    {"scope_type", "1"},
                    {"scope", "100"},
                    {"scope_target", "2"},
                    {"ex_type", c.ex_type},
                    {"ex_param", c.ex_param}});
        b.skill(2, {{"attack_type", "0"}});
        b.fighter(101, {{"skill0", "1"}});
        for (int m : {201, 202, 203}) b.fighter(m, {{"skill0", "2"}});
        auto& w = b.start({101}, {201, 202, 203});
        b.place(1, 5, 5);
        b.place(2, 12, 5);
        b.place(3, 12, 6);
        b.place(4, 13, 5);
        b.retarget();
        b.draws->fallback = 0.5;
        for (int f = 0; f < 90; ++f) w.loop();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.c.hp[i + 2], c.expected_hp[i]) << c.ex_type << " pawn " << i + 2;
    }
}

TEST(UnitEffect, StackTriggerNeedsExactlyTheCount) {
    for (int stacks : {2, 3, 4}) {
        battle_fixture b;
        b.skill(1, {{"init", "1"}, {"ex_type", "17"}, {"ex_param", "8|3|9|1"}});
        b.skill(2, {{"attack_type", "0"}});
        b.buffs = {{{"id", "8"}, {"time", "9999"}, {"cover", "9"}}, {{"id", "9"}, {"time", "9999"}}};
        b.fighter(101, {{"skill0", "1"}});
        std::string passive = "8";
        for (int k = 1; k < stacks; ++k) passive += "|8";
        b.fighter(201, {{"skill0", "2"}, {"buff", passive}});
        auto& w = b.start({101}, {201});
        b.place(1, 5, 5);
        b.place(2, 12, 5);
        b.retarget();
        b.draws->fallback = 0.5;
        ASSERT_EQ(w.c.buff_cover[2][8], stacks);
        for (int f = 0; f < 90; ++f) w.loop();
        EXPECT_EQ(w.c.buff_cover[2][9], stacks == 3 ? 1 : 0) << stacks;
        EXPECT_EQ(w.c.buff_cover[2][8], 0) << stacks;  // the remove flag clears them all
    }
}

}  // namespace

namespace {

TEST(UnitEffect, RepeatedCastsHealBackTheirHarm) {
    battle_fixture b;
    b.skill(1, {{"attack_type", "0"}, {"ex_type", "43"}, {"ex_param", "5|2|10|0.5"}});
    b.skill(5, {{"init", "100"}, {"ex_type", "44"}});
    b.skill(2, {{"attack_type", "0"}});
    b.fighter(101, {{"skill0", "1"}, {"skill2", "5"}});
    b.fighter(201, {{"skill0", "2"}});
    auto& w = b.start({101}, {201});
    b.place(1, 5, 5);
    b.place(2, 12, 5);
    b.retarget();
    b.draws->fallback = 0.5;
    w.c.hp[1] = 100;
    for (int f = 0; f < 110; ++f) w.loop();
    EXPECT_EQ(w.c.hp[2], 800);  // casts at frames 91 and 101
    EXPECT_EQ(w.c.hp[1], 100);
    w.loop();  // frame 111: no cast left, 200 harm × 0.5 heals the caster
    EXPECT_EQ(w.c.hp[1], 200);
    ASSERT_EQ(b.p(1).skill_manage_map.size(), 1u);
    EXPECT_FALSE(b.p(1).skill_manage_map.front().live);
    EXPECT_EQ(b.p(1).recover_percent, 0.5);
}

}  // namespace
