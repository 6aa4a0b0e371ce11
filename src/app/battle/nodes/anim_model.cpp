/*
 * Funnels clip requests through one method that tracks the clip shown and the single callback
 * waiting for its end. The constructor installs one completion listener, which matches the
 * finished clip's name against current_ before it hands over that callback. Starting another clip
 * or clearing the tracks discards a waiting callback uncalled. Pawn speed and game speed are kept
 * apart and multiplied again when either is set.
 */
#include "app/battle/nodes/anim_model.h"

#include <cmath>

#include "app/battle/world_admin.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"

namespace ozu {
namespace {

constexpr int BUFF_SCALE_TAG = 0x62756666;

engine::Vec2 floored(engine::Vec2 p) {
    return {std::floor(p.x), std::floor(p.y)};
}

}  // namespace

AnimModelPtr AnimModel::create(const battle::battle_tables& tables, int tableId, int modelId, float scale) {
    const auto& json = tables.model.json(modelId);
    auto data = json ? engine::SkeletonData::load(*json) : engine::SkeletonData::genericData();
    auto node = std::make_shared<AnimModel>(std::move(data), scale, tableId, modelId,
                                            tables.model.setup(modelId) > 0, json.value_or(""));
    // Clips advance with the node's update.
    node->scheduleUpdate();
    return node;
}

AnimModel::AnimModel(std::shared_ptr<const engine::SkeletonData> data, float scale, int tableId, int modelId,
                     bool setupPose, std::string file)
    : SkeletonNode(std::move(data), scale, std::move(file)),
      tableId_(tableId),
      modelId_(modelId),
      setupPose_(setupPose) {
    if (const WorldAdmin* admin = WorldAdmin::running()) gameSpeed_ = static_cast<float>(admin->gameSpeed());
    // The node's bone positions carry the skeleton's scale but no flip yet.
    auto point = [this](const char* bone) {
        // A missing bone yields (0, 0), so a model with none of the three points gets a zero
        // content size.
        return hasBone(bone) ? floored(getBonePosition(bone)) : engine::Vec2{};
    };
    left_ = point("Pleft");
    right_ = point("Pright");
    head_ = point("Phead");
    setContentSize({right_.x - left_.x, head_.y});
    // One listener for the node's life; it hands a clip's end to the callback of that very clip.
    setCompleteListener([this](int, const std::string& name, int) {
        if (!pending_ || name != current_) return;
        // Moved out and cleared before the call, because the callback may start the next clip and
        // set pending_ itself; clearing afterwards would wipe that new callback.
        Callback cb = std::move(pending_);
        pending_ = nullptr;
        cb();
    });
    applySpeed();
}

void AnimModel::playAnimation_(const std::string& name, bool repeat, Callback callback) {
    if (name == current_ && repeat && (name == "wait3" || name == "run")) return;
    // Returns before pending_ is touched, so the death clip's own callback can still fire, while
    // the refused request's callback is never called.
    if (current_ == "dead") return;
    pending_ = nullptr;
    ++playId_;
    if (setupPose_) setToSetupPose();
    if (name == "run") repeat = true;
    if (!hasAnimation(name)) {
        engine::log("not self:hasAnimation(name)" + name + " model id " + std::to_string(modelId_));
        // A missing clip counts as finished at once, so a caller waiting for its end is not stuck;
        // current_ keeps the old name.
        if (callback) callback();
        return;
    }
    current_ = name;
    // A looping clip has no final end to wait for, so its callback is dropped.
    if (!repeat) pending_ = std::move(callback);
    setAnimation(0, name, repeat);
    applySpeed();
}

void AnimModel::win(bool repeat, Callback cb) {
    playAnimation_(hasAnimation("win") ? "win" : "wait3", repeat, std::move(cb));
}

AnimModel& AnimModel::flipX(bool flip) {
    setFlippedX(flip);
    return *this;
}

void AnimModel::clearTracks() {
    SkeletonNode::clearTracks();
    current_.clear();
    pending_ = nullptr;
    ++playId_;
}

void AnimModel::setTimeScale(float speed) {
    timeScale_ = speed;
    applySpeed();
}

void AnimModel::setGameSpeed(float speed) {
    gameSpeed_ = speed;
    applySpeed();
}

void AnimModel::applySpeed() {
    SkeletonNode::setTimeScale(timeScale_ * gameSpeed_);
}

void AnimModel::setBuffScale(float scale) {
    if (scale == buffScale_) return;
    buffScale_ = scale;
    // Stops an ease still running, else two actions would pull the scale towards different
    // targets.
    stopActionByTag(BUFF_SCALE_TAG);
    auto ease = engine::ScaleTo::create(0.5f, scale);
    ease->setTag(BUFF_SCALE_TAG);
    runAction(ease);
}

// Counts up from skill1 and stops at the first gap: with skill1, skill2 and skill4 the result is
// 2.
int AnimModel::getNumberOfSkillAnimations_() const {
    int n = 0;
    while (hasAnimation("skill" + std::to_string(n + 1))) ++n;
    return n;
}

}  // namespace ozu
