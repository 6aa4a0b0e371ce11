/*
 * Paints a background behind a node's children and can limit those children to its box. draw()
 * lays the flat colour first and the image over it. beginChildren() and childrenClipBox() read the
 * same flag and content size, so the clip region and the reported box agree.
 */
#include "engine/nodes/panel.h"

#include "engine/nodes/draw_util.h"

namespace engine {

PanelPtr Panel::create() {
    return std::make_shared<Panel>();
}

void Panel::setBackGroundImage(const std::string& name, bool isFrame, const Rect& capInsets) {
    image_ = isFrame ? NineSliceSprite::createWithSpriteFrameName(name, capInsets)
                     : NineSliceSprite::create(name, capInsets);
    // Decided from the insets given here; changing the insets on the image later does not switch
    // the mode.
    scale9_ = capInsets.size.width > 0 && capInsets.size.height > 0;
}

bool Panel::beginChildren(Renderer& renderer, const DrawState& state) {
    if (clipping_) {
        const Size s = getContentSize();
        setClippingRegion({0, 0, s.width, s.height});
    } else {
        clearClippingRegion();
    }
    return ClippingNode::beginChildren(renderer, state);
}

std::optional<Rect> Panel::childrenClipBox(const DrawState& state) const {
    if (!clipping_) return std::nullopt;
    const Size s = getContentSize();
    return state.world.apply(Rect{0, 0, s.width, s.height});
}

void Panel::draw(Renderer& renderer, const DrawState& state) {
    const Size s = getContentSize();
    if (background_ && s.width > 0 && s.height > 0) {
        const Color4B c = *background_;
        renderer.drawLocalQuad(state.world, nullptr, 0, 0, s.width, s.height, 0, 0, 1, 1,
                               multiply(c, getDisplayedColor(), state.opacity), currentEffect());
    }
    if (image_) {
        // The image is not added as a child, so size and colour are handed to it before each draw.
        image_->setContentSize(s);
        image_->setColor(getDisplayedColor());
        if (scale9_) {
            image_->draw(renderer, state);
        } else {
            image_->setStretchToContentSize(true);
            // The qualified call bypasses NineSliceSprite::draw(), which would cut the picture
            // into thirds when the insets are empty.
            image_->Sprite::draw(renderer, state);
        }
    }
}

}  // namespace engine
