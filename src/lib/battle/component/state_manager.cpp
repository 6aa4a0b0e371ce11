/*
 * Turns rows of the state table into behaviours and connects them to battle events. create()
 * chooses the behaviour class from the row's behavior number and the listener from its condition
 * number; the listener then sets a pawn hook, arms a timer or just keeps the behaviour in its
 * list. When the event comes, notify() usually casts the state's skill and applies its buff
 * through baseAction() before adding its own effect. Each condition has one listener, made on
 * first use and shared by the states of all pawns, except condition 1, whose behaviours sit in
 * on_death_. Hooks and timers hold shared pointers, so a behaviour lives as long as something can
 * still call it.
 */
#include "lib/battle/component/state_manager.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/utils/param_list.h"

#include <algorithm>

#include "lib/battle/component/pawn.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/grid.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/utils/id_snapshot.h"
#include "lib/battle/utils/utils.h"

namespace battle {

using enums::FLOAT_TEXT_VIEW;

namespace {

pawn& ownerOf(model_admin& w, const behavior_base& b) {
    return *w.c.pawn_entity[b.pawn_id];
}

bool alive(const model_admin& w, int id) {
    return w.c.hp[id] > 0;
}

// ---- behaviours -----------------------------------------------------------------------

class apply_hp_incr__enermy_die : public behavior_base {
public:
    using behavior_base::behavior_base;
    void notify(int dead) override {
        baseAction();
        // With a limit of 2000 and a rate of 0.05 the heal is 100; if the dead pawn was a summon
        // and summon_rate is 0.5, it is 50. The amount goes to the hp queue and is not applied
        // here.
        double heal = w_.d.hp_limit[pawn_id] * hp_rate;
        if (dead > 0 && w_.c.pawn_entity[dead]->pawnType() == enums::pawn_type::summon) heal *= summon_rate;
        w_.q.modify_hp_queue.push_back({heal, s_pawn_id, pawn_id, static_cast<int>(FLOAT_TEXT_VIEW::GREEN)});
    }
};

// Brings its owner back after a pause. hp is restored first and the pawn is then marked alive
// again, both in the same timer.
class apply_hp_incr__self_die : public behavior_base {
public:
    using behavior_base::behavior_base;
    void notify(int) override {
        baseAction();
        // The timer gets copies of the id and the rate, so it does not need this object. hp_limit
        // is read when the timer fires, so a limit changed during the pause counts.
        const int id = pawn_id;
        const double rate = hp_rate;
        model_admin* w = &w_;
        // A pause of 0 frames or less would ask for a timer the queue drops, leaving the
        // pawn waiting for ever and the battle without an end: revive on the next frame.
        const int when = std::max(frame_after(w_.count, at(behavior_param, 0)), w_.count + 1);
        w_.addTimerCommand(when, [w, id, rate] {
            lib::modifyHp(*w, id, id, w->d.hp_limit[id] * rate, static_cast<int>(FLOAT_TEXT_VIEW::GREEN));
            lib::modifyPawnReAlive(*w, id);
        });
    }
};

// Moves its owner to a cell given by the table. A cell outside the field cancels the move, though
// the state's skill and buff have already been triggered by then.
class apply_position_modify : public behavior_base {
public:
    using behavior_base::behavior_base;
    void notify(int) override {
        baseAction();
        pawn& p = ownerOf(w_, *this);
        // Counted from the pawn's own edge of the field; in 64 bits so no table value overflows.
        const int64_t n = to_int(at(behavior_param, 0));
        // For n = 2, team 1 goes to column -2 and the other team to column 18.
        const int64_t far = p.team_type == 1 ? -n : 16 + n;
        const int row = to_int(at(behavior_param, 1));
        if (far < grid::min_col || far > grid::max_col || !grid::valid_row(row)) return;
        const int col = static_cast<int>(far);
        w_.c.pos_x[pawn_id] = grid::grid_x(col);
        w_.c.pos_y[pawn_id] = grid::grid_y(row);
        lib::modifyPawnStatePos(w_, pawn_id, w_.c.pos_x[pawn_id], w_.c.pos_y[pawn_id]);
        // The old cell is read before modifyGrid(), which is given both the new cell and the one
        // being left.
        const cell old = w_.c.grid[pawn_id];
        lib::modifyGrid(w_, pawn_id, col, row, old.i, old.j);
    }
};

// Answers a dodge with a skill aimed at the attacker, but only while the owner is alive and
// waiting. baseAction() is not called, so the state's buff plays no part here.
class apply_skill_dodge : public behavior_base {
public:
    using behavior_base::behavior_base;
    void notify(int attacker) override {
        if (skill_id <= 0 || !alive(w_, pawn_id)) return;
        if (w_.c.anim_state[pawn_id] != enums::ANIM_STATE::WAITING) return;
        ownerOf(w_, *this).inputSkillID(skill_id, attacker);
    }
};

// When a partner dies, the living partners of its team lose hp, with the owner recorded as the
// source. Deaths of other pawn types are ignored before baseAction() runs.
class apply_enemy_dead_bomb : public behavior_base {
public:
    using behavior_base::behavior_base;
    void notify(int dead) override {
        if (dead <= 0 || w_.c.pawn_entity[dead]->pawnType() != enums::pawn_type::partner) return;
        baseAction();
        const pawn& d = *w_.c.pawn_entity[dead];
        // Taken after baseAction(), so the list reflects anything that call changed, and as a
        // snapshot, so the walk does not depend on the live list.
        const id_snapshot team(d.team_type == 1 ? w_.c.alive_pawn_1 : w_.c.alive_pawn_2);
        for (int h : team) {
            if (w_.c.pawn_entity[h]->pawnType() != enums::pawn_type::partner) continue;
            // The parameter counts in ten-thousandths of each victim's own limit: 1500 on a pawn
            // with 4000 hp gives 0.15 * 4000 = 600.
            const double loss = at(behavior_param, 0) / 10000 * w_.d.hp_limit[h];
            w_.q.modify_hp_queue.push_back({-loss, pawn_id, h, static_cast<int>(FLOAT_TEXT_VIEW::RED)});
        }
    }
};

// Casts skill_id at a pawn that uses a skill inside an area. The area's shape comes from the row
// of check_skill_id and its centre from the point stored in the state, not from the owner's
// position.
class apply_skill_use : public behavior_base {
public:
    using behavior_base::behavior_base;
    void notify(int caster) override {
        if (!check_skill_id || caster <= 0) return;
        const table_skill& skills = w_.tables().skill;
        const int s = *check_skill_id;
        if (!skills.hasID(s)) return;
        const int in = model_admin::IsInAOE(w_.d.team_type[caster], u_pos_x, u_pos_y, w_.c.pos_x[caster],
                                            w_.c.pos_y[caster], to_int(skills.scopetype(s)), skills.scope(s),
                                            skills.scopeextend(s));
        if (in == 1) ownerOf(w_, *this).inputSkillID(skill_id, caster);
    }
};

// Kinds 1, -1 and 2 are built with a remove time of 0 whatever the caller passed, so create()
// schedules no removal for them. A kind without a case throws, so a new table value needs a class
// here first.
behavior_ptr makeBehavior(model_admin& w, int kind, int state_id, int pawn_id, int source, double level,
                          int remove_time, double x, double y, std::optional<int> check) {
    switch (kind) {
        case 0:
        case 4:
            return w.make<behavior_base>(w, state_id, pawn_id, source, level, remove_time, x, y, check);
        case 1:
        case -1:
            return w.make<apply_hp_incr__enermy_die>(w, state_id, pawn_id, source, level, 0, x, y, check);
        case 2:
            return w.make<apply_hp_incr__self_die>(w, state_id, pawn_id, source, level, 0, x, y, check);
        case 3:
            return w.make<apply_position_modify>(w, state_id, pawn_id, source, level, remove_time, x, y,
                                                 check);
        case 5:
            return w.make<apply_skill_dodge>(w, state_id, pawn_id, source, level, remove_time, x, y, check);
        case 6:
            return w.make<apply_enemy_dead_bomb>(w, state_id, pawn_id, source, level, remove_time, x, y,
                                                 check);
        case 7:
            return w.make<apply_skill_use>(w, state_id, pawn_id, source, level, remove_time, x, y, check);
        default:
            throw battle_error("behavior is absence with state id " + std::to_string(state_id));
    }
}

// ---- listeners ------------------------------------------------------------------------

void dropState(std::pmr::vector<behavior_ptr>& list, int state_id) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const behavior_ptr& b) { return b->state_id == state_id; }),
               list.end());
}

