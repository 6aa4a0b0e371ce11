#pragma once

namespace ozu {

// Guide versions: the new-guide table of a version is `new_guide` followed by its number. The
// client runs version B.
enum class newGuideVersion : int {
    A = 0,
    B = 1,
};

}  // namespace ozu
