#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle/battle_hud.h"
#include "app/battle/frame_timers.h"
#include "app/battle/nodes/anim_model.h"
#include "app/battle/nodes/pawn_view.h"
#include "app/battle/nodes/unit_view.h"
#include "app/battle/nodes/view_spine.h"
#include "app/ui/base_scene.h"
#include "engine/nodes/layer_color.h"
#include "lib/battle/entity/model_admin.h"

namespace ozu {

class AssetLoader;
class WorldAdmin;

// The scene every battle is shown on. It drains the world's view commands each display frame,
// keeps a view per pawn, runs timers counted in world frames, plays each pawn's queued clips,
// moves and shakes the camera, pauses for big skills and the pause button, and ends the battle
// in the victory or defeat pose with the values a mode reports. Modes derive from it.
class BattleScene : public BaseScene {
public:
    using Callback = std::function<void()>;
    // An entry of a pawn's animation queue: a clip name or a callback.
    using AnimEntry = std::variant<std::string, Callback>;
    using CommandHandler = void (BattleScene::*)();

    static constexpr engine::Color3B GREY{75, 75, 75};
    static constexpr engine::Color3B WHITE{255, 255, 255};

    BattleScene(WindowManager& manager, WorldAdmin& admin);
    ~BattleScene() override;
    void init() override;
    std::string sceneClassName() const override { return "BattleScene"; }

    // The scene of the running battle; null when none runs.
    static BattleScene* current();

    battle::model_admin& world() const { return *world_; }
    WorldAdmin& admin() const { return admin_; }
    AssetLoader& assets() const;
    const battle::battle_tables& tables() const { return world_->tables(); }
    int count() const { return world_->count; }

    // Hooks of the modes.
    virtual void loadMap() {}
    virtual void loadWindow() {}
    void onEnter() override;
    void onExit() override;
    // True holds the start back (the mode then runs the battle itself).
    virtual bool todoBeforeCombat();
    // Called by the world admin whenever it starts or resumes the handlers; the base has nothing
    // to do there.
    virtual void run() {}
    virtual void updatePerFrames();
    virtual void loadAnimModel(int pawnId, double x, double y, double directionX);
    virtual void setSkin(int pawnId);
    virtual void deathCallback(int pawnId);
    virtual void todoAfterCombat();
    virtual void sendResult() = 0;
    virtual int timeOut() const { return 0; }

    // Commands.
    void handleCommand() { (this->*handleCommand_)(); }
    void loadCommandHandler(int index);
    void handleCommand_1();
    void handleCommand_2();
    bool inCutIn() const { return handleCommand_ == &BattleScene::handleCommand_2; }
    void handle(const battle::view_command& command);

    // Frame timers.
    void addTimerCommand(int time, Callback callback, int bindPawnId = 0);
    bool pauseTimerCommand(int due, const FrameCallback& callback) { return timers_.remove(due, callback); }
    void resumeTimerCommand(int remaining, const FrameCallback& callback) {
        timers_.add(count() + remaining, callback);
    }
    void performTimerCommand() { timers_.perform(count()); }

    void pushSoundQueue(const std::string& sound);
    const std::set<std::string>& soundQueue() const { return soundQueue_; }
    void playAnimModel(int pawnId, std::optional<float> scale = std::nullopt);
    std::deque<AnimEntry>& animQueue(int pawnId) { return animPlayQueue_[pawnId]; }
    engine::Vec2 chestPoint(int pawnId, engine::Vec2 at) const;
    // Where the world has the pawn; nothing for an id the world holds no pawn under.
    std::optional<engine::Vec2> worldPosition(int pawnId) const;

    void cameraFocusOnPawns(const std::vector<int>& pawnIds);
    void removeCameraFocus();
    void shake(float duration, float xShake, float yShake, bool force = false);
    bool isShaking() const { return isShaking_; }

    void setGameSpeed(double speed);
    double gameSpeed() const { return gameSpeed_; }

    // Big skills, aiming and the pause button.
    void pause();
    void mpEffectCallback();
    void switchLoopFunc();
    void endBigSkillPhase();
    void setPawnColor(int castPawnId, int colorAll);
    // Takes the dark veil away and gives every pawn its own colour back (nothing without a veil).
    void clearDimming();
    void pauseBtnClick();
    void pauseBtnResume();

    // The end.
    void showDefeat();
    void showVictory();
    void showVictoryAction();
    void clean();
    int star() const;
    nlohmann::json pawnStates() const;
    double damage() const;
    void formation(nlohmann::json& data) const;
    bool victoryRetrying() const { return victoryTimer_ != 0; }

    void playDeadSound(int pawnId);
    void setDisableMpSkill(int flag) { disableMp_ = flag; }
    int disableMp() const { return disableMp_; }
    // The current wave and the wave total; false for a battle without waves.
    virtual bool waveNumbers(int& /*now*/, int& /*total*/) const { return false; }
    // The display's automatic switch was turned on.
    virtual void autoSwitchedOn() {}
    void hideHPProgress(int pawnId);

