#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/hero.h"

namespace ozu::guild_hire {

// A posted hero may be called back this long after its rent_time.
inline constexpr long long RECALL_LOCK_SECONDS = 1800;

// Whole hours and the whole minutes left over, each of at least two digits: 03 and 05; a time of
// 0 or less reads 00 and 00.
struct Elapsed {
    std::string hours;
    std::string minutes;
};
Elapsed elapsed(long long seconds);

// The income a sent hero record shows: the largest whole number not above award + rent_award,
// with "," every three digits.
std::string incomeText(const nlohmann::json& record);

// The posting limit at a VIP level, read afresh from the vip table each time; 0 without one.
long long postLimit(long long vip);

// A recall may be sent: the lock has passed since the record's rent_time.
bool mayRecall(const nlohmann::json& record, long long now);

// Higher level, then more stars, then the higher colour first; equal heroes keep their order.
void sortByLevelStarColour(std::vector<HeroPtr>& heroes);

// The free heroes of the chooser: the own heroes not among the busy ids, sorted, and split by row
// (index 0 all, then front, middle and back by DistanceType).
struct FreeHeroes {
    std::vector<HeroPtr> all, front, middle, back;
};
FreeHeroes freeHeroes(const std::vector<HeroPtr>& own, const std::vector<long long>& busy,
                      const std::function<int(const Hero&)>& rowOf);

}  // namespace ozu::guild_hire
