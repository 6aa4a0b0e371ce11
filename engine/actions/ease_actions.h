/*
 * Declares the easing curves, the action that applies one of them to another action, and a small
 * factory struct for each curve. The factories all return a plain EaseAction, so the curve is the
 * only thing that differs between them.
 */
#pragma once

#include "engine/actions/finite_time_action.h"

namespace engine {

enum class EaseCurve {
    BACK_IN,
    BACK_OUT,
    BACK_IN_OUT,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    EXPONENTIAL_IN,
    EXPONENTIAL_OUT,
    EXPONENTIAL_IN_OUT,
};

// The eased time for t in [0, 1]; back curves overshoot below 0 or above 1.
float easeValue(EaseCurve curve, float t);

// Runs another action along an easing curve.
class EaseAction : public FiniteTimeAction {
public:
    EaseAction(FiniteActionPtr inner, EaseCurve curve);
    static std::shared_ptr<EaseAction> create(FiniteActionPtr inner, EaseCurve curve);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    // May be null; the action then lasts 0 seconds and its update does nothing.
    FiniteActionPtr inner_;
    EaseCurve curve_;
};

// Each struct only holds a static create: EaseBackIn::create(a) is the same as
// EaseAction::create(a, EaseCurve::BACK_IN). A new curve needs an enumerator, a case in easeValue
// and a line below.
#define ENGINE_EASE(Name, Curve)                                           \
    struct Name {                                                          \
        static std::shared_ptr<EaseAction> create(FiniteActionPtr inner) { \
            return EaseAction::create(std::move(inner), EaseCurve::Curve); \
        }                                                                  \
    };
ENGINE_EASE(EaseBackIn, BACK_IN)
ENGINE_EASE(EaseBackOut, BACK_OUT)
ENGINE_EASE(EaseBackInOut, BACK_IN_OUT)
ENGINE_EASE(EaseSineIn, SINE_IN)
ENGINE_EASE(EaseSineOut, SINE_OUT)
ENGINE_EASE(EaseSineInOut, SINE_IN_OUT)
ENGINE_EASE(EaseExponentialIn, EXPONENTIAL_IN)
ENGINE_EASE(EaseExponentialOut, EXPONENTIAL_OUT)
ENGINE_EASE(EaseExponentialInOut, EXPONENTIAL_IN_OUT)
#undef ENGINE_EASE

}  // namespace engine
