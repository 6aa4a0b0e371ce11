#pragma once

#include <cstdint>
#include <functional>

namespace ozu {

// Where the client's random generator takes its seeds from. Tests hand in fixed ones so every
// draw after start-up is known.
struct SeedSource {
    // The current wall time in whole seconds: the seed the game object starts with.
    std::function<std::uint64_t()> wallSeconds;
    // A seed from the processor clock: taken again once the battle tables are loaded.
    std::function<std::uint64_t()> processClock;

    // The real clocks.
    static SeedSource system();
};

}  // namespace ozu
