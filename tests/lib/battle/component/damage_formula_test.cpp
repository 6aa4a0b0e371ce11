/*
 * Checks battle::hitState, which turns a skill, its level and two fighters into one hit_result.
 * Each test fills attribute arrays, wraps them as combatants and scripts the random draws
 * beforehand, so the evasion, skill dodge and critical rolls have known outcomes. The scripted
 * object also records the chances it was asked for, so the tests can check probabilities as well
 * as harm. Both dodge rolls come before the critical one, and a draw succeeds when it is strictly
 * below its chance.
 */
#include "lib/battle/component/damage_formula.h"

#include <gtest/gtest.h>

#include "scripted_draws.h"

namespace {

using battle::attr_array;
using battle::combatant;
using battle::damage_skill;
using battle::hit_hooks;
using battle::hit_result;
using battle_test::scripted_draws;

// Monster defaults for the multipliers, so only what a case sets differs.
attr_array defaults() {
    // Value-initialised, so every rating and defence not set below is zero. The multipliers need
    // their neutral values here: a zero reduction factor, for instance, would scale the harm away.
    attr_array a{};
    a[23] = 2;  // AD_BAOJIHARM
    a[24] = 2;  // AP_BAOJIHARM
    a[28] = 1;  // CURE
    a[29] = 1;  // AD_JIANSHANG
    a[30] = 1;  // AP_JIANSHANG
    a[31] = 1;  // AD_HIT_RATE
    return a;
}

// A fighter reading its attributes where `a` keeps them, as a hit reads a pawn's.
combatant on(const attr_array& a) {
    // The combatant holds a pointer, not a copy. The array must outlive it, and a test may go on
    // editing the array after this call and still have hitState see the change.
    combatant c;
    c.attr = &a;
    return c;
}

// Coefficients and per-level steps keep their defaults, so the base harm equals `init` at whatever
// level the test passes.
damage_skill flat(int type, double init) {
    damage_skill s;
    s.attack_type = type;
    s.init = init;
    return s;
}

// The lambda captures `d` by reference, so the script must live as long as the hooks. Hooks left
// unset here are filled in by the tests that need them.
hit_hooks hooks(scripted_draws& d) {
    hit_hooks h;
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
    // Harm follows base² / (base + k·defence), with k = 8 for physical and 12 for magic: 1000² /
    // (1000 + 800) and 1000² / (1000 + 1200). The critical chance is rating / (m·defence + 100),
    // with m = 8 and 2, giving 50/900 and 50/300.
    const Case cases[] = {
        {1, 0, 1000, 0.5},
        {1, 100, 1000000.0 / 1800, 50.0 / 900},
        {2, 0, 1000, 0.5},
        {2, 100, 1000000.0 / 2200, 50.0 / 300},
    };
    for (const auto& c : cases) {
        attr_array ca = defaults(), ta = defaults();
        combatant caster = on(ca), target = on(ta);
        ca[9] = 50;   // AD_BAOJI
        ca[10] = 50;  // AP_BAOJI
        // Twenty points are added here and taken off again by the penetration, so the formula
        // should see exactly c.defence.
        ta[c.type == 1 ? 7 : 8] = c.defence + 20;
        ca[c.type == 1 ? 14 : 15] = 20;  // penetration comes off first
        scripted_draws d({0.99, 0.99});
        const hit_result r = battle::hitState(flat(c.type, 1000), 1, caster, target, hooks(d));
        EXPECT_NEAR(r.harm, c.expected_harm, 1e-9) << c.type << " " << c.defence;
        EXPECT_EQ(r.is_crit, 0);
        // The critical is rolled last, so its chance is at the back for both attack types.
        EXPECT_NEAR(d.chances().back(), c.expected_crit_chance, 1e-12);
        EXPECT_EQ(d.count(), c.type == 1 ? 2 : 1);  // physical also draws its evasion
    }
}

TEST(DamageFormula, PenetrationBeyondTheDefenceLeavesNoDefence) {
    for (int type : {1, 2}) {
        attr_array ca = defaults(), ta = defaults();
        combatant caster = on(ca), target = on(ta);
        ca[type == 1 ? 9 : 10] = 50;  // critical rating
        ta[type == 1 ? 7 : 8] = 20;
        ca[type == 1 ? 14 : 15] = 50;
        scripted_draws d({0.99, 0.99});
        // Defence 20 less penetration 50 must stop at 0. Left at -30, the physical case would give
        // 1000² / (1000 - 240) ≈ 1316 harm and a negative critical chance.
        const hit_result r = battle::hitState(flat(type, 1000), 1, caster, target, hooks(d));
        EXPECT_DOUBLE_EQ(r.harm, 1000) << type;
        EXPECT_DOUBLE_EQ(d.chances().back(), 0.5) << type;
    }
}

TEST(DamageFormula, CriticalDrawJustBelowTheChanceDoublesHarm) {
    attr_array ca = defaults(), ta = defaults();
    combatant caster = on(ca), target = on(ta);
    ca[9] = 50;
    // The first draw passes the evasion roll and the second decides the critical. The chance is 50
    // / 100 = 0.5, so 0.4999 crits and 0.5 itself does not.
    scripted_draws below({0, 0.4999});
    EXPECT_EQ(battle::hitState(flat(1, 300), 0, caster, target, hooks(below)).harm, 600);
    scripted_draws at({0, 0.5});
    EXPECT_EQ(battle::hitState(flat(1, 300), 0, caster, target, hooks(at)).harm, 300);
}

TEST(DamageFormula, EvasionChanceAndDodgeCallback) {
    attr_array ca = defaults(), ta = defaults();
    combatant caster = on(ca), target = on(ta);
    ta[13] = 50;  // SHANBI
    int dodged = 0;
    // The chance to land is 100 / (100 + 50) ≈ 0.667, so a draw of 0.7 is a dodge. No critical is
    // rolled after it, hence the single value.
    scripted_draws d({0.7});
    hit_hooks h = hooks(d);
    h.on_dodge = [&] { ++dodged; };
    damage_skill s = flat(1, 100);
    s.mp = 30;
    s.mp_step = 5;
    // At level 2 the mana is 30 + 5·2 = 40.
    const hit_result r = battle::hitState(s, 2, caster, target, h);
    EXPECT_NEAR(d.chances()[0], 100.0 / 150, 1e-12);
    EXPECT_EQ(r, (hit_result{0, 0, 0, 40, 0, 0}));  // a miss still carries the mp
    EXPECT_EQ(dodged, 1);

    ca[17] = 50;  // accuracy cancels evasion
    // With accuracy equal to evasion the chance is exactly 1, yet the draw is still made, so the
    // script needs a value for it.
    scripted_draws sure({0.999999, 0.99});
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
    // Types 0 and 3 draw nothing even with a large skill dodge. Magic draws its critical, physical
    // adds evasion, and a non-zero skill dodge adds one more. Immunity or a zero base removes the
    // critical draw but leaves evasion in place.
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
        attr_array ca = defaults(), ta = defaults();
        combatant caster = on(ca), target = on(ta);
        ta[41] = c.skill_dodge;
        target.ad_immortal = c.ad_immortal;
        scripted_draws d({0.99, 0.99, 0.99, 0.99});
        const hit_result r = battle::hitState(flat(c.type, c.init), 1, caster, target, hooks(d));
        EXPECT_EQ(d.count(), c.draws) << c.name;
        EXPECT_EQ(r.is_hit, 1) << c.name;
    }
}

