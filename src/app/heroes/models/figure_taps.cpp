/*
 * Chooses which animation a tap on the figure plays, and what loops afterwards, limited to what
 * the model has.
 */
#include "app/heroes/models/figure_taps.h"

namespace ozu::figure_taps {

std::optional<int> pick(int last, int step, const std::function<bool(std::string_view)>& has) {
    constexpr int count = static_cast<int>(ANIMATIONS.size());
    int index = last + step;
    // Wraps past the end: last 7 with step 5 gives 12, which becomes 3.
    if (index > count) index %= count;
    if (index < 1) index = 1;
    for (int tried = 0; tried < count; ++tried) {
        // Skipping the last index means a model with a single animation gets none on the second
        // tap.
        if (index != last && has(ANIMATIONS[static_cast<std::size_t>(index - 1)])) return index;
        index = index == count ? 1 : index + 1;
    }
    return std::nullopt;
}

std::string after(std::string_view played, const std::function<bool(std::string_view)>& has) {
    if (played == "win" && has("win1")) return "win1";
    if (played == "run") return "run";
    return std::string(IDLE);
}

}  // namespace ozu::figure_taps
