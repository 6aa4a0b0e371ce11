#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/base/geometry.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/render/renderer_fwd.h"
#include "engine/scene/frame_stats.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine {

enum class AppState { BACKGROUND, FOREGROUND };

// Owns the scene stack, the scheduler and the action manager, and advances them one frame per
// step(dt). Time is whatever the caller says: the desktop loop passes real frame times, tests
// pass fixed ones.
class Director {
public:
    // A screen whose width / height is below this fits the design width; any other the height.
    static constexpr float DEFAULT_NARROW_RATIO = 1.7777f;
    static constexpr Size DEFAULT_DESIGN_SIZE{1280, 720};

    static Director& getInstance();

    // Drops every scene, timer and action and restores the defaults (tests start from here).
    void reset();

    // Scene stack. Changes take effect during the next step, after that frame's timers.
    void runWithScene(const ScenePtr& scene);
    void replaceScene(const ScenePtr& scene);
    void pushScene(const ScenePtr& scene);
    // Popping the last scene ends the program.
    void popScene();
    ScenePtr getRunningScene() const { return running_; }
    std::size_t getSceneCount() const { return stack_.size(); }

    // One frame: actions and timers, the scene change if any, then drawing.
    void step(float dt);
    // The time one frame should last, in seconds.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // While paused, frames still draw but timers and actions stand still.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    // Ends the loop so the program can start again from its entry.
    void restart() {
        restartRequested_ = true;
        endRequested_ = true;
    }
    bool isRestartRequested() const { return restartRequested_; }
    // Exits and cleans up every scene; called by the loop once it stops.
    void purge();

    // Screen. Frame size is in screen pixels; everything else in design pixels.
    void setFrameSize(Size frame);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolution(Size design, float narrowRatio = DEFAULT_NARROW_RATIO);
    Size getDesignResolution() const { return designSize_; }
    bool isNarrowScreen() const { return narrow_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    Size getWinSize() const { return visibleSize_; }
    // Screen pixels per design pixel.
    float getContentScale() const { return scale_; }
    // A point in screen pixels (origin top-left) to design coordinates (origin bottom-left).
    Vec2 convertToGL(Vec2 screen) const;

    // Frame statistics drawn over the running scene (counted only while on).
    void setDisplayStats(bool on);
    bool isDisplayStats() const { return displayStats_; }
    FrameStats& getFrameStats() { return frameStats_; }
    const FrameStats& getFrameStats() const { return frameStats_; }

    // Background and foreground notifications from the platform.
    void addAppStateHandler(std::function<void(AppState)> handler);
    void enterBackground();
    void enterForeground();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    // Touches go to the running scene; a scene change cancels the touches in progress.
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    // The renderer asked to draw the running scene each frame; none in plain headless runs.
    void setRenderer(SceneRenderer* renderer) { renderer_ = renderer; }
    SceneRenderer* getRenderer() const { return renderer_; }

private:
    Director();
    void applyResolution();
    void switchScene();
    void notify(AppState state);
    void registerActionUpdates();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    // Stands for the action manager in the scheduler's update list.
    std::shared_ptr<int> actionTicker_;
    SceneRenderer* renderer_ = nullptr;

    std::vector<ScenePtr> stack_;
    ScenePtr running_;
    ScenePtr next_;

    double animationInterval_ = 1.0 / 60;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
    bool paused_ = false;
    bool endRequested_ = false;
    bool restartRequested_ = false;
    bool displayStats_ = false;
    FrameStats frameStats_;

    Size frameSize_ = DEFAULT_DESIGN_SIZE;
    Size designSize_ = DEFAULT_DESIGN_SIZE;
    float narrowRatio_ = DEFAULT_NARROW_RATIO;
    bool narrow_ = false;
    float scale_ = 1;
    Size visibleSize_ = DEFAULT_DESIGN_SIZE;
    Vec2 visibleOrigin_;

    std::vector<std::function<void(AppState)>> appStateHandlers_;
};

}  // namespace engine