TEST(DamageFormula, SkillDodgeWinsBeforeEvasion) {
    attr_array ca = defaults(), ta = defaults();
    combatant caster = on(ca), target = on(ta);
    // Skill dodge is counted in ten-thousandths: 2500 is a chance of 0.25, and the draw of 0.2
    // falls below it.
    ta[41] = 2500;
    scripted_draws d({0.2});
    const hit_result r = battle::hitState(flat(2, 100), 1, caster, target, hooks(d));
    EXPECT_EQ(r.is_hit, 0);
    EXPECT_DOUBLE_EQ(d.chances()[0], 0.25);
    EXPECT_EQ(d.count(), 1);
}

TEST(DamageFormula, ZeroBaseHarmRunsNoHook) {
    attr_array ca = defaults(), ta = defaults();
    combatant caster = on(ca), target = on(ta);
    bool hooked = false;
    scripted_draws d({0, 0});
    hit_hooks h = hooks(d);
    h.base_harm = [&](double b) {
        hooked = true;
        return b;
    };
    damage_skill s = flat(1, 10);
    s.step = -5;  // 10 - 5·2 = 0
    // The hit still counts as landed (is_hit is 1) although it carries no harm, and the base_harm
    // hook must not see a zero base.
    EXPECT_EQ(battle::hitState(s, 2, caster, target, h), (hit_result{0, 0, 0, 0, 1, 0}));
    EXPECT_FALSE(hooked);
}

TEST(DamageFormula, BaseHarmFromCoefficientsDamagePercentAndHook) {
    attr_array ca = defaults(), ta = defaults();
    combatant caster = on(ca), target = on(ta);
    ca[5] = 200;   // AD
    ca[6] = 100;   // AP
    ca[45] = 500;  // +5%
    damage_skill s = flat(2, 10);
    s.ad = 1;
    s.ad_step = 0.1;
    s.ap = 0.5;
    s.step = 2;
    s.ignore_defence = 1;
    double seen = 0;
    scripted_draws d({0.99});
    hit_hooks h = hooks(d);
    h.base_harm = [&](double b) {
        seen = b;
        return b * 2;
    };
    const hit_result r = battle::hitState(s, 3, caster, target, h);
    // Level 3 gives an AD coefficient of 1 + 0.1·3 = 1.3 and a flat part of 10 + 2·3, so (260 + 50
    // + 16) · 1.05 = 342.3. The hook receives this value with the percentage already applied, and
    // its return value replaces it.
    const double base = (1.3 * 200 + 0.5 * 100 + 10 + 6) * 1.05;
    EXPECT_DOUBLE_EQ(seen, base);
    EXPECT_DOUBLE_EQ(r.harm, base * 2);
}

