/*
 * Keeps one list of running actions and steps the unpaused ones on each update. Removing a single
 * action stops it and marks its entry dead; update erases dead entries once its pass is over.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

// Runs the actions of every node, in the order they were started.
class ActionManager {
public:
    void addAction(const ActionPtr& action, Node* target, const std::weak_ptr<const void>& liveness,
                   bool paused);
    void removeAction(const ActionPtr& action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    ActionPtr getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        ActionPtr action;
        Node* target = nullptr;
        std::weak_ptr<const void> liveness;
        bool paused = false;
        bool dead = false;
    };
    // Shared entries, because update walks a copy of this list and must still see marks set during
    // the pass.
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
