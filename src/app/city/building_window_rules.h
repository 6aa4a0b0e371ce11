#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace ozu {

// The counting rules of the simple building windows, apart from their nodes.

// Fire energy of the recycle building: `energy` points at `time`, one more per interval, up to
// `limit`.
struct FireEnergy {
    long long energy = 0;
    long long limit = 0;
    long long time = 0;

    // Regeneration counts from now when none is running (energy below the cap without a time) or
    // when the given time lies ahead.
    void prepare(long long now);
    long long at(long long now, long long interval) const;
};

// The fire a recycle costs: per item the item's energy less the level's saved share, rounded up.
long long recycleCost(long long count, double resolveEnergy, double cut);

// Percent of a bar standing at value / max, rounded down and at most 100; 0 for no max.
int barPercent(long long value, long long max);

// The recycle count stepper: the step a held button makes on tick k (0 for none).
long long recycleStepAt(int tick);
inline constexpr long long MOST_RECYCLED = 666;
// The count after one step, kept between 0 and the most.
long long stepRecycleCount(long long count, long long step);

// The distribute stepper makes steps of one on these ticks.
bool distributeStepsAt(int tick);

// Quick distribution: each row in order takes its cap while the survivors last; the first row whose
// cap is above what is left takes the rest, the rows after it nothing.
std::vector<long long> quickDistribute(const std::vector<long long>& caps, long long survivors);

// A typed count for a row: nothing when the text is no number (the shown count stays); too many is
// the most the row may take, a negative number 0.
std::optional<long long> typedRowCount(std::string_view text, long long survivors, long long sentTotal,
                                       long long ownCount, long long cap);

}  // namespace ozu
