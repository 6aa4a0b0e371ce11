/*
 * Plays numbered skeleton clips and, where picture frames exist for a clip, draws those in place
 * of the figure. play stores the callback in pending_ and the clip name in playing_; the complete
 * listener checks both, stops the node and then calls back. The frame to draw is worked out from
 * the track time at each draw. Each change of time scale or game speed goes through applyRate, so
 * the two factors stay multiplied.
 */
#include "app/battle/nodes/view_spine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/ui/asset_loader.h"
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
    : SkeletonNode(std::move(data), scale, std::move(file)), scale_(scale) {
    // An effect made in the middle of a battle starts at the speed then in force instead of 1.
    if (const WorldAdmin* admin = WorldAdmin::running()) gameSpeed_ = static_cast<float>(admin->gameSpeed());
    setCompleteListener([this](int, const std::string& name, int) {
        // A looping clip leaves pending_ empty, so its rounds end here; the name test drops the
        // end of a clip that has since been replaced.
        if (!pending_ || name != playing_) return;
        // Moved out before the call because the callback may start a new clip, which sets pending_
        // again. stop comes before the callback for the same reason: the other way round it would
        // clear and hide the clip just started.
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

std::string ViewSpine::framesName(const std::string& file, const std::string& clip) {
    return std::filesystem::path(file).stem().string() + "_" + clip + "_";
}

const std::optional<engine::Animation>& ViewSpine::clipFrames(const std::string& clip) {
    // The last clip's result is kept, a missing one too, so drawing does not load the row each
    // time.
    if (clip != framesClip_) {
        framesClip_ = clip;
        frames_ =
            hasApp() ? app().assets().loadAnimation(framesName(getSkeletonFile(), clip), true) : std::nullopt;
        // An empty row counts as no frames, which keeps the count - 1 in shownFrame from wrapping
        // below zero.
        if (frames_ && frames_->frames.empty()) frames_.reset();
    }
    return frames_;
}

std::string ViewSpine::shownFrame() {
    const std::string clip = getCurrentAnimation();
    if (clip.empty()) return {};
    const auto& frames = clipFrames(clip);
    if (!frames) return {};
    const auto* anim = getData().findAnimation(clip);
    const float duration = anim ? anim->duration : 0;
    const std::size_t count = frames->frames.size();
    std::size_t index = 0;
    if (duration > 0) {
        // A looping clip's time runs on past its length; each round shows the frames again.
        const float t = std::fmod(std::max(getAnimation().trackTime(0), 0.0f), duration);
        // With 10 frames over 2 seconds, time 2.5 becomes 0.5 and gives frame 2. The minimum
        // guards against rounding up to the count.
        index = std::min(count - 1, static_cast<std::size_t>(t / duration * static_cast<float>(count)));
    }
    return frames->frames[index];
}

void ViewSpine::draw(engine::Renderer& renderer, const engine::DrawState& state) {
    const std::string frame = shownFrame();
    if (frame.empty()) {
        SkeletonNode::draw(renderer, state);
        return;
    }
    if (!frameSprite_) frameSprite_ = engine::Sprite::create();
    if (frameSprite_->getResourceName() != frame) frameSprite_->setSpriteFrame(frame);
    // The sprite is drawn by hand and is not a child, so colour, flip and scale have to be handed
    // to it here.
    frameSprite_->setColor(getDisplayedColor());
    const engine::Size size = frameSprite_->getContentSize();
    const float sx = scale_ * (isFlippedX() ? -1.0f : 1.0f), sy = scale_ * (isFlippedY() ? -1.0f : 1.0f);
    // The shift puts the picture's middle on the node's origin before scaling: a 100 by 60 picture
    // moves by -50 and -30.
    frameSprite_->draw(renderer, {state.world * engine::AffineTransform::scaling(sx, sy) *
                                      engine::AffineTransform::translation(-size.width / 2, -size.height / 2),
                                  state.opacity});
}

void ViewSpine::play(Callback callback, bool repeat, std::optional<float> timeScale, int clip) {
    setToSetupPose();
    // A callback still waiting for the former clip is dropped without being called.
    pending_ = nullptr;
    playing_ = clipName(clip);
    // A one-shot clip always stops the node at its end, with or without a callback.
    if (!repeat) pending_ = callback ? std::move(callback) : Callback([] {});
    // Undoes the hiding done by an earlier stop.
    setVisible(true);
    setAnimation(0, playing_, repeat);
    // Without a value the previous time scale stays in force; it does not return to 1.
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
    // Removal waits because stop may run inside this node's own complete listener. The weak
    // pointer covers a node freed earlier, and playing again within the second does not cancel the
    // removal.
    engine::Director::getInstance().getScheduler().scheduleGlobalOnce(
        [self](float) {
            if (auto node = self.lock()) node->removeFromParent();
        },
        1.0f);
}

void ViewSpine::setTimeScale(float scale) {
    // A time scale of 2 at game speed 1.5 gives a rate of 3.
    timeScale_ = scale;
    applyRate();
}

void ViewSpine::setGameSpeed(float speed) {
    gameSpeed_ = speed;
    applyRate();
}

}  // namespace ozu
