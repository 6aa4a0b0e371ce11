#pragma once

#include <memory>
#include <optional>

#include "engine/nodes/clipping_node.h"
#include "engine/nodes/nine_slice_sprite.h"

namespace engine {

class Panel;
using PanelPtr = std::shared_ptr<Panel>;

// A container of its content size with an optional flat background colour
// or background image, and optional clipping of its children to its box.
class Panel : public ClippingNode, public ShaderHolder {
public:
    static PanelPtr create();

    void setBackGroundColor(Color4B color) { background_ = color; }
    void removeBackGroundColor() { background_.reset(); }
    const std::optional<Color4B>& getBackGroundColor() const { return background_; }
    // Stretched over the panel; with cap insets as a nine-slice.
    void setBackGroundImage(const std::string& name, bool isFrame, const Rect& capInsets = {});
    const NineSliceSpritePtr& getBackGroundImage() const { return image_; }

    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    bool beginChildren(Renderer& renderer, const DrawState& state) override;
    std::optional<Rect> childrenClipBox(const DrawState& state) const override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    std::optional<Color4B> background_;
    NineSliceSpritePtr image_;
    bool scale9_ = false;
    bool clipping_ = false;
};

}  // namespace engine
