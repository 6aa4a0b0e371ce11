#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;
class DevPlayer;

// The heroes a fight's team holds at most.
inline constexpr std::size_t TEAM_SIZE = 5;

// The record of one of the session player's heroes; a refusal for a hero the player does not own.
nlohmann::json ownHero(DevCall& call, long long partnerId);
void storeHero(DevCall& call, long long partnerId, const nlohmann::json& record);
// A new hero of the hero table for the session player, at level 1 with its base star; its record.
nlohmann::json createHero(DevCall& call, long long tableId);
// The callable heroes of the hero table that fight in the battle library: what robot teams are
// drawn from.
std::vector<long long> robotHeroes(DevCall& call);
// Whether the session player owns a hero of that table id.
bool ownsHeroOf(DevCall& call, long long tableId);
// Experience is one running total: the level follows it up to the hero level the player's level
// allows and never goes down, and the total stops at what that level completes.
void gainHeroExp(DevCall& call, nlohmann::json& record, long long gain);
// The hero level the session player's level allows (the player table's `hero_lev`).
long long heroLevelCap(DevCall& call);
// The hero holds all the experience its level cap allows.
bool heroAtCap(DevCall& call, const nlohmann::json& record);
// The experience the hero can still take before it holds all its level cap allows.
long long heroExpRoom(DevCall& call, const nlohmann::json& record);
// The total experience a hero of that level has at least.
long long heroExpFloor(DevCall& call, long long lev);
// The session player's chapter progress as the campaign answers give it: the furthest open chapter
// and stage of each campaign, and the stars held on the stages of that chapter.
nlohmann::json chapterInfo(DevCall& call);

// A new hero's four skill levels (without the slot offsets); slots its colour keeps shut read 0.
inline const nlohmann::json NEW_HERO_SKILLS = {1, 1, 1, 1};

// The first stage of chapter 1.
inline constexpr long long FIRST_STAGE = 100001;

}  // namespace ozu::dev
