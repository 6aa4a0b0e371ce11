/*
 * Draws one sprite frame as a grid of three by three quads, so it can be stretched without scaling
 * its corners as long as the target has room for them. The factories load a texture or frame
 * through Sprite and store the cap insets. draw() reads insets and content size on each call, so
 * both may change between frames.
 */
#include "engine/nodes/nine_slice_sprite.h"

#include "engine/nodes/draw_util.h"
#include "engine/render/renderer.h"

namespace engine {

NineSliceSpritePtr NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    auto s = std::make_shared<NineSliceSprite>();
    s->setTexture(file);
    s->capInsets_ = capInsets;
    return s;
}

NineSliceSpritePtr NineSliceSprite::createWithSpriteFrameName(const std::string& name,
                                                              const Rect& capInsets) {
    auto s = std::make_shared<NineSliceSprite>();
    s->setSpriteFrame(name);
    s->capInsets_ = capInsets;
    return s;
}

NineSliceSpritePtr NineSliceSprite::createWithSpriteFrame(const SpriteFramePtr& frame,
                                                          const Rect& capInsets) {
    auto s = std::make_shared<NineSliceSprite>();
    s->setSpriteFrame(frame);
    s->capInsets_ = capInsets;
    return s;
}

Size NineSliceSprite::getOriginalSize() const {
    // Without a frame this is a zero size, which makes draw() return before it divides by it.
    const auto& f = getSpriteFrame();
    return f ? Size{f->rect.w, f->rect.h} : Size{};
}

void NineSliceSprite::draw(Renderer& renderer, const DrawState& state) {
    if (isPlaceholder()) {
        Sprite::draw(renderer, state);
        return;
    }
    const Size cs = getContentSize();
    const Size os = getOriginalSize();
    if (cs.width <= 0 || cs.height <= 0 || os.width <= 0 || os.height <= 0) return;
    Rect in = capInsets_;
    if (in.size.width <= 0 || in.size.height <= 0)
        in = {os.width / 3, os.height / 3, os.width / 3, os.height / 3};
    // Source columns and rows in frame texels (rows y up), destination ones in content space.
    float left = in.getMinX(), right = os.width - in.getMaxX();
    // The insets count y from the top while the rows run upwards, so the minimum y is the height
    // of the top cap.
    float top = in.getMinY(), bottom = os.height - in.getMaxY();
    // A target smaller than the caps squeezes them in proportion.
    const float kx = left + right > cs.width ? cs.width / (left + right) : 1.0f;
    const float ky = top + bottom > cs.height ? cs.height / (top + bottom) : 1.0f;
    const float srcX[4] = {0, left, os.width - right, os.width};
    const float srcY[4] = {0, bottom, os.height - top, os.height};
    // A frame 30 wide with left and right 10 drawn 100 wide gives 0, 10, 90, 100. Drawn 10 wide,
    // kx is 0.5 and the stops are 0, 5, 5, 10.
    const float dstX[4] = {0, left * kx, cs.width - right * kx, cs.width};
    const float dstY[4] = {0, bottom * ky, cs.height - top * ky, cs.height};
    const Rgba color = shownColor(getDisplayedColor(), state.opacity);
    const RenderEffect* effect = currentEffect();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float w = dstX[col + 1] - dstX[col], h = dstY[row + 1] - dstY[row];
            // A squeezed target leaves the centre column or row with no extent, and an inset
            // touching the frame's edge does the same to a cap.
            if (w <= 0 || h <= 0) continue;
            drawFramePart(renderer, state.world, dstX[col], dstY[row], w, h, srcX[col] / os.width,
                          srcY[row] / os.height, srcX[col + 1] / os.width, srcY[row + 1] / os.height, color,
                          effect);
        }
    }
}

}  // namespace engine
