#pragma once

namespace ozu {

// Requirement kinds of the scavenger camp; any other kind is a player level.
enum class TreasureOpenType : int {
    CHAPTER = 2,
};

}  // namespace ozu