TEST(DamageFormula, SmallHarmBecomesOneAndImmunityKeepsMp) {
    attr_array ca = defaults(), ta = defaults();
    combatant caster = on(ca), target = on(ta);
    // 100 · 0.004 = 0.4 is raised to the minimum of 1. The immune case below stays at 0, so that
    // minimum must not apply to it.
    ta[29] = 0.004;  // takes almost nothing
    scripted_draws d({0, 0.99});
    EXPECT_EQ(battle::hitState(flat(1, 100), 0, caster, target, hooks(d)).harm, 1);

    target.ap_immortal = true;
    damage_skill s = flat(2, 100);
    s.mp = 25;
    scripted_draws none;
    EXPECT_EQ(battle::hitState(s, 0, caster, target, hooks(none)), (hit_result{0, 0, 0, 25, 1, 0}));
}

TEST(DamageFormula, HealingAndLifesteal) {
    attr_array ca = defaults(), ta = defaults();
    combatant caster = on(ca), target = on(ta);
    // Twenty points add 20%: 500 · 1.2 = 600. The caster's hp_cure_rate then multiplies that to
    // 720.
    ca[19] = 20;  // ADD_CURE
    scripted_draws none;
    EXPECT_DOUBLE_EQ(battle::hitState(flat(3, 500), 0, caster, target, hooks(none)).cure, 600);
    caster.hp_cure_rate = 1.2;
    EXPECT_DOUBLE_EQ(battle::hitState(flat(3, 500), 0, caster, target, hooks(none)).cure, 720);

    // Physical lifesteal weighs the rating against the target's level; magic ignores it.
    ca[16] = 50;
    target.level = 50;
    damage_skill s = flat(1, 400);
    s.ignore_defence = 1;
    s.xixue = 0.5;
    scripted_draws p({0, 0.99});
    // The rating gives a share of 0.25 here, so 0.25 · 400 · 0.5 = 50, without the two healing
    // bonuses. The magic case below does take both: 400 · 0.5 · 1.44 = 288.
    EXPECT_DOUBLE_EQ(battle::hitState(s, 0, caster, target, hooks(p)).xixue, 50.0 / 200 * 400 * 0.5);
    s.attack_type = 2;
    scripted_draws m({0.99});
    EXPECT_DOUBLE_EQ(battle::hitState(s, 0, caster, target, hooks(m)).xixue, 400 * 0.5 * 1.2 * 1.2);
}

TEST(DamageFormula, ForcedCriticalDrawsNothingAndTargetMayAmend) {
    attr_array ca = defaults(), ta = defaults();
    combatant caster = on(ca), target = on(ta);
    ta[7] = 10000;
    scripted_draws d({0});
    hit_hooks h = hooks(d);
    h.forced_crit = 1;
    damage_skill s = flat(1, 100);
    s.ignore_defence = 1;
    hit_result r = battle::hitState(s, 0, caster, target, h);
    EXPECT_EQ(r.is_crit, 1);
    EXPECT_EQ(r.harm, 200);
    EXPECT_EQ(d.count(), 1);  // evasion only

    scripted_draws e({0, 0.99});
    // Assigning fresh hooks also drops forced_crit, so the critical is rolled again and the script
    // needs a second value.
    h = hooks(e);
    // The override edits the finished result in place. It clears the amounts but leaves is_hit at
    // 1, so the hit still counts as landed.
    h.target_override = [](hit_result& x) { x.harm = x.cure = x.xixue = 0; };
    r = battle::hitState(s, 0, caster, target, h);
    EXPECT_EQ(r, (hit_result{0, 0, 0, 0, 1, 0}));
}

TEST(DamageFormula, DefenceThatCancelsANegativeBaseDoesNotDivideByZero) {
    attr_array ca = defaults(), ta = defaults();
    combatant caster = on(ca), target = on(ta);
    ta[7] = 10;
    scripted_draws d({0, 0.99});
    // The denominator is base + 8·armour = -80 + 80 = 0. The expected harm is the minimum of 1,
    // not an infinity or NaN.
    const hit_result r = battle::hitState(flat(1, -80), 0, caster, target, hooks(d));
    EXPECT_EQ(r.harm, 1);
}

}  // namespace
