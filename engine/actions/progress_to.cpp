/*
 * Reads a progress timer's percentage at the start and on each update sets a value blended from
 * that reading towards the target.
 */
#include "engine/actions/progress_to.h"

#include "engine/nodes/progress_timer.h"

namespace engine {

std::shared_ptr<ProgressTo> ProgressTo::create(float duration, float percentage) {
    return std::make_shared<ProgressTo>(duration, percentage);
}

void ProgressTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (auto* bar = dynamic_cast<ProgressTimer*>(target)) from_ = bar->getPercentage();
}

void ProgressTo::update(float t) {
    // dynamic_cast also yields null for a null target_, so no separate check is needed.
    if (auto* bar = dynamic_cast<ProgressTimer*>(target_)) bar->setPercentage(from_ + (to_ - from_) * t);
}

ActionPtr ProgressTo::clone() const {
    return create(duration_, to_);
}

}  // namespace engine
