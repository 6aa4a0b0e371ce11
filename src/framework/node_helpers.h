#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "engine/nodes/label.h"
#include "engine/scene/node.h"
#include "framework/node_extras.h"

namespace ozu {

// A callback that runs only while `obj` is still alive and has not been removed for good: an
// answer that arrives after its window closed is dropped. Holds the node weakly.
template <typename F>
auto scb(const engine::NodePtr& obj, F callback) {
    if (obj) isCleanedUp(*obj);  // start watching now, so a close before the answer counts
    return [handle = engine::NodeHandle(obj), callback = std::move(callback)](auto&&... args) {
        engine::NodePtr node = handle.lock();
        if (!node || isCleanedUp(*node)) return;
        callback(std::forward<decltype(args)>(args)...);
    };
}

// Cascading opacity on the node and every descendant.
void setCascadeOpacityEnabled(engine::Node& node, bool enabled);

enum class DisplayAlign { CENTER, BOTTOM_LEFT };

// Adds the sprite to the container, stretched to the container's size and centred by default.
// A source or target with no size keeps the scale at 1 on that axis: an infinite scale would
// make the sprite vanish (and an overlay with it).
void displaySpriteOnContainer(const engine::NodePtr& sprite, const engine::NodePtr& container,
                              bool scaleToFit = true, DisplayAlign align = DisplayAlign::CENTER);

// Every text node of the tree below `layout`, depth first, gets formatUIText and then formatFunc.
void formatAllLabels(engine::Node& layout, const std::function<void(engine::Label&)>& formatFunc = {});

}  // namespace ozu
