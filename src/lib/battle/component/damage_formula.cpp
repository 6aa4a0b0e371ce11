/*
 * Turns one hit of a skill on one target into harm, cure, lifesteal and hit flags. hitState rolls
 * the dodge and hit chances, builds the base harm from the caster's attributes and the skill
 * level, then passes it to the formula for the skill's attack type. Nothing is stored here:
 * figures come in through damage_skill and combatant, and random draws and callbacks go through
 * hit_hooks. Those draws share one generator, so changing their order or number shifts the rolls
 * that follow.
 */
#include "lib/battle/component/damage_formula.h"

#include <algorithm>

namespace battle {

namespace {

enum : int {
    AD = 5,
    AP = 6,
    HUJIA = 7,
    MOKANG = 8,
    AD_BAOJI = 9,
    AP_BAOJI = 10,
    SHANBI = 13,
    D_HUJIA = 14,
    D_MOKANG = 15,
    XIXUE = 16,
    MINGZHONG = 17,
    ADD_CURE = 19,
    AD_BAOJIHARM = 23,
    AP_BAOJIHARM = 24,
    CURE = 28,
    AD_JIANSHANG = 29,
    AP_JIANSHANG = 30,
    AD_HIT_RATE = 31,
    SKILL_DODGE = 41,
    DAMAGE_PERCENT = 45,
};

constexpr double kArmorFactor = 8;
constexpr double kResistFactor = 12;
constexpr double kArmorCrit1 = 8, kArmorCrit2 = 100;
constexpr double kMagicCrit1 = 2, kMagicCrit2 = 100;

// harm0² / (harm0 + k·defence); a base that cancels the defence term exactly would divide
// by zero, and the minimum harm of 1 applies then anyway.
double mitigate(double harm0, double factor, double defence) {
    // With harm0 100, factor 8 and defence 50 this is 10000 / 500 = 20; with no defence harm0
    // comes back unchanged.
    const double den = harm0 + factor * defence;
    if (den == 0) return 0;
    return harm0 * harm0 / den;
}

}  // namespace

hit_result harmByType_0(int is_hit, double harm, double mp) {
    return {harm, 0, 0, mp, is_hit, 0};
}

hit_result harmByType_1(double harm0, double mp, const combatant& caster, const combatant& target,
                        const damage_skill& skill, const hit_hooks& hooks) {
    if (target.ad_immortal) return harmByType_0(1, 0, mp);
    // The floor at 0 keeps a D_HUJIA larger than the target's HUJIA from turning into a harm
    // bonus.
    const double a = std::max(target.get(HUJIA) - caster.get(D_HUJIA), 0.0);
    const double h1 = skill.ignore_defence > 0 ? harm0 : mitigate(harm0, kArmorFactor, a);
    const double h2 = h1 * target.get(AD_JIANSHANG);
    int is_crit = 0;
    // A forced result skips the roll and so takes no draw. Otherwise the defence lowers the
    // chance: AD_BAOJI 100 against a = 50 gives 100 / 500 = 0.2.
    if (hooks.forced_crit >= 0) {
        is_crit = hooks.forced_crit;
    } else if (hooks.rating(caster.get(AD_BAOJI) / (kArmorCrit1 * a + kArmorCrit2))) {
        is_crit = 1;
    }
    const double h3 = is_crit ? h2 * caster.get(AD_BAOJIHARM) : h2;
    const double steal_den = 100 + target.level + caster.get(XIXUE);
    const double xixue = steal_den == 0 ? 0 : caster.get(XIXUE) / steal_den * h3 * skill.xixue;
    // Harm is raised to at least 1 only here, so the lifesteal above still follows the unraised
    // h3.
    return {h3 < 1 ? 1 : h3, 0, xixue, mp, 1, is_crit};
}

hit_result harmByType_2(double harm0, double mp, const combatant& caster, const combatant& target,
                        const damage_skill& skill, const hit_hooks& hooks) {
    if (target.ap_immortal) return harmByType_0(1, 0, mp);
    const double r = std::max(target.get(MOKANG) - caster.get(D_MOKANG), 0.0);
    const double h1 = skill.ignore_defence > 0 ? harm0 : mitigate(harm0, kResistFactor, r);
    const double h2 = h1 * target.get(AP_JIANSHANG);
    const int is_crit = hooks.rating(caster.get(AP_BAOJI) / (kMagicCrit1 * r + kMagicCrit2)) ? 1 : 0;
    const double h3 = is_crit ? h2 * caster.get(AP_BAOJIHARM) : h2;
    // ADD_CURE counts in percent, so 20 multiplies the lifesteal by 1.2.
    const double xixue = h3 * skill.xixue * (1 + caster.get(ADD_CURE) / 100) * caster.hp_cure_rate;
    return {h3 < 1 ? 1 : h3, 0, xixue, mp, 1, is_crit};
}

hit_result harmByType_3(double harm0, double mp, const combatant& caster) {
    const double cure = harm0 * caster.get(CURE) * (1 + caster.get(ADD_CURE) / 100) * caster.hp_cure_rate;
    return {0, cure, 0, mp, 1, 0};
}

hit_result hitState(const damage_skill& skill, int level, const combatant& caster, const combatant& target,
                    const hit_hooks& hooks) {
    const double L = level;
    const double mp = skill.mp + skill.mp_step * L;
    const int type = skill.attack_type;
    if (type == 0) return harmByType_0(1, 0, mp);

    auto dodge = [&] {
        if (hooks.on_dodge) hooks.on_dodge();
        return harmByType_0(0, 0, mp);
    };
    // SKILL_DODGE counts in ten-thousandths: 500 is a chance of 0.05. Healing skips this test.
    if ((type == 1 || type == 2) && target.get(SKILL_DODGE) > 0 &&
        hooks.rating(target.get(SKILL_DODGE) / 10000)) {
        return dodge();
    }
    if (type == 1) {
        // An excess of 25 gives 1 - 25 / 125 = 0.8, which AD_HIT_RATE then scales; with no excess
        // the chance is AD_HIT_RATE itself.
        const double e = std::max(0.0, target.get(SHANBI) - caster.get(MINGZHONG));
        if (!hooks.rating((1 - e / (100 + e)) * caster.get(AD_HIT_RATE))) return dodge();
    }

    double harm0 = (skill.ad + skill.ad_step * L) * caster.get(AD) +
                   (skill.ap + skill.ap_step * L) * caster.get(AP) + skill.init + skill.step * L;
    if (caster.get(DAMAGE_PERCENT) > 0) harm0 += harm0 * caster.get(DAMAGE_PERCENT) / 10000;
    // Zero base harm counts as a hit but leaves before the formulas, which would raise it to 1.
    if (harm0 == 0) return harmByType_0(1, 0, mp);
    if (hooks.base_harm) harm0 = hooks.base_harm(harm0);

    hit_result r;
    switch (type) {
        case 1:
            r = harmByType_1(harm0, mp, caster, target, skill, hooks);
            break;
        case 2:
            r = harmByType_2(harm0, mp, caster, target, skill, hooks);
            break;
        case 3:
            r = harmByType_3(harm0, mp, caster);
            break;
        default:
            return harmByType_0(1, 0, mp);
    }
    if (hooks.target_override) hooks.target_override(r);
    return r;
}

}  // namespace battle
