/*
 * Rules of the treasure camp computed from the tables and the caller's data: which locations are
 * open, what a team may earn, what sending it costs and which item an award type stands for. The
 * functions keep no state, and player data comes in through arguments and callbacks.
 */
#include "app/scavenger/models/camp_rules.h"

#include <algorithm>
#include <cmath>

#include "app/core/enum_value.h"
#include "app/core/enums/treasure_award_type.h"
#include "app/core/enums/treasure_open_type.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/treasure_tables.h"
#include "app/tables/vip_table.h"

namespace ozu {

std::vector<OpenLocation> openLocations(const AppTables& tables, long long playerLevel,
                                        const std::function<bool(long long stage)>& starred) {
    std::vector<OpenLocation> out;
    const TreasureLocationTable& locations = *tables.treasureLocation;
    const TreasureTypeTable& kinds = *tables.treasureType;
    for (int64_t id : locations.getAll()) {
        OpenLocation loc{id, locations.name(id), {}};
        for (double k : locations.treasureType(id)) {
            // The requirement is a stage to be starred for the CHAPTER kind and a player level for
            // the others. Without a `starred` callback, CHAPTER kinds stay closed.
            const auto kind = static_cast<long long>(k);
            const auto req = static_cast<long long>(kinds.req(kind));
            const bool open = static_cast<int>(kinds.reqType(kind)) == wire(TreasureOpenType::CHAPTER)
                                  ? (starred && starred(req))
                                  : req <= playerLevel;
            if (open) loc.types.push_back(kind);
        }
        // A location with no open type is left out altogether.
        if (!loc.types.empty()) out.push_back(std::move(loc));
    }
    return out;
}

long long goldEstimate(const AppTables& tables, long long vipLevel, const std::vector<EstimateHero>& heroes) {
    auto misc = [&](const char* key) { return tables.misc->getNumber(key).value_or(0); };
    const double factor = tables.vip->tresureReward(vipLevel);
    double sum = 0;
    for (const EstimateHero& h : heroes)
        sum += misc("treasure_color_param") * static_cast<double>(h.color) +
               misc("treasure_star_param") * static_cast<double>(h.star) +
               misc("treasure_level_param") * static_cast<double>(h.level);
    // The VIP factor scales only this base, not the heroes' sum, and rounding down happens once at
    // the end. With factor 1.5, parameters 100 and 20, two heroes and a sum of 33.3, the result is
    // 1.5 * 140 + 33.3, so 243. A missing parameter counts as 0.
    const double base =
        misc("treasure_gold_param1") + misc("treasure_gold_param2") * static_cast<double>(heroes.size());
    return static_cast<long long>(std::floor(factor * base + sum));
}

// The base loses its fraction before the subtraction: 5.9 with two heroes costs 3, and 2 with
// three heroes costs 0.
long long sendCost(double baseIce, long long skillOneHeroes) {
    return std::max(0LL, static_cast<long long>(baseIce) - skillOneHeroes);
}

// Heroes for whom ownedTableID gives nothing are not counted; an id listed twice counts twice.
long long getMinusFood(const HeroTable& heroes, const std::vector<long long>& team,
                       const std::function<std::optional<long long>(long long heroID)>& ownedTableID) {
    long long k = 0;
    for (long long id : team)
        if (const std::optional<long long> table = ownedTableID(id))
            if (heroes.treasureSkill(static_cast<int>(*table)) == 1) ++k;
    return k;
}

}  // namespace ozu

namespace ozu {

// The fraction is dropped first, and a number that matches no listed type falls through the switch
// to an empty result.
std::optional<long long> fixedAwardItem(double productType) {
    switch (static_cast<TreasureAwardType>(static_cast<int>(productType))) {
        case TreasureAwardType::Gold:
            return -2;
        case TreasureAwardType::Drink:
            return 50001001;
        case TreasureAwardType::Dust:
            return -11;
        case TreasureAwardType::Stone:
            return -15;
        case TreasureAwardType::Liquid:
            return -12;
    }
    return std::nullopt;
}

}  // namespace ozu
