#pragma once

namespace ozu {

// Unlock condition types of the hero-affinity talk table.
enum class SchoolStoryUnlockConditionTypes : int {
    ownHero = 1,
    heroLev = 2,
    playerLev = 3,
    nomalChapter = 4,
};

}  // namespace ozu
