#pragma once

#include <vector>

#include "app/pictures/borders.h"

namespace ozu {

// The enemies of a stage detail, left to right in `contain`: 100-point cells 10 apart, the last one
// (the boss) in a 120-point cell with the leader tag over its top, each avatar with its hero tip
// while pressed. Each entry's container is set here; what the row showed before goes.
inline constexpr float ENEMY_CELL = 100;
inline constexpr float BOSS_CELL = 120;
inline constexpr float ENEMY_CELL_GAP = 10;
void showEnemyRow(const engine::NodePtr& contain, std::vector<AvatarBorderParams> enemies);

}  // namespace ozu
