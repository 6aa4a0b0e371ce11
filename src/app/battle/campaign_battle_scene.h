#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/battle/battle_scene.h"

namespace ozu {

// The campaign stages' battle: the stage picture of the wave behind the pawns, and the result at the end.
class CampaignBattleScene : public BattleScene {
public:
    CampaignBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId, nlohmann::json params);
    void init() override;
    std::string sceneClassName() const override { return "CampaignBattleScene"; }

    void loadMap() override;
    void sendResult() override;

    int battleId() const { return battleId_; }
    const engine::SpritePtr& map() const { return map_; }

protected:
    int battleId_;
    nlohmann::json params_;
    int wave_ = 1;
    engine::SpritePtr map_;
};

}  // namespace ozu
