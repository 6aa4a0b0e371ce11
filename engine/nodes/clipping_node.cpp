/*
 * Brackets the drawing of a node's children with either a stencil or a clip rectangle, the stencil
 * taking precedence when both are set. beginChildren opens one and records which in active_, and
 * endChildren closes what that record names, so the two have to run as a pair.
 */
#include "engine/nodes/clipping_node.h"

namespace engine {

ClippingNodePtr ClippingNode::create(NodePtr stencil) {
    auto c = std::make_shared<ClippingNode>();
    c->setStencil(std::move(stencil));
    return c;
}

bool ClippingNode::beginChildren(Renderer& renderer, const DrawState& state) {
    active_ = Mode::NONE;
    if (stencil_) {
        // A threshold of 1 turns the alpha test off: the whole shape the stencil covers counts.
        const float threshold = alphaThreshold_ >= 1.0f ? -1.0f : alphaThreshold_;
        renderer.beginStencil(threshold, inverted_);
        drawTree(renderer, *stencil_, state.world);
        renderer.endStencil();
        active_ = Mode::STENCIL;
    } else if (region_) {
        const Rect box = state.world.apply(*region_);
        renderer.pushClipRect({box.origin.x, box.origin.y, box.size.width, box.size.height});
        active_ = Mode::RECT;
    }
    return true;
}

std::optional<Rect> ClippingNode::childrenClipBox(const DrawState& state) const {
    // An inverted stencil shows the children everywhere but its shape.
    if (stencil_) {
        if (inverted_ || !stencil_->isVisible()) return std::nullopt;
        return state.world.apply(stencil_->getBoundingBoxWithChildren());
    }
    if (region_) return state.world.apply(*region_);
    return std::nullopt;
}

void ClippingNode::endChildren(Renderer& renderer) {
    // Goes by the recorded mode rather than by stencil_ or region_, so that a setter called while
    // the children draw cannot unbalance the push and the pop.
    if (active_ == Mode::STENCIL) renderer.popStencil();
    if (active_ == Mode::RECT) renderer.popClipRect();
    active_ = Mode::NONE;
}

}  // namespace engine
