/*
 * Fires a pawn's states from the harm it takes, by two rules: one compares the running total with
 * rising steps, the other the harm still inside a time window. Under both, a state fires only
 * while the pawn is waiting and its cool-down has passed.
 */
#include "lib/battle/component/damage.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/utils/param_list.h"

#include "lib/battle/config/enums.h"
#include "lib/battle/entity/model_admin.h"

namespace battle {

damage::damage(model_admin& world, int id) : pawn_id(id), w_(world) {}

void damage::addBehavior(const behavior_ptr& b) {
    if (b->condition_id == enums::condition::damage__harm) {
        b->apply_count = 1;
        damage__harm.push_back(b);
    } else if (b->condition_id == enums::condition::damage__harm_duration) {
        b->harm_in_duration = 0;
        damage__harm_duration.push_back(b);
    }
}

// A state that has not fired yet is ready; one fired at count 100 with cool-down 30 is ready from
// 130.
bool damage::cooled(const behavior_base& b, double cool_down) const {
    return cool_down <= 0 || !b.lastnotify || w_.count >= *b.lastnotify + cool_down;
}

void damage::notify(double h) {
    // A firing state may take this component off its pawn (a boss that changes form);
    // keep it alive until the notice is through.
    const auto keep = shared_from_this();
    const bool idle = w_.c.anim_state[pawn_id] == enums::ANIM_STATE::WAITING;
    harm += h;
    for (const auto& b : damage__harm) {
        const auto& p = b->condition_param;
        const double per = at(p, 0);
        if (b->apply_count > at(p, 1)) continue;
        // apply_count is the next step to reach. With per 100 and harm 250, step 1 fires now and
        // step 2 is left for a later notice, since the break allows one firing per call.
        if (per <= 0 || harm / per < b->apply_count) continue;
        if (!cooled(*b, at(p, 2)) || !idle) continue;
        b->notify();
        ++b->apply_count;
        b->lastnotify = w_.count;
        break;
    }
    for (auto it = damage__harm_duration.rbegin(); it != damage__harm_duration.rend(); ++it) {
        const behavior_ptr b = *it;
        const auto& p = b->condition_param;
        b->harm_in_duration += h;
        std::weak_ptr<behavior_base> weak = b;
        // Takes this harm out again when its window ends; the weak pointer covers a state that is
        // gone by then.
        w_.addTimerCommand(frame_after(w_.count, at(p, 0)), [weak, h] {
            if (auto s = weak.lock()) s->harm_in_duration -= h;
        });
        if (idle && cooled(*b, at(p, 2)) && b->harm_in_duration >= at(p, 1)) {
            b->notify();
            b->lastnotify = w_.count;
        }
    }
}

}  // namespace battle
