#include "engine/nodes/sprite.h"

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
        logOnce("missing-frame:" + name, "missing sprite frame " + name);
        becomePlaceholder(name);
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmed) {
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

void Sprite::drawFrame(Renderer& renderer, const AffineTransform& world, float x, float y, float w, float h,
                       Rgba color, const RenderEffect* effect) const {
    const Texture& tex = *frame_->texture;
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    const auto& r = frame_->rect;
    // Texture coordinates of the corners bottom-left, bottom-right, top-right, top-left.
    float u[4], v[4];
    if (frame_->rotated) {
        const float left = r.x / tw, right = (r.x + r.h) / tw, top = r.y / th, bottom = (r.y + r.w) / th;
        u[0] = left, v[0] = top;
        u[1] = left, v[1] = bottom;
        u[2] = right, v[2] = bottom;
        u[3] = right, v[3] = top;
    } else {
        const float left = r.x / tw, right = (r.x + r.w) / tw, top = r.y / th, bottom = (r.y + r.h) / th;
        u[0] = left, v[0] = bottom;
        u[1] = right, v[1] = bottom;
        u[2] = right, v[2] = top;
        u[3] = left, v[3] = top;
    }
    const Size cs = getContentSize();
    float px[4] = {x, x + w, x + w, x};
    float py[4] = {y, y, y + h, y + h};
    RenderVertex q[4];
    for (int i = 0; i < 4; ++i) {
        if (flippedX_) px[i] = cs.width - px[i];
        if (flippedY_) py[i] = cs.height - py[i];
        const Vec2 p = world.apply(Vec2{px[i], py[i]});
        q[i] = {p.x, p.y, u[i], v[i], color};
    }
    renderer.drawQuad(&tex, q, effect);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) {
    const Size cs = getContentSize();
    if (isPlaceholder()) {
        drawPlaceholder(renderer, world, cs, resourceName_, displayedOpacity);
        return;
    }
    const Rgba color = shownColor(getDisplayedColor(), displayedOpacity);
    if (stretch_) {
        drawFrame(renderer, world, 0, 0, cs.width, cs.height, color, currentEffect());
        return;
    }
    const auto& r = frame_->rect;
    const float x = (frame_->originalWidth - r.w) / 2 + frame_->offsetX;
    const float y = (frame_->originalHeight - r.h) / 2 + frame_->offsetY;
    drawFrame(renderer, world, x, y, r.w, r.h, color, currentEffect());
}

}  // namespace engine
