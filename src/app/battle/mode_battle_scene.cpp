/*
 * Builds the stretched backdrop and hangs the display in the scene tree. The map goes under the
 * camera node, the effect layer directly under the scene and the display under the shake node, so
 * each follows its own parent.
 */
#include "app/battle/mode_battle_scene.h"

#include "app/app_context.h"
#include "app/battle/nodes/view_map.h"
#include "app/battle/nodes/view_window.h"
#include "app/tables/battle_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"

namespace ozu {

ModeBattleScene::ModeBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId,
                                 nlohmann::json params)
    : BattleScene(manager, admin), battleId_(battleId), params_(std::move(params)) {}

// Can run again: the old map and, with effects, the old effect layer leave the tree before their
// replacements are added.
void ModeBattleScene::loadBattleMap(bool effects) {
    const std::string* path = app().tables().battle->map(battleId_);
    if (map_) map_->removeFromParent();
    map_ = assets().loadSpriteDefault(app().tables().battle->mapOfWave(battleId_, 1),
                                      std::string("images/stage/default_stage.png"));
    const engine::Size size = map_->getContentSize();
    // Each axis is scaled by itself, so proportions may change: a picture half the stage's width
    // gets x scale 2. The size check avoids dividing by zero.
    if (size.width > 0 && size.height > 0)
        map_->setScaleX(STAGE_WIDTH / size.width), map_->setScaleY(STAGE_HEIGHT / size.height);
    map_->setAnchorPoint({0.5f, 0.5f});
    map_->setPosition({0, 0});
    cameraNode()->addChild(map_, -3, "map");
    if (!effects) return;
    if (viewMap_) viewMap_->removeFromParent();
    auto layer = ViewMap::create();
    viewMap_ = layer;
    addChild(layer, 0, "view_map");
    layer->setMapEffect(path ? *path : std::string(), map_);
}

void ModeBattleScene::placeWindow(const std::shared_ptr<ViewWindow>& hud) {
    hud->setAnchorPoint({0, 0});
    hud->setPosition({0, 0});
    shakeNode()->addChild(hud, 10, "battle_window");
    setWindow(hud);
}

}  // namespace ozu
