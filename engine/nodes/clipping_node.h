#pragma once

#include <memory>
#include <optional>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class ClippingNode;
using ClippingNodePtr = std::shared_ptr<ClippingNode>;

// Shows its children only where its stencil node draws texels above the alpha
// threshold (or only outside when inverted). Without a stencil it clips to
// its clipping region, a rectangle in its own coordinates, when one is set.
class ClippingNode : public Node, public ChildrenDrawHook {
public:
    static ClippingNodePtr create(NodePtr stencil = nullptr);

    void setStencil(NodePtr stencil) { stencil_ = std::move(stencil); }
    const NodePtr& getStencil() const { return stencil_; }
    // 1 keeps every texel out of the stencil; the usual value is a little below.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void setClippingRegion(const Rect& region) { region_ = region; }
    void clearClippingRegion() { region_.reset(); }
    const std::optional<Rect>& getClippingRegion() const { return region_; }

    bool beginChildren(Renderer& renderer, const DrawState& state) override;
    void endChildren(Renderer& renderer) override;
    std::optional<Rect> childrenClipBox(const DrawState& state) const override;

private:
    enum class Mode { NONE, STENCIL, RECT };
    NodePtr stencil_;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
    std::optional<Rect> region_;
    Mode active_ = Mode::NONE;
};

}  // namespace engine