// Entry is a pair whose first member is the state id. Every entry with that id goes, and the rest
// keep their order.
template <class Entry>
void dropEntries(std::pmr::vector<Entry>& map, int state_id) {
    map.erase(std::remove_if(map.begin(), map.end(), [&](const Entry& e) { return e.first == state_id; }),
              map.end());
}

// Reacts to the death of the behaviour's own pawn. canRemove() stays false, so a hook added to the
// chain is not taken out again.
class pawn__die : public condition_base {
public:
    using condition_base::condition_base;
    void joinBehavior(const behavior_ptr& b) override {
        behaviors.push_back(b);
        pawn& owner = ownerOf(w_, *b);
        // The previous hook is copied into the new one and called first, so several states on one
        // pawn run in the order they were joined.
        auto before = owner.die;
        const int id = owner.pawn_id;
        owner.die = [before, b, id] {
            if (before) before();
            b->notify(id);
        };
    }
    void notify(int pawn_id) override {
        // The filter matters because the list holds behaviours of many pawns while the event
        // concerns one. The walk uses a copy since notify() may lead to another state joining.
        for (const auto& b : walk_copy(behaviors))
            if (b->pawn_id == pawn_id) b->notify(pawn_id);
    }
};

// Fires a behaviour once, at a frame set when it joins. perform_time is an absolute frame, and
// reset() arms it again with the same value.
class model_admin__loop : public condition_base {
public:
    using condition_base::condition_base;
    void joinBehavior(const behavior_ptr& b) override {
        if (b->condition_param.empty()) return;
        b->perform_time = frame_after(w_.count, b->condition_param[0]);
        // Keeps the list sorted by perform_time, with a newcomer ahead of its equals: 60 joining
        // 30, 60 lands between them.
        auto pos = std::find_if(behaviors.begin(), behaviors.end(),
                                [&](const behavior_ptr& o) { return o->perform_time >= b->perform_time; });
        behaviors.insert(pos, b);
        arm(b);
    }
    void reset() override {
        for (const auto& b : behaviors)
            if (alive(w_, b->pawn_id)) arm(b);
    }

private:
    void arm(const behavior_ptr& b) {
        // The timer shares ownership of the behaviour, and notify() runs with event pawn 0 because
        // no pawn caused the event.
        w_.addTimerCommand(b->perform_time, [b] { b->notify(); });
    }
};

