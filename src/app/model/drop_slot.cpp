/*
 * Chooses where an item's drop is shown in a fight. The boss case is settled before the weights
 * are looked at, so a shown boss item gets its slot even when the weights are missing.
 */
#include "app/model/drop_slot.h"

#include <algorithm>
#include <string>

#include "app/core/number_helpers.h"
#include "engine/base/log.h"

namespace ozu {

std::vector<double> dropGroupWeights() {
    return {4, 4, 2};
}

std::optional<DropSlot> pickDropSlot(const DropStage& stage, int64_t itemId, battle::Random& random) {
    // Counts the groups before the first empty one: sizes {3, 0, 2} give 1.
    int last = 0;
    while (last < 3 && stage.groups[static_cast<std::size_t>(last)] > 0) ++last;
    const bool shown = std::find(stage.itemDisplay.begin(), stage.itemDisplay.end(),
                                 static_cast<double>(itemId)) != stage.itemDisplay.end();
    if (stage.bossShown > 0 && shown) {
        if (last == 0) return std::nullopt;
        return DropSlot{last, static_cast<int>(stage.bossShown), true};
    }
    if (stage.weights.empty()) {
        engine::log("================ error drop weight is null ======================");
        engine::log("================ error battleid id " + std::to_string(stage.battleId) +
                    " ======================");
        return std::nullopt;
    }
    if (last == 0) return std::nullopt;
    // Groups count from 1 and monsters from 0: with sizes {3, 2, 0}, a draw of 3 becomes group 2,
    // and the monster is drawn between 0 and 1.
    const int group = std::min(weightedChoise(stage.weights, random).value_or(1), last);
    const auto size = static_cast<int64_t>(stage.groups[static_cast<std::size_t>(group - 1)]);
    return DropSlot{group, static_cast<int>(random.range(0, size - 1)), false};
}

}  // namespace ozu
