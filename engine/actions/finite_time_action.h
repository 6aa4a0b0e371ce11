#pragma once

#include <memory>

#include "engine/actions/action.h"

namespace engine {

// Frame times are summed in double; this absorbs their rounding so an action of exactly
// N frames ends on frame N.
inline constexpr double ACTION_TIME_EPSILON = 1e-5;

// An action with a known length. Time starts when the action is started: the first step
// after runAction already advances it by that frame's dt.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}

    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    std::shared_ptr<FiniteTimeAction> cloneFinite() const {
        return std::static_pointer_cast<FiniteTimeAction>(clone());
    }

protected:
    double elapsed_ = 0;
    float duration_;
    bool stepped_ = false;
};

using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

// Happens at once: update(1) on its first step, and only once per start.
class InstantAction : public FiniteTimeAction {
public:
    InstantAction() : FiniteTimeAction(0) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    virtual void execute() = 0;

private:
    bool fired_ = false;
};

}  // namespace engine