// Listeners that fan one hook out to a list of entries keyed by state: removal drops the
// state's entry, and a reset drops the entries of timed states.
template <auto Entries>
class hook_entries_listener : public condition_base {
public:
    using condition_base::condition_base;
    bool canRemove() const override { return true; }
    void RemoveBehavior(pawn& owner, int state_id) override {
        // Both places must be cleared: the list feeds reset(), and the pawn's entries are what the
        // hook calls.
        dropState(behaviors, state_id);
        dropEntries(owner.*Entries, state_id);
    }
    void reset() override {
        // Entries of states without a remove time survive a reset, so those states go on reacting.
        // The behaviours themselves stay in the list.
        for (const auto& b : behaviors)
            if (b->remove_time > 0) dropEntries(ownerOf(w_, *b).*Entries, b->state_id);
    }
};

// Reacts when the owner is hit by a given attack type, with a given chance. The first condition
// parameter is the type and the second the chance.
class pawn__hit_callback : public hook_entries_listener<&pawn::hitCallbakMap> {
public:
    using hook_entries_listener::hook_entries_listener;
    void joinBehavior(const behavior_ptr& b) override {
        behaviors.push_back(b);
        pawn& owner = ownerOf(w_, *b);
        model_admin* w = &w_;
        const double type = at(b->condition_param, 0);
        const double chance = at(b->condition_param, 1);
        owner.hitCallbakMap.emplace_back(
            b->state_id,
            w_.make<std::function<void(int, int)>>([w, b, type, chance](int attacker, int attack_type) {
                if (w->c.hp[attacker] <= 0) return;
                // The type is compared first, so rating() is called only for matching hits.
                // notify() gets no attacker here, which means the behaviour sees event pawn 0.
                if (attack_type == type && w->rating(chance)) b->notify();
            }));
        pawn* o = &owner;
        // Setting this again at each join does no harm, because the function reads the entry list
        // when it is called and so serves all entries.
        owner.hitCallback = [o](int attacker, int attack_type) {
            // A hook may drop entries, its own too, while the list is walked.
            for (const auto& e : walk_copy(o->hitCallbakMap)) (*e.second)(attacker, attack_type);
        };
    }
};

