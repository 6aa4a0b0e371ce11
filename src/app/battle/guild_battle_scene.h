#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/battle/campaign_battle_scene.h"

namespace ozu {

// A guild copy's battle: the campaign scene's waves from the wave the server named, the monsters
// as earlier fights left them (one without hit points lies dead from the start). At the end it
// reports every wave's monsters to GUILD_FIGHT_RESULT, hands the copy's new progress to the guild
// and shows "award" for a rank award, then "battle_win_damage", won or lost.
class GuildBattleScene : public CampaignBattleScene {
public:
    using CampaignBattleScene::CampaignBattleScene;
    // The map of the wave the fight starts at.
    void init() override;
    std::string sceneClassName() const override { return "GuildBattleScene"; }

    void loadAnimModel(int pawnId, double x, double y, double directionX) override;
    void sendResult() override;

    // The damage to every enemy the world made: per monster its entry hit points less what is
    // left, both whole as the report gives them, none below 0 or above the entry.
    double totalDamage() const;
    // Every wave's monsters: the fought wave as it stands (none above the hit points it entered
    // with), later waves whole, earlier ones at 0.
    nlohmann::json getMonsterStatus() const;
    // The result request as the fight ended.
    nlohmann::json resultRequest() const;
    // The copy's new percent and what the fight added, from the answer handed to the guild; null
    // when the answer lacks the copy or the chapters.
    nlohmann::json updateGuildInfo(const nlohmann::json& answer);
    void showResultWindow(int stars, const nlohmann::json& answer, const nlohmann::json& copyInfo,
                          double damage);
};

}  // namespace ozu
