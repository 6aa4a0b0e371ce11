#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/battle/campaign_battle_scene.h"

namespace ozu {

// A daily challenge (prophesy) stage's battle: one wave on the campaign scene, with the prophesy
// display, a plain end without the drop sweep, and a result that announces no campaign win.
class ProphesyBattleScene : public CampaignBattleScene {
public:
    using CampaignBattleScene::CampaignBattleScene;
    std::string sceneClassName() const override { return "ProphesyBattleScene"; }

    void loadWindow() override;
    void todoAfterCombat() override;

protected:
    bool announcesEnd() const override { return false; }
};

}  // namespace ozu
