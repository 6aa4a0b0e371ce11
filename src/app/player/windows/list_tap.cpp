/*
 * Calls a function when a touch is lifted inside a node and the list was not dragged. The listener
 * takes every touch at its start and decides only at the end.
 */
#include "app/player/windows/list_tap.h"

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu {

void addListTap(const engine::NodePtr& node, std::function<bool()> dragged, std::function<void()> fn) {
    auto listener = std::make_shared<engine::TouchListener>();
    // Left unswallowed so that the list can scroll from the same touch.
    listener->swallowTouches = false;
    listener->onBegan = [](const engine::Touch&) { return true; };
    // A weak handle: the listener does not keep its node alive.
    engine::NodeHandle handle = node;
    listener->onEnded = [handle, dragged = std::move(dragged),
                         fn = std::move(fn)](const engine::Touch& touch) {
        engine::NodePtr target = handle.lock();
        if (!target || (dragged && dragged())) return;
        const engine::Size s = target->getContentSize();
        const engine::Vec2 p = target->convertToNodeSpace(touch.location);
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) fn();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

}  // namespace ozu
