#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/battle/frame_timers.h"
#include "app/battle/nodes/anim_model.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu {

class AssetLoader;
class PawnView;
using PawnViewPtr = std::shared_ptr<PawnView>;

// One pawn on the battle stage: a skeleton per model (one shown), the buff, effect, float and
// head layers, the HP, trail and shield bars, floating numbers and texts, and the frame timers
// bound to the pawn, which wait while it is paused and go when it starts another clip.
class PawnView : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr float HEAD_WIDTH = 90;
    static constexpr float HEAD_HEIGHT = 30;
    static constexpr float HIDE_DELAY = 3;

    static PawnViewPtr create(const battle::battle_tables& tables, AssetLoader& assets, int pawnId,
                              std::shared_ptr<const battle::pawn_model> model, float scale, int teamType);
    PawnView(AssetLoader& assets, int pawnId, std::shared_ptr<const battle::pawn_model> model, float scale,
             int teamType);

    int pawnId() const { return pawnId_; }
    int teamType() const { return teamType_; }
    const std::shared_ptr<const battle::pawn_model>& pawnModel() const { return model_; }

    // Models, by index from 1.
    AnimModelPtr getAnimModel() const { return getAnimModelByIndex(currentModel_); }
    AnimModelPtr getAnimModelByIndex(int index) const;
    int currentModel() const { return currentModel_; }
    std::size_t modelCount() const { return models_.size(); }
    bool transformModel(int index);
    void playAnimation(const std::string& name, bool repeat, Callback callback = {}, float scale = 1);
    void playAnimationOfModel(int index, const std::string& name, bool repeat);
    void setBuffScale(float scale);

    // Layers, made on first use.
    engine::NodePtr getBuffLayer();
    engine::NodePtr getBuffLayerBack();
    engine::NodePtr getFloatLayer();
    engine::NodePtr getEffectLayer();
    engine::NodePtr getHeadLayer();
    const engine::NodePtr& getHeadView() const { return headView_; }
    engine::NodePtr getShakeNode();
    void hideLayers();
    void dead();

    // Bars.
    void setHPProgress(float fraction, bool animated, bool delayHide);
    void setShiledProgress(float fraction, bool animated);
    const engine::ProgressTimerPtr& hpBar() const { return hpBar_; }
    const engine::ProgressTimerPtr& trailBar() const { return trailBar_; }
    const engine::ProgressTimerPtr& shieldBar() const { return shieldBar_; }
    const engine::SpritePtr& shieldBack() const { return shieldBack_; }

    // Floating numbers and texts on the float layer.
    void playHPDelta(double change, int style, Callback callback = {});
    void playMPDelta(double change, Callback callback = {});
    void playFloatText(int kind, Callback callback = {});
    // The text of an HP or MP number: a whole number, "+" before a gain (and before 0 for HP).
    static std::string hpText(double change);
    static std::string mpText(double change);
    // The bitmap font of an HP number by style and sign.
    static std::string hpFont(double change, int style);

    // Pauses the shown skeleton and holds the bound timers back (the layers run on).
    void pause();
    void resume();
    bool isPaused() const { return isPause_; }

    // Bound frame timers. True when the timer is held back (the pawn is paused).
    bool addTimerCommand(int due, const FrameCallback& callback);
    void pauseTimerCommand();
    void resumeTimerCommand();
    void cleanBindCommand();
    std::size_t boundTimers() const { return timerCommandQueue_.size(); }
    std::size_t heldTimers() const { return pauseCommandQueue_.size(); }

private:
    engine::NodePtr layer(engine::NodePtr& slot, int z, const std::string& name);
    void makeHpBars();
    void makeShieldBar();
    void hideHeadLater();
    void floatNode(const engine::NodePtr& node, engine::Vec2 lo, engine::Vec2 hi,
                   engine::FiniteActionPtr motion, Callback callback);

    AssetLoader& assets_;
    int pawnId_;
    std::shared_ptr<const battle::pawn_model> model_;
    float scale_;
    int teamType_;
    std::vector<AnimModelPtr> models_;
    int currentModel_ = 1;
    engine::NodePtr buffBack_, buffFront_, effect_, float_, head_, shake_;
    engine::NodePtr headView_;
    engine::SpritePtr hpBack_;
    engine::ProgressTimerPtr trailBar_, hpBar_;
    engine::SpritePtr shieldBack_;
    engine::ProgressTimerPtr shieldBar_;
    std::vector<std::pair<int, FrameCallback>> timerCommandQueue_;  // due frame
    std::vector<std::pair<int, FrameCallback>> pauseCommandQueue_;  // frames remaining
    bool isPause_ = false;
};

}  // namespace ozu
