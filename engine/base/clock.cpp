/*
 * Reads the monotonic clock in seconds and sleeps up to a point on that same scale.
 */
#include "engine/base/clock.h"

#include <chrono>
#include <thread>

namespace engine {

double SteadyClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepUntil(double when) {
    // A deadline already passed returns at once.
    double wait = when - now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
