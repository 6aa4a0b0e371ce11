#pragma once

namespace engine {

// The only way anything reads time. The desktop loop uses the steady clock; headless runs and
// tests use a manual one, so a frame lasts exactly what the loop says.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double now() const = 0;
    virtual void sleepUntil(double when) = 0;
};

class SteadyClock : public Clock {
public:
    double now() const override;
    void sleepUntil(double when) override;
};

// Time moves only when told to; sleeping jumps ahead at once.
class ManualClock : public Clock {
public:
    double now() const override { return now_; }
    void sleepUntil(double when) override {
        if (when > now_) now_ = when;
    }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace engine
