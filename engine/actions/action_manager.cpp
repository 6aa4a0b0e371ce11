#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/base/callback_guard.h"
#include "engine/base/log.h"

namespace engine {

void ActionManager::addAction(const ActionPtr& action, Node* target,
                              const std::weak_ptr<const void>& liveness, bool paused) {
    if (!action || !target) return;
    // One action object runs on one node at a time; starting it again would reset the first run.
    for (const auto& e : entries_)
        if (!e->dead && e->action == action) {
            log("runAction: the action is already running; run a clone instead");
            return;
        }
    auto e = std::make_shared<Entry>();
    e->action = action;
    e->target = target;
    e->liveness = liveness;
    e->paused = paused;
    entries_.push_back(e);
    action->startWithTarget(target);
}

void ActionManager::removeAction(const ActionPtr& action) {
    for (auto& e : entries_)
        if (!e->dead && e->action == action) {
            e->dead = true;
            e->action->stop();
        }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    // Only the first match, so two actions sharing a tag can be stopped one at a time.
    for (auto& e : entries_)
        if (!e->dead && e->target == target && e->action->getTag() == tag) {
            e->dead = true;
            e->action->stop();
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto& e : entries_)
        if (!e->dead && e->target == target) {
            e->dead = true;
            e->action->stop();
        }
}

void ActionManager::removeAllActions() {
    for (auto& e : entries_) e->dead = true;
    entries_.clear();
}

ActionPtr ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_)
        if (!e->dead && e->target == target && e->action->getTag() == tag && !e->liveness.expired())
            return e->action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->dead && e->target == target && !e->liveness.expired();
    });
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto& e : entries_)
        if (e->target == target) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto& e : entries_)
        if (e->target == target) e->paused = false;
}

void ActionManager::update(float dt) {
    // Actions started during this pass begin with the next frame.
    auto entries = entries_;
    for (auto& e : entries) {
        if (e->dead || e->paused) continue;
        if (e->liveness.expired()) {
            e->dead = true;
            continue;
        }
        // The action may remove its own node (and so itself); keep it alive until it returns.
        ActionPtr action = e->action;
        std::shared_ptr<const void> keepTarget = e->liveness.lock();
        runGuarded([&] { action->step(dt); });
        if (!e->dead && action->isDone()) {
            e->dead = true;
            action->stop();
        }
    }
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

}  // namespace engine
