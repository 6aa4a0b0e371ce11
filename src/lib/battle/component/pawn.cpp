/*
 * Runs one fighter: it builds attributes and components from the pawn_model, writes the fighter's
 * state into the world's per-pawn columns, and starts its skills and units. The constructor fills
 * only the pawn itself; setupComponent then enters it in the world, and resetNextWaveComponent
 * readies it for another wave. skillComponent returns a cast for its caller to play, while
 * inputSkillID and mpSkillComponent queue the skill and set the animation themselves. Attributes
 * are rebuilt by setAttr and setAuroAttr, but shifted in place when buffs come and go.
 */
#include "lib/battle/component/pawn.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "lib/battle/component/auro.h"
#include "lib/battle/component/buff.h"
#include "lib/battle/component/component_factory.h"
#include "lib/battle/component/damage.h"
#include "lib/battle/component/death.h"
#include "lib/battle/component/movement.h"
#include "lib/battle/component/skill.h"
#include "lib/battle/component/state_manager.h"
#include "lib/battle/component/unit.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/utils/id_lists.h"
#include "lib/battle/utils/utils.h"

namespace battle {

using enums::ANIM_STATE;
namespace attr_id = enums::attr;
namespace bs = enums::buff_state;

namespace {

double cureRateByLevel(double level) {
    // The bands meet at their edges: level 10 gives 1, level 25 gives 1.3 and level 40 gives 1.45
    // from either side.
    if (level <= 10) return 1;
    if (level <= 25) return 0.8 + 0.02 * level;
    if (level <= 40) return 1.05 + 0.01 * level;
    return 1.45;
}

vc_arg anim(const std::string& name) {
    return vc_arg(std::string_view(name));
}
vc_arg anim(const std::optional<std::string>& name) {
    return name ? vc_arg(std::string_view(*name)) : vc_arg::empty();
}

}  // namespace

pawn::pawn(model_admin& world, int id, std::shared_ptr<pawn_model> model, int team, const pawn_state* state)
    : pawn_id(id),
      team_type(team),
      start_skill_queue(world.allocator()),
      skill_queue(world.allocator()),
      start_ad_skill_queue(world.allocator()),
      start_ap_skill_queue(world.allocator()),
      ad_skill_queue(world.allocator()),
      ap_skill_queue(world.allocator()),
      trigger_pawn(world.allocator()),
      auros(world.allocator()),
      skill_manage_map(world.allocator()),
      hitCallbakMap(world.allocator()),
      dodgeCallbakMap(world.allocator()),
      w_(world),
      pawn_model_(std::move(model)) {
    // Id 0 stands for no target in current_target, so pawn ids have to start at 1.
    if (pawn_id < 1) throw battle_error(" init pawn_id < 1 ");
    if (state) init_state = *state;
    const pawn_model& m = *pawn_model_;
    table_id = m.getTableID();
    // A world rate below 1 turns the level scaling off. Otherwise the same rate also raises the
    // hit points: at level 20 hp_limit is 1.2 times the model's HP.
    hp_cure_rate = w_.hp_cure_rate < 1 ? 1 : cureRateByLevel(m.getLevel());
    hp_limit = m.getAttr(attr_id::HP) * hp_cure_rate;
    level = m.getLevel();
    init_mp = m.initMP();
    skill_level = m.getSkillLevel();
    hit_point = m.hitPoint();
    sex = to_int(m.getSex());
    ignore_grid = to_int(m.ignoreGrid().value_or(0));
    setAttr();
    ex_params = m.exParams();
}

pawn::~pawn() = default;

// Rebuilds from the model and the flat buff shares alone; aura shares come in only through
// setAuroAttr.
void pawn::setAttr() {
    for (int i = 1; i <= attr_id::TOTAL_ATTR_NUM; ++i) attr[i] = pawn_model_->getAttr(i) + buff_attr[i];
}

void pawn::loadSubComponents() {
    movement_component = w_.make<movement>(w_, pawn_id, *pawn_model_);
    const auto& ids = pawn_model_->auroID();
    const auto& colours = pawn_model_->auroSkill();
    const table_auro& auros_table = w_.tables().auro;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Counted before the level check, so an aura that is skipped as locked still raises
        // auro_count.
        ++w_.c.auro_count;
        // Auras and colours are paired by position. An aura with no colour at its index gets level
        // 0 and is left out.
        const int lv = i < colours.size() ? static_cast<int>(skillLevel(colours[i])) : 0;
        if (lv <= 0) continue;
        const auro_row& row = auros_table.row(ids[i]);
        auto a = w_.make<auro>(pawn_id, team_type, ids[i], lv, row);
        auros.push_back(a);
        lib::joinAuro(w_, a);
    }
    const auto& states = pawn_model_->state();
    const auto& state_colours = pawn_model_->stateSkill();
    for (size_t i = 0; i < states.size(); ++i) {
        const int lv = i < state_colours.size() ? static_cast<int>(skillLevel(state_colours[i])) : 0;
        if (lv <= 0) continue;
        auto behaviour = w_.state_mgr->create(states[i], 0, pawn_id, pawn_id, lv, 0);
        const int cond = w_.tables().state.condition(states[i]);
        if (cond == enums::condition::pawn__die) {
            // There is one death component, so a later state with this condition replaces an
            // earlier one. The carried is_reborn keeps a pawn that has already come back from
            // being given another rebirth.
            death_component = w_.make<death>(w_, pawn_id, behaviour, init_state.is_reborn.value_or(0));
        } else if (cond == enums::condition::damage__harm ||
                   cond == enums::condition::damage__harm_duration) {
            // Harm states share a single damage component, made on the first of them, and each
            // adds its behaviour to it.
            if (!damage_component) damage_component = w_.make<damage>(w_, pawn_id);
            damage_component->addBehavior(behaviour);
        }
    }
}

