#include "engine/scene/director.h"

#include <algorithm>
#include <climits>

#include "engine/base/callback_guard.h"
#include "engine/native/engine_notification_center.h"
#include "engine/native/free_memory.h"

namespace engine {

Director& Director::getInstance() {
    static Director director;
    return director;
}

Director::Director() {
    registerActionUpdates();
    applyResolution();
}

void Director::registerActionUpdates() {
    actionTicker_ = std::make_shared<int>(0);
    // First in every frame, so timers see the positions the actions produced this frame.
    scheduler_.scheduleUpdate([this](float dt) { actionManager_.update(dt); }, actionTicker_, INT_MIN, false);
}

void Director::reset() {
    purge();
    scheduler_.unscheduleAll();
    scheduler_.update(0);  // drop the dead entries now
    scheduler_.setTimeScale(1);
    actionManager_.removeAllActions();
    touchDispatcher_.removeAll();
    registerActionUpdates();
    renderer_ = nullptr;
    animationInterval_ = 1.0 / 60;
    totalFrames_ = 0;
    totalTime_ = 0;
    paused_ = false;
    endRequested_ = false;
    restartRequested_ = false;
    setDisplayStats(false);
    frameSize_ = DEFAULT_DESIGN_SIZE;
    designSize_ = DEFAULT_DESIGN_SIZE;
    narrowRatio_ = DEFAULT_NARROW_RATIO;
    appStateHandlers_.clear();
    applyResolution();
}

void Director::runWithScene(const ScenePtr& scene) {
    if (!scene) return;
    if (stack_.empty()) {
        stack_.push_back(scene);
        next_ = scene;
    } else {
        replaceScene(scene);
    }
}

void Director::replaceScene(const ScenePtr& scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    stack_.back() = scene;
    next_ = scene;
}

void Director::pushScene(const ScenePtr& scene) {
    if (!scene) return;
    stack_.push_back(scene);
    next_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    next_ = stack_.back();
}

void Director::switchScene() {
    ScenePtr next = std::move(next_);
    next_.reset();
    if (next == running_) return;
    if (running_) {
        ScenePtr old = running_;
        old->onExit();
        // A scene still on the stack (pushed over) comes back later; any other is gone for good.
        if (std::find(stack_.begin(), stack_.end(), old) == stack_.end()) old->cleanup();
    }
    touchDispatcher_.cancelAll();
    running_ = next;
    touchDispatcher_.setScene(running_.get());
    if (!running_) return;
    running_->onEnter();
    if (running_ == next) running_->onEnterTransitionDidFinish();
    // What the old scene held is free now, and the new one has made what it shows first.
    releaseFreeMemory();
}

void Director::step(float dt) {
    EngineNotificationCenter::get().dispatchPending();
    if (!paused_) scheduler_.update(dt);
    if (next_) switchScene();
    if (displayStats_) frameStats_.addFrame(dt);
    if (renderer_ && running_) renderer_->renderScene(*running_);
    ++totalFrames_;
    totalTime_ += dt;
}

void Director::setDisplayStats(bool on) {
    if (on && !displayStats_) frameStats_.reset();
    displayStats_ = on;
}

void Director::purge() {
    next_.reset();
    touchDispatcher_.cancelAll();
    touchDispatcher_.setScene(nullptr);
    ScenePtr old = std::move(running_);
    running_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    // Scenes pushed over are already off stage; each is cleaned up once.
    auto stack = std::move(stack_);
    stack_.clear();
    for (auto& s : stack)
        if (s && s != old) s->cleanup();
}

void Director::setFrameSize(Size frame) {
    frameSize_ = frame;
    applyResolution();
}

void Director::setDesignResolution(Size design, float narrowRatio) {
    designSize_ = design;
    narrowRatio_ = narrowRatio;
    applyResolution();
}

void Director::applyResolution() {
    if (frameSize_.width <= 0 || frameSize_.height <= 0 || designSize_.width <= 0 ||
        designSize_.height <= 0) {
        narrow_ = false;
        scale_ = 1;
        visibleSize_ = designSize_;
        visibleOrigin_ = {};
        return;
    }
    // The design box is stretched along one side to the screen's aspect, so the whole screen
    // shows design pixels and nothing is cut off.
    narrow_ = frameSize_.width / frameSize_.height < narrowRatio_;
    if (narrow_) {
        scale_ = frameSize_.width / designSize_.width;
        visibleSize_ = {designSize_.width, frameSize_.height / scale_};
    } else {
        scale_ = frameSize_.height / designSize_.height;
        visibleSize_ = {frameSize_.width / scale_, designSize_.height};
    }
    visibleOrigin_ = {};
}

Vec2 Director::convertToGL(Vec2 screen) const {
    return {screen.x / scale_ + visibleOrigin_.x, (frameSize_.height - screen.y) / scale_ + visibleOrigin_.y};
}

void Director::addAppStateHandler(std::function<void(AppState)> handler) {
    if (handler) appStateHandlers_.push_back(std::move(handler));
}

void Director::notify(AppState state) {
    auto handlers = appStateHandlers_;
    for (auto& h : handlers) runGuarded([&] { h(state); });
}

void Director::enterBackground() {
    // No finger stays down across a trip to the background.
    touchDispatcher_.cancelAll();
    notify(AppState::BACKGROUND);
}

void Director::enterForeground() {
    notify(AppState::FOREGROUND);
}

}  // namespace engine
