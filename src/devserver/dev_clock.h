#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string_view>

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

// Starts at a chosen moment and runs on at the system clock's pace, so a server for scripted
// runs can stand on any day and hour while its count-downs still tick.
class ShiftedDevClock : public DevClock {
public:
    explicit ShiftedDevClock(long long start) : offset_(start - SystemDevClock().now()) {}
    long long now() const override { return SystemDevClock().now() + offset_; }

private:
    long long offset_;
};

// Epoch seconds ("1767241800") or a calendar time "2026-01-01T12:30[:00]" with an optional
// "Z" or "+08:00"/"-05:00" (UTC without one); nothing for anything else.
std::optional<long long> parseClockTime(std::string_view text);

}  // namespace ozu::dev
