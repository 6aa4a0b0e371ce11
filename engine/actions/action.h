#pragma once

#include <memory>

namespace engine {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

// Something that changes a node over time. The action manager steps it once a frame with the
// frame's dt; the target is a plain pointer because the manager drops the action as soon as
// its node is gone.
class Action : public std::enable_shared_from_this<Action> {
public:
    static constexpr int INVALID_TAG = -1;

    virtual ~Action() = default;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    // t runs from 0 to 1 over the action's life (eases may overshoot it).
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    // A fresh copy that has not started, so one description can run on several nodes.
    virtual ActionPtr clone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace engine
