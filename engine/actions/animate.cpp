/*
 * Maps an action's progress to a frame name and hands it to the target. Starting looks up the
 * target's frame display and remembers its frame, updates change it, and stopping can put it back.
 */
#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

Animate::Animate(Animation animation)
    : FiniteTimeAction(animation.getDuration()), animation_(std::move(animation)) {}

std::shared_ptr<Animate> Animate::create(Animation animation) {
    return std::make_shared<Animate>(std::move(animation));
}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    display_ = dynamic_cast<FrameDisplay*>(target);
    original_ = display_ ? display_->shownFrame() : std::string();
    // No frame has index -1, so the first update after a start always shows one.
    shown_ = -1;
}

void Animate::stop() {
    if (display_ && animation_.restoreOriginalFrame && target_) display_->showFrame(original_);
    display_ = nullptr;
    FiniteTimeAction::stop();
}

void Animate::update(float t) {
    if (!display_ || animation_.frames.empty()) return;
    long perLoop = static_cast<long>(animation_.frames.size());
    // With 4 frames and 2 loops, t = 0.6 gives 4.8, so k = 4 and frame 0 shows again; t = 1 gives
    // 8, clamped to 7.
    long total = perLoop * static_cast<long>(std::max(1u, animation_.loops));
    // Frame k shows from k * delay on; the last frame stays once the time is up.
    long k = std::clamp(static_cast<long>(std::floor(t * static_cast<float>(total) + 1e-4f)), 0L, total - 1);
    if (k == shown_) return;
    shown_ = k;
    display_->showFrame(animation_.frames[static_cast<std::size_t>(k % perLoop)]);
}

ActionPtr Animate::clone() const {
    return create(animation_);
}

}  // namespace engine
