#include "app/battle/drop_plan.h"

#include <algorithm>
#include <cmath>

#include "app/core/number_helpers.h"
#include "lib/battle/config/consts.h"

namespace ozu {

int DropPlan::lastWave(const Inputs& in) {
    int last = 0;
    while (last < 3 && !in.waves[static_cast<std::size_t>(last)].empty()) ++last;
    return std::max(last, 1);
}

DropPlan DropPlan::make(const Inputs& in, battle::Random& random) {
    DropPlan plan;
    const int last = lastWave(in);
    const auto& lastGroup = in.waves[static_cast<std::size_t>(last - 1)];
    const std::vector<double> waveWeights = {4, 4, 2};
    auto place = [&](int itemId) {
        const bool shown =
            std::find(in.itemDisplay.begin(), in.itemDisplay.end(), itemId) != in.itemDisplay.end();
        if (in.monsterDisplay && shown) {
            if (!lastGroup.empty())
                plan.items[static_cast<std::size_t>(last - 1)][lastGroup.back()].push_back(itemId);
            return;
        }
        const int wave = std::min(weightedChoise(waveWeights, random).value_or(1), last);
        const auto& group = in.waves[static_cast<std::size_t>(wave - 1)];
        if (group.empty()) return;
        const auto pick = static_cast<std::size_t>(random.range(0, static_cast<int64_t>(group.size()) - 1));
        plan.items[static_cast<std::size_t>(wave - 1)][group[pick]].push_back(itemId);
    };
    if (in.items.is_array())
        for (const auto& entry : in.items) {
            if (!entry.is_object()) continue;
            const int itemId = entry.value("item_id", 0);
            const int count = entry.value("item_num", 0);
            for (int i = 0; i < count; ++i) place(itemId);
        }

    if (in.mana <= 0) return plan;
    std::size_t total = 0;
    for (const auto& group : in.waves) total += group.size();
    if (total == 0) return plan;
    const double base = battle::consts::monster_drop_mana;
    const double n = static_cast<double>(total);
    const double parts = (base + base + n - 1) / 2 * n;
    int given = 0;
    std::size_t c = 0;
    for (std::size_t w = 0; w < 3; ++w)
        for (Model m : in.waves[w]) {
            ++c;
            // The last share is what is left, so the shares add up to the stage's mana.
            const int share =
                c == total
                    ? in.mana - given
                    : static_cast<int>(std::ceil(in.mana / parts * (base + static_cast<double>(c) - 1)));
            plan.mana[w][m] += share;
            given += share;
        }
    return plan;
}

}  // namespace ozu
