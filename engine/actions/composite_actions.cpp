/*
 * Combines actions into one by turning the progress of the whole into time and then into progress
 * for each child. A child is started, updated, given a last update at 1 and stopped, in that
 * order. Any child update may remove the node, which stops the composite and clears target_, so
 * the loops check target_ again before they touch a child. The small time epsilon absorbs rounding
 * where one child ends.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float totalDuration(const std::vector<FiniteActionPtr>& actions) {
    double sum = 0;
    for (const auto& a : actions) sum += a->getDuration();
    return static_cast<float>(sum);
}

float longest(const std::vector<FiniteActionPtr>& actions) {
    float m = 0;
    for (const auto& a : actions) m = std::max(m, a->getDuration());
    return m;
}

std::vector<FiniteActionPtr> present(std::vector<FiniteActionPtr> actions) {
    std::erase(actions, nullptr);
    return actions;
}

// Copies the children too, since a running child keeps its own target and state and cannot serve
// two composites.
std::vector<FiniteActionPtr> cloneAll(const std::vector<FiniteActionPtr>& actions) {
    std::vector<FiniteActionPtr> out;
    for (const auto& a : actions) out.push_back(a->cloneFinite());
    return out;
}

}  // namespace

// The base is initialised before actions_, so the first present() works on a copy and only the
// second may move the list.
Sequence::Sequence(std::vector<FiniteActionPtr> actions)
    : FiniteTimeAction(totalDuration(present(actions))), actions_(present(std::move(actions))) {
    double at = 0;
    for (const auto& a : actions_) {
        // Durations 1, 0.5 and 2 give starts 0, 1 and 1.5.
        starts_.push_back(at);
        at += a->getDuration();
    }
}

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (index_ < actions_.size() && currentStarted_) actions_[index_]->stop();
    currentStarted_ = false;
    // An index past the end keeps a later update from starting the remaining children.
    index_ = actions_.size();
    FiniteTimeAction::stop();
}

// With children of 1 and 2 seconds, t = 0.5 is 1.5 seconds: the first child is finished and
// stopped, and the second starts and gets 0.25 in the same call.
void Sequence::update(float t) {
    double now = t * static_cast<double>(duration_);
    // Goes past the end on purpose, so that rounding between the float total and the double starts
    // cannot leave the last child unfinished.
    if (t >= 1) now = duration_ + ACTION_TIME_EPSILON;
    Node* target = target_;
    while (index_ < actions_.size()) {
        // An action of ours may have removed the node, which stops us.
        if (!target_) return;
        const FiniteActionPtr& a = actions_[index_];
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        double end = starts_[index_] + a->getDuration();
        if (now + ACTION_TIME_EPSILON >= end) {
            a->update(1);
            // The composite's own stop() has already stopped this child and moved index_, so
            // neither may happen again here.
            if (!target_) return;
            a->stop();
            currentStarted_ = false;
            ++index_;
            continue;
        }
        // With t at zero or more, a zero-length child has already ended in the branch above, so
        // this does not divide by zero.
        a->update(static_cast<float>((now - starts_[index_]) / a->getDuration()));
        return;
    }
}

ActionPtr Sequence::clone() const {
    return create(cloneAll(actions_));
}

Spawn::Spawn(std::vector<FiniteActionPtr> actions)
    : FiniteTimeAction(longest(present(actions))), actions_(present(std::move(actions))) {}

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) {
            // Marked before the call, so a nested stop() skips this child.
            finished_[i] = true;
            actions_[i]->stop();
        }
    FiniteTimeAction::stop();
}

// With children of 1 and 2 seconds, t = 0.75 is 1.5 seconds: the first gets 1 and is stopped, the
// second gets 0.75.
void Spawn::update(float t) {
    double now = t >= 1 ? duration_ + ACTION_TIME_EPSILON : t * static_cast<double>(duration_);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!target_) return;
        if (finished_[i]) continue;
        const FiniteActionPtr& a = actions_[i];
        bool ends = now + ACTION_TIME_EPSILON >= a->getDuration();
        a->update(ends ? 1.0f : static_cast<float>(now / a->getDuration()));
        // The update may have stopped the whole Spawn, and this child with it; the check avoids a
        // second stop.
        if (ends && target_ && !finished_[i]) {
            finished_[i] = true;
            a->stop();
        }
    }
}

ActionPtr Spawn::clone() const {
    return create(cloneAll(actions_));
}

// A null action gives zero duration and zero rounds, so update returns before using inner_. times_
// tests inner_ because action has been moved from by then.
Repeat::Repeat(FiniteActionPtr action, unsigned times)
    : FiniteTimeAction(action ? action->getDuration() * static_cast<float>(times) : 0),
      inner_(std::move(action)),
      times_(inner_ ? times : 0) {}

std::shared_ptr<Repeat> Repeat::create(FiniteActionPtr action, unsigned times) {
    return std::make_shared<Repeat>(std::move(action), times);
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    // Counts all rounds as done, which ends the loop in update if a child caused this stop.
    completed_ = times_;
    FiniteTimeAction::stop();
}

// Four rounds of 0.5 seconds at t = 0.6 are at 1.2 seconds: two rounds are complete and the third
// gets 0.4.
void Repeat::update(float t) {
    if (times_ == 0) return;
    double d = inner_->getDuration();
    double now = t >= 1 ? duration_ + ACTION_TIME_EPSILON : t * static_cast<double>(duration_);
    Node* target = target_;
    while (completed_ < times_) {
        if (!target_) return;
        if (!innerRunning_) {
            inner_->startWithTarget(target);
            innerRunning_ = true;
        }
        double end = (completed_ + 1) * d;
        if (now + ACTION_TIME_EPSILON >= end) {
            inner_->update(1);
            if (!target_) return;
            inner_->stop();
            innerRunning_ = false;
            ++completed_;
            continue;
        }
        inner_->update(static_cast<float>((now - completed_ * d) / d));
        return;
    }
}

ActionPtr Repeat::clone() const {
    return create(inner_->cloneFinite(), times_);
}

std::shared_ptr<RepeatForever> RepeatForever::create(FiniteActionPtr action) {
    return std::make_shared<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_ && target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    Node* target = target_;
    double d = inner_->getDuration();
    // A zero-length action would loop without end inside one frame: run it once per frame.
    if (d <= 0) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target);
        return;
    }
    elapsed_ += dt;
    // A long frame can finish several rounds. With d = 0.5, 0.4 elapsed and a dt of 0.3, one round
    // ends and 0.2 carries over, so the next gets 0.4.
    while (elapsed_ + ACTION_TIME_EPSILON >= d) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        elapsed_ -= d;
        inner_->startWithTarget(target);
    }
    // The epsilon can end a round slightly early and leave elapsed_ just below zero, hence the
    // max.
    inner_->update(static_cast<float>(std::max(0.0, elapsed_) / d));
}

ActionPtr RepeatForever::clone() const {
    return create(inner_ ? inner_->cloneFinite() : nullptr);
}

}  // namespace engine
