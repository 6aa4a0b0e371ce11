#pragma once

#include <atomic>
#include <chrono>

namespace ozu::dev {

// The development server's idea of now, in whole epoch seconds; tests move it by hand.
class DevClock {
public:
    virtual ~DevClock() = default;
    virtual long long now() const = 0;
};

class SystemDevClock : public DevClock {
public:
    long long now() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

class ManualDevClock : public DevClock {
public:
    explicit ManualDevClock(long long start) : now_(start) {}
    long long now() const override { return now_; }
    void set(long long t) { now_ = t; }
    void advance(long long seconds) { now_ += seconds; }

private:
    std::atomic<long long> now_;
};

}  // namespace ozu::dev
