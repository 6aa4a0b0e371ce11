/*
 * Shows a texture or an atlas frame as a quad, or a named placeholder when it has none. The
 * setters all end in either a new frame_ with a matching content size or becomePlaceholder, and
 * draw picks its path from that. For a real frame, draw works out the box the trimmed image
 * covers, clips it to the visible region and passes the rest to drawFramePart, which finds texture
 * coordinates and applies the flips.
 */
#include "engine/nodes/sprite.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/nodes/draw_util.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

SpritePtr Sprite::create() {
    return std::make_shared<Sprite>();
}

SpritePtr Sprite::create(const std::string& file) {
    auto s = create();
    s->setTexture(file);
    return s;
}

SpritePtr Sprite::createWithSpriteFrameName(const std::string& name) {
    auto s = create();
    s->setSpriteFrame(name);
    return s;
}

SpritePtr Sprite::createWithSpriteFrame(const SpriteFramePtr& frame) {
    auto s = create();
    s->setSpriteFrame(frame);
    return s;
}

SpritePtr Sprite::createWithTexture(const TexturePtr& texture) {
    auto s = create();
    s->setTexture(texture);
    return s;
}

// Drops the frame but leaves the content size alone, so a sprite whose image goes missing keeps
// the area it had.
void Sprite::becomePlaceholder(const std::string& name) {
    frame_.reset();
    resourceName_ = name;
}

void Sprite::setTexture(const std::string& file) {
    TexturePtr t = file.empty() ? nullptr : TextureCache::instance().addImage(file);
    if (!t) {
        becomePlaceholder(file);
        return;
    }
    setTexture(t);
    // The texture overload has just stored the texture's key as the name; this puts back the name
    // the caller asked for.
    resourceName_ = file;
}

void Sprite::setTexture(const TexturePtr& texture) {
    if (!texture) {
        becomePlaceholder(resourceName_);
        return;
    }
    frame_ = SpriteFrame::fromTexture(texture, texture->key());
    resourceName_ = texture->key();
    setContentSize({frame_->originalWidth, frame_->originalHeight});
}

