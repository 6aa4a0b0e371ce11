#pragma once

#include "lib/battle/entity/view_command.h"

namespace ozu {

class BattleScene;

// The view commands that show what skills do: hits, casts, projectiles, ground effects, lines,
// stage-wide effects, buff effects and the sight-and-shatter mark.
namespace effect_commands {

void hit(BattleScene& s, const battle::view_command& c);
void cast(BattleScene& s, const battle::view_command& c);
void unitCreate(BattleScene& s, const battle::view_command& c);
void unitMove(BattleScene& s, const battle::view_command& c);
void unitArrive(BattleScene& s, const battle::view_command& c);
void buffOn(BattleScene& s, const battle::view_command& c);
void buffOff(BattleScene& s, const battle::view_command& c);
void sight(BattleScene& s, const battle::view_command& c);
void groundOn(BattleScene& s, const battle::view_command& c);
void groundExplode(BattleScene& s, const battle::view_command& c);
void groundPause(BattleScene& s, const battle::view_command& c);
void groundResume(BattleScene& s, const battle::view_command& c);
void lineCreate(BattleScene& s, const battle::view_command& c);
void lineDelete(BattleScene& s, const battle::view_command& c);
void screenEffect(BattleScene& s, const battle::view_command& c);

// The durations of the sight-and-shatter steps at a game speed: above 1 they shrink with it.
struct SightTimes {
    float t1, t2, t3, t4, t5, t6;
};
SightTimes sightTimes(double gameSpeed);

}  // namespace effect_commands
}  // namespace ozu
