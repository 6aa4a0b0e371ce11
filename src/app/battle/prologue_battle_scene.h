#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/battle/battle_scene.h"
#include "engine/nodes/sprite.h"
#include "lib/battle/entity/model_admin_normal.h"
#include "lib/battle/tables/table_prologue.h"

namespace ozu {

class EventProxy;
class PrologueWindow;

// The new player's first battle. Five fixed heroes meet zombies arriving on a timetable; the fight
// stops for the scripted talks and, one hero after another, for a prompt to cast that hero's big
// skill. It ends in a scripted escape, moves the guide on and leaves without a result.
class PrologueBattleScene : public BattleScene {
public:
    static constexpr int STORY_BASE = 1220;
    static constexpr int WARNING_ROW = 1;
    static constexpr float WARNING_DELAY = 0.1f;
    static constexpr float WARNING_FREEZE = 1.9f;
    static constexpr int CORPSE_FADE_AFTER = 150;
    static constexpr int CORPSE_REMOVE_AFTER = 30;
    static constexpr float PROMPT_SIZE = 150;
    static constexpr float PROMPT_Y = 125;
    static constexpr double PROMPTED_MANA_GAIN = 0.1;
    static constexpr int BIG_MONSTER = 20001525;

    // A prompt step: the hero it waits for and the avatar's centre on screen.
    struct Prompt {
        int step, pawnId;
        float x;
    };
    static const std::vector<Prompt>& prompts();

    PrologueBattleScene(WindowManager& manager, WorldAdmin& admin, int battleId);
    ~PrologueBattleScene() override;
    void init() override;
    std::string sceneClassName() const override { return "PrologueBattleScene"; }

    void loadMap() override;
    void loadWindow() override;
    void updatePerFrames() override;
    void deathCallback(int pawnId) override;
    void sendResult() override;
    // An avatar was tapped: ends a prompt waiting for that hero.
    void inputMPSkill(int pawnId);
    // A skip control at the top right, above everything; nothing puts it up. Its tap moves the
    // guide one step, takes the control away and ends the prologue as its escape does.
    void addSkipButton();
    void skipButtonClick();

    // The script.
    void doStory(int step);
    void checkStep(int step, int pawnId);
    void stepDone(int step);
    int addMonster(int monsterId, int col, int row);
    void addLeftMonster(int monsterId, int col, int row);

    // Inspection.
    int battleId() const { return battleId_; }
    int talkStep() const { return talkStep_; }
    int passFrame() const { return passFrame_; }
    int mpPawnId() const { return mpPawnId_; }
    const std::vector<int>& storyFrames() const { return storyFrames_; }
    const std::vector<int>& leftPawns() const { return leftPawns_; }
    bool warningShown() const { return warning_ != nullptr; }
    bool warningOn() const { return warning_ && warning_->isVisible(); }
    int warningSound() const { return warningSound_; }
    // The corpses waiting to go, with the frame each starts to fade.
    struct Corpse {
        ViewSpinePtr spine;
        int mark, pawnId;
        bool fading;
    };
    const std::vector<Corpse>& corpses() const { return corpses_; }
    int spawnedRows() const;
    bool left() const { return left_; }
    PrologueWindow* prologueWindow() const { return hud_.get(); }

private:
    battle::model_admin_start& startWorld() const;
    void spawnArrivals();
    bool storyByFrame();
    void checkMana();
    void updateCorpses();
    void startWarning();
    void prompt(const Prompt& p);
    // One pending one-shot timer; a new one cancels the old.
    void after(float seconds, std::function<void()> step);
    void cancelTimer();
    void stopAttackTimer();
    void leave(bool advanceGuide);
    bool alive() const;
    // The ending.
    void runTo(int pawnId, float x, float y, float seconds, bool faceLeft);
    void loopClip(int pawnId, const std::string& clip, bool faceLeft);
    void clearAnimQueues();
    std::vector<int> enemiesNearHero1() const;
    void endingStart();
    void endingLeftHorde();
    void endingHelicopter();
    void endingStory8();
    void endingRunToLadder();
    void endingLadder();
    void endingClimb();
    void endingFlight();
    void endingDone();
    void randomAttacks();

    int battleId_;
    std::unique_ptr<battle::table_prologue> spawns_;
    engine::SpritePtr map_;
    std::shared_ptr<PrologueWindow> hud_;
    std::unique_ptr<EventProxy> events_;
    std::vector<int> storyFrames_;
    std::vector<bool> spawned_;
    int talkStep_ = 1;
    int passFrame_ = 0;
    int mpPawnId_ = 0;
    std::vector<int> leftPawns_;
    ViewSpinePtr warning_, helicopter_, ladder_, focus_;
    int warningSound_ = -1, helicopterSound_ = -1;
    int timer_ = 0, attackTimer_ = 0, warningTimer_ = 0;
    std::vector<Corpse> corpses_;
    bool left_ = false;
    std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

}  // namespace ozu
