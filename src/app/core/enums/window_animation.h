#pragma once

namespace ozu {

// Window open and close animations, as the window table's animation columns hold them (0: none).
enum class WindowAnimation : int {
    FADE_IN = 1,
    FADE_OUT = 2,
    BOX_IN = 3,
    BOX_OUT = 4,
    JUMP_OUT = 5,
};

}  // namespace ozu
