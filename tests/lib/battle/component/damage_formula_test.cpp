#include "lib/battle/component/damage_formula.h"

#include <gtest/gtest.h>

#include "scripted_draws.h"

namespace {

using battle::Combatant;
using battle::DamageSkill;
using battle::HitHooks;
using battle::HitResult;
using battle_test::ScriptedDraws;

// Monster defaults for the multipliers, so only what a case sets differs.
Combatant fighter() {
    Combatant c;
    c.attr[23] = 2;  // AD_BAOJIHARM
    c.attr[24] = 2;  // AP_BAOJIHARM
    c.attr[28] = 1;  // CURE
    c.attr[29] = 1;  // AD_JIANSHANG
    c.attr[30] = 1;  // AP_JIANSHANG
    c.attr[31] = 1;  // AD_HIT_RATE
    return c;
}

DamageSkill flat(int type, double init) {
    DamageSkill s;
    s.attack_type = type;
    s.init = init;
    return s;
}

HitHooks hooks(ScriptedDraws& d) {
    HitHooks h;
    h.rating = [&d](double p) { return d.rating(p); };
    return h;
}

TEST(DamageFormula, MitigationAndCriticalChanceByArmourAndResistance) {
    struct Case {
        int type;
        double defence;
        double expected_harm;
        double expected_crit_chance;
    };
    const Case cases[] = {
        {1, 0, 1000, 0.5},
        {1, 100, 1000000.0 / 1800, 50.0 / 900},
        {2, 0, 1000, 0.5},
        {2, 100, 1000000.0 / 2200, 50.0 / 300},
    };
    for (const auto& c : cases) {
        Combatant caster = fighter(), target = fighter();
        caster.attr[9] = 50;   // AD_BAOJI
        caster.attr[10] = 50;  // AP_BAOJI
        target.attr[c.type == 1 ? 7 : 8] = c.defence + 20;
        caster.attr[c.type == 1 ? 14 : 15] = 20;  // penetration comes off first
        ScriptedDraws d({0.99, 0.99});
        const HitResult r = battle::hitState(flat(c.type, 1000), 1, caster, target, hooks(d));
        EXPECT_NEAR(r.harm, c.expected_harm, 1e-9) << c.type << " " << c.defence;
        EXPECT_EQ(r.is_crit, 0);
        EXPECT_NEAR(d.chances().back(), c.expected_crit_chance, 1e-12);
        EXPECT_EQ(d.count(), c.type == 1 ? 2 : 1);  // physical also draws its evasion
    }
}

TEST(DamageFormula, CriticalDrawJustBelowTheChanceDoublesHarm) {
    Combatant caster = fighter(), target = fighter();
    caster.attr[9] = 50;
    ScriptedDraws below({0, 0.4999});
    EXPECT_EQ(battle::hitState(flat(1, 300), 0, caster, target, hooks(below)).harm, 600);
    ScriptedDraws at({0, 0.5});
    EXPECT_EQ(battle::hitState(flat(1, 300), 0, caster, target, hooks(at)).harm, 300);
}

TEST(DamageFormula, EvasionChanceAndDodgeCallback) {
    Combatant caster = fighter(), target = fighter();
    target.attr[13] = 50;  // SHANBI
    int dodged = 0;
    ScriptedDraws d({0.7});
    HitHooks h = hooks(d);
    h.on_dodge = [&] { ++dodged; };
    DamageSkill s = flat(1, 100);
    s.mp = 30;
    s.mp_step = 5;
    const HitResult r = battle::hitState(s, 2, caster, target, h);
    EXPECT_NEAR(d.chances()[0], 100.0 / 150, 1e-12);
    EXPECT_EQ(r, (HitResult{0, 0, 0, 40, 0, 0}));  // a miss still carries the mp
    EXPECT_EQ(dodged, 1);

    caster.attr[17] = 50;  // accuracy cancels evasion
    ScriptedDraws sure({0.999999, 0.99});
    EXPECT_EQ(battle::hitState(s, 2, caster, target, hooks(sure)).is_hit, 1);
    EXPECT_EQ(sure.chances()[0], 1);
}

TEST(DamageFormula, DrawsConsumedPerAttackType) {
    struct Case {
        const char* name;
        int type;
        double skill_dodge;
        bool ad_immortal;
        double init;
        int draws;
    };
    const Case cases[] = {
        {"none", 0, 5000, false, 100, 0},
        {"cure", 3, 5000, false, 100, 0},
        {"magic", 2, 0, false, 100, 1},
        {"magic with skill dodge", 2, 1, false, 100, 2},
        {"physical", 1, 0, false, 100, 2},
        {"physical with skill dodge", 1, 1, false, 100, 3},
        {"physical on an immune pawn skips the critical draw", 1, 0, true, 100, 1},
        {"physical without base harm", 1, 0, false, 0, 1},
    };
    for (const auto& c : cases) {
        Combatant caster = fighter(), target = fighter();
        target.attr[41] = c.skill_dodge;
        target.ad_immortal = c.ad_immortal;
        ScriptedDraws d({0.99, 0.99, 0.99, 0.99});
        const HitResult r = battle::hitState(flat(c.type, c.init), 1, caster, target, hooks(d));
        EXPECT_EQ(d.count(), c.draws) << c.name;
        EXPECT_EQ(r.is_hit, 1) << c.name;
    }
}

TEST(DamageFormula, SkillDodgeWinsBeforeEvasion) {
    Combatant caster = fighter(), target = fighter();
    target.attr[41] = 2500;
    ScriptedDraws d({0.2});
    const HitResult r = battle::hitState(flat(2, 100), 1, caster, target, hooks(d));
    EXPECT_EQ(r.is_hit, 0);
    EXPECT_DOUBLE_EQ(d.chances()[0], 0.25);
    EXPECT_EQ(d.count(), 1);
}

TEST(DamageFormula, ZeroBaseHarmRunsNoHook) {
    Combatant caster = fighter(), target = fighter();
    bool hooked = false;
    ScriptedDraws d({0, 0});
    HitHooks h = hooks(d);
    h.base_harm = [&](double b) {
        hooked = true;
        return b;
    };
    DamageSkill s = flat(1, 10);
    s.step = -5;  // 10 - 5·2 = 0
    EXPECT_EQ(battle::hitState(s, 2, caster, target, h), (HitResult{0, 0, 0, 0, 1, 0}));
    EXPECT_FALSE(hooked);
}

TEST(DamageFormula, BaseHarmFromCoefficientsDamagePercentAndHook) {
    Combatant caster = fighter(), target = fighter();
    caster.attr[5] = 200;   // AD
    caster.attr[6] = 100;   // AP
    caster.attr[45] = 500;  // +5%
    DamageSkill s = flat(2, 10);
    s.ad = 1;
    s.ad_step = 0.1;
    s.ap = 0.5;
    s.step = 2;
    s.ignore_defence = 1;
    double seen = 0;
    ScriptedDraws d({0.99});
    HitHooks h = hooks(d);
    h.base_harm = [&](double b) {
        seen = b;
        return b * 2;
    };
    const HitResult r = battle::hitState(s, 3, caster, target, h);
    const double base = (1.3 * 200 + 0.5 * 100 + 10 + 6) * 1.05;
    EXPECT_DOUBLE_EQ(seen, base);
    EXPECT_DOUBLE_EQ(r.harm, base * 2);
}

TEST(DamageFormula, SmallHarmBecomesOneAndImmunityKeepsMp) {
    Combatant caster = fighter(), target = fighter();
    target.attr[29] = 0.004;  // takes almost nothing
    ScriptedDraws d({0, 0.99});
    EXPECT_EQ(battle::hitState(flat(1, 100), 0, caster, target, hooks(d)).harm, 1);

    target.ap_immortal = true;
    DamageSkill s = flat(2, 100);
    s.mp = 25;
    ScriptedDraws none;
    EXPECT_EQ(battle::hitState(s, 0, caster, target, hooks(none)), (HitResult{0, 0, 0, 25, 1, 0}));
}

TEST(DamageFormula, HealingAndLifesteal) {
    Combatant caster = fighter(), target = fighter();
    caster.attr[19] = 20;  // ADD_CURE
    ScriptedDraws none;
    EXPECT_DOUBLE_EQ(battle::hitState(flat(3, 500), 0, caster, target, hooks(none)).cure, 600);
    caster.hp_cure_rate = 1.2;
    EXPECT_DOUBLE_EQ(battle::hitState(flat(3, 500), 0, caster, target, hooks(none)).cure, 720);

    // Physical lifesteal weighs the rating against the target's level; magic ignores it.
    caster.attr[16] = 50;
    target.level = 50;
    DamageSkill s = flat(1, 400);
    s.ignore_defence = 1;
    s.xixue = 0.5;
    ScriptedDraws p({0, 0.99});
    EXPECT_DOUBLE_EQ(battle::hitState(s, 0, caster, target, hooks(p)).xixue, 50.0 / 200 * 400 * 0.5);
    s.attack_type = 2;
    ScriptedDraws m({0.99});
    EXPECT_DOUBLE_EQ(battle::hitState(s, 0, caster, target, hooks(m)).xixue, 400 * 0.5 * 1.2 * 1.2);
}

TEST(DamageFormula, ForcedCriticalDrawsNothingAndTargetMayAmend) {
    Combatant caster = fighter(), target = fighter();
    target.attr[7] = 10000;
    ScriptedDraws d({0});
    HitHooks h = hooks(d);
    h.forced_crit = 1;
    DamageSkill s = flat(1, 100);
    s.ignore_defence = 1;
    HitResult r = battle::hitState(s, 0, caster, target, h);
    EXPECT_EQ(r.is_crit, 1);
    EXPECT_EQ(r.harm, 200);
    EXPECT_EQ(d.count(), 1);  // evasion only

    ScriptedDraws e({0, 0.99});
    h = hooks(e);
    h.target_override = [](HitResult& x) { x.harm = x.cure = x.xixue = 0; };
    r = battle::hitState(s, 0, caster, target, h);
    EXPECT_EQ(r, (HitResult{0, 0, 0, 0, 1, 0}));
}

TEST(DamageFormula, DefenceThatCancelsANegativeBaseDoesNotDivideByZero) {
    Combatant caster = fighter(), target = fighter();
    target.attr[7] = 10;
    ScriptedDraws d({0, 0.99});
    const HitResult r = battle::hitState(flat(1, -80), 0, caster, target, hooks(d));
    EXPECT_EQ(r.harm, 1);
}

}  // namespace