// The opening cycle and the repeating cycle go to different columns. Both must be rebuilt before
// this call, since it copies whatever the pawn's own queues hold.
void pawn::publishCycles() {
    w_.d.skill_queue[pawn_id].assign(start_skill_queue.begin(), start_skill_queue.end());
    w_.d.ad_queue[pawn_id].clear();
    w_.d.ap_queue[pawn_id].clear();
    w_.c.skill_queue[pawn_id].assign(skill_queue.begin(), skill_queue.end());
}

void pawn::setupComponent() {
    auto& c = w_.c;
    auto& d = w_.d;
    const int id = pawn_id;
    // Comes first because it creates the movement component that is stored in the world further
    // down.
    loadSubComponents();
    modifyStartSkillQueue();
    modifySkillQueue();

    c.ack_speed[id] = pawn_model_->getAttr(attr_id::ACK_SPEED);
    c.mv_speed[id] = pawn_model_->getAttr(attr_id::SPEED);
    c.anim_state[id] = ANIM_STATE::WAITING;
    c.anim_state_duration[id] = 0;
    c.front_skill[id] = 0;
    c.creating_unit[id] = enums::creating_unit::none;
    c.movement[id] = movement_component;
    c.current_target[id] = 0;
    c.buff[id].clear();
    c.buff_cover[id].clear();
    c.buff_hp_mp[id].clear();
    c.buff_shield[id].clear();
    c.buff_state[id] = init_buff_state();
    c.in_mp[id] = 0;
    publishCycles();

    d.team_type[id] = team_type;
    // Reach is taken from the skill of colour 0, which is also what locked colours fall back to.
    d.skill_distance[id] = w_.tables().skill.distance(pawn_model_->getSkillID(0));
    d.hp_limit[id] = hp_limit;
    d.hit_stiff_time[id] = pawn_model_->hitStiffTime();
    c.interval[id] = d.interval[id] = pawn_model_->getCDTime();

    w_.o.harm[id] = 0;
    w_.o.kill[id] = 0;
    w_.o.cure[id] = 0;

    // Values carried over from an earlier battle win over the defaults, but never exceed the
    // limits.
    c.hp[id] = std::min(init_state.hp.value_or(hp_limit), hp_limit);
    c.mp[id] = std::min(init_state.mp.value_or(init_mp), consts::mp_limit);
    init_hp = c.hp[id];
    c.shield[id] = {0, 0, 0, 0, 0};

    // A pawn that arrives with no hit points gets its columns but joins no list, so isDead reports
    // it dead from the start.
    if (c.hp[id] > 0) {
        c.alive_pawn.push_back(id);
        if (team_type == 1) {
            c.alive_pawn_1.push_back(id);
            c.original_alive_pawn_1.push_back(id);
        } else {
            c.alive_pawn_2.push_back(id);
            c.original_alive_pawn_2.push_back(id);
        }
    }
    // Starting buffs come last: the clearing of the buff lists and buff state above would wipe
    // them out if they were applied earlier.
    for (int b : pawn_model_->buff()) lib::applyStateBuff(w_, b, id, id, to_int(level));
}

