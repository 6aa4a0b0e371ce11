#include "app/ui/animation_rows.h"

namespace ozu {

const std::map<std::string, AssetLoader::AnimationRow>& shippedAnimationRows() {
    // res/tools/make_effect_art.py draws the level-up frames "a_00001.png" onward.
    static const std::map<std::string, AssetLoader::AnimationRow> rows = [] {
        std::map<std::string, AssetLoader::AnimationRow> all = {
            {"a_0", {"atlases/level_up.plist", "atlases/level_up.png", 1, 10, 0.08f}},
            // The same file draws the campaign map's award-box glow and opening and the guide's
            // hand, which stand in for skeleton effects whose art does not ship.
            {"box_glow_", {"atlases/campaign_effects.plist", "atlases/campaign_effects.png", 1, 8, 0.1f}},
            {"box_open_", {"atlases/campaign_effects.plist", "atlases/campaign_effects.png", 1, 6, 0.06f}},
            {"guide_hand_", {"atlases/campaign_effects.plist", "atlases/campaign_effects.png", 1, 8, 0.08f}},
        };
        all.insert(battleEffectRows().begin(), battleEffectRows().end());
        return all;
    }();
    return rows;
}

}  // namespace ozu
