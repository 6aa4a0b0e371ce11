/*
 * Spreads a fight's items and mana over the monsters of its three waves. Each item unit gets its
 * own pick from pickDropSlot, while the mana split uses no randomness. Items are placed first, so
 * a stage without mana still returns them.
 */
#include "app/battle/drop_plan.h"

#include <algorithm>
#include <cmath>

#include "app/model/drop_slot.h"
#include "lib/battle/config/consts.h"

namespace ozu {

DropPlan DropPlan::make(const Inputs& in, battle::Random& random) {
    DropPlan plan;
    DropStage stage;
    for (std::size_t w = 0; w < 3; ++w) stage.groups[w] = in.waves[w].size();
    stage.weights = dropGroupWeights();
    stage.itemDisplay = in.itemDisplay;
    stage.bossShown = in.bossShown;
    auto place = [&](int itemId) {
        const std::optional<DropSlot> slot = pickDropSlot(stage, itemId, random);
        if (!slot) return;
        const auto w = static_cast<std::size_t>(slot->group - 1);
        const auto& group = in.waves[w];
        // Slot groups count from 1, and a boss slot means the wave's last monster.
        plan.items[w][slot->boss ? group.back() : group[static_cast<std::size_t>(slot->monster)]].push_back(
            itemId);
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
    // The sum of the weights base, base + 1 and so on. With a base of 10, three monsters and 100
    // mana, parts is 33 and the shares are 31, 34 and 35.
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
            // Adding lets a model listed twice in one wave collect both shares.
            plan.mana[w][m] += share;
            given += share;
        }
    return plan;
}

}  // namespace ozu
