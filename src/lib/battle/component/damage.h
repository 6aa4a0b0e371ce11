#pragma once

#include <memory>
#include <vector>

#include "lib/battle/component/state_manager.h"

namespace battle {

// Watches the harm a pawn takes and fires its threshold and window states.
class damage : public std::enable_shared_from_this<damage> {
public:
    damage(model_admin& world, int pawn_id);

    void addBehavior(const behavior_ptr& b);
    // harm: HP lost by one change the owner survived, as a positive number.
    void notify(double harm);
    void reset() { this->harm = 0; }

    int pawn_id;
    double harm = 0;
    std::vector<behavior_ptr> damage__harm;
    std::vector<behavior_ptr> damage__harm_duration;

private:
    bool cooled(const behavior_base& b, double cool_down) const;
    model_admin& w_;
};

}  // namespace battle
