#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace ozu {

struct Rgb {
    uint8_t r, g, b;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct Rgba {
    uint8_t r, g, b, a;
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

// The named text colours of the client.
namespace color {

inline constexpr Rgba WHITE{255, 255, 255, 255};
inline constexpr Rgba BLACK{0, 0, 0, 255};
inline constexpr Rgba RED{190, 48, 48, 255};
inline constexpr Rgba GREEN{51, 181, 60, 255};
inline constexpr Rgba BLUE{51, 160, 222, 255};
inline constexpr Rgba GRAY{128, 128, 128, 255};
inline constexpr Rgba ORANGE{202, 138, 36, 255};
inline constexpr Rgba PURPLE{183, 58, 224, 255};
inline constexpr Rgba FONT_YELLOW{255, 210, 0, 255};
inline constexpr Rgba FONT_K{115, 103, 85, 255};
inline constexpr Rgba FONT_SHADOW{59, 51, 43, 255};
// Both light whites are translucent on purpose.
inline constexpr Rgba WHITE_2{232, 232, 232, 204};
inline constexpr Rgba BROWN{222, 183, 131, 255};
inline constexpr Rgba GRAY_1{187, 187, 187, 255};
inline constexpr Rgba YELLOW{255, 225, 119, 255};
inline constexpr Rgba YELLOW_NAME{228, 211, 151, 255};
inline constexpr Rgba RED_2{56, 17, 1, 255};
inline constexpr Rgba BLUE_2{139, 206, 236, 255};
inline constexpr Rgba WHITE_1{232, 232, 232, 204};

// Name colour of a hero by quality grade 1 to 16; entry g - 1 is grade g.
inline constexpr std::array<Rgb, 16> HERO_QUALITY = [] {
    std::array<Rgb, 16> table{};
    for (int grade = 1; grade <= 16; ++grade) {
        table[static_cast<size_t>(grade - 1)] = grade == 1    ? Rgb{255, 255, 255}
                                                : grade <= 3  ? Rgb{175, 228, 48}
                                                : grade <= 6  ? Rgb{48, 228, 227}
                                                : grade <= 11 ? Rgb{238, 89, 237}
                                                : grade <= 14 ? Rgb{238, 145, 89}
                                                              : Rgb{234, 77, 84};
    }
    return table;
}();

// The grade's name colour, or nothing for a grade outside 1 to 16.
constexpr std::optional<Rgb> heroQuality(int grade) {
    if (grade < 1 || grade > static_cast<int>(HERO_QUALITY.size())) return std::nullopt;
    return HERO_QUALITY[static_cast<size_t>(grade - 1)];
}

}  // namespace color
}  // namespace ozu
