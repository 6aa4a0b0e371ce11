#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/battle/battle_scene.h"
#include "engine/nodes/button.h"
#include "lib/battle/entity/model_admin_normal.h"

namespace ozu {

// A campaign stage's battle: up to three waves on the wave's stage picture, the next-wave step
// between them (a button, or by itself in automatic play), and at the end FIGHT_RESULT and the
// result window.
class CampaignBattleScene : public BattleScene {
public:
    static constexpr int NEXT_BUTTON_TAG = 523;
    static constexpr float RUN_OFF_X = 2200;
    static constexpr float RUN_OFF_SECONDS = 4;
    static constexpr float AUTO_WAIT = 1;
    static constexpr float NEXT_WAVE_DELAY = 3;
    static constexpr float RESULT_DELAY = 2;

    CampaignBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId, nlohmann::json params);
    ~CampaignBattleScene() override;
    void init() override;
    std::string sceneClassName() const override { return "CampaignBattleScene"; }

    void loadMap() override { loadMap(wave_); }
    void loadMap(int wave);
    void todoAfterCombat() override;
    void sendResult() override;
    void loadWindow() override;
    bool waveNumbers(int& now, int& total) const override;
    // Automatic play switched on while the next-wave button shows starts the run-off at once.
    void autoSwitchedOn() override {
        if (nextbtn_) nextWaveClick();
    }

    // 1 when the wave fought was the last, else 2.
    int nextWaveCmd() const;
    void nextWaveClearUnit();
    void nextWaverShowBtn();
    void nextWaveClick();
    void nextWaveMove();
    void nextWaveAction();
    void nextWaveClearQueue();

    int battleId() const { return battleId_; }
    int wave() const { return wave_; }
    const engine::SpritePtr& map() const { return map_; }
    const engine::ButtonPtr& nextbtn() const { return nextbtn_; }
    bool nextbtnShow() const { return nextbtnShow_; }
    bool hasCampaign() const { return params_.is_object() && params_.contains("campaign_id"); }
    // The result request's answer, once it came.
    const nlohmann::json& resultAnswer() const { return resultAnswer_; }

protected:
    battle::model_admin_normal& waves() const;
    void schedule(float seconds, void (CampaignBattleScene::*step)());
    void cancelTimer();
    void showResultWindow(const nlohmann::json& answer, int stars, const nlohmann::json& states);
    void showRefusal(const nlohmann::json& answer);
    void showLocalResult(int stars);

    int battleId_;
    nlohmann::json params_;
    int wave_ = 1;
    engine::SpritePtr map_;
    engine::ButtonPtr nextbtn_;
    bool nextbtnShow_ = false;
    int timer_ = 0;
    nlohmann::json resultAnswer_;
};

}  // namespace ozu
