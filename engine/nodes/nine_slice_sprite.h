#pragma once

#include <memory>

#include "engine/nodes/sprite.h"

namespace engine {

class NineSliceSprite;
using NineSliceSpritePtr = std::shared_ptr<NineSliceSprite>;

// A sprite cut in nine by its cap insets, the centre rectangle in texels of
// the frame measured from its top-left corner, as editors write them:
// corners keep their size, edges stretch along, the centre both ways.
// Its content size is the size it is stretched to.
class NineSliceSprite : public Sprite {
public:
    static NineSliceSpritePtr create(const std::string& file, const Rect& capInsets = {});
    static NineSliceSpritePtr createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
    static NineSliceSpritePtr createWithSpriteFrame(const SpriteFramePtr& frame, const Rect& capInsets = {});

    // An empty rectangle means the middle third both ways.
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    Size getOriginalSize() const;

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Rect capInsets_;
};

}  // namespace engine
