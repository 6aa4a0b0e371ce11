#pragma once

#include <cmath>
#include <cstdint>

#include "lib/battle/entity/model_admin.h"

// The per-frame systems, run by the world's loops in a fixed order.
namespace battle::system {

void updateInterval(model_admin& w);
void updateFrontSkill(model_admin& w);
void updateAnimDuration(model_admin& w);
void updateAnimDurationMP(model_admin& w);
void updateMovement(model_admin& w);
void updateGrid(model_admin& w);
void pushSkillQueue(model_admin& w);
void updateSkillQueue(model_admin& w);
// The big-skill pass; returns the protect count (lead-in time left).
double updateMPSkillQueue(model_admin& w);
void updateMovementUnitQueue(model_admin& w);
void updateTargetingUnitQueue(model_admin& w);
void updateApplyUnitQueue(model_admin& w);
void updateModifyHPQueue(model_admin& w);
void updateBuffCount(model_admin& w);
void updateHpMpWithBuff(model_admin& w);
void updateAnimDelay(model_admin& w);
void updateGroundUnit(model_admin& w);
// The targeting pass of the update_target logic command.
void updateTargetType(model_admin& w);
void updateTargetByGrid(model_admin& w);
void updateDirection(model_admin& w);
// std::floor without the library call; exact, since every double of magnitude 2^52 or
// more is whole already.
inline double floor_whole(double x) {
    if (!(std::fabs(x) < 4503599627370496.0)) return std::floor(x);
    const double t = static_cast<double>(static_cast<int64_t>(x));
    return t > x ? t - 1 : t;
}

// A recorded number: floored to two decimals. Inline: the recording floors every
// number of every command.
inline double floor2(double v) {
    // The small nudge keeps values such as 0.29, whose product with 100 falls just
    // short of a whole number, from losing a hundredth; + 0.0 turns -0 into 0.
    return floor_whole(v * 100 + 1e-7) / 100 + 0.0;
}
// Recording worlds: ends the frame's commands in o.command.
void reportCommand(model_admin& w);

}  // namespace battle::system
