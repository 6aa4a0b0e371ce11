#pragma once

namespace ozu {

// Saved team presets; Total is their number.
enum class PresetList : int {
    Total = 4,
};

}  // namespace ozu
