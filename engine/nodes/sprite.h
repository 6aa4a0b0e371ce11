#pragma once

#include <memory>
#include <string>

#include "engine/actions/animate.h"
#include "engine/nodes/shader_program.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

// An image, or a region of one (an atlas frame), anchored at its centre.
// A missing image or frame leaves a placeholder: a flat rectangle of a colour
// made from the name, at whatever content size the sprite is given.
class Sprite : public Node, public ShaderHolder, public FrameDisplay {
public:
    Sprite();

    static SpritePtr create();
    static SpritePtr create(const std::string& file);
    static SpritePtr createWithSpriteFrameName(const std::string& name);
    static SpritePtr createWithSpriteFrame(const SpriteFramePtr& frame);
    static SpritePtr createWithTexture(const TexturePtr& texture);

    // Each sets the content size to the image's (original) size.
    void setTexture(const std::string& file);
    void setTexture(const TexturePtr& texture);
    void setSpriteFrame(const SpriteFramePtr& frame);
    void setSpriteFrame(const std::string& name);
    const SpriteFramePtr& getSpriteFrame() const { return frame_; }
    TexturePtr getTexture() const { return frame_ ? frame_->texture : nullptr; }

    // The region of the texture shown, in texels; the content size becomes the
    // untrimmed size (the rectangle's own size when none is given).
    void setTextureRect(const Rect& rect, bool rotated = false, Size untrimmed = {});
    Rect getTextureRect() const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Draw the image over the whole content size instead of at its own size.
    void setStretchToContentSize(bool on) { stretch_ = on; }
    bool isStretchedToContentSize() const { return stretch_; }

    // Only the part of the sprite inside this box is drawn; the box is in
    // fractions of the content size as shown (flips applied), (0, 0, 1, 1) is all of it.
    void setVisibleRegion(const Rect& fraction) { region_ = fraction; }
    const Rect& getVisibleRegion() const { return region_; }

    // The file or frame name this sprite was asked for; what the placeholder shows.
    const std::string& getResourceName() const { return resourceName_; }
    bool isPlaceholder() const { return !frame_ || !frame_->texture; }

    // Frame animations show atlas frames by name.
    void showFrame(const std::string& frameName) override { setSpriteFrame(frameName); }
    std::string shownFrame() const override { return resourceName_; }

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    // Draws the part (fx0, fy0)-(fx1, fy1) of the frame (fractions of its
    // unrotated box, y up) into the local box (x, y, w, h); flips apply.
    void drawFramePart(Renderer& renderer, const AffineTransform& world, float x, float y, float w, float h,
                       float fx0, float fy0, float fx1, float fy1, Rgba color,
                       const RenderEffect* effect) const;

private:
    void becomePlaceholder(const std::string& name);

    SpriteFramePtr frame_;
    std::string resourceName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool stretch_ = false;
    Rect region_{0, 0, 1, 1};
};

}  // namespace engine
