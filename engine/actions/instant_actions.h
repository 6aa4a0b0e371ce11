/*
 * Actions that take effect in a single step: calling a function, changing a node's visibility or
 * removing it. Each supplies only execute and clone, while InstantAction decides when execute
 * runs.
 */
#pragma once

#include <functional>

#include "engine/actions/finite_time_action.h"

namespace engine {

class CallFunc : public InstantAction {
public:
    // An empty function is accepted; execute then does nothing.
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    // Copies the std::function, so values captured in it are copied while captured pointers still
    // refer to the same objects.
    ActionPtr clone() const override;

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

class Show : public InstantAction {
public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    // There are no settings to carry over, so a fresh instance is a full clone.
    ActionPtr clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    ActionPtr clone() const override { return create(); }

protected:
    void execute() override;
};

// Removes the node it runs on from its parent, with cleanup.
class RemoveSelf : public InstantAction {
public:
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
    ActionPtr clone() const override { return create(); }

protected:
    void execute() override;
};

}  // namespace engine
