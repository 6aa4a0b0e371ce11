#pragma once

namespace ozu {

// What the quarantine room asks of the chat bar, which lives with the main scene: show or hide
// its quarantine button again after the room changed.
class IsolateButtonHost {
public:
    virtual ~IsolateButtonHost() = default;
    virtual void isolateButtonShow() = 0;
};

}  // namespace ozu
