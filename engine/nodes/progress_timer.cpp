/*
 * Turns a percentage into the visible region of a sprite and draws that sprite in the timer's own
 * box. Changes to sprite, percentage, midpoint, rate or direction end in refresh(), which leaves
 * the region stored in the sprite for draw() to use.
 */
#include "engine/nodes/progress_timer.h"

#include <algorithm>

namespace engine {

ProgressTimerPtr ProgressTimer::create(const SpritePtr& sprite) {
    auto p = std::make_shared<ProgressTimer>();
    p->setAnchorPoint({0.5f, 0.5f});
    p->setSprite(sprite);
    return p;
}

void ProgressTimer::setSprite(const SpritePtr& sprite) {
    sprite_ = sprite;
    if (sprite_) setContentSize(sprite_->getContentSize());
    refresh();
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
    refresh();
}

void ProgressTimer::refresh() {
    if (!sprite_) return;
    const float alpha = (reverse_ ? 100 - percentage_ : percentage_) / 100.0f;
    // Half the visible extent on each axis. With rate (1, 0) and 25 percent, ox is 0.125 and oy is
    // 0.5, so an axis with rate 0 stays full.
    const float ox = ((1 - rate_.x) + alpha * rate_.x) / 2;
    const float oy = ((1 - rate_.y) + alpha * rate_.y) / 2;
    float x0 = midpoint_.x - ox, x1 = midpoint_.x + ox, y0 = midpoint_.y - oy, y1 = midpoint_.y + oy;
    // A span past an edge is shifted back inside with its length kept: x from -0.125 to 0.125
    // becomes 0 to 0.25.
    if (x0 < 0) x1 -= x0, x0 = 0;
    if (x1 > 1) x0 -= x1 - 1, x1 = 1;
    if (y0 < 0) y1 -= y0, y0 = 0;
    if (y1 > 1) y0 -= y1 - 1, y1 = 1;
    sprite_->setVisibleRegion({x0, y0, x1 - x0, y1 - y0});
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
    if (!sprite_) return;
    // The sprite is drawn as part of this node, filling its content, whatever its own position.
    const Size cs = getContentSize();
    const Size ss = sprite_->getContentSize();
    // A sprite side of zero would divide by zero, so that axis keeps scale 1.
    const AffineTransform fit = AffineTransform::scaling(ss.width > 0 ? cs.width / ss.width : 1,
                                                         ss.height > 0 ? cs.height / ss.height : 1);
    sprite_->setColor(getDisplayedColor());
    sprite_->draw(renderer, {state.world * fit, state.opacity * sprite_->getOpacity() / 255.0f});
}

}  // namespace engine