// Leaves hp, mp and the alive lists as the last wave left them, while buffs, shields, target and
// animation start afresh. The skill cycles are rebuilt too, so the opening cycle is published
// again.
void pawn::resetNextWaveComponent() {
    auto& c = w_.c;
    const int id = pawn_id;
    c.ack_speed[id] = pawn_model_->getAttr(attr_id::ACK_SPEED);
    c.mv_speed[id] = pawn_model_->getAttr(attr_id::SPEED);
    c.anim_state[id] = ANIM_STATE::WAITING;
    c.anim_state_duration[id] = 0;
    c.front_skill[id] = 0;
    c.creating_unit[id] = enums::creating_unit::none;
    c.current_target[id] = 0;
    c.ground_unit[id].emplace(c.mem);
    c.buff[id].clear();
    c.buff_cover[id].clear();
    c.buff_hp_mp[id].clear();
    c.buff_shield[id].clear();
    c.buff_state[id] = init_buff_state();
    c.shield[id] = {0, 0, 0, 0, 0};
    c.in_mp[id] = 0;
    c.interval[id] = pawn_model_->getCDTime();
    modifyStartSkillQueue();
    modifySkillQueue();
    publishCycles();
    line_pawn = 0;
    trigger_pawn.clear();
    phase_shift = 0;
}

void pawn::setAuroAttr() {
    attr_array sum{};
    // Read from the world and not from the pawn's own team_type, because a rebirth writes the side
    // there.
    const int side = w_.d.team_type[pawn_id];
    auto add = [&](const world_vector<auro_ptr>& list) {
        for (const auto& a : list) {
            if (!a->touches(sex)) continue;
            for (size_t i = 0; i < a->attr_id.size(); ++i) {
                const int k = a->attr_id[i];
                if (k >= 1 && k <= attr_id::TOTAL_ATTR_NUM) sum[k] += a->attr_val[i];
            }
        }
    };
    // auro_info_0 is added for both sides, then the list of the pawn's own side.
    add(w_.c.auro_info_0);
    add(side == 1 ? w_.c.auro_info_1 : w_.c.auro_info_2);
    // Computed from the model each time instead of added to the old value, so calling this
    // repeatedly does not pile aura shares up.
    for (int i = 1; i <= attr_id::TOTAL_ATTR_NUM; ++i)
        attr[i] = pawn_model_->getAttr(i) + buff_attr[i] + sum[i];
    attr[attr_id::AD] = std::max(0.0, attr[attr_id::AD]);
    attr[attr_id::AP] = std::max(0.0, attr[attr_id::AP]);
    w_.c.ack_speed[pawn_id] = attr[attr_id::ACK_SPEED];
    w_.c.mv_speed[pawn_id] = attr[attr_id::SPEED];
}

