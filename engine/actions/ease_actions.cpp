/*
 * Bends the progress of a wrapped action. FiniteTimeAction::step works out a linear t,
 * EaseAction::update passes it through easeValue, and the result goes to the inner action's
 * update. The inner action is started and stopped along with the wrapper but never stepped by it,
 * so the wrapper's clock alone decides the timing.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>
#include <numbers>

namespace engine {

float easeValue(EaseCurve curve, float t) {
    constexpr float overshoot = 1.70158f;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (curve) {
        case EaseCurve::BACK_IN:
            return t * t * ((overshoot + 1) * t - overshoot);
        // At t = 0.5, u is -0.5 and the result is about 1.088: past the end already, before it
        // settles back to 1.
        case EaseCurve::BACK_OUT: {
            float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case EaseCurve::BACK_IN_OUT: {
            constexpr float s = overshoot * 1.525f;
            float u = t * 2;
            if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s)) / 2 + 1;
        }
        case EaseCurve::SINE_IN:
            return 1 - std::cos(t * pi / 2);
        case EaseCurve::SINE_OUT:
            return std::sin(t * pi / 2);
        case EaseCurve::SINE_IN_OUT:
            return -(std::cos(pi * t) - 1) / 2;
        // The exponential curves are pinned at both ends: 2^(10(t-1)) alone misses 0 by 1/1024.
        case EaseCurve::EXPONENTIAL_IN:
            return t <= 0 ? 0 : (t >= 1 ? 1 : std::pow(2.0f, 10 * (t - 1)));
        case EaseCurve::EXPONENTIAL_OUT:
            return t >= 1 ? 1 : (t <= 0 ? 0 : 1 - std::pow(2.0f, -10 * t));
        case EaseCurve::EXPONENTIAL_IN_OUT:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // Each half is a scaled exponential: t = 0.25 gives 2^-5 / 2, about 0.016, and t =
            // 0.75 gives about 0.984.
            if (t < 0.5f) return std::pow(2.0f, 10 * (t * 2 - 1)) / 2;
            return (2 - std::pow(2.0f, -10 * (t * 2 - 1))) / 2;
    }
    return t;
}

// The base is initialised before the members, so the duration is read before inner is moved from.
// A null inner gives duration 0.
EaseAction::EaseAction(FiniteActionPtr inner, EaseCurve curve)
    : FiniteTimeAction(inner ? inner->getDuration() : 0), inner_(std::move(inner)), curve_(curve) {}

std::shared_ptr<EaseAction> EaseAction::create(FiniteActionPtr inner, EaseCurve curve) {
    return std::make_shared<EaseAction>(std::move(inner), curve);
}

void EaseAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::stop() {
    if (inner_ && target_) inner_->stop();
    FiniteTimeAction::stop();
}

void EaseAction::update(float t) {
    // The end is passed as exactly 1, so rounding in a curve cannot leave the inner action short
    // of its target.
    if (inner_ && target_) inner_->update(t >= 1 ? 1 : easeValue(curve_, t));
}

ActionPtr EaseAction::clone() const {
    // The inner action is cloned too, so the two wrappers do not share its start values.
    return create(inner_ ? inner_->cloneFinite() : nullptr, curve_);
}

}  // namespace engine
