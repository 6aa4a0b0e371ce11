#pragma once

#include <cstdint>

#include "lib/battle/utils/random.h"

namespace battle {

// One uniform draw from the source, below rate or not. Always consumes one draw.
inline bool rating(random_source& rng, double rate) {
    return rng.uniform() < rate;
}

// The default seed of a battle, taken from processor time as the host has always
// done it: the reversed text of the clock in milliseconds gives a first seed, one
// draw scaled by the clock again gives the final whole-number seed.
int64_t default_seed();
// The same from given clock readings (seconds of processor time), for tests.
int64_t seed_from_clock(double first_seconds, double second_seconds);
// The first seed of that rule: the reversed text of ms, first six characters, as a number.
double reversed_clock_seed(double seconds);
// How a real seed becomes generator state: its bit pattern.
uint64_t seed_bits(double seed);

}  // namespace battle
