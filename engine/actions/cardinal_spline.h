#pragma once

#include <vector>

#include "engine/actions/finite_time_action.h"
#include "engine/base/geometry.h"

namespace engine {

// Moves a node along a cardinal spline through points given relative to where it starts. Tension
// 0 is the smooth curve through every point; 1 draws straight lines between them.
class CardinalSplineBy : public FiniteTimeAction {
public:
    CardinalSplineBy(float duration, std::vector<Vec2> points, float tension)
        : FiniteTimeAction(duration), points_(std::move(points)), tension_(tension) {}
    static std::shared_ptr<CardinalSplineBy> create(float duration, std::vector<Vec2> points, float tension);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

    // The spline's point at progress t (0 to 1), relative to the start.
    Vec2 pointAt(float t) const;

private:
    std::vector<Vec2> points_;
    float tension_;
    Vec2 start_;
};

}  // namespace engine
