#pragma once

namespace ozu {

// Guide versions: the new-guide table of a version is `new_guide` followed by its number. The
// client runs version B.
enum class newGuideVersion : int {
    A = 0,
    B = 1,
};

// The base step id of each version: its forced guide runs only above the base (or at 0).
enum class newGuideBaseID : int {
    A = 200000,
    B = 300000,
};

// The base story-script id of each version. Nothing reads it: the story scripts of version B's
// steps are named by their own ids.
enum class newStoryBaseID : int {
    A = 1100,
    B = 1200,
};

// The guide version the client runs.
constexpr newGuideVersion getNewGuideVersion() {
    return newGuideVersion::B;
}

}  // namespace ozu
