#pragma once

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
    virtual void show() = 0;
    virtual void hide() = 0;
};

}  // namespace ozu
