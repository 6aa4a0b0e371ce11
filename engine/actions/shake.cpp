/*
 * Moves a node to pseudo-random offsets around the position it had at the start, and puts it back
 * at the end or when stopped.
 */
#include "engine/actions/shake.h"

#include "engine/scene/node.h"

namespace engine {

std::shared_ptr<Shake> Shake::create(float duration, float strength) {
    return std::make_shared<Shake>(duration, strength);
}

std::shared_ptr<Shake> Shake::create(float duration, float x, float y) {
    return std::make_shared<Shake>(duration, x, y);
}

void Shake::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    origin_ = target->getPosition();
    // Reset on each start so that every run repeats the same offsets. The seed must not be 0, as
    // the shifts and xors would then give 0 for ever.
    state_ = 0x9e3779b9u;
}

void Shake::stop() {
    // Restores the position when the shake is cut short.
    if (target_) target_->setPosition(origin_);
    FiniteTimeAction::stop();
}

float Shake::nextOffset(float strength) {
    // Its own small generator: the motion is the same on every run and leaves other randoms alone.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The remainder runs from 0 to 20000, so unit runs from -1 to 1; 15000 gives 0.5.
    float unit = static_cast<float>(state_ % 20001u) / 10000.0f - 1.0f;
    return unit * strength;
}

void Shake::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setPosition(origin_);
        return;
    }
    // Offsets are added to origin_, not to the current position, so the node cannot drift away.
    target_->setPosition(origin_ + Vec2{nextOffset(strength_), nextOffset(strengthY_)});
}

ActionPtr Shake::clone() const {
    return create(duration_, strength_, strengthY_);
}

}  // namespace engine