    // Views.
    PawnViewPtr pawnView(int pawnId) const;
    AnimModelPtr animModel(int pawnId) const;
    void setAnimModel(int pawnId, AnimModelPtr model) { animModel_[pawnId] = std::move(model); }
    const std::map<int, PawnViewPtr>& pawnViews() const { return pawnView_; }
    bool isMoving(int pawnId) const;
    void setMoving(int pawnId, bool moving) { isMoving_[pawnId] = moving ? 1 : 0; }
    bool isDisplayPawn(int pawnId) const { return displayPawnId_.count(pawnId) > 0; }
    std::map<int, int>& mpPawn() { return mpPawn_; }
    std::deque<int>& mpEffectQueue() { return mpEffectQueue_; }
    std::map<int, ViewSpinePtr>& mpEffect() { return mpEffect_; }
    std::map<int, ViewSpinePtr>& mpEffectBg() { return mpEffectBg_; }
    const std::vector<battle::view_command>& delayedCommand() const { return delayedCommand_; }
    int mpEffectOn() const { return mpEffectOn_; }
    void setMpEffectOn(int on) { mpEffectOn_ = on; }
    BattleHud* window() const { return window_.get(); }
    void setWindow(std::shared_ptr<BattleHud> hud) { window_ = std::move(hud); }
    bool nextMoving = false;

    // Layers.
    const engine::NodePtr& mpLayer1() const { return mpLayer1_; }
    const engine::NodePtr& shakeNode() const { return shakeNode_; }
    const engine::NodePtr& cameraNode() const { return cameraNode_; }
    const engine::LayerColorPtr& meshLayer1() const { return meshLayer1_; }
    const engine::NodePtr& unitLayer1() const { return unitLayer1_; }
    const engine::NodePtr& playerLayer1() const { return playerLayer1_; }
    const engine::NodePtr& unitLayer2() const { return unitLayer2_; }
    const engine::NodePtr& spLayer1() const { return spLayer1_; }
    const engine::NodePtr& unitLayer3() const { return unitLayer3_; }
    std::vector<std::weak_ptr<engine::Node>>& middleLayerUnit() { return middleLayerUnit_; }
    // The current map's effect layer, when the scene has one.
    const engine::NodePtr& viewMap() const { return viewMap_; }
    // Stops every playing sound and takes the map's effect layer away; false without one.
    bool removeViewMap();

    // Plays a sound-table key's file once (through the battle's sound switch).
    void playSound(const std::string& key);

    // Skill effects.
    // A line tying two pawns.
    struct LineSpine {
        ViewSpinePtr spine;
        int lineId = 0, source = 0, target = 0;
    };
    // Puts an effect by its layer value: 2 on the pawn layer by depth, 3 beneath the pawns,
    // anything else above them. `depth` overrides the pawn layer's 720 - y.
    void placeEffect(const engine::NodePtr& node, double layer, std::optional<int> depth = std::nullopt);
    std::map<int, UnitViewPtr>& unitView() { return unitView_; }
    std::map<int, ViewSpinePtr>& groundUnit() { return groundUnit_; }
    // The death effects shown since the wave began.
    std::vector<ViewSpinePtr>& dieSpine() { return dieSpine_; }
    // Per pawn: buff view id to its effect, and to its stack counter.
    std::map<int, std::map<int, ViewSpinePtr>>& buffView() { return buffView_; }
    std::map<int, std::map<int, int>>& buffViewReference() { return buffViewReference_; }
    std::vector<LineSpine>& lineSpines() { return lineSpines_; }
    void lineMove(const LineSpine& line);
    // Places again every line that starts or ends at the pawn.
    void moveLinesOf(int pawnId);
    void removeUnitViews();

protected:
    void pauseAndGrey(bool tint);
    void resumeAndWhiten(bool tint, bool onlyCasters);
    void restoreAllPawns();
    std::vector<int> livingSide1() const;

    WorldAdmin& admin_;
    battle::model_admin* world_;
    std::shared_ptr<BattleHud> window_;
    engine::NodePtr viewMap_;

private:
    void buildLayers();

    engine::NodePtr mpLayer1_, shakeNode_, cameraNode_, unitLayer1_, playerLayer1_, unitLayer2_, spLayer1_,
        unitLayer3_;
    engine::LayerColorPtr meshLayer1_;

    std::map<int, PawnViewPtr> pawnView_;
    std::map<int, AnimModelPtr> animModel_;
    std::map<int, ViewSpinePtr> mpEffect_, mpEffectBg_;
    std::vector<ViewSpinePtr> dieSpine_;
    std::map<int, int> mpPawn_;
    std::set<int> displayPawnId_;
    std::vector<std::weak_ptr<engine::Node>> middleLayerUnit_;

    std::set<std::string> soundQueue_;
    std::deque<int> mpEffectQueue_;
    std::map<int, std::deque<AnimEntry>> animPlayQueue_;
    std::vector<battle::view_command> delayedCommand_;
    FrameTimers timers_;

    std::map<int, UnitViewPtr> unitView_;
    std::map<int, ViewSpinePtr> groundUnit_;
    std::map<int, std::map<int, ViewSpinePtr>> buffView_;
    std::map<int, std::map<int, int>> buffViewReference_;
    std::vector<LineSpine> lineSpines_;

    std::map<int, int> isMoving_;
    int mpEffectOn_ = 1;
    double gameSpeed_ = 1;
    CommandHandler handleCommand_ = &BattleScene::handleCommand_1;
    int disableMp_ = 0;
    bool isShaking_ = false;
    int victoryTimer_ = 0;
    int victoryRetries_ = 0;
};

}  // namespace ozu
