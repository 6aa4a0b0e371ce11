/*
 * Works out what the guild hire screens show and allow: time and income texts, the limit on posted
 * heroes, when one may be recalled, and which of the player's heroes are free, sorted and split by
 * battle row.
 */
#include "app/guild/guild_hire_texts.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/distance_type.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/tables/app_tables.h"
#include "app/tables/vip_table.h"

namespace ozu::guild_hire {

namespace {

std::string twoDigits(long long n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

}  // namespace

// Hours do not roll over into days: 90000 seconds give "25" and "00".
Elapsed elapsed(long long seconds) {
    if (seconds <= 0) return {"00", "00"};
    return {twoDigits(seconds / 3600), twoDigits(seconds % 3600 / 60)};
}

std::string incomeText(const nlohmann::json& record) {
    // Rounded down after adding, so 1.6 and 1.6 make 3, not 2.
    const double sum =
        readNumberField(record, "award").value_or(0) + readNumberField(record, "rent_award").value_or(0);
    return getDisplayNumber(std::floor(sum));
}

long long postLimit(long long vip) {
    const VipTable* table = hasApp() ? app().tables().vip.get() : nullptr;
    return table ? static_cast<long long>(table->employee(vip)) : 0;
}

bool mayRecall(const nlohmann::json& record, long long now) {
    // Recall is allowed from the exact second the lock runs out.
    return now - readWholeField(record, "rent_time").value_or(0) >= RECALL_LOCK_SECONDS;
}

void sortByLevelStarColour(std::vector<HeroPtr>& heroes) {
    // Equal heroes keep their incoming order.
    std::stable_sort(heroes.begin(), heroes.end(), [](const HeroPtr& a, const HeroPtr& b) {
        if (a->getLevel() != b->getLevel()) return a->getLevel() > b->getLevel();
        if (a->getStar() != b->getStar()) return a->getStar() > b->getStar();
        return a->getColor() > b->getColor();
    });
}

FreeHeroes freeHeroes(const std::vector<HeroPtr>& own, const std::vector<long long>& busy,
                      const std::function<int(const Hero&)>& rowOf) {
    FreeHeroes free;
    // Null entries are dropped here because the sort dereferences each pointer.
    for (const HeroPtr& hero : own)
        if (hero && std::find(busy.begin(), busy.end(), hero->getHeroID()) == busy.end())
            free.all.push_back(hero);
    sortByLevelStarColour(free.all);
    // Splitting after the sort gives each row the same order. Without rowOf each hero is treated
    // as row 0.
    for (const HeroPtr& hero : free.all) {
        const int row = rowOf ? rowOf(*hero) : 0;
        if (row == wire(DistanceType::QIANPAI)) free.front.push_back(hero);
        if (row == wire(DistanceType::ZHONGPAI)) free.middle.push_back(hero);
        if (row == wire(DistanceType::HOUPAI)) free.back.push_back(hero);
    }
    return free;
}

}  // namespace ozu::guild_hire
