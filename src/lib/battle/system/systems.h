#pragma once

#include <cmath>
#include <cstdint>

#include "lib/battle/entity/model_admin.h"
#include "lib/battle/system/hundredths.h"

// The per-frame systems, run by the world's loops in a fixed order.
namespace battle::system {

// Counts every living pawn's interval down, then sets its front skill: one walk, as a
// pawn's front skill reads only its own interval.
void updateIntervalAndFrontSkill(model_admin& w);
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
// Recording worlds: ends the frame's commands in o.command.
void reportCommand(model_admin& w);

}  // namespace battle::system
