/*
 * Declares the pawn classes that differ from a plain fighter, each overriding only the hooks it
 * needs. The pawn's virtual calls reach them, so callers can work through a pawn pointer. Their
 * extra state lives in the object itself, beside the world's columns.
 */
#pragma once

#include <array>

#include "lib/battle/component/pawn.h"

namespace battle {

class monster : public pawn {
public:
    using pawn::pawn;
    enums::pawn_type pawnType() const override { return enums::pawn_type::monster; }
};

class boss : public monster {
public:
    using monster::monster;
    enums::pawn_type pawnType() const override { return enums::pawn_type::boss; }
};

// A summoned pawn: tied to its master and carrying a share of the master's model attributes.
class summon : public pawn {
public:
    summon(model_admin& world, int pawn_id, std::shared_ptr<pawn_model> model, int team_type,
           const pawn_state* init_state);
    enums::pawn_type pawnType() const override { return enums::pawn_type::summon; }
    double getAttr(int attr_id) const override { return attr[attr_id] + summon_attr[attr_id]; }
    // Must give the same sums as getAttr. The result refers to the caller's room, so it lasts only
    // as long as that array does.
    const attr_array& getAttrs(attr_array& room) const override {
        for (size_t i = 0; i < room.size(); ++i) room[i] = attr[i] + summon_attr[i];
        return room;
    }
    void setSummonAttr();

    int master_id = 0;
    double summon_attr_rate = 0;
    // Filled by setSummonAttr and kept apart from attr, so changes to attr leave the master's
    // share as it was. Stays all zero when the rate is not positive.
    attr_array summon_attr{};
    // In frames, from the first ex_param; zero or less means no expiry timer is set.
    double live_time = -1;
};

class boss_fat_01 : public boss {
public:
    static constexpr int CHANGE_SKILL_ID = 90050001;
    static constexpr int STATE_SKILL_ID = 90030002;

    using boss::boss;
    std::optional<skill_cast> skillComponent(std::optional<int> front_skill,
                                             std::optional<int> color) override;
    void inputSkillID(int skill_id, std::optional<int> aim = std::nullopt,
                      std::optional<int> idx = std::nullopt) override;
    // Gives up this pawn's share of the component, so damage_component is null from the form
    // change on.
    void removeDamageComponent() { damage_component.reset(); }

    // Set when the change skill is input; nothing in this class clears it.
    bool change_skin = false;
    int normal_attack_times = 0;
};

class prophesy_boss_01 : public boss {
public:
    using boss::boss;
    bool hasOwnHitState() const override { return true; }
    // Wipes harm, cure and xixue together, so a hit neither hurts nor heals through these fields.
    void hitState(hit_result& r) override { r.harm = r.cure = r.xixue = 0; }
};

class luojiesi : public pawn {
public:
    luojiesi(model_admin& world, int pawn_id, std::shared_ptr<pawn_model> model, int team_type,
             const pawn_state* init_state);
    bool targeting(int n, std::pmr::vector<int>& out) override;
    // The pawn picked, none when there is nothing to pick from.
    std::optional<int> targeting1();
    std::optional<int> targeting2();

    // Id of the buff whose stacks both targeting methods compare; 0 when the row has no
    // parameters.
    int flag_buff = 0;

private:
    int stacks(int id) const;
};

class nuge : public pawn {
public:
    static constexpr int AD_CRIT = 10011043;
    static constexpr std::array<int, 2> AD_NORMAL = {10012043, 10013043};

    nuge(model_admin& world, int pawn_id, std::shared_ptr<pawn_model> model, int team_type,
         const pawn_state* init_state);
    void resetNextWaveComponent() override;
    // The stance blocks a new big skill, by hand or automatically, until the timer or the next
    // wave ends it.
    bool canInputMpSkill() const override { return !in_mp_skill_state && pawn::canInputMpSkill(); }
    bool autoMPSkill() override { return !in_mp_skill_state && pawn::autoMPSkill(); }
    void mpSkillComponent() override;
    int orbEnable(int skill_id) override;

    bool in_mp_skill_state = false;
    int ad_index = 1;
    // Non-zero while the guaranteed crit of the current stance is still unspent.
    int first_crit = 0;
    double mp_duration = 390;
};

}  // namespace battle
