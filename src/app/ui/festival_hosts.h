#pragma once

namespace ozu {

// What the player model asks of the open single-day window when the festival's state changed.
class SingleDayHost {
public:
    virtual ~SingleDayHost() = default;
    virtual void update() = 0;
    virtual void handleAlertWindow(long long type) = 0;
};

}  // namespace ozu
