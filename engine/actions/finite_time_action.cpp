/*
 * Turns frame times into a progress value for update, and lets an instant action execute once per
 * start.
 */
#include "engine/actions/finite_time_action.h"

#include <algorithm>

namespace engine {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void FiniteTimeAction::step(float dt) {
    elapsed_ += dt;
    stepped_ = true;
    float t = 1;
    // A zero duration skips the division and goes straight to t = 1.
    if (duration_ > 0 && elapsed_ + ACTION_TIME_EPSILON < duration_)
        t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

bool FiniteTimeAction::isDone() const {
    // Without stepped_, a zero-length action would count as done before its first update.
    return stepped_ && elapsed_ + ACTION_TIME_EPSILON >= duration_;
}

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fired_ = false;
}

void InstantAction::update(float) {
    if (fired_ || !target_) return;
    fired_ = true;
    execute();
}

}  // namespace engine