// Fires once when something comes within reach, then removes its own hook.
class distance_callback : public condition_base {
public:
    using condition_base::condition_base;
    void joinBehavior(const behavior_ptr& b) override {
        behaviors.push_back(b);
        install(b);
    }
    void reset() override {
        // Only a second parameter above 1 lets the hook be installed again after a reset; with a
        // shorter list or a smaller value it is not.
        for (const auto& b : behaviors)
            if (b->condition_param.size() >= 2 && b->condition_param[1] > 1) install(b);
    }

private:
    void install(const behavior_ptr& b) {
        pawn* owner = &ownerOf(w_, *b);
        const double reach = at(b->condition_param, 0);
        owner->distanceCallback = [owner, b, reach](int, int distance) {
            if (distance > reach) return;
            const behavior_ptr keep = b;  // the hook goes away below; keep what it needs
            // Clearing distanceCallback destroys this lambda together with its captures while it
            // is still running, so from then on only the locals o and keep may be used. It is
            // cleared before notify(), so a hook installed during that call is not wiped.
            pawn* o = owner;
            o->trigger_pawn.push_back(o->pawn_id);
            o->distanceCallback = nullptr;
            keep->notify();
        };
    }
};

// Points one of the owner's single-slot hooks at the behaviour; a reset points it again.
template <std::function<void(int)> pawn::*Hook>
class reinstalled_hook : public condition_base {
public:
    using condition_base::condition_base;
    // The slot holds one function, so a second behaviour on the same pawn replaces the first
    // there, while both stay in the list.
    void joinBehavior(const behavior_ptr& b) override {
        behaviors.push_back(b);
        install(b);
    }
    void reset() override {
        // Installs in join order, so the behaviour that joined last ends up in the slot again.
        for (const auto& b : behaviors) install(b);
    }

private:
    void install(const behavior_ptr& b) {
        ownerOf(w_, *b).*Hook = [b](int other) { b->notify(other); };
    }
};

using skill_dodge_callback = reinstalled_hook<&pawn::dodgeCallback>;

// Passes the caster of a skill to the behaviour through the owner's single skillCallback slot.
// Removal empties that slot too, since otherwise it would keep the behaviour alive and still call
// it.
class system__pushskillqueue_callback : public condition_base {
public:
    using condition_base::condition_base;
    void joinBehavior(const behavior_ptr& b) override {
        behaviors.push_back(b);
        ownerOf(w_, *b).skillCallback = [b](int caster) { b->notify(caster); };
    }
    bool canRemove() const override { return true; }
    void RemoveBehavior(pawn& owner, int state_id) override {
        dropState(behaviors, state_id);
        owner.skillCallback = nullptr;
    }
};

using unit__applyhit_callback = reinstalled_hook<&pawn::critCallback>;

