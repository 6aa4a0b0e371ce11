#pragma once

namespace ozu {

// Item quality thresholds (item qualities run from 1 white to 6 red).
enum class ItemQuality : int {
    Purple = 4,
};

}  // namespace ozu
