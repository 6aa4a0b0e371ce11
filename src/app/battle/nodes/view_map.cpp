/*
 * Builds one effect skeleton for each row the table holds for a map, then sizes, places and starts
 * it. The table's columns run in parallel, so index i picks the same effect in all of them. The
 * duration decides the playback: 0 loops the clip, a negative value plays it once, and a positive
 * one repeats it.
 */
#include "app/battle/nodes/view_map.h"

#include "app/app_context.h"
#include "app/battle/nodes/view_spine.h"
#include "app/helpers/sounds.h"
#include "app/tables/app_tables.h"
#include "app/tables/map_effect_sound_table.h"
#include "app/ui/stage_size.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"

namespace ozu {

ViewMapPtr ViewMap::create() {
    return std::make_shared<ViewMap>();
}

void ViewMap::setMapEffect(const std::string& map, const engine::SpritePtr& mapSprite) {
    if (hasApp() && app().tables().mapEffectSound)
        setMapEffect(map, mapSprite, *app().tables().mapEffectSound);
}

void ViewMap::setMapEffect(const std::string& map, const engine::SpritePtr& mapSprite,
                           const MapEffectSoundTable& table) {
    const auto* json = table.effectJson(map);
    // No skeleton column means no effects; the other columns are read only after this test and
    // must be as long as this one.
    if (!json) return;
    const auto& atlas = *table.effectAtlas(map);
    const auto& sound = *table.sound(map);
    const auto& align = *table.align(map);
    const auto& x = *table.effectX(map);
    const auto& y = *table.effectY(map);
    const auto& duration = *table.duration(map);
    const auto& scale = *table.scale(map);
    const engine::Size image = mapSprite ? mapSprite->getContentSize() : engine::Size{};
    for (std::size_t i = 0; i < json->size(); ++i) {
        auto effect = ViewSpine::create((*json)[i], atlas[i], 1);
        // -1 stretches by stage size over picture size, so a picture half as wide as the stage
        // gives an x scale of 2. An empty picture is skipped, which avoids a division by zero.
        if (scale[i] == -1) {
            // The map's own stretch.
            if (image.width > 0 && image.height > 0)
                effect->setScaleX(STAGE_WIDTH / image.width), effect->setScaleY(STAGE_HEIGHT / image.height);
        } else {
            effect->setScale(static_cast<float>(scale[i]));
        }
        // 2 centres the effect and 1 takes the row's coordinates; other values leave the position
        // untouched.
        if (align[i] == 2)
            effect->setPosition({STAGE_WIDTH / 2, STAGE_HEIGHT / 2});
        else if (align[i] == 1)
            effect->setPosition({static_cast<float>(x[i]), static_cast<float>(y[i])});
        // Later rows get a higher z and so lie above earlier ones.
        addChild(effect, static_cast<int>(i + 1), "map_effect_" + std::to_string(i + 1));
        const std::string key = sound[i];
        if (duration[i] == 0) {
            effect->play({}, true);
            continue;
        }
        // The effect holds the action that holds this closure, so a strong pointer would keep the
        // effect alive for ever.
        std::weak_ptr<ViewSpine> weak = effect;
        auto once = [weak, key] {
            auto node = weak.lock();
            if (!node) return;
            if (!key.empty()) playSound(key);
            node->playOnce({});
        };
        // A positive duration counts from the clip's start, because the call action ends at once:
        // 5 starts the clip every 5 seconds.
        if (duration[i] < 0) {
            once();
            continue;
        }
        // Sound and clip, then the pause, for as long as the layer lives.
        effect->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::CallFunc::create(once), engine::DelayTime::create(static_cast<float>(duration[i]))})));
    }
}

}  // namespace ozu
