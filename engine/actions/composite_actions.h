#pragma once

#include <vector>

#include "engine/actions/finite_time_action.h"

namespace engine {

// Runs its actions one after another; an action that ends mid-frame hands the rest of the
// frame to the next one, so a chain ends on the same frame as one action of the summed length.
class Sequence : public FiniteTimeAction {
public:
    explicit Sequence(std::vector<FiniteActionPtr> actions);
    static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    std::vector<FiniteActionPtr> actions_;
    std::vector<double> starts_;
    std::size_t index_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    explicit Spawn(std::vector<FiniteActionPtr> actions);
    static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    std::vector<FiniteActionPtr> actions_;
    std::vector<bool> finished_;
};

class Repeat : public FiniteTimeAction {
public:
    Repeat(FiniteActionPtr action, unsigned times);
    static std::shared_ptr<Repeat> create(FiniteActionPtr action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    FiniteActionPtr inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Never done; stop it or remove its node.
class RepeatForever : public Action {
public:
    explicit RepeatForever(FiniteActionPtr action) : inner_(std::move(action)) {}
    static std::shared_ptr<RepeatForever> create(FiniteActionPtr action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }
    ActionPtr clone() const override;

private:
    FiniteActionPtr inner_;
    double elapsed_ = 0;
};

}  // namespace engine
