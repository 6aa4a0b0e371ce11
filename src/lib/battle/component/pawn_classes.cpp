/*
 * Gives the special fighters their behaviour on top of the plain pawn: a summon with borrowed
 * attributes and a possible time limit, a boss that changes form, a fighter that picks targets by
 * buff stacks, and one with a timed big-skill stance. Overrides mostly call the pawn version and
 * add to it. Later effects are queued as timer commands on the world's frame count, and their
 * callbacks hold an id or a weak pointer, so a waiting timer does not keep a pawn alive.
 */
#include "lib/battle/component/pawn_classes.h"

#include <cmath>

#include "lib/battle/component/damage.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/utils/id_snapshot.h"
#include "lib/battle/utils/utils.h"

namespace battle {

summon::summon(model_admin& world, int id, std::shared_ptr<pawn_model> model, int team,
               const pawn_state* state)
    : pawn(world, id, std::move(model), team, state) {
    master_id = init_state.master_id;
    summon_attr_rate = init_state.attr_rate;
    // The master's id indexes the pawn column in setSummonAttr, so a summon without a positive one
    // is refused before anything reads it.
    if (master_id <= 0) throw battle_error("summon monster with nil master: " + std::to_string(pawn_id));
    setSummonAttr();
    if (!ex_params.empty()) live_time = ex_params[0];
    if (live_time > 0) {
        model_admin* w = &w_;
        w_.addTimerCommand(frame_after(w_.count, live_time), [w, id] {
            // A summon killed before its time is up already has no hp, and the return keeps its
            // death from being run a second time.
            if (w->c.hp[id] <= 0) return;
            w->c.hp[id] = 0;
            lib::modifyPawnDeath(*w, id);
        });
    }
}

void summon::setSummonAttr() {
    if (master_id <= 0 || summon_attr_rate <= 0) return;
    // Reads the master's model, not its live attributes, so buffs on the master are not shared.
    // Attribute ids start at 1. With a rate of 0.3, a master value of 200 adds 60 here.
    const pawn_model& master = w_.c.pawn_entity[master_id]->model();
    for (int i = 1; i <= enums::attr::TOTAL_ATTR_NUM; ++i)
        summon_attr[i] = master.getAttr(i) * summon_attr_rate;
}

std::optional<skill_cast> boss_fat_01::skillComponent(std::optional<int> front, std::optional<int> color) {
    auto out = pawn::skillComponent(front, color);
    // An explicit colour wins over the front skill, and -1 stands for neither, which can never
    // match the 0 tested next.
    const int colour = color ? *color : front.value_or(-1);
    if (out && colour == 0 && change_skin) {
        ++normal_attack_times;
        // Only casts that the base call really produced are counted, and only after the form
        // change. The 2nd, 4th and 6th of them each queue the state skill for 30 frames later.
        if (normal_attack_times % 2 == 0) {
            std::weak_ptr<pawn> weak = shared_from_this();
            w_.addTimerCommand(w_.count + 30, [weak] {
                if (auto self = weak.lock()) self->inputSkillID(STATE_SKILL_ID);
            });
        }
    }
    return out;
}

void boss_fat_01::inputSkillID(int skill_id, std::optional<int> aim, std::optional<int> idx) {
    // The base handles the input for every id; the form change is an extra for one of them. The
    // state skill queued by skillComponent also comes through here and stops at the next line.
    pawn::inputSkillID(skill_id, aim, idx);
    if (skill_id != CHANGE_SKILL_ID) return;
    change_skin = true;
    removeDamageComponent();
    model_admin* w = &w_;
    const int id = pawn_id;
    w_.addTimerCommand(w_.count + 15, [w, id] { lib::modifySkin(*w, id, 2); });
}

luojiesi::luojiesi(model_admin& world, int id, std::shared_ptr<pawn_model> model, int team,
                   const pawn_state* state)
    : pawn(world, id, std::move(model), team, state) {
    flag_buff = ex_params.empty() ? 0 : to_int(ex_params[0]);
}

int luojiesi::stacks(int id) const {
    const auto& cover = w_.c.buff_cover[id];
    const auto it = cover.find(flag_buff);
    return it == cover.end() ? 0 : it->second;
}

bool luojiesi::targeting(int n, std::pmr::vector<int>& out) {
    if (n != 1 && n != 2) return false;
    const std::optional<int> pick = n == 1 ? targeting1() : targeting2();
    out.clear();
    if (pick) out.push_back(*pick);
    return true;
}

// Picks the candidate with the most flag buff stacks, the farthest one on a tie. With 2 stacks at
// distance 100, 2 at 300 and 1 at 500, the pawn at 300 wins.
std::optional<int> luojiesi::targeting1() {
    const id_list* list = w_.c.target_pawns[pawn_id];
    if (!list || list->empty()) return std::nullopt;
    const id_snapshot cands(*list);
    int best = 0, best_stacks = 0;
    double best_dist = 0;
    for (int id : cands) {
        const int s = stacks(id);
        const double d = std::abs(w_.c.pos_x[id] - w_.c.pos_x[pawn_id]);
        if (s > best_stacks || (s > 0 && s == best_stacks && d > best_dist)) {
            best = id;
            best_stacks = s;
            best_dist = d;
        }
    }
    // Nobody carries the buff, so the pick is random. The draw counts from 1, hence the k - 1
    // below. The world's generator is used only in this case.
    if (best_stacks == 0) {
        const auto k = w_.rng().range(1, static_cast<int64_t>(cands.size()));
        best = cands[static_cast<size_t>(k - 1)];
    }
    return best;
}

// Unlike targeting1, a tie on stacks keeps the earlier pawn in the list, and with no stacks
// anywhere the nearest pawn is taken instead of a random one.
std::optional<int> luojiesi::targeting2() {
    const id_list* list = w_.c.target_pawns[pawn_id];
    if (!list || list->empty()) return std::nullopt;
    int most = 0, most_stacks = 0, nearest = 0;
    double nearest_dist = 0;
    for (int id : *list) {
        const int s = stacks(id);
        const double d = std::abs(w_.c.pos_x[id] - w_.c.pos_x[pawn_id]);
        if (s > most_stacks) {
            most = id;
            most_stacks = s;
        }
        if (nearest == 0 || d < nearest_dist) {
            nearest = id;
            nearest_dist = d;
        }
    }
    return most_stacks > 0 ? most : nearest;
}

nuge::nuge(model_admin& world, int id, std::shared_ptr<pawn_model> model, int team, const pawn_state* state)
    : pawn(world, id, std::move(model), team, state) {
    if (!ex_params.empty()) mp_duration = ex_params[0];
}

void nuge::mpSkillComponent() {
    in_mp_skill_state = true;
    first_crit = 1;
    const table_skill& skills = w_.tables().skill;
    // The stance fights at the reach of its crit skill; the timer below puts back the reach of the
    // model's skill 0.
    w_.d.skill_distance[pawn_id] = skills.distance(AD_CRIT);
    std::weak_ptr<pawn> weak = shared_from_this();
    model_admin* w = &w_;
    w_.addTimerCommand(frame_after(w_.count, mp_duration), [weak, w] {
        // Casting an empty pointer gives an empty pointer, so the test after it covers a pawn that
        // is gone.
        auto self = std::static_pointer_cast<nuge>(weak.lock());
        if (!self) return;
        const int id = self->pawn_id;
        if (w->c.hp[id] <= 0) return;
        self->in_mp_skill_state = false;
        w->d.skill_distance[id] = w->tables().skill.distance(self->model().getSkillID(0));
        const double stiff = self->model().changeStiffTime();
        lib::modifyAnimState(*w, id, enums::ANIM_STATE::STIFF, stiff, vc_arg(enums::anim_key::change));
        // The model goes back only once the stiff animation has run its length, and only if the
        // pawn is still alive then.
        w->addTimerCommand(frame_after(w->count, stiff), [w, id] {
            if (w->c.hp[id] > 0) lib::modifyModel(*w, id, 1, 1);
        });
    });
    pawn::mpSkillComponent();
}

int nuge::orbEnable(int skill_id) {
    if (!in_mp_skill_state) return pawn::orbEnable(skill_id);
    const int t = w_.c.current_target[pawn_id];
    const double armour = t > 0 ? w_.c.pawn_entity[t]->getAttr(enums::attr::HUJIA) : 0;
    // Own D_HUJIA is taken off the target's armour, never below zero: 300 against 120 leaves 180,
    // 100 against 150 leaves 0. Without a target the armour counts as 0.
    const double m = std::max(0.0, armour - getAttr(enums::attr::D_HUJIA));
    const double chance =
        getAttr(enums::attr::AD_BAOJI) / (consts::armor_resist_crit_1 * m + consts::armor_resist_crit_2);
    // The first orb of a stance crits without a roll, because the test on first_crit
    // short-circuits the rating call.
    if (first_crit > 0 || w_.rating(chance)) {
        first_crit = 0;
        return AD_CRIT;
    }
    // Flips between 1 and 2. From the initial 1, the first normal hit uses index 2, which is
    // 10013043, and the next uses 10012043.
    ad_index = 3 - ad_index;
    return AD_NORMAL[static_cast<size_t>(ad_index - 1)];
}

void nuge::resetNextWaveComponent() {
    in_mp_skill_state = false;
    w_.d.skill_distance[pawn_id] = w_.tables().skill.distance(model().getSkillID(0));
    pawn::resetNextWaveComponent();
    first_crit = 0;
    lib::modifyModel(w_, pawn_id, 1, 1);
}

}  // namespace battle
