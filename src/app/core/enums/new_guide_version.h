#pragma once

namespace ozu {

// Guide versions: the new-guide table of a version is `new_guide` followed by its number. The
// client runs version B.
enum class newGuideVersion : int {
    A = 0,
    B = 1,
};

// The guide version the client runs.
constexpr newGuideVersion getNewGuideVersion() {
    return newGuideVersion::B;
}

}  // namespace ozu