// Kept as the rules have it: buff_attr keeps only the flat shares, so a recompute
// (setAttr, setAuroAttr) drops the fraction shares of live buffs from attr while their
// later removal still takes them off, and a buff floored at 0 gives back its full value
// on removal. Attributes therefore drift after such buffs end.
void pawn::applyAttrPart(const buff& b, double sign) {
    if (!b.attr) return;
    const auto& part = *b.attr;
    for (size_t i = 0; i < part.attr_id.size(); ++i) {
        const int a = part.attr_id[i];
        if (a < 1 || a > attr_id::TOTAL_ATTR_NUM) continue;
        const double v = part.attr_val[i];
        const double p = part.percent_val[i];
        buff_attr[a] += sign * v;
        // The fraction is of the model's value, not the current one: with a base of 200, v = 10
        // and p = 0.1 attr moves by 30, while buff_attr moves by only 10.
        attr[a] = std::max(0.0, attr[a] + sign * (v + p * pawn_model_->getAttr(a)));
    }
    // The animation speed is announced only when the attack speed really changed.
    if (w_.c.ack_speed[pawn_id] != attr[attr_id::ACK_SPEED]) {
        w_.c.ack_speed[pawn_id] = attr[attr_id::ACK_SPEED];
        lib::modifyAnimSpeed(w_, pawn_id, attr[attr_id::ACK_SPEED]);
    }
    w_.c.mv_speed[pawn_id] = attr[attr_id::SPEED];
}

void pawn::addBuff(const buff& b) {
    applyAttrPart(b, 1);
}
void pawn::removeBuff(const buff& b) {
    applyAttrPart(b, -1);
}

bool pawn::isUnableMove() const {
    return w_.c.buff_state[pawn_id][bs::disable_movement] > 0;
}
bool pawn::isUnableAD() const {
    return w_.c.buff_state[pawn_id][bs::disable_ad] > 0;
}
bool pawn::isUnableAP() const {
    return w_.c.buff_state[pawn_id][bs::disable_ap] > 0;
}
// True through the buff state counter or while the two matching shields add up to more than 0.
bool pawn::isADImmortal() const {
    const auto& s = w_.c.shield[pawn_id];
    return w_.c.buff_state[pawn_id][bs::ad_immortal] > 0 ||
           s[enums::shield::both_ad_ap] + s[enums::shield::only_ad] > 0;
}
bool pawn::isAPImmortal() const {
    const auto& s = w_.c.shield[pawn_id];
    return w_.c.buff_state[pawn_id][bs::ap_immortal] > 0 ||
           s[enums::shield::both_ad_ap] + s[enums::shield::only_ap] > 0;
}
bool pawn::isCtrlImmortal() const {
    return w_.c.buff_state[pawn_id][bs::ctrl_immortal] > 0;
}
bool pawn::isDead() const {
    // Goes by the list and not by hp, so a pawn waiting for its rebirth counts as dead.
    return !contains(w_.c.alive_pawn, pawn_id);
}
bool pawn::isAnimStiff() const {
    return w_.c.anim_state[pawn_id] == ANIM_STATE::STIFF;
}

int pawn::skillLevel(int color) const {
    // Colours run from 0 to 4. Others get level 0, which callers treat as locked.
    if (color < 0 || color > 4) return 0;
    return to_int(skill_level[static_cast<size_t>(color)]);
}

// Keeps at most one summoned pawn per table_id: an older one with the same id is dropped and, if
// it still lives, killed before the new one joins.
void pawn::summonNewPawn(const pawn_ptr& summoned) {
    if (!summonPawns) summonPawns.emplace(w_.allocator());
    auto& list = *summonPawns;
    // Walking backwards lets an entry be erased without shifting those still to be visited.
    for (size_t k = list.size(); k-- > 0;) {
        const pawn_ptr old = list[k];
        if (old->table_id != summoned->table_id) continue;
        list.erase(list.begin() + static_cast<long>(k));
        if (w_.c.hp[old->pawn_id] > 0) {
            // Hit points are zeroed before the death is announced, and the check above keeps a
            // pawn that already has none from being killed again.
            w_.c.hp[old->pawn_id] = 0;
            lib::modifyPawnDeath(w_, old->pawn_id);
        }
    }
    list.push_back(summoned);
}

void pawn::addSkillState(int source_pawn_id, int state_id, int lv, int time) {
    auto behaviour = w_.state_mgr->create(state_id, 0, pawn_id, source_pawn_id, lv, time);
    if (w_.tables().state.condition(state_id) == enums::condition::pawn__die) {
        // Replaces any earlier death component and starts with is_reborn 0, so a rebirth state
        // gained this way is still unused.
        death_component = w_.make<death>(w_, pawn_id, behaviour, 0);
    }
}

