/*
 * Implements the actions that change a node's property over time, plus a plain delay.
 * startWithTarget captures the node's present value, and update(t) computes from that capture
 * rather than from the last frame's result, so rounding does not build up and t may go backwards
 * or past 1 under an easing curve. clone rebuilds an action from its settings and leaves the
 * captured values behind.
 */
#include "engine/actions/interval_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {

// The clamp matters when an eased t overshoots: from 0 to 255 at t = 1.1 gives 280.5, which is
// held at 255 instead of wrapping to a small byte.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    float v = from + (static_cast<float>(to) - from) * t;
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}

}  // namespace

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Read at each start, so running the action again moves the node on from wherever it is by
    // then.
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

ActionPtr MoveBy::clone() const {
    return create(duration_, delta_);
}

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return std::make_shared<MoveTo>(duration, to);
}

void MoveTo::startWithTarget(Node* target) {
    // The base call must come first, since it sets the start_ used below. The delta is worked out
    // anew on each start, so the node ends at to_ from any position.
    MoveBy::startWithTarget(target);
    delta_ = to_ - start_;
}

ActionPtr MoveTo::clone() const {
    return create(duration_, to_);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ActionPtr ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    return std::make_shared<ScaleBy>(duration, sx, sy);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Uses the kept factor, not the old end value: a node at scale 2 with factor 1.5 ends at 3,
    // and a second run takes it to 4.5.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

ActionPtr ScaleBy::clone() const {
    // Passes the factors on, because endX_ and endY_ hold absolute scales once the action has
    // started.
    return create(duration_, byX_, byY_);
}

std::shared_ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

ActionPtr FadeTo::clone() const {
    return create(duration_, to_);
}

std::shared_ptr<TintTo> TintTo::create(float duration, Color3B to) {
    return std::make_shared<TintTo>(duration, to);
}

void TintTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(
            {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

ActionPtr TintTo::clone() const {
    return create(duration_, to_);
}

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

ActionPtr RotateBy::clone() const {
    return create(duration_, delta_);
}

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Brings the turn into -180 to 180. From 350 to 10 the difference is -340, which becomes 20,
    // so the node ends at 370, the same direction as 10. From 10 to 350 it is 340, which becomes
    // -20. A difference of exactly 180 or -180 keeps its sign.
    float diff = std::fmod(to_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

ActionPtr RotateTo::clone() const {
    // Passes the target angle, not delta_, so that the copy finds its own short way from its own
    // start.
    return create(duration_, to_);
}

std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    return std::make_shared<DelayTime>(duration);
}

ActionPtr DelayTime::clone() const {
    return create(duration_);
}

}  // namespace engine
