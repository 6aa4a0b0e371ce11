#pragma once

#include <memory>
#include <string>

#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"

namespace ozu {

class MapEffectSoundTable;

class ViewMap;
using ViewMapPtr = std::shared_ptr<ViewMap>;

// The effects a battle map carries (the map effect table's rows for its map cell), laid over the
// whole scene; a new layer comes with every map a scene loads.
class ViewMap : public engine::Node {
public:
    static ViewMapPtr create();

    // Nothing happens for a map without rows.
    void setMapEffect(const std::string& map, const engine::SpritePtr& mapSprite);
    void setMapEffect(const std::string& map, const engine::SpritePtr& mapSprite,
                      const MapEffectSoundTable& table);
};

}  // namespace ozu