// ---- skill cycle -------------------------------------------------------------------

void pawn::modifyStartSkillQueue() {
    start_skill_queue.clear();
    // A colour without a skill is cast as the normal attack, like a locked one; left in
    // the cycle it would stop the pawn's casting for good.
    for (int colour : pawn_model_->getStartCircle()) {
        const bool open = skillLevel(colour) > 0 && pawn_model_->getSkillID(colour) > 0;
        // With colour 3 locked, an opening cycle of 2, 3 becomes 2, 0.
        start_skill_queue.push_back(open ? colour : 0);
    }
    start_ad_skill_queue.clear();
    start_ap_skill_queue.clear();
}

void pawn::modifySkillQueue() {
    skill_queue.clear();
    ad_skill_queue.clear();
    ap_skill_queue.clear();
    for (int colour : pawn_model_->getCircle()) {
        // Here a colour without a skill is left out and shortens the cycle, whereas a locked
        // colour still keeps its place as 0.
        if (pawn_model_->getSkillID(colour) <= 0) continue;
        skill_queue.push_back(skillLevel(colour) > 0 ? colour : 0);
    }
    const table_skill& skills = w_.tables().skill;
    for (size_t i = 0; i < skill_queue.size(); ++i) {
        const int sid = pawn_model_->getSkillID(skill_queue[i]);
        if (sid <= 0 || !skills.hasID(sid)) continue;
        const int type = skills.attackType(sid).value_or(0);
        // Keys are 1-based places in skill_queue. For colours 0, 2, 3 with attack types 1, 2, 3
        // the first map holds 1 to 0, and the second holds 2 to 2 and 3 to 3.
        const int pos = static_cast<int>(i) + 1;
        if (type == 1) {
            ad_skill_queue[pos] = skill_queue[i];
        } else if (type == 2 || type == 3) {
            ap_skill_queue[pos] = skill_queue[i];
        }
    }
}

bool pawn::isCreateUnits() const {
    return static_cast<int>(w_.c.creating_unit[pawn_id]) > 0;
}

bool pawn::canSkill() const {
    const int t = w_.c.current_target[pawn_id];
    // The target is checked before the reach, so isBeyondReach is not asked about id 0.
    return w_.c.anim_state[pawn_id] == ANIM_STATE::WAITING && !isCreateUnits() && t >= 1 &&
           !lib::isBeyondReach(w_, pawn_id, t);
}

namespace {
bool barredFrom(const pawn& p, int attack_type) {
    if (attack_type == 1) return p.isUnableAD();
    // Healing is barred together with magic.
    if (attack_type == 2 || attack_type == 3) return p.isUnableAP();
    return false;
}
}  // namespace

// Gives the id of the skill that should replace skill_id, or 0 to keep it. The replacement must
// belong to one of the pawn's unlocked colours and must not be barred by a buff state.
int pawn::orbEnable(int skill_id) {
    const table_skill& skills = w_.tables().skill;
    const int orb = skills.orb(skill_id);
    if (orb <= 0) return 0;
    const int colour = pawn_model_->getSkillColorByID(orb);
    if (colour < 0 || skillLevel(colour) < 1) return 0;
    if (skills.hasID(orb) && barredFrom(*this, skills.attackType(orb).value_or(0))) return 0;
    return orb;
}

void pawn::startCast(int skill_id) {
    const table_skill& skills = w_.tables().skill;
    const int ex = skills.exType(skill_id);
    // Four parameters are required because stopCast reads those at index 1 to 3 when it works out
    // the charge.
    if (ex == 27 && skills.exParam(skill_id).size() >= 4) {
        lib::modifyCastLight(w_, pawn_id, 1);
        is_cast = 1;
    } else if (ex == 28) {
        is_cast = 1;
        cast_damage = 0;
    }
}

skill_ptr pawn::newSkill(int skill_id, int colour) {
    return make_skill(w_.tables().skill.skillComponent(skill_id), w_, skill_id, pawn_id, colour);
}

