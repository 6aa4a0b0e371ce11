#pragma once

namespace ozu {

// Story variants, the token answer's story_type.
enum class storyABTest : int {
    Battle = 1,
};

}  // namespace ozu