// Casts the state's skill at an opponent whose hp falls to a threshold. It calls inputSkillID()
// directly and not notify(), so the state's buff is not applied on this path.
class pawn__hp_percent_callback : public condition_base {
public:
    using condition_base::condition_base;
    void joinBehavior(const behavior_ptr& b) override {
        behaviors.push_back(b);
        model_admin* w = &w_;
        pawn* owner = &ownerOf(w_, *b);
        owner->hp_call_back = [w, owner, b](int hurt, int percent) {
            const auto& p = b->condition_param;
            // The threshold grows with level: parameters 30 and 2 at level 5 give 40, so 40
            // percent passes and 41 does not.
            if (percent > at(p, 0) + at(p, 1) * b->level) return;
            // The owner itself and its team mates never trigger the skill.
            if (hurt == owner->pawn_id || w->d.team_type[hurt] == w->d.team_type[owner->pawn_id]) return;
            auto& list = w->c.pawn_entity[hurt]->trigger_pawn;
            if (std::find(list.begin(), list.end(), hurt) != list.end()) return;
            if (static_cast<double>(list.size()) >= at(p, 2)) return;
            list.push_back(hurt);
            owner->inputSkillID(b->skill_id, hurt);
        };
    }
    bool canRemove() const override { return true; }
    void RemoveBehavior(pawn&, int state_id) override { dropState(behaviors, state_id); }
    void reset() override {
        for (const auto& b : behaviors) ownerOf(w_, *b).trigger_pawn.clear();
    }
};

// Lets several states on one pawn react to the same dodge: each adds an entry, and the single
// dodgeCallback walks them all. Unlike the hit variant, it hands the attacker on to the behaviour.
class pawn__dodge_callback : public hook_entries_listener<&pawn::dodgeCallbakMap> {
public:
    using hook_entries_listener::hook_entries_listener;
    void joinBehavior(const behavior_ptr& b) override {
        behaviors.push_back(b);
        pawn* owner = &ownerOf(w_, *b);
        owner->dodgeCallbakMap.push_back({b->state_id, [b](int attacker) { b->notify(attacker); }});
        owner->dodgeCallback = [owner](int attacker) {
            for (const auto& e : walk_copy(owner->dodgeCallbakMap)) e.second(attacker);
        };
    }
};

// Installs no hook: joining only lists the behaviour, and a reset returns its counters to their
// starting values.
class damage_listener : public condition_base {
public:
    using condition_base::condition_base;
    void reset() override {
        for (const auto& b : behaviors) {
            // Conditions 7 and 8 share this class but have separate instances, so condition_id
            // tells which counter belongs to the behaviours in this list.
            if (condition_id == 7) {
                b->apply_count = 1;
            } else {
                b->harm_in_duration = 0;
            }
            b->lastnotify.reset();
        }
    }
};

}  // namespace

// ---- behaviour base and manager -------------------------------------------------------

behavior_base::behavior_base(model_admin& world, int sid, int owner, int source, double lv, int remove,
                             double x, double y, std::optional<int> check)
    : state_id(sid),
      pawn_id(owner),
      s_pawn_id(source),
      level(lv),
      remove_time(remove),
      u_pos_x(x),
      u_pos_y(y),
      check_skill_id(check),
      w_(world) {
    const state_row& r = w_.tables().state.row(state_id);
    skill_id = r.skill;
    buff_id = r.buff;
    condition_id = r.condition;
    behavior_id = r.behavior;
    condition_param = r.condition_param;
    behavior_param = r.behavior_param;
    // The rate is a base plus a part per level: 0.1 and 0.02 at level 5 give 0.2.
    hp_rate = at(behavior_param, 0) + at(behavior_param, 1) * level;
    summon_rate = at(behavior_param, 2);
    // For this kind the first parameter is the pause before reviving, so base and growth sit one
    // place later: 90, 0.2 and 0.05 at level 4 give 0.4.
    if (behavior_id == 2) hp_rate = at(behavior_param, 1) + at(behavior_param, 2) * level;
}

void behavior_base::notify(int) {
    baseAction();
}

// Skill and buff are independent, so a state may have either, both or neither; an id of 0 or less
// means none. The owner is both source and target of the buff.
void behavior_base::baseAction() {
    if (skill_id > 0) ownerOf(w_, *this).inputSkillID(skill_id);
    if (buff_id > 0) lib::applyStateBuff(w_, buff_id, pawn_id, pawn_id, level);
}

condition_base::condition_base(model_admin& world, int condition_id)
    : condition_id(condition_id), behaviors(world.allocator()), w_(world) {}

state_manager::state_manager(model_admin& world) : w_(world), on_death_(world.allocator()) {}

