#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/battle/battle_scene.h"
#include "engine/nodes/sprite.h"

namespace ozu {

class ViewWindow;

// What the one-map battle modes (arena replays, bosses, festival battles, the test scene) share:
// their battle id and parameters, and the battle row's map stretched over the stage.
class ModeBattleScene : public BattleScene {
public:
    ModeBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId, nlohmann::json params);

    int battleId() const { return battleId_; }
    const nlohmann::json& params() const { return params_; }
    const engine::SpritePtr& map() const { return map_; }

protected:
    // The row's map, or the default stage, behind everything; with `effects` the map's effect layer.
    void loadBattleMap(bool effects);
    // Lays a display over the battle.
    void placeWindow(const std::shared_ptr<ViewWindow>& hud);

    int battleId_;
    nlohmann::json params_;
    engine::SpritePtr map_;
};

}  // namespace ozu
