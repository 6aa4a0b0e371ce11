#pragma once

#include <nlohmann/json.hpp>

#include "app/battle/campaign_battle_scene.h"

namespace ozu {

// A campaign stage fought while the guide runs or its stories are still unseen: the row's stories
// before and after each wave, the helicopter strike on the first battle's boss, the aimed big-skill
// lesson of the second, the pointer at the next-wave button, and the guide's record at a win.
class TutorialBattleScene : public CampaignBattleScene {
public:
    static constexpr int HERO_1 = 1;
    static constexpr double STRIKE_AT_HP = 600;
    static constexpr double STRIKE_SHARE = 0.8;
    static constexpr double LESSON_BOSS_MP = 500;
    static constexpr double LESSON_BOSS_MP_GAIN = 0.1;
    static constexpr float END_DELAY = 0.5f;
    static constexpr float FIRST_END_RESULT_DELAY = 0.5f;

    // The world admin's test: a type-1 stage gets this scene while one of the row's stories is
    // still ahead of the player or the forced guide runs.
    static bool wanted(int battleId);

    TutorialBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId, nlohmann::json params);
    ~TutorialBattleScene() override;
    std::string sceneClassName() const override { return "TutorialBattleScene"; }

    void loadWindow() override;
    void updatePerFrames() override;
    bool todoBeforeCombat() override;
    void todoAfterCombat() override;
    void nextWaverShowBtn() override;
    void nextWaveClick() override;
    void nextWaveAction() override;
    void updatePerFramesGuide();
    void newGuideFirstStory(const std::vector<int>& fleeing);
    void guideRunOthers();
    void secondGuide();
    void setGuideCircleLight();
    void removeGuideCircle();
    void todoAfterCombatShowWindown();
    void nextCombat();
    void nextCombatWithStroy();
    // Records the end of the tutorial battle the guide stands in.
    static void setGuideIDIfNessary();
    // After a defeat: back to the step that points at the lost battle's stage again.
    static void returnToGuidedStage();

    // The fight's boss, found at run time as pawn ids depend on the team's size: the last wave's
    // pawn of the boss class, else that wave's last-made enemy; 0 until the last wave is on the field.
    int bossId() const;
    bool strikeBegun() const { return duringFristGuide_; }
    int hasBigStart() const { return hasBigStart_; }
    bool hasShow() const { return hasShow_; }
    const ViewSpinePtr& guideCircle() const { return guideCircle_; }
    const ViewSpinePtr& guideLine() const { return guideLine_; }
    // The health the strike took, once it hit.
    double strikeDamage() const { return strikeDamage_; }

protected:
    float resultDelay(int stars) override;

private:
    int storyOf(bool before) const;
    bool gone() const;
    void afterSeconds(float seconds, std::function<void()> step);
    void moveCircleLineSpine_(const ViewSpinePtr& line, engine::Vec2 from, engine::Vec2 to);
    void strikeHit(int bossId, engine::Vec2 at, double hpAtStart);

    bool duringFristGuide_ = false;
    bool fristGuideRunFlag_ = false;
    int hasBigStart_ = 0;
    bool hasShow_ = false;
    ViewSpinePtr guideCircle_, guideLine_, helicopter_;
    int helicopterSound_ = -1;
    int wintimer_ = 0;
    double strikeDamage_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
