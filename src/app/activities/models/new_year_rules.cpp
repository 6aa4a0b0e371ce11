/*
 * Works out a boss festival's numbers from kept records and config tables: progress, stages,
 * prices, rank rows and auras, with fallbacks for absent data. The free functions hold no state.
 * BuffCart counts planned purchases within bounds, and HoldRepeat turns frame times into repeated
 * steps for as long as the step reports that it moved.
 */
#include "app/activities/models/new_year_rules.h"

#include <algorithm>
#include <cmath>

#include "app/core/json_number.h"
#include "app/tables/misc_table.h"
#include "app/tables/new_year_monster_tables.h"

namespace ozu::new_year {

// Clamping keeps the result within 0 to 100 even for HP below zero or above the total. Rounding up
// makes 1 taken of 300 show (100 + 299) / 300 = 1, and 299 taken already show 100 while the boss
// still lives.
int progressPercent(long long currentHp, long long totalHp) {
    if (totalHp <= 0) return 0;
    const long long taken = std::clamp(totalHp - currentHp, 0LL, totalHp);
    // taken * 100 stays in 64 bits for any HP a boss can have (below 2^56).
    return static_cast<int>((taken * 100 + totalHp - 1) / totalHp);
}

bool boxReached(int progress, int box) {
    return progress >= 20 * box;
}

// The two stages can differ: on day 4 with the boss at 0 HP this gives 2, while detailsStage gives
// 1.
int hubStage(long long dayCount, long long currentHp) {
    return dayCount < SECOND_STAGE_DAY && currentHp > 0 ? 1 : 2;
}

int detailsStage(long long dayCount) {
    return dayCount < SECOND_STAGE_DAY ? 1 : 2;
}

std::vector<long long> miscNumbers(const MiscTable& misc, const char* key) {
    std::vector<long long> out;
    if (const std::vector<double>* list = misc.getNumbers(key)) {
        for (double v : *list) out.push_back(std::llround(v));
    } else if (std::optional<double> one = misc.getNumber(key)) {
        out.push_back(std::llround(*one));
    }
    return out;
}

// With prices {10, 20}, 0 bought gives 10 and 5 bought gives 20; a negative count reads as 0. The
// empty check must come first, since size() - 1 would wrap around.
std::optional<long long> challengePrice(const std::vector<long long>& prices, long long bought) {
    if (prices.empty()) return std::nullopt;
    const auto at = static_cast<std::size_t>(std::max(0LL, bought));
    return prices[std::min(at, prices.size() - 1)];
}

std::optional<int64_t> rankAwardRow(const NewYearMonsterAwardTable& table, long long place) {
    std::vector<int64_t> ids = table.getIDs();
    // The first match wins, so ids must be in order and ranges should grow with them. With ranges
    // 1, 3 and 10, place 2 earns the second row and place 11 none.
    std::sort(ids.begin(), ids.end());
    for (int64_t id : ids)
        if (table.getRange(id) >= static_cast<double>(place)) return id;
    return std::nullopt;
}

long long selfField(const nlohmann::json& record, const char* key, long long fallback) {
    if (!record.is_object() || !record.contains("self_info")) return fallback;
    return readWholeField(record["self_info"], key).value_or(fallback);
}

long long bossField(const nlohmann::json& record, const char* key, long long fallback) {
    if (!record.is_object() || !record.contains("boss_info")) return fallback;
    return readWholeField(record["boss_info"], key).value_or(fallback);
}

long long selfEntry(const nlohmann::json& record, const char* key, std::size_t index) {
    if (!record.is_object() || !record.contains("self_info")) return 0;
    const nlohmann::json& self = record["self_info"];
    if (!self.is_object() || !self.contains(key)) return 0;
    const nlohmann::json& list = self[key];
    if (!list.is_array() || index >= list.size()) return 0;
    return readWhole(list[index], key).value_or(0);
}

nlohmann::json aurasOf(const nlohmann::json& record, const NewYearMonsterBuffTable& buffs) {
    nlohmann::json out = nlohmann::json::array();
    for (int row = 1; row <= BUFFS; ++row) {
        const auto id = buffs.getAuroId().find(row);
        // A row without an aura is skipped, yet levels are still looked up by row number, so later
        // rows keep their own level.
        if (id == buffs.getAuroId().end()) continue;
        out.push_back({{"id", std::llround(id->second)},
                       {"level", selfEntry(record, "buffs", static_cast<std::size_t>(row - 1))}});
    }
    return out;
}

bool BuffCart::canStep(std::size_t row, bool plus) const {
    if (row >= rows_.size()) return false;
    const Row& r = rows_[row];
    // Stepping down is bound by what is to be bought, so owned levels cannot be removed.
    return plus ? r.shown() < r.limit : r.toBuy > 0;
}

bool BuffCart::step(std::size_t row, bool plus) {
    if (!canStep(row, plus)) return false;
    rows_[row].toBuy += plus ? 1 : -1;
    return true;
}

long long BuffCart::cost() const {
    long long total = 0;
    for (const Row& r : rows_) total += r.toBuy * r.price;
    return total;
}

bool BuffCart::empty() const {
    return std::all_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.toBuy == 0; });
}

void HoldRepeat::press(Step step) {
    stop();
    // The first step runs before anything is stored; if it cannot move, no hold begins.
    if (!step || !step()) return;
    step_ = std::move(step);
}

void HoldRepeat::stop() {
    step_ = nullptr;
    heldUs_ = 0;
    ticks_ = 0;
}

void HoldRepeat::update(double dt) {
    if (!step_ || dt <= 0) return;
    // At 1.10 s held, (1,100,000 - 1,000,000) / 50,000 = 2 ticks are due. A long frame catches up
    // on every tick it covered.
    heldUs_ += std::llround(dt * 1e6);
    // Tick k falls at DELAY + k * PERIOD.
    const long long due = heldUs_ < DELAY_US + PERIOD_US ? 0 : (heldUs_ - DELAY_US) / PERIOD_US;
    while (step_ && ticks_ < due) {
        ++ticks_;
        const int steps = ticks_ > SINGLE_TICKS ? FAST_STEPS : 1;
        for (int i = 0; i < steps; ++i) {
            if (!step_()) {
                stop();
                return;
            }
        }
    }
}

}  // namespace ozu::new_year
