/*
 * Holds the one process-wide default font setting, filled from the environment on first use and
 * replaced whole by setDefaultFont.
 */
#include "engine/text/font_settings.h"

#include <cstdlib>

namespace engine {
namespace {

FontSetting fromEnvironment() {
    FontSetting s{kDefaultFontFile, kDefaultFontFace};
    if (const char* file = std::getenv("OZU_FONT_FILE"); file && *file) {
        s.file = file;
        // The default face index belongs to the default file, so another file starts at face 0
        // unless OZU_FONT_FACE follows.
        s.face = 0;
    }
    if (const char* face = std::getenv("OZU_FONT_FACE"); face && *face) s.face = std::atoi(face);
    return s;
}

FontSetting& slot() {
    static FontSetting setting = fromEnvironment();
    return setting;
}

}  // namespace

const FontSetting& defaultFont() {
    return slot();
}
void setDefaultFont(FontSetting setting) {
    slot() = std::move(setting);
}

}  // namespace engine