void Sprite::setSpriteFrame(const SpriteFramePtr& frame) {
    if (!frame) {
        becomePlaceholder(resourceName_);
        return;
    }
    frame_ = frame;
    resourceName_ = frame->name;
    setContentSize({frame->originalWidth, frame->originalHeight});
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFramePtr frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) {
        // Keyed by frame name, so an animation that keeps asking for the same missing frame logs
        // it once.
        logOnce("missing-frame:" + name, "missing sprite frame " + name);
        becomePlaceholder(name);
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmed) {
    // Works on a copy, because the current frame may be shared with other sprites and the frame
    // cache. Without a frame the copy has no texture, and the sprite stays a placeholder with the
    // new size.
    auto frame = std::make_shared<SpriteFrame>(frame_ ? *frame_ : SpriteFrame{});
    frame->rect = {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
    frame->rotated = rotated;
    frame->offsetX = frame->offsetY = 0;
    frame->originalWidth = untrimmed.width > 0 ? untrimmed.width : rect.size.width;
    frame->originalHeight = untrimmed.height > 0 ? untrimmed.height : rect.size.height;
    frame_ = std::move(frame);
    setContentSize({frame_->originalWidth, frame_->originalHeight});
}

Rect Sprite::getTextureRect() const {
    if (!frame_) return {};
    return {frame_->rect.x, frame_->rect.y, frame_->rect.w, frame_->rect.h};
}

void Sprite::drawFramePart(Renderer& renderer, const AffineTransform& world, float x, float y, float w,
                           float h, float fx0, float fy0, float fx1, float fy1, Rgba color,
                           const RenderEffect* effect) const {
    const Texture& tex = *frame_->texture;
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    const auto& r = frame_->rect;
    // Texture coordinates of the frame's corners bottom-left, bottom-right, top-right, top-left.
    Vec2 c[4];
    if (frame_->rotated) {
        // A rotated frame lies on its side in the texture, so its width runs down and its height
        // runs across. A frame with w 30 and h 50 at (10, 20) takes up x 10 to 60 and y 20 to 50,
        // and its bottom edge is the left side of that area.
        const float left = r.x / tw, right = (r.x + r.h) / tw, top = r.y / th, bottom = (r.y + r.w) / th;
        c[0] = {left, top}, c[1] = {left, bottom}, c[2] = {right, bottom}, c[3] = {right, top};
    } else {
        const float left = r.x / tw, right = (r.x + r.w) / tw, top = r.y / th, bottom = (r.y + r.h) / th;
        c[0] = {left, bottom}, c[1] = {right, bottom}, c[2] = {right, top}, c[3] = {left, top};
    }
    // The frame maps affinely onto texture space, so any point of it is a blend of the corners.
    auto uvAt = [&](float fx, float fy) {
        // Blends along the bottom and top edges by fx, then between those two points by fy; fy 0
        // is the bottom of the frame.
        const Vec2 lo = c[0] + (c[1] - c[0]) * fx;
        const Vec2 hi = c[3] + (c[2] - c[3]) * fx;
        return lo + (hi - lo) * fy;
    };
    const Vec2 uv[4] = {uvAt(fx0, fy0), uvAt(fx1, fy0), uvAt(fx1, fy1), uvAt(fx0, fy1)};
    const Size cs = getContentSize();
    float px[4] = {x, x + w, x + w, x};
    float py[4] = {y, y, y + h, y + h};
    RenderVertex q[4];
    for (int i = 0; i < 4; ++i) {
        // Only positions are mirrored, while each corner keeps its texture coordinates, and that
        // turns the picture over. In a content width of 100, the edges 10 and 30 move to 90 and
        // 70.
        if (flippedX_) px[i] = cs.width - px[i];
        if (flippedY_) py[i] = cs.height - py[i];
        const Vec2 p = world.apply(Vec2{px[i], py[i]});
        q[i] = {p.x, p.y, uv[i].x, uv[i].y, color};
    }
    renderer.drawQuad(&tex, q, effect);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    const Size cs = getContentSize();
    if (isPlaceholder()) {
        Rect part = region_;
        // The whole region is drawn directly; a smaller one moves the origin to the region's
        // corner and shrinks the rectangle to match.
        if (part == Rect{0, 0, 1, 1}) {
            drawPlaceholder(renderer, state.world, cs, getResourceName(), state.opacity);
        } else {
            drawPlaceholder(renderer,
                            state.world * AffineTransform::translation(part.origin.x * cs.width,
                                                                       part.origin.y * cs.height),
                            {part.size.width * cs.width, part.size.height * cs.height}, getResourceName(),
                            state.opacity);
        }
        return;
    }
    const Rgba color = shownColor(getDisplayedColor(), state.opacity);
    const auto& r = frame_->rect;
    // The box the frame covers, in content coordinates.
    float bx = 0, by = 0, bw = cs.width, bh = cs.height;
    if (!stretch_) {
        // Puts the trimmed image back where it sat in its original box. An original width of 100,
        // a trimmed width of 60 and an offset of 5 give bx 25, so the image covers 25 to 85.
        bx = (frame_->originalWidth - r.w) / 2 + frame_->offsetX;
        by = (frame_->originalHeight - r.h) / 2 + frame_->offsetY;
        bw = r.w;
        bh = r.h;
    }
    // Also protects the divisions by bw and bh below.
    if (bw <= 0 || bh <= 0) return;
    // The visible region is given as shown; undo the flips to find it in unflipped content.
    float rx0 = region_.getMinX(), rx1 = region_.getMaxX(), ry0 = region_.getMinY(), ry1 = region_.getMaxY();
    // With a horizontal flip, a region showing the left quarter (0 to 0.25) selects 0.75 to 1 of
    // the unflipped content, which drawFramePart then mirrors back to the left.
    if (flippedX_) rx0 = 1 - region_.getMaxX(), rx1 = 1 - region_.getMinX();
    if (flippedY_) ry0 = 1 - region_.getMaxY(), ry1 = 1 - region_.getMinY();
    // Continuing the 25 to 85 box in a width of 100, the region 0.75 to 1 leaves 75 to 85, which
    // is the fraction 0.83 to 1 of the frame.
    const float x0 = std::max(bx, rx0 * cs.width), x1 = std::min(bx + bw, rx1 * cs.width);
    const float y0 = std::max(by, ry0 * cs.height), y1 = std::min(by + bh, ry1 * cs.height);
    if (x0 >= x1 || y0 >= y1) return;
    drawFramePart(renderer, state.world, x0, y0, x1 - x0, y1 - y0, (x0 - bx) / bw, (y0 - by) / bh,
                  (x1 - bx) / bw, (y1 - by) / bh, color, currentEffect());
}

}  // namespace engine