std::optional<skill_cast> pawn::skillComponent(std::optional<int> front, std::optional<int> color) {
    // An explicit colour wins over the front of the queue.
    const int colour = color ? *color : front.value_or(-1);
    if (!canSkill()) return std::nullopt;
    const table_skill& skills = w_.tables().skill;
    int skill_id = pawn_model_->getSkillID(colour);
    if (skill_id <= 0 || !skills.hasID(skill_id)) return std::nullopt;
    // The replacement is settled before ex_type is read, so the distance rule below applies to the
    // row that will really be cast.
    if (const int orb = orbEnable(skill_id); orb > 0) skill_id = orb;
    if (skills.exType(skill_id) == 9) {
        const auto& p = skills.exParam(skill_id);
        if (p.size() >= 2 && std::holds_alternative<double>(p[0]) && std::holds_alternative<double>(p[1])) {
            const int t = w_.c.current_target[pawn_id];
            // With parameters 3 and 1001, a target at distance 2 switches to skill 1001, while one
            // at distance 3 keeps the current skill.
            if (grid::distance(w_.c.grid[pawn_id], w_.c.grid[t]) < std::get<double>(p[0])) {
                skill_id = to_int(std::get<double>(p[1]));
            }
        }
    }
    // Runs only once skill_id is final, since it sets the cast flags from that row's ex_type.
    startCast(skill_id);
    skill_cast out;
    out.instance = newSkill(skill_id, colour);
    const double pct = getAttr(attr_id::SKILL_MP_PERCENT);
    // Counts in ten-thousandths: 2000 multiplies mp_delta by 1.2. The instance is changed first so
    // that the copy in the returned cast agrees with it.
    if (pct != 0) out.instance->mp_delta *= (pct + 10000) / 10000;
    out.anim_frames = skills.stiffTime(skill_id) + skills.stiffTime2(skill_id);
    out.anim_name = skills.animName(skill_id);
    if (const auto& second = skills.animName2(skill_id)) out.anim_name2 = *second;
    out.mp_delta = out.instance->mp_delta;
    return out;
}

void pawn::inputSkillID(int skill_id, std::optional<int> aim, std::optional<int> idx) {
    if (!w_.tables().skill.hasID(skill_id)) return;  // ignored like a skill of no colour
    const int colour = pawn_model_->getSkillColorByID(skill_id);
    if (colour < 0) return;
    skill_ptr s = newSkill(skill_id, colour);
    if (idx) s->idx = idx;
    if (aim) s->setAimTargets(*aim);
    if (s->mp_delta != 0) lib::modifyMPState(w_, pawn_id, w_.c.mp[pawn_id] + s->mp_delta, s->mp_delta);
    const table_skill& skills = w_.tables().skill;
    const double stiff = skills.stiffTime(skill_id);
    // A skill with a stiff time occupies the pawn through creating_unit and plays its animation;
    // one without goes to a separate queue and leaves the pawn's state alone.
    if (stiff > 0) {
        if (isCreateUnits()) return;
        w_.c.creating_unit[pawn_id] = enums::creating_unit::skill;
        w_.q.skill_component_queue.push_back(s);
        lib::modifyAnimState(w_, pawn_id, ANIM_STATE::SKILLING, stiff, anim(skills.animName(skill_id)),
                             anim(skills.animName2(skill_id)), 1);
        lib::modifySkillEffectAndSound(w_, pawn_id, skill_id, pawn_model_->getModelID());
    } else {
        w_.q.skill_component_queue_no_animation.push_back(s);
    }
}

bool pawn::canInputMpSkill() const {
    const int id = pawn_id;
    const auto& c = w_.c;
    if (w_.count < pawn_model_->dazhaoLimit().value_or(0)) return false;
    if (c.hp[id] <= 0 || c.mp[id] < consts::mp_limit) return false;
    if (c.anim_state[id] == ANIM_STATE::STIFF) return false;
    // Only an mp skill already under way blocks this. An ordinary one does not, because
    // mpSkillComponent takes it off the queue.
    if (c.creating_unit[id] == enums::creating_unit::mp_skill) return false;
    const int big = pawn_model_->getSkillID(1);
    if (big <= 0) return false;
    if (c.buff_state[id][bs::charm] > 0) return false;
    if (barredFrom(*this, w_.tables().skill.attackType(big).value_or(0))) return false;
    const int t = c.current_target[id];
    if (t < 1) return false;
    return !lib::isBeyondReach(w_, id, t);
}

