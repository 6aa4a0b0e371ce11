#pragma once

namespace ozu {

// What the main scene asks of the city window, which lives with its feature.
class CityHost {
public:
    virtual ~CityHost() = default;
    virtual void checkGuide() = 0;
    virtual void checkButtonOpen(bool hideForGuide = false) = 0;
    // True once after a zombie tap: the next economy event waits for the flying reward.
    virtual bool takeDelay() { return false; }
    // The scavenger camp closed: its building's red mark is judged again.
    virtual void checkTrasherRedMark() {}
    // The red points of the activity and sign-in buttons, as the windows they open ask on closing.
    virtual bool hasNewActivities() const { return false; }
    virtual bool hasNotSignIn() const { return false; }
    // The red packet button's point.
    virtual void showRedPacketPoint(bool) {}
};

// The running scene's say on whether the city map may be moved and its buildings tapped: the
// city's buttons hold it off while one of them is held.
class MapMoveGate {
public:
    virtual ~MapMoveGate() = default;
    virtual bool mapMovable() const = 0;
    virtual void setMapMovable(bool movable) = 0;
};

// What the main scene and the city map ask of the bottom bar.
class BottomBarHost {
public:
    virtual ~BottomBarHost() = default;
    virtual void checkGuide() = 0;
    virtual void checkNfguide() = 0;
    virtual void carryOutButtons() = 0;
    // Full-screen windows open over the city.
    virtual int layerNum() const = 0;
};

// What a screen over the city asks of the top-right bar: the crystal counter alone while it is open.
class CounterBarHost {
public:
    virtual ~CounterBarHost() = default;
    virtual void showOnlyCrystal() = 0;
    virtual void restorePositions() = 0;
};

}  // namespace ozu
