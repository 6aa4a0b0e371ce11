#pragma once

#include <mutex>
#include <random>

namespace ozu::dev {

// The server's draws, each in [0, 1); tests fix them.
class DevRandom {
public:
    virtual ~DevRandom() = default;
    virtual double next() = 0;
};

class SeededDevRandom : public DevRandom {
public:
    double next() override {
        std::lock_guard lock(mutex_);
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
    }

private:
    std::mutex mutex_;
    std::mt19937_64 engine_{std::random_device{}()};
};

}  // namespace ozu::dev
