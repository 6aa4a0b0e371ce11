#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

struct AppTables;
class HeroTable;

// An open location as the camp lists it: its id, name and the kinds whose requirement is met.
struct OpenLocation {
    long long id = 0;
    std::string name;
    std::vector<long long> types;
    nlohmann::json toJson() const { return {{"id", id}, {"name", name}, {"types", types}}; }
};

// The locations with at least one open kind, in table order. A chapter requirement needs a star on
// that stage (`starred`); any other needs the player's level.
std::vector<OpenLocation> openLocations(const AppTables& tables, long long playerLevel,
                                        const std::function<bool(long long stage)>& starred);

struct EstimateHero {
    long long color = 1, star = 1, level = 1;
};

// floor(V x (P1 + P2 x n) + C): the VIP factor scales only the base, the floor is taken once.
long long goldEstimate(const AppTables& tables, long long vipLevel, const std::vector<EstimateHero>& heroes);

// The supply a send costs: one point off per skill-1 hero, never below 0.
long long sendCost(double baseIce, long long skillOneHeroes);

// The heroes of a team with the first scavenging skill; a hero the player no longer has (`owned`
// gives nothing for its id) takes nothing off.
long long getMinusFood(const HeroTable& heroes, const std::vector<long long>& team,
                       const std::function<std::optional<long long>(long long heroID)>& ownedTableID);

}  // namespace ozu

namespace ozu {

// The icon of a kind's fixed award: gold -2, the drink item, dust -11, stones -15, liquid -12;
// nothing for another product type.
std::optional<long long> fixedAwardItem(double productType);

}  // namespace ozu
