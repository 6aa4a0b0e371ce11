#pragma once

#include <functional>

#include "engine/base/geometry.h"

namespace engine {

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

// Points are in design coordinates (origin bottom-left).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

// What a node does with touches. A listener that answers true to began owns the touch and gets
// its moves and its end; with swallowing on, the nodes below never see it.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // Capture phase: asked before any listener of a descendant hears began, moved or ended; false
    // keeps the touch from them (a descendant that already owns the touch is cancelled).
    std::function<bool(TouchPhase, const Touch&)> onCapture;
    bool swallowTouches = false;
    // Began reaches the listener only inside its node's bounds, children included.
    bool hitTestBounds = true;
    bool enabled = true;
};

}  // namespace engine
