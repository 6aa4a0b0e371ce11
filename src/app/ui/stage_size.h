#pragma once

namespace ozu {

// The design size every scene's stage has.
inline constexpr float STAGE_WIDTH = 1280;
inline constexpr float STAGE_HEIGHT = 720;

}  // namespace ozu
