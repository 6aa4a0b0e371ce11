/*
 * Shows a slice of a sprite that grows with a percentage. The sprite is drawn straight from draw
 * with the bar's own state and colour, so loadTexture and setContentSize have to keep its size
 * equal to the bar's.
 */
#include "engine/nodes/loading_bar.h"

#include <algorithm>

namespace engine {

LoadingBarPtr LoadingBar::create(const std::string& texture, TextureType type, float percent) {
    auto b = std::make_shared<LoadingBar>();
    b->setAnchorPoint({0.5f, 0.5f});
    if (!texture.empty()) b->loadTexture(texture, type);
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(const std::string& texture, TextureType type) {
    if (type == TextureType::PLIST) {
        bar_->setSpriteFrame(texture);
    } else {
        bar_->setTexture(texture);
    }
    bar_->setStretchToContentSize(true);
    const Size own = getContentSize();
    // A bar without a size takes that of the image; otherwise the image is stretched to the size
    // the bar already has, which includes one taken from an earlier image.
    if (own.width <= 0 || own.height <= 0) {
        Node::setContentSize(bar_->getContentSize());
    } else {
        bar_->setContentSize(own);
    }
    refresh();
}

void LoadingBar::setContentSize(Size size) {
    Node::setContentSize(size);
    bar_->setContentSize(size);
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    refresh();
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    refresh();
}

void LoadingBar::refresh() {
    const float f = percent_ / 100.0f;
    // The region is in fractions of the image: at 25 percent LEFT shows x from 0 to 0.25 and RIGHT
    // from 0.75 to 1.
    bar_->setVisibleRegion(direction_ == Direction::LEFT ? Rect{0, 0, f, 1} : Rect{1 - f, 0, f, 1});
}

void LoadingBar::draw(Renderer& renderer, const DrawState& state) {
    bar_->setColor(getDisplayedColor());
    bar_->draw(renderer, state);
}

}  // namespace engine
