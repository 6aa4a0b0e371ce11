/*
 * Builds one table of animation rows on first use and shares it afterwards.
 */
#include "app/common/animation_rows.h"

namespace ozu {

const std::map<std::string, AssetLoader::AnimationRow>& shippedAnimationRows() {
    // res/tools/make_effect_art.py draws the level-up frames "a_00001.png" onward.
    static const std::map<std::string, AssetLoader::AnimationRow> rows = [] {
        std::map<std::string, AssetLoader::AnimationRow> all = {
            {"a_0", {"atlases/level_up.plist", "atlases/level_up.png", 1, 10, 0.08f}},
        };
        // Inserting into a map keeps existing keys, so a battle row named "a_0" would not replace
        // the one above.
        all.insert(battleEffectRows().begin(), battleEffectRows().end());
        return all;
    }();
    return rows;
}

}  // namespace ozu
