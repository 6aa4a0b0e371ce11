#include "app/battle/campaign_battle_scene.h"

#include <iostream>

#include "app/app_context.h"
#include "app/common/asset_loader.h"
#include "app/common/tables/battle_table.h"

namespace ozu {

CampaignBattleScene::CampaignBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId,
                                         nlohmann::json params)
    : BattleScene(manager, admin), battleId_(battleId), params_(std::move(params)) {}

void CampaignBattleScene::init() {
    BattleScene::init();
    loadMap();
    loadWindow();
}

void CampaignBattleScene::loadMap() {
    if (map_) map_->removeFromParent();
    map_ = assets().loadSprite(app().tables().battle->mapOfWave(battleId_, wave_));
    const engine::Size size = map_->getContentSize();
    if (size.width > 0 && size.height > 0)
        map_->setScaleX(1280 / size.width), map_->setScaleY(720 / size.height);
    map_->setAnchorPoint({0.5f, 0.5f});
    map_->setPosition({0, 0});
    cameraNode()->addChild(map_, -3, "map");
}

void CampaignBattleScene::sendResult() {
    const int stars = star();
    std::cout << "ozu: battle end (battle " << battleId_ << ", star " << stars << ", frames " << world().count
              << ")" << std::endl;
    // The result as it stands; the result windows take its place.
    LabelOptions text;
    text.text = stars > 0 ? "VICTORY  " + std::string(static_cast<std::size_t>(stars), '*') : "DEFEAT";
    text.size = 64;
    text.color = stars > 0 ? engine::Color4B{255, 220, 80, 255} : engine::Color4B{230, 60, 60, 255};
    auto label = assets().loadLabel(text);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({640, 420});
    addChild(label, 100, "battle_end");
}

}  // namespace ozu
