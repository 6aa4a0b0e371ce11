/*
 * Does the arithmetic of enchanting: reading the daily count, picking material units towards a
 * piece's total, ordering materials and heroes, and formatting a countdown. EnchantSelection keeps
 * counts_ and units_ in step, with one entry in units_ for each counted unit, while working_ and
 * picked_ move by the same amounts. reset must come before the first add, since a total of 0
 * answers AT_TOP. The free functions keep no state; minusRepeatUnits leaves its progress in the
 * caller's counter.
 */
#include "app/enchant/models/enchant_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "app/core/enums/item_type.h"
#include "app/core/json_number.h"
#include "app/tables/item_table.h"

namespace ozu {

// The whole number after the "|": a character at a fixed place would misread ten or more gold
// exchanges, which stand before it.
int quickCountOf(const nlohmann::json& buyTimes) {
    if (!buyTimes.is_string()) return 0;
    const std::string text = buyTimes.get<std::string>();
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) return 0;
    // For "3|12" this reads 12. Larger numbers are held to 1,000,000 before the cast, so they
    // cannot overflow int.
    const std::optional<long long> n = readWhole(nlohmann::json(text.substr(bar + 1)), "buy_times");
    return n && *n > 0 ? static_cast<int>(std::min<long long>(*n, 1'000'000)) : 0;
}

void EnchantSelection::reset(double stored, double total) {
    stored_ = stored;
    working_ = stored;
    total_ = total;
    picked_ = 0;
    counts_.clear();
    units_.clear();
}

EnchantSelection::Added EnchantSelection::add(long long id, double points, long long held, long long n) {
    const long long chosen = count(id);
    n = std::max(0LL, std::min(n, held - chosen));
    // Cuts n at the unit that reaches the total, which may overshoot it. With total 100, working
    // 70 and 20 points a unit, a request for 5 becomes ceil(30 / 20) = 2 and leaves working at
    // 110.
    if (points > 0 && working_ + points * static_cast<double>(n) > total_)
        n = std::max(0LL, static_cast<long long>(std::ceil((total_ - working_) / points)));
    // Tested before the material, so a full piece answers AT_TOP even with nothing left to pick.
    if (working_ >= total_) return Added::AT_TOP;
    if (chosen >= held || n <= 0) return Added::OUT_OF_MATERIAL;
    counts_[id] += n;
    working_ += points * static_cast<double>(n);
    picked_ += points * static_cast<double>(n);
    units_.insert(units_.end(), static_cast<std::size_t>(n), id);
    return Added::ADDED;
}

bool EnchantSelection::removeOne(long long id, double points) {
    auto it = counts_.find(id);
    if (it == counts_.end() || it->second <= 0) return false;
    if (--it->second == 0) counts_.erase(it);
    // The points must be the value given to add for this id, or both sums drift.
    working_ -= points;
    picked_ -= points;
    // Takes out the latest unit of this id: base() of a reverse iterator stands one past the
    // element found, hence the - 1.
    units_.erase(std::find(units_.rbegin(), units_.rend(), id).base() - 1);
    return true;
}

long long EnchantSelection::count(long long id) const {
    auto it = counts_.find(id);
    return it == counts_.end() ? 0 : it->second;
}

double EnchantSelection::applied() const {
    // Stored 70, total 100 and picked 40 give 30; a stored value above the total gives 0.
    return std::max(0.0, std::min(picked_, total_ - stored_));
}

nlohmann::json EnchantSelection::materials() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [id, n] : counts_) out[std::to_string(id)] = n;
    return out;
}

std::vector<BagEntryPtr> enchantMaterials(const Backpack& bag, const ItemTable& items) {
    auto points = [&](const BagEntryPtr& e) { return items.moneng(e->itemID).value_or(0); };
    std::vector<BagEntryPtr> out;
    for (const BagEntryPtr& e : bag.getItemsByTypes(
             {static_cast<int>(ItemType::EQUIPMENT), static_cast<int>(ItemType::REEL),
              static_cast<int>(ItemType::EQUIPMENT_FRAGMENT), static_cast<int>(ItemType::REEL_FRAGMENT)},
             true))
        if (points(e) > 0) out.push_back(e);
    // Inserting each at the front reverses the bag's order: A then B come out as B, A, ahead of
    // the other types.
    for (const BagEntryPtr& e : bag.getItemsByTypes({static_cast<int>(ItemType::CONSUMABLES)}, true))
        if (points(e) > 0) out.insert(out.begin(), e);
    return out;
}

bool checkHeroCanFumo(Hero& hero, const HeroTable& heroes, const ItemTable& items, const Backpack* bag) {
    for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
        const Item* piece = hero.getEquipByIndex(slot, heroes, items, bag);
        if (!piece || !piece->isCollected() || piece->getMaxFumoStar() == 0) continue;
        if (piece->getFumoLev() < piece->getMaxFumoStar()) return false;
    }
    return true;
}

std::vector<HeroPtr> chooserOrder(const std::vector<HeroPtr>& heroes, const std::vector<bool>& full) {
    std::vector<std::pair<HeroPtr, bool>> rows;
    // Flags are paired by the original index before null heroes drop out, so the result can be
    // shorter than the input. A hero without a flag counts as not full.
    for (std::size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i]) rows.emplace_back(heroes[i], i < full.size() && full[i]);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const Hero& x = *a.first;
        const Hero& y = *b.first;
        return std::make_tuple(!a.second, x.getLevel(), x.getStar(), x.getColor()) >
               std::make_tuple(!b.second, y.getLevel(), y.getStar(), y.getColor());
    });
    std::vector<HeroPtr> out;
    for (auto& r : rows) out.push_back(std::move(r.first));
    return out;
}

int minusRepeatUnits(double& counter) {
    // Starting from 0, about 40 ticks take 1 unit each and about 40 more take 5; from 4 on the
    // counter rests and each tick takes 10.
    if (counter < 2) {
        counter += 0.05;
        return 1;
    }
    if (counter < 4) {
        counter += 0.05;
        return 5;
    }
    return 10;
}

IsolateState isolateState(bool released, bool dead, bool ownsDoctor) {
    if (released) return IsolateState::RELEASE;
    if (dead) return IsolateState::DEAD;
    return ownsDoctor ? IsolateState::CURING : IsolateState::UNCALL;
}

std::string isolateCountDown(long long seconds, const std::string& dayUnit) {
    seconds = std::max(0LL, seconds);
    char days[32];
    char clock[32];
    // 93784 seconds give "01", the day unit, then "02:03:04".
    std::snprintf(days, sizeof days, "%02lld", seconds / 86400);
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", seconds % 86400 / 3600, seconds % 3600 / 60,
                  seconds % 60);
    return days + dayUnit + clock;
}

}  // namespace ozu
