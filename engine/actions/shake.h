#pragma once

#include <cstdint>

#include "engine/actions/finite_time_action.h"
#include "engine/base/geometry.h"

namespace engine {

// Jolts the node around where it stood by up to `strength` points on each axis every frame (or
// `x` and `y` points apart), then puts it back exactly.
class Shake : public FiniteTimeAction {
public:
    Shake(float duration, float strength) : Shake(duration, strength, strength) {}
    Shake(float duration, float x, float y) : FiniteTimeAction(duration), strength_(x), strengthY_(y) {}
    static std::shared_ptr<Shake> create(float duration, float strength);
    static std::shared_ptr<Shake> create(float duration, float x, float y);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    float nextOffset(float strength);

    float strength_;
    float strengthY_;
    Vec2 origin_;
    std::uint32_t state_ = 0x9e3779b9u;
};

}  // namespace engine
