/*
 * Gives a node named repeating timers by scheduling global callbacks and storing their ids in the
 * node's extras. The callback holds the node weakly and unschedules itself once the node is gone,
 * since the id map may go with it.
 */
#include "framework/node_timers.h"

#include <memory>

#include "engine/scene/director.h"
#include "framework/node_extras.h"

namespace ozu {

void performWithTimer(engine::Node& node, const std::string& name, float interval, NodeTimerFunction fn) {
    removeTimer(node, name);
    auto& scheduler = engine::Director::getInstance().getScheduler();
    // The id is known only after scheduling, so the callback shares a box that is filled
    // afterwards.
    auto id = std::make_shared<int>(0);
    engine::NodeHandle handle = node.weak_from_this();
    *id = scheduler.scheduleGlobal(
        [handle, id, fn = std::move(fn)](float) {
            // The locked pointer keeps the node alive while fn runs.
            engine::NodePtr target = handle.lock();
            if (!target) {
                engine::Director::getInstance().getScheduler().unscheduleGlobal(*id);
                return;
            }
            fn(*target);
        },
        interval);
    extrasOf(node).timers[name] = *id;
}

void removeTimer(engine::Node& node, const std::string& name) {
    // findExtras avoids creating an entry just to find no timer.
    NodeExtras* extras = findExtras(node);
    if (!extras) return;
    auto it = extras->timers.find(name);
    if (it == extras->timers.end()) return;
    engine::Director::getInstance().getScheduler().unscheduleGlobal(it->second);
    extras->timers.erase(it);
}

void removeAllTimers(engine::Node& node) {
    NodeExtras* extras = findExtras(node);
    if (!extras) return;
    auto& scheduler = engine::Director::getInstance().getScheduler();
    for (const auto& [name, id] : extras->timers) scheduler.unscheduleGlobal(id);
    extras->timers.clear();
}

bool hasTimer(const engine::Node& node, const std::string& name) {
    const NodeExtras* extras = findExtras(node);
    return extras && extras->timers.count(name) > 0;
}

}  // namespace ozu
