/*
 * Declares the actions that run over a span of time. Most keep two kinds of state: settings given
 * at construction, which clone copies, and start values, which startWithTarget overwrites on each
 * run. MoveTo, ScaleBy and RotateTo reuse the update of their base class and only change how the
 * start prepares its values, so the base fields they touch are protected.
 */
#pragma once

#include <cstdint>

#include "engine/actions/finite_time_action.h"
#include "engine/base/geometry.h"

namespace engine {

class MoveBy : public FiniteTimeAction {
public:
    MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
    static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    // The whole movement, applied in proportion to t. MoveTo overwrites it on each start.
    Vec2 delta_;
    // The position at the start; update adds to this and not to the current position.
    Vec2 start_;
};

class MoveTo : public MoveBy {
public:
    // The base gets an empty delta for now, as the real one depends on where the node stands at
    // the start.
    MoveTo(float duration, Vec2 to) : MoveBy(duration, {}), to_(to) {}
    static std::shared_ptr<MoveTo> create(float duration, Vec2 to);
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override;

private:
    Vec2 to_;
};

class ScaleTo : public FiniteTimeAction {
public:
    ScaleTo(float duration, float sx, float sy) : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}
    // One factor for both axes.
    static std::shared_ptr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    // Absolute scales reached at t = 1. ScaleBy replaces them on each start.
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    // The base receives the factors as end values only until startWithTarget multiplies them by
    // the node's scale.
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    static std::shared_ptr<ScaleBy> create(float duration, float s) { return create(duration, s, s); }
    static std::shared_ptr<ScaleBy> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override;

private:
    // Kept apart from endX_ and endY_, which are overwritten, so that restarts and clones still
    // have the original factors.
    float byX_, byY_;
};

class FadeTo : public FiniteTimeAction {
public:
    FadeTo(float duration, std::uint8_t opacity) : FiniteTimeAction(duration), to_(opacity) {}
    static std::shared_ptr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    std::uint8_t to_;
    // Replaced by the node's opacity on each start.
    std::uint8_t from_ = 255;
};

// Only a factory: the result is a FadeTo, which begins at the node's current opacity. A node that
// is already at 255 shows no change.
struct FadeIn {
    static std::shared_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};

// Fades down to 0 from the current opacity and does not touch the node's visible flag.
struct FadeOut {
    static std::shared_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

class TintTo : public FiniteTimeAction {
public:
    TintTo(float duration, Color3B to) : FiniteTimeAction(duration), to_(to) {}
    static std::shared_ptr<TintTo> create(float duration, Color3B to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    Color3B to_;
    // The node's colour at the start; each channel is blended from it separately.
    Color3B from_;
};

class RotateBy : public FiniteTimeAction {
public:
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), delta_(degrees) {}
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override;

protected:
    // Degrees to turn, with the sign giving the direction. A RotateBy of 720 makes two full turns,
    // while RotateTo stores at most half a turn here.
    float delta_;
    float start_ = 0;
};

// Turns the short way round to the given angle.
class RotateTo : public RotateBy {
public:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), to_(degrees) {}
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override;

private:
    // The requested angle as given, which need not lie within 0 to 360.
    float to_;
};

class DelayTime : public FiniteTimeAction {
public:
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
    static std::shared_ptr<DelayTime> create(float duration);
    // Nothing changes on the node; the base class's clock alone makes the action last.
    void update(float) override {}
    ActionPtr clone() const override;
};

}  // namespace engine
