#pragma once

namespace ozu {

// A window that brings its counts and stage data up to date when the player comes back from the
// stage detail.
class AfterBattleHost {
public:
    virtual ~AfterBattleHost() = default;
    virtual void afterBattleUpdate() = 0;
};

}  // namespace ozu
