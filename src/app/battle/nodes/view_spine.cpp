#include "app/battle/nodes/view_spine.h"

#include <cstdio>

#include "app/battle/world_admin.h"
#include "engine/scene/director.h"

namespace ozu {

ViewSpinePtr ViewSpine::create(const std::string& json, const std::string& atlas, float scale) {
    (void)atlas;  // the descriptor needs no atlas
    auto node = std::make_shared<ViewSpine>(engine::SkeletonData::load(json), scale, json);
    // Clips advance with the node's update.
    node->scheduleUpdate();
    return node;
}

ViewSpine::ViewSpine(std::shared_ptr<const engine::SkeletonData> data, float scale, std::string file)
    : SkeletonNode(std::move(data), scale, std::move(file)) {
    if (const WorldAdmin* admin = WorldAdmin::running()) gameSpeed_ = static_cast<float>(admin->gameSpeed());
    setCompleteListener([this](int, const std::string& name, int) {
        if (!pending_ || name != playing_) return;
        Callback cb = std::move(pending_);
        pending_ = nullptr;
        stop();
        cb();
    });
    applyRate();
}

std::string ViewSpine::clipName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "texiao%02d", number);
    return name;
}

void ViewSpine::play(Callback callback, bool repeat, std::optional<float> timeScale, int clip) {
    setToSetupPose();
    pending_ = nullptr;
    playing_ = clipName(clip);
    // A one-shot clip always stops the node at its end, with or without a callback.
    if (!repeat) pending_ = callback ? std::move(callback) : Callback([] {});
    setVisible(true);
    setAnimation(0, playing_, repeat);
    if (timeScale) timeScale_ = *timeScale;
    applyRate();
}

void ViewSpine::playOnce(Callback callback, int clip, std::optional<float> timeScale) {
    play(std::move(callback), false, timeScale, clip);
}

void ViewSpine::stop() {
    clearTracks();
    setVisible(false);
    if (!clearAfterPlayFlag_) return;
    auto self = std::weak_ptr<engine::Node>(shared_from_this());
    engine::Director::getInstance().getScheduler().scheduleGlobalOnce(
        [self](float) {
            if (auto node = self.lock()) node->removeFromParent();
        },
        1.0f);
}

void ViewSpine::setTimeScale(float scale) {
    timeScale_ = scale;
    applyRate();
}

void ViewSpine::setGameSpeed(float speed) {
    gameSpeed_ = speed;
    applyRate();
}

}  // namespace ozu
