#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle/battle_scene.h"
#include "app/battle/drop_plan.h"
#include "app/ui/hero_animation.h"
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
    virtual void nextWaverShowBtn();
    virtual void nextWaveClick();
    void nextWaveMove();
    virtual void nextWaveAction();
    void nextWaveClearQueue();

    int battleId() const { return battleId_; }
    int wave() const { return wave_; }
    const engine::SpritePtr& map() const { return map_; }
    const engine::ButtonPtr& nextbtn() const { return nextbtn_; }
    bool nextbtnShow() const { return nextbtnShow_; }
    bool hasCampaign() const { return params_.is_object() && params_.contains("campaign_id"); }
    // Drops: the plan made before the fight, the bags on the ground, collecting them.
    void initHeroWithDrop();
    void deathCallback(int pawnId) override;
    void runDropItemAction(const std::vector<int>& items, int mana, int pawnId);
    void showAwardAction(const engine::ButtonPtr& bag);
    // Collects every bag left, 2 s after a won wave.
    void getAllDropItems();
    const DropPlan& dropPlan() const { return dropPlan_; }
    const std::vector<engine::ButtonPtr>& dropItems() const { return dropItems_; }

    // The boss entrance: a boss in the first wave is announced by a warning, an aim mark with the
    // boss bar, and an introduction panel that halts the fight until it ends or is dismissed.
    static constexpr float BOSS_POLL = 0.5f;
    static constexpr float WARNING_SECONDS = 1.9f;
    static constexpr float ARRIVAL_WATCH = 2.5f;
    static constexpr float AIM_SECONDS = 1.8f;
    static constexpr float BOSS_WINDOW = 300;
    static constexpr float SCAN_AT = 1 + 23 / 30.0f;
    static constexpr float BAND_PAUSE_AT = SCAN_AT + 1.5f;
    static constexpr float PANEL_END_AT = BAND_PAUSE_AT + 5;
    static constexpr const char* BOSS_INFO_LAYOUT = "windows/main_bottom/the_world/battle_window/boss_info";
    // The first side-2 pawn of the list whose table id has a boss row: its pawn id and row id.
    static std::optional<std::pair<int, int64_t>> findBoss(
        const battle::model_admin& world, const std::vector<int>& side2,
        const std::function<std::optional<int64_t>(int)>& bossRow);
    void onEnter() override;
    void checkBossExist();
    // Watches the pawn come in as the boss of the boss-table row.
    void startBossEntrance(int pawnId, int64_t bossIndex);
    // Takes the pawn as the boss of the row and builds the hidden introduction.
    void prepareBoss(int pawnId, int64_t bossIndex);
    void bossTipInit();
    void bossCheckIn1();
    void bossCheckIn2();
    void showWarning();
    void showAimEffect(std::function<void()> callback);
    void runBossEffect();
    void addBossTouchLayer();
    void bossTouchEnded();
    void showAll();
    void showInfo1();
    void showInfo2();
    void saomiao(std::function<void()> callback);
    // The introduction's pause goes back once: at the band's end or the dismissing tap.
    void releaseIntroPause();
    int bossPawnId() const { return bossPawnId_; }
    bool bossShow() const { return bossShow_; }
    bool introPaused() const { return introPaused_; }
    const engine::NodePtr& bossTipNode() const { return bossTipNode_; }
    const engine::NodePtr& bossTipContainer() const { return bossTipContainer_; }
    const std::shared_ptr<HeroAnimation>& bossModel() const { return bossModel_; }
    const engine::NodePtr& clipBossNode() const { return clipBossNode_; }
    const ViewSpinePtr& bossWarning() const { return bossWarning_; }
    const ViewSpinePtr& bossAim() const { return bossAim_; }

    // The result request's answer, once it came.
    const nlohmann::json& resultAnswer() const { return resultAnswer_; }

protected:
    void settleAfterWave();
    battle::model_admin_normal& waves() const;
    void schedule(float seconds, void (CampaignBattleScene::*step)());
    void cancelTimer();
    void showResultWindow(const nlohmann::json& answer, int stars, const nlohmann::json& states);
    void showRefusal(const nlohmann::json& answer);
    // The wait between an accepted result and its window.
    virtual float resultDelay(int /*stars*/) { return RESULT_DELAY; }
    // Whether a won result is announced as a campaign win (BATTLE_ENDED).
    virtual bool announcesEnd() const { return true; }
    void showLocalResult(int stars);

    int battleId_;
    nlohmann::json params_;
    int wave_ = 1;
    engine::SpritePtr map_;
    engine::ButtonPtr nextbtn_;
    bool nextbtnShow_ = false;
    int timer_ = 0;
    nlohmann::json resultAnswer_;
    DropPlan dropPlan_;
    int64_t bossIndex_ = 0;
    int bossPawnId_ = 0;
    std::string bossIconID_;
    engine::NodePtr bossTipNode_, bossTipContainer_, clipBossNode_;
    ViewSpinePtr bossBgSpine1_, bossBgSpine2_, bossWarning_, bossAim_;
    std::shared_ptr<HeroAnimation> bossModel_;
    bool bossShow_ = false;
    bool introPaused_ = false;
    int warningSound_ = -1;
    std::vector<engine::ButtonPtr> dropItems_;
};

}  // namespace ozu
