/*
 * Draws two kinds of bars by resizing or cropping a fill sprite. ExpBar takes 0 to 100 and works
 * out the fill and the end cap afresh on every call. ProgressBar takes a fraction from 0 to 1,
 * clips its fill to the bar, and can move there over time: setPercent() stores the start and
 * target, step() advances each frame, and finish() lands on the target and reports completion. A
 * ProgressBar needs setBarSize() before a percent can take effect.
 */
#include "app/ui/widgets/bars.h"

#include <algorithm>
#include <utility>

#include "app/ui/asset_loader.h"
#include "engine/nodes/nine_slice_sprite.h"

namespace ozu {
namespace {

constexpr const char* ANIMATION_KEY = "progress_bar_animation";

}  // namespace

std::shared_ptr<ExpBar> ExpBar::create(const ExpBarParams& params) {
    auto bar = std::make_shared<ExpBar>();
    bar->parts_ = params;
    const float w = params.size.width;
    const float h = params.size.height;
    const float b = params.borderSize;
    bar->setContentSize(params.size);
    if (params.bg) {
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(params.bg))
            sprite->setStretchToContentSize(true);
        params.bg->setContentSize({w, h});
        params.bg->setAnchorPoint({0, 0.5f});
        params.bg->setPosition(0, h / 2);
        bar->addChild(params.bg);
    }
    if (params.bar) {
        // The picture's own size must be read before the resize below; setPercent() uses its width
        // as the narrowest a stretchable fill may be drawn.
        bar->barImageSize_ = params.bar->getContentSize();
        params.bar->setStretchToContentSize(true);
        params.bar->setContentSize({w - 2 * b, h - 2 * b});
        params.bar->setAnchorPoint({0, 0.5f});
        params.bar->setPosition(b, h / 2);
        bar->addChild(params.bar, 1);
    }
    if (params.barEnd) {
        // Anchored at its right edge, so the cap ends exactly where the fill ends.
        params.barEnd->setAnchorPoint({1, 0.5f});
        params.barEnd->setPosition(w - b, h / 2);
        bar->addChild(params.barEnd, 2);
    }
    return bar;
}

void ExpBar::setPercent(float percent) {
    // The lower bound keeps a sliver visible: with an inner width of 200, a percent of 0 still
    // fills 1.
    const float p = std::clamp(percent, MIN_PERCENT, 100.0f);
    const float w = parts_.size.width;
    const float h = parts_.size.height;
    const float b = parts_.borderSize;
    const float inner = w - 2 * b;
    const float f = inner * p / 100;
    fillWidth_ = f;
    if (const engine::SpritePtr& fill = parts_.bar) {
        if (std::dynamic_pointer_cast<engine::NineSliceSprite>(fill)) {
            // A stretchable picture cannot be narrower than its corners: it is squeezed instead.
            if (f < barImageSize_.width) {
                fill->setContentSize({barImageSize_.width, h - 2 * b});
                // A picture 30 wide with a fill of 12 keeps its size and is scaled to 0.4.
                fill->setScaleX(f / barImageSize_.width);
            } else {
                // Undoes the squeeze a smaller percent may have left behind.
                fill->setScaleX(1);
                fill->setContentSize({f, h - 2 * b});
            }
        } else {
            // The left part of the picture, as wide as the fill.
            fill->setContentSize({inner, h - 2 * b});
            // The region is a share of the picture: 50 of an inner width of 200 gives 0.25. The
            // test avoids dividing by zero when the borders use up the width.
            fill->setVisibleRegion({0, 0, inner > 0 ? f / inner : 0, 1});
        }
    }
    if (const engine::NodePtr& cap = parts_.barEnd) {
        cap->setPositionX(b + f);
        const float capWidth = cap->getContentSize().width;
        // A fill narrower than the cap squeezes the cap, so it does not stick out past the left
        // end of the fill.
        cap->setScaleX(capWidth > 0 && f < capWidth ? f / capWidth : 1);
    }
}

std::shared_ptr<ProgressBar> ProgressBar::create(AssetLoader& assets, const std::string& image,
                                                 const std::optional<engine::Rect>& capInsets) {
    auto bar = std::make_shared<ProgressBar>();
    bar->fill_ = assets.loadSprite(image, capInsets);
    // An empty sprite stands in when nothing was loaded, so the other methods can use fill_
    // without a null check.
    if (!bar->fill_) bar->fill_ = engine::Sprite::create();
    bar->fill_->setStretchToContentSize(true);
    bar->fill_->setAnchorPoint({0, 0});
    bar->fill_->setPosition(0, 0);
    bar->addChild(bar->fill_);
    bar->percent_ = 0;
    return bar;
}

void ProgressBar::setBarSize(float width, float height) {
    // The fill moves from its old parent, the bar or an earlier clip, into a new clip; fill_ keeps
    // it alive in between.
    fill_->removeFromParent(false);
    if (clip_) clip_->removeFromParent();
    clip_ = engine::ClippingNode::create();
    clip_->setClippingRegion({0, 0, width, height});
    clip_->addChild(fill_);
    addChild(clip_);
    // Has to precede apply(), which does nothing while the width is 0.
    setContentSize({width, height});
    apply(percent_);
}

void ProgressBar::apply(float fraction) {
    const engine::Size s = getContentSize();
    // Without a size nothing is recorded either: percent_ keeps its former value.
    if (s.width <= 0) return;
    percent_ = fraction;
    fill_->setContentSize({fraction * s.width, s.height});
}

void ProgressBar::setPercent(float fraction, bool animated, std::optional<float> duration,
                             Completion completion) {
    // Taken out before it is called, so it runs once even if it calls setPercent() itself. It runs
    // although its animation was cut short.
    if (Completion earlier = std::exchange(pending_, nullptr)) earlier();
    unschedule(ANIMATION_KEY);
    animating_ = false;
    const float target = std::clamp(fraction, 0.0f, 1.0f);
    if (!animated || !duration || *duration <= 0) {
        apply(target);
        if (completion) completion();
        return;
    }
    // Starts from the fraction shown now, so a call in mid-animation goes on from there without a
    // jump.
    from_ = shown_ = percent_;
    to_ = target;
    elapsed_ = 0;
    duration_ = *duration;
    pending_ = std::move(completion);
    animating_ = true;
    schedule([this](float dt) { step(dt); }, 0, ANIMATION_KEY);
}

void ProgressBar::step(float dt) {
    elapsed_ += dt;
    // The same small tolerance as the engine's timers: a duration of N frames ends on frame N.
    if (elapsed_ + 1e-6 < duration_) {
        // Equal steps over time: from 0.2 to 0.7 in 0.5 seconds, a frame of 0.1 adds 0.1.
        shown_ += static_cast<float>(dt / duration_) * (to_ - from_);
        apply(shown_);
        return;
    }
    finish();
}

void ProgressBar::finish() {
    unschedule(ANIMATION_KEY);
    animating_ = false;
    // Sets the exact target, which removes the rounding gathered by the steps. The timer and the
    // flag are cleared first, so the completion can start a new animation.
    apply(to_);
    if (Completion done = std::exchange(pending_, nullptr)) done();
}

}  // namespace ozu
