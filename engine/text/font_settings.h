#pragma once

#include <string>

namespace engine {

// Which TrueType file stands for every font a label names that is not itself a
// readable file. Defaults to the CJK font of the system (face "TC", so the
// glyph forms are the traditional ones); OZU_FONT_FILE and OZU_FONT_FACE in
// the environment, or setDefaultFont, override it.
struct FontSetting {
    std::string file;
    int face = 0;
};

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr int kDefaultFontFace = 3;

const FontSetting& defaultFont();
void setDefaultFont(FontSetting setting);

}  // namespace engine