void pawn::inputMPSkill(int disable_mp) {
    if (disable_mp >= 1 || !canInputMpSkill()) return;
    mpSkillComponent();
}

bool pawn::autoMPSkill() {
    const int id = pawn_id;
    const auto& c = w_.c;
    // Asked of every living pawn every frame: the test that fails on most frames first.
    if (c.hp[id] <= 0 || c.mp[id] < consts::mp_limit) return false;
    const int big = pawn_model_->getSkillID(1);
    if (big <= 0) return false;
    // Stricter than canInputMpSkill: the automatic cast waits until the pawn is idle and has no
    // units in the making, so it does not interrupt an ordinary skill.
    if (c.anim_state[id] != ANIM_STATE::WAITING) return false;
    if (c.buff_state[id][bs::charm] > 0) return false;
    if (barredFrom(*this, w_.tables().skill.attackType(big).value_or(0))) return false;
    if (isCreateUnits()) return false;
    const int t = c.current_target[id];
    if (t < 1 || lib::isBeyondReach(w_, id, t)) return false;
    mpSkillComponent();
    return true;
}

void pawn::mpSkillComponent() {
    const int id = pawn_id;
    const table_skill& skills = w_.tables().skill;
    const int big = pawn_model_->getSkillID(1);
    skill_ptr s = newSkill(big, 1);
    // Sets mp outright instead of subtracting from what is there: D_MP 20 leaves a fifth of the
    // limit, plus the skill's mp_delta.
    lib::modifyMPState(w_, id, getAttr(attr_id::D_MP) / 100 * consts::mp_limit + s->mp_delta, s->mp_delta);
    const bool protect = w_.d.mp_protect_pawns[id] > 0;
    if (protect) lib::modifyMPEffect(w_, id);
    const double stiff = skills.stiffTime(big);
    if (stiff > 0) {
        // The ordinary skill being replaced has to leave the queue before creating_unit is
        // overwritten, as that value is what tells that one is pending.
        if (w_.c.creating_unit[id] == enums::creating_unit::skill)
            lib::popSkillQueue(w_, id, w_.q.skill_component_queue);
        w_.c.creating_unit[id] = enums::creating_unit::mp_skill;
        (protect ? w_.q.mp_skill_component_queue : w_.q.skill_component_queue).push_back(s);
        lib::modifyAnimState(w_, id, ANIM_STATE::SKILLING, stiff, anim(skills.animName(big)),
                             anim(skills.animName2(big)), 1);
        lib::modifySkillEffectAndSound(w_, id, big, pawn_model_->getModelID());
    } else {
        w_.q.skill_component_queue_no_animation.push_back(s);
    }
    startCast(big);
    if (skills.exType(big) == 11) {
        const auto& p = skills.exParam(big);
        if (!p.empty() && std::holds_alternative<double>(p[0])) {
            // Starts the count only when no repeat is running. With a parameter of 3 the first
            // call leaves 2 and the second 1, both setting the interval to 0; the third reaches 0
            // and returns the colour to -1, ready for a new count.
            if (repeat_skill_times == 0 && repeat_skill_color == -1) {
                repeat_skill_times = to_int(std::get<double>(p[0]));
                repeat_skill_color = 1;
                w_.c.front_skill[id] = 1;
            }
            if (repeat_skill_times > 0 && repeat_skill_color > 0) {
                --repeat_skill_times;
                if (repeat_skill_times == 0) {
                    repeat_skill_color = -1;
                } else {
                    w_.c.interval[id] = 0;
                }
            }
        }
    }
}

