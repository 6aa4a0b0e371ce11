/*
 * Supplies the fixed table of frame animations for the battle effects, keyed by clip name prefix,
 * with a small helper that turns an effect name into its atlas paths.
 */
#include "app/ui/animation_rows.h"

namespace ozu {
namespace {

// An effect's frames lie in the atlas named after it.
AssetLoader::AnimationRow frames(const std::string& effect, int count, float delay) {
    // Clips of one effect share an atlas: both "fx_ui_victory003_texiao01_" and
    // "fx_ui_victory003_texiao02_" point to atlases/fx_ui_victory003.plist and its .png.
    return {"atlases/" + effect + ".plist", "atlases/" + effect + ".png", 1, count, delay};
}

}  // namespace

// The map is built on the first call and the same one is returned afterwards, so references into
// it stay valid. A clip's length is count times delay, 12 x 0.15 = 1.8 for the defeat clip; a
// change to either must agree with the length in the skeleton's descriptor. A repeated key would
// be dropped silently, the first row winning.
const std::map<std::string, AssetLoader::AnimationRow>& battleEffectRows() {
    // res/tools/make_battle_effect_art.py draws these frames and writes each skeleton's descriptor
    // with the clip lengths the frames take.
    static const std::map<std::string, AssetLoader::AnimationRow> rows = {
        {"fx_ui_victory003_texiao01_", frames("fx_ui_victory003", 10, 0.1f)},
        {"fx_ui_victory003_texiao02_", frames("fx_ui_victory003", 8, 0.15f)},
        {"fx_ui_victory003_texiao03_", frames("fx_ui_victory003", 10, 0.1f)},
        {"fx_ui_victory003_texiao05_", frames("fx_ui_victory003", 8, 0.15f)},
        {"fx_ui_victory003_texiao04_", frames("fx_ui_victory003", 10, 0.1f)},
        {"fx_ui_victory003_texiao06_", frames("fx_ui_victory003", 8, 0.15f)},
        {"fx_ui_victory002_texiao01_", frames("fx_ui_victory002", 6, 0.2f)},
        {"fx_ui_defeat002_texiao01_", frames("fx_ui_defeat002", 12, 0.15f)},
        {"fx_ui_iconskill001_texiao01_", frames("fx_ui_iconskill001", 6, 0.08f)},
        {"fx_ui_iconskill001_texiao02_", frames("fx_ui_iconskill001", 8, 0.1f)},
        {"fx_ui_iconskill001_texiao03_", frames("fx_ui_iconskill001", 8, 0.1f)},
        {"fx_ui_iconskill002_texiao01_", frames("fx_ui_iconskill002", 5, 0.08f)},
        {"fx_ui_zhuanquan001_texiao01_", frames("fx_ui_zhuanquan001", 8, 0.1f)},
        {"fx_ui_pointer001_texiao01_", frames("fx_ui_pointer001", 6, 0.15f)},
        {"fx_ui_pointer001_texiao02_", frames("fx_ui_pointer001", 6, 0.15f)},
        {"fx_ui_cglow001_texiao01_", frames("fx_ui_cglow001", 6, 0.15f)},
        {"fx_ui_cglow002_texiao01_", frames("fx_ui_cglow002", 4, 0.1f)},
    };
    return rows;
}

}  // namespace ozu
