#pragma once

#include <functional>

#include "engine/actions/finite_time_action.h"
#include "engine/nodes/progress_timer.h"
#include "engine/scene/node.h"

namespace ozu {

// How a battle bar travels to a new value: most of the way in a time that grows with the
// distance, then the rest in a short brake.
struct BarMotion {
    // Seconds of the first leg from `from` to `to` percent, and of the brake.
    static float mainSeconds(float from, float to);
    static float brakeSeconds();
    // Moves the bar to fraction (0..1) and calls `done` when it arrives (at once without animation);
    // both legs last `factor` times as long.
    static void move(const engine::ProgressTimerPtr& bar, float fraction, bool animated,
                     std::function<void()> done = {}, float factor = 1);
};

// The three motions of floating numbers and texts, for a node shown at scale s: each sets the
// node's starting scale and gives the motion to run on it.
struct FloatMotion {
    // Grows, settles, then rises and fades: 0.6 s.
    static engine::FiniteActionPtr pop(engine::Node& node, float s);
    // Grows, rises, waits, then rises a little more and fades: 0.85 s.
    static engine::FiniteActionPtr rise(engine::Node& node, float s);
    // Holds, rises in two steps, waits, then rises and fades: 0.8 s.
    static engine::FiniteActionPtr drift(engine::Node& node, float s);
};

}  // namespace ozu
