#pragma once

#include <functional>
#include <optional>

#include "engine/base/affine_transform.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer_fwd.h"

namespace engine {

class Node;

// Where and how a node draws: its node-to-world transform and its shown opacity (0..1).
struct DrawState {
    AffineTransform world;
    float opacity = 1;
};

// Nodes that act around their children's drawing (clipping) implement this.
class ChildrenDrawHook {
public:
    virtual ~ChildrenDrawHook() = default;
    // False skips the children (and the node itself draws as usual).
    virtual bool beginChildren(Renderer& renderer, const DrawState& state) = 0;
    virtual void endChildren(Renderer& renderer) = 0;
    // The world box outside which no child shows, so a touch there cannot reach one; nothing when
    // the children are not held inside a box.
    virtual std::optional<Rect> childrenClipBox(const DrawState& /*state*/) const { return std::nullopt; }
};

// What a walk in drawing order calls: visit for each shown node, and begin/end around the children
// of a node with a ChildrenDrawHook (false from begin skips them, as drawing does).
class DrawOrderVisitor {
public:
    virtual ~DrawOrderVisitor() = default;
    virtual void visit(Node& node, const DrawState& state) = 0;
    virtual bool beginChildren(ChildrenDrawHook& /*hook*/, const DrawState& /*state*/) { return true; }
    virtual void endChildren(ChildrenDrawHook& /*hook*/) {}
};

// The one traversal of drawing order, shared by the renderer and touch priority: children of
// negative z first, then the node, then the rest; a hidden node hides its subtree. The root's
// opacity cascades from its parent's shown opacity when the parent cascades.
void walkDrawOrder(Node& root, const AffineTransform& parentWorld, DrawOrderVisitor& visitor);
// The same with a plain visitor and no clipping.
void walkDrawOrder(Node& root, const AffineTransform& parentWorld,
                   const std::function<void(Node&, const DrawState&)>& visitor);

}  // namespace engine
