#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/heroes/models/exp_plan.h"

namespace ozu {

class Hero;

// An item and a count, as the advance windows list them; id -2 is the gold.
struct AdvanceEntry {
    long long id = 0;
    long long num = 0;
    bool operator==(const AdvanceEntry&) const = default;
};

inline constexpr long long GOLD_ENTRY = -2;

// What the advance-needs window lists: the items the bag lacks, the experience items that would
// cover the missing experience (each kind at most a full stack), and the gold lacking.
std::vector<AdvanceEntry> advanceNeedList(const std::vector<AdvanceEntry>& items, long long needExp,
                                          long long needGold, const std::vector<ExpItem>& expItems,
                                          const std::function<long long(long long)>& held, long long gold);

// One row of the result effect: an attribute that grew, the power, or a newly opened skill.
struct GrowthRow {
    enum class Kind { ATTR, POWER, SKILL };
    Kind kind = Kind::ATTR;
    int attr = 0;  // attribute number (ATTR), skill slot 1-4 (SKILL)
    long long before = 0;
    long long after = 0;
};

// The rows of the result effect for a hero before and after an advance (`advance`) or a star
// evolution. Both heroes have their panel attributes built.
std::vector<GrowthRow> growthRows(const Hero& before, const Hero& after, bool advance);

}  // namespace ozu
