#pragma once

#include <cstdint>

namespace battle {

// What a world draws from. Tests hand a world a scripted source.
class random_source {
public:
    virtual ~random_source() = default;
    // Uniform in [0, 1).
    virtual double uniform() = 0;
    // Uniform whole number in [lo, hi]; hi < lo yields lo.
    virtual int64_t range(int64_t lo, int64_t hi) = 0;
};

// The world's generator: xoshiro256** with splitmix64 seeding. Fixed algorithm and
// our own uniform and range functions, so every host draws the same numbers.
class Random final : public random_source {
public:
    explicit Random(uint64_t seed = 0) { reseed(seed); }

    void reseed(uint64_t seed);
    uint64_t next();
    double uniform() override;
    int64_t range(int64_t lo, int64_t hi) override;

private:
    uint64_t s_[4];
};

}  // namespace battle