void condition_base::RemoveBehavior(pawn&, int state_id) {
    dropState(behaviors, state_id);
}

// Finds the listener of a condition or creates it. The returned reference stays valid while others
// are added, because the map owns each listener through a pointer. An unknown condition throws
// before anything is stored.
condition_base& state_manager::listen(int condition, int state_id) {
    auto it = listens_.find(condition);
    if (it != listens_.end()) return *it->second;
    std::unique_ptr<condition_base> l;
    switch (condition) {
        case 2:
            l = std::make_unique<pawn__die>(w_, condition);
            break;
        case 3:
            l = std::make_unique<model_admin__loop>(w_, condition);
            break;
        case 4:
            l = std::make_unique<pawn__hit_callback>(w_, condition);
            break;
        case 5:
            l = std::make_unique<distance_callback>(w_, condition);
            break;
        case 6:
            l = std::make_unique<skill_dodge_callback>(w_, condition);
            break;
        case 7:
        case 8:
            l = std::make_unique<damage_listener>(w_, condition);
            break;
        case 9:
            l = std::make_unique<system__pushskillqueue_callback>(w_, condition);
            break;
        case 10:
            l = std::make_unique<unit__applyhit_callback>(w_, condition);
            break;
        case 11:
            l = std::make_unique<pawn__hp_percent_callback>(w_, condition);
            break;
        case 12:
            l = std::make_unique<pawn__dodge_callback>(w_, condition);
            break;
        default:
            throw battle_error("event is absence with state id " + std::to_string(state_id));
    }
    return *listens_.emplace(condition, std::move(l)).first->second;
}

// Unlike listen(), this never creates a listener and gives null when no state has used the
// condition yet.
condition_base* state_manager::listener(int condition) const {
    auto it = listens_.find(condition);
    return it == listens_.end() ? nullptr : it->second.get();
}

behavior_ptr state_manager::create(int state_id, int, int pawn_id, int source_pawn_id, double level,
                                   int remove_time, double u_pos_x, double u_pos_y,
                                   std::optional<int> check_skill_id) {
    const state_row& r = w_.tables().state.row(state_id);
    behavior_ptr b = makeBehavior(w_, r.behavior, state_id, pawn_id, source_pawn_id, level, remove_time,
                                  u_pos_x, u_pos_y, check_skill_id);
    // Condition 1 needs no listener. It returns before the removal step below, so no removal timer
    // is set for it.
    if (r.condition == 1) {
        on_death_.push_back(b);
        return b;
    }
    condition_base& l = listen(r.condition, state_id);
    l.joinBehavior(b);
    // Reads the behaviour's own remove_time and not the argument, because makeBehavior() sets it
    // to 0 for some kinds. The listener must also support removal.
    if (b->remove_time > 0 && l.canRemove()) {
        model_admin* w = &w_;
        // A plain pointer is enough while the manager exists, since listeners are never erased
        // from listens_. The pawn is looked up by id when the timer fires; at frame 120 with a
        // remove time of 60 that is frame 180.
        condition_base* lp = &l;
        const int owner = pawn_id;
        w_.addTimerCommand(w_.count + b->remove_time, [w, lp, owner, state_id] {
            lp->RemoveBehavior(*w->c.pawn_entity[owner], state_id);
        });
    }
    return b;
}

// The two keys reach different audiences: the first tells every behaviour in on_death_ about the
// dead pawn, the second only the behaviours owned by that pawn. Other keys are ignored.
void state_manager::notify(std::string_view key, int pawn_id) {
    if (key == "lib.modifyPawnDeath") {
        // Walks a copy because a behaviour may cause create() to add to on_death_ during the loop.
        for (const auto& b : walk_copy(on_death_)) b->notify(pawn_id);
        return;
    }
    if (key == "pawn__die") {
        if (auto* l = listener(2)) l->notify(pawn_id);
    }
}

void state_manager::reset() {
    // Listeners are reset in ascending order of condition number, the order of the map. Behaviours
    // in on_death_ are not touched.
    for (auto& [kind, l] : listens_) l->reset();
}

}  // namespace battle
