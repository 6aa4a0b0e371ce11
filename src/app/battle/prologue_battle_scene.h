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

    // The script: each step's check and after-story function, by the step's number.
    void doStory(int step);
    void check_step_2() { checkStep(2); }
    void check_step_3() { checkStep(3); }
    void check_step_4() { checkStep(4); }
    void check_step_5() { checkStep(5); }
    void check_step_6() { checkStep(6); }
    void stepDone(int step);
    void step_done_1();
    void step_done_2() { promptStep(2); }
    void step_done_3() { promptStep(3); }
    void step_done_4() { promptStep(4); }
    void step_done_5() { promptStep(5); }
    void step_done_6() { promptStep(6); }
    // The ending.
    void step_done_7();
    void step_done_7_2();
    void step_done_7_3();
    void step_start_8();
    void step_done_8();
    void step_done_8_2();
    void step_done_8_3();
    void step_done_8_4();
    void step_start_11();
    void step_done_11();
    void step_done_12();
    void step_done_13();
    void step_done_14();
    void step_done_15();
    void step_done_end();
    int addMonster(int monsterId, int col, int row);
    void addLeftMonster(int monsterId, int col, int row);

    // Inspection.
    int battleId() const { return battleId_; }
    int talkStep() const { return talk_step_; }
    int passFrame() const { return passFrame_; }
    int mpPawnId() const { return mp_pawn_id_; }
    const std::vector<int>& storyFrames() const { return story_frames_; }
    const std::vector<int>& leftPawns() const { return left_appare_pawn_; }
    bool warningShown() const { return appare_spine_ != nullptr; }
    bool warningOn() const { return appare_spine_ && appare_spine_->isVisible(); }
    int warningSound() const { return bossComingSound_; }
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
    // Starts the step's story when it is still the current one, and waits for its hero.
    void checkStep(int step);
    void runCheck(int step);
    void promptStep(int step);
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
    void randomAttacks();

    int battleId_;
    std::unique_ptr<battle::table_prologue> spawns_;
    engine::SpritePtr map_;
    std::shared_ptr<PrologueWindow> hud_;
    std::unique_ptr<EventProxy> events_;
    std::vector<int> story_frames_;
    std::vector<bool> spawned_;
    int talk_step_ = 1;
    int passFrame_ = 0;
    int mp_pawn_id_ = 0;
    std::vector<int> left_appare_pawn_;
    int left_pawn_count_ = 0;
    ViewSpinePtr appare_spine_, zsjyz_spine_, tizi_spine_, black_spine_;
    int bossComingSound_ = -1, zsjSound_ = -1;
    int timer_ = 0, timerAttack_ = 0, warningTimer_ = 0;
    std::vector<Corpse> corpses_;
    bool left_ = false;
    std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

}  // namespace ozu