void pawn::unitComponent(int skill_id, const skill_ptr& instance, world_vector<unit_start>& out) {
    // Making and placing units picks nothing, so the skill's list holds still meanwhile.
    const std::span<const int> targets = instance->getSkillTargets(skill_id, pawn_id, {});
    const table_skill& skills = w_.tables().skill;
    const std::string& cls = skills.unitComponent(skill_id);
    const auto& area = skills.targetarea(skill_id);
    const auto& rand = skills.targetarearand(skill_id);
    double ox = area.size() > 0 ? area[0] : 0;
    double oy = area.size() > 1 ? area[1] : 0;
    // Drawn once before the loop, so the targets share one offset: an area of 50 with a spread of
    // 10 lands between 40 and 60. A missing spread takes no draw.
    if (rand.size() > 0) {
        const auto r = to_int64(rand[0]);
        ox += static_cast<double>(w_.rng().range(-r, r));
    }
    if (rand.size() > 1) {
        const auto r = to_int64(rand[1]);
        oy += static_cast<double>(w_.rng().range(-r, r));
    }
    for (int t : targets) {
        // The x offset is mirrored for a target facing -1, so it keeps its meaning relative to the
        // way the target faces.
        const double x = w_.c.direction_x[t] == -1 ? -ox : ox;
        // Ids are places in unit_entity, with place 0 left out. The columns must grow before the
        // next round, or the next unit would get the same id.
        const int unit_id = std::max(1, static_cast<int>(w_.c.unit_entity.size()));
        unit_ptr u = make_unit(cls, w_, unit_id, instance, skill_id, pawn_id, t, x, oy);
        if (damage_percent != 1) {
            u->damage_percent = damage_percent;
            // A charge from stopCast is spent on the first unit made; the units after it keep
            // their own damage_percent.
            damage_percent = 1;
        }
        // Read while u still owns the unit; the move below leaves it empty.
        const placement p = u->position();
        w_.grow_unit_columns(unit_id);
        w_.c.unit_entity[static_cast<size_t>(unit_id)] = std::move(u);
        out.push_back({unit_id, {p.start_x, p.start_y, p.vec_x, p.vec_y}});
    }
}

void pawn::stopCast(bool forced) {
    if (is_cast != 1) return;
    // An unforced stop is ignored during the first 30 frames, and the cast goes on.
    if (!forced && cast_frames < 30) return;
    is_cast = 0;
    const table_skill& skills = w_.tables().skill;
    auto& queue = w_.q.mp_skill_component_queue;
    for (size_t k = queue.size(); k-- > 0;) {
        const skill_ptr& s = queue[k];
        if (s->pawn_id != pawn_id) continue;
        const int ex = skills.exType(s->root_id);
        const auto& p = skills.exParam(s->root_id);
        if (ex == 27 && p.size() >= 4) {
            auto num = [&](size_t i) {
                return std::holds_alternative<double>(p[i]) ? std::get<double>(p[i]) : 0.0;
            };
            const double per = num(1);
            // Whole steps only: at 35 frames, with parameters 10, 0.2 and 1 at index 1 to 3, there
            // are 3 steps and damage_percent becomes 1.6. A step length of 0 counts as no steps.
            const double steps = per != 0 ? std::floor(cast_frames / per) : 0;
            damage_percent = steps * num(2) + num(3);
            if (!s->isEmptyQueue()) s->setFrontTime(1);
        } else if (ex == 28) {
            s->popQueue();
        }
    }
    // Cleared after the loop because the charge is worked out from it.
    cast_frames = 0;
}

// Ends the cast without touching the queued skills or setting a charge, unlike stopCast.
void pawn::endCast() {
    if (is_cast != 1) return;
    is_cast = 0;
    cast_damage = 0;
    cast_frames = 0;
}

int pawn::getCircleSkill() const {
    return pawn_model_->getSkillID(1);
}
double pawn::getCircleType() const {
    return w_.tables().skill.circleType(getCircleSkill());
}
double pawn::getCircleSize() const {
    return w_.tables().skill.circleSize(getCircleSkill());
}
bool pawn::showCircle() const {
    // The circle shown belongs to the skill of colour 1; type 1 is the one that hides it.
    return getCircleType() != 1;
}

bool pawn::targeting(int, std::pmr::vector<int>&) {
    // Reports that no targets were chosen and leaves the list as it was.
    return false;
}

}  // namespace battle
