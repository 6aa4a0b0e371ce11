#pragma once

#include <cstdint>

namespace battle {

// The world's generator: xoshiro256** with splitmix64 seeding. Fixed algorithm and
// our own uniform and range functions, so every host draws the same numbers.
class Random {
public:
    explicit Random(uint64_t seed = 0) { reseed(seed); }

    void reseed(uint64_t seed);
    uint64_t next();
    // Uniform in [0, 1) with 53 bits.
    double uniform();
    // Uniform integer in [lo, hi]; hi < lo yields lo.
    int64_t range(int64_t lo, int64_t hi);

private:
    uint64_t s_[4];
};

}  // namespace battle
