#pragma once

#include <string>

namespace ozu {

// What the battle scene asks of its heads-up display; a scene may have none.
class BattleHud {
public:
    virtual ~BattleHud() = default;
    virtual void enableBtnPause(bool enabled) = 0;
    virtual void updateMPView() = 0;
    virtual void setPawnHPProgress(int pawnId) = 0;
    virtual void setPawnMPProgress(int pawnId) = 0;
    virtual void setAvatarGray(int pawnId) = 0;
    virtual void castHighLight(int pawnId, int light) = 0;
    virtual void removeAllCastHighLight() = 0;
    // Redraws the wave counter.
    virtual void updateText() {}
    // Adds collected gold and bags to the counters.
    virtual void updateItem(int /*gold*/, int /*bags*/) {}
    // Drops the boss bar in for the boss pawn, with its portrait.
    virtual void showBossHpBar(const std::string& /*avatar*/, int /*pawnId*/) {}
    virtual void show() = 0;
    virtual void hide() = 0;
};

}  // namespace ozu
