/*
 * Holds the arithmetic behind the building windows as functions of their arguments; only
 * FireEnergy keeps values, and prepare should run before at so that its time is not ahead of now.
 */
#include "app/city/building_window_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/json_number.h"

namespace ozu {

void FireEnergy::prepare(long long now) {
    if ((energy < limit && time == 0) || time > now) time = now;
}

// The stored energy is not changed. With 3 points at time 100 and an interval of 60, time 250
// gives 2.5 + 3, floored to 5.
long long FireEnergy::at(long long now, long long interval) const {
    if (interval <= 0) return std::min(energy, limit);
    const double points = std::floor(static_cast<double>(now - time) / static_cast<double>(interval) +
                                     static_cast<double>(energy));
    return std::clamp(static_cast<long long>(points), 0LL, limit);
}

long long recycleCost(long long count, double resolveEnergy, double cut) {
    // Rounding comes before multiplying: 10 items at 5 energy with a cut of 0.25 cost 4 each, so
    // 40.
    return count * static_cast<long long>(std::ceil(resolveEnergy * (1 - cut)));
}

int barPercent(long long value, long long max) {
    if (max <= 0) return 0;
    return static_cast<int>(
        std::floor(std::min(static_cast<double>(value) / static_cast<double>(max), 1.0) * 100));
}

long long recycleStepAt(int k) {
    // Ticks 8, 12, 16 and 20, then even ticks from 24, then each tick from 48.
    const bool steps = (k > 6 && k % 4 == 0 && k < 24) || (k % 2 == 0 && k >= 24 && k < 48) || k >= 48;
    if (!steps) return 0;
    if (k <= 100) return 1;
    if (k <= 150) return 2;
    if (k <= 200) return 5;
    return 10;
}

long long stepRecycleCount(long long count, long long step) {
    // A count already above the most stays when raised, but falls to 666 when lowered.
    if (step > 0 && count >= MOST_RECYCLED) return count;
    if (step < 0 && count <= 0) return 0;
    return std::clamp(count + step, 0LL, MOST_RECYCLED);
}

bool distributeStepsAt(int k) {
    return k == 8 || k == 12 || k == 16 || k == 20 || (k >= 24 && k <= 46 && k % 2 == 0) || k >= 48;
}

std::vector<long long> quickDistribute(const std::vector<long long>& caps, long long survivors) {
    std::vector<long long> out;
    long long left = survivors;
    bool spent = false;
    for (long long cap : caps) {
        // Caps 5, 5, 5 with 7 survivors give 5, 2, 0.
        if (spent) {
            out.push_back(0);
        } else if (cap <= left) {
            out.push_back(cap);
            left -= cap;
        } else {
            out.push_back(left);
            spent = true;
        }
    }
    return out;
}

std::optional<long long> typedRowCount(std::string_view text, long long survivors, long long sentTotal,
                                       long long ownCount, long long cap) {
    const std::optional<long long> n = wholeNumber(nlohmann::json(std::string(text)));
    if (!n) return std::nullopt;
    if (*n < 0) return 0;
    // sentTotal includes this row's own count. With 100 survivors, 90 sent, 20 of them here and a
    // cap of 50, typing 40 gives 30.
    if (sentTotal - ownCount + *n > survivors || *n > cap)
        return std::max(0LL, std::min(survivors - sentTotal + ownCount, cap));
    return *n;
}

}  // namespace ozu
