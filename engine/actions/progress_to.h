#pragma once

#include "engine/actions/finite_time_action.h"

namespace engine {

// Moves a progress timer's percentage from where it stands to a target, linearly over the
// duration. A target that is no progress timer is left alone.
class ProgressTo : public FiniteTimeAction {
public:
    ProgressTo(float duration, float percentage) : FiniteTimeAction(duration), to_(percentage) {}
    static std::shared_ptr<ProgressTo> create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    float to_;
    float from_ = 0;
};

}  // namespace engine
