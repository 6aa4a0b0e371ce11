#pragma once

#include <vector>

#include "app/model/hero.h"
#include "app/scavenger/models/camp_rules.h"
#include "engine/scene/node.h"

namespace ozu {

class SelfPlayer;

// What the camp's windows draw alike: the fixed award of a kind, its chance awards, a row of hero
// avatars and the gold estimate of a team.
void drawFixedAward(const engine::NodePtr& slot, long long kind);
void drawChanceAwards(const engine::NodePtr& row, long long kind);
void drawHeroRow(const engine::NodePtr& row, const std::vector<HeroPtr>& heroes, float size, float step);
long long teamEstimate(const SelfPlayer& self, const std::vector<HeroPtr>& heroes);
// The player's heroes of the ids, in their order; ids the player no longer has are left out.
std::vector<HeroPtr> ownedHeroes(const SelfPlayer& self, const std::vector<long long>& ids);
bool isGoldKind(long long kind);
// The player's heroes of a team with the first scavenging skill (getMinusFood on the shipped tables).
long long campMinusFood(const SelfPlayer& self, const std::vector<long long>& team);

}  // namespace ozu
