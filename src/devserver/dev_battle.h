#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

// What the battle library makes of a hero record (the store's, or a robot's with its table id): its
// full hit points and its physical and magic attack together.
struct HeroStrength {
    double hp = 0;
    double attack = 0;
};
// Nothing for a record the library refuses to build.
std::optional<HeroStrength> heroStrength(const DevCall& call, const nlohmann::json& record);

// The most damage a team of the session player's heroes, with a hired hero's record beside them
// when given, could deal in one fight: its attack in every logic frame the fight may last. Refuses
// (BAD_REQUEST) an empty team, one listing a hero twice or more than a team holds, and
// (NO_SUCH_HERO) a hero the player does not own.
long long teamDamageBound(DevCall& call, const std::vector<long long>& team,
                          const nlohmann::json& hired = nullptr);

// A monster's full hit points as the battle library builds it, rounded up as the client reports
// them; 0 for an id it cannot build.
long long monsterFullHp(const DevCall& call, long long tableId);

}  // namespace ozu::dev
