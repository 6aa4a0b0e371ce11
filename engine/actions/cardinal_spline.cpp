/*
 * Moves a node by adding a spline offset to the position it had at the start. Progress picks a
 * segment between two neighbouring points, and the four points around it are blended into the
 * offset.
 */
#include "engine/actions/cardinal_spline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {

// Goes from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend the way. Tension 1 makes s zero, which
// leaves a straight blend of p1 and p2.
Vec2 cardinal(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t) {
    const float t2 = t * t, t3 = t2 * t;
    const float s = (1 - tension) / 2;
    const float b1 = s * ((-t3 + 2 * t2) - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

}  // namespace

std::shared_ptr<CardinalSplineBy> CardinalSplineBy::create(float duration, std::vector<Vec2> points,
                                                           float tension) {
    return std::make_shared<CardinalSplineBy>(duration, std::move(points), tension);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

Vec2 CardinalSplineBy::pointAt(float t) const {
    if (points_.empty()) return {};
    const int last = static_cast<int>(points_.size()) - 1;
    if (last == 0) return points_[0];
    t = std::clamp(t, 0.0f, 1.0f);
    const float segment = 1.0f / static_cast<float>(last);
    // With 5 points a segment is 0.25, so t = 0.6 gives p = 2 and local 0.4, blending points 1 to
    // 4. At either end the clamp in at() repeats the outermost point.
    const int p = t >= 1 ? last - 1 : static_cast<int>(t / segment);
    const float local = (t - segment * static_cast<float>(p)) / segment;
    auto at = [&](int i) { return points_[static_cast<std::size_t>(std::clamp(i, 0, last))]; };
    return cardinal(at(p - 1), at(p), at(p + 1), at(p + 2), tension_, local);
}

void CardinalSplineBy::update(float t) {
    if (target_) target_->setPosition(start_ + pointAt(t));
}

ActionPtr CardinalSplineBy::clone() const {
    return create(duration_, points_, tension_);
}

}  // namespace engine
