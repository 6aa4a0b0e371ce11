/*
 * Walks a node tree depth first in drawing order and hands each shown node to a visitor with its
 * world transform and opacity. Both values are carried down the recursion, so no node climbs back
 * to the root to compute them. The entry point works out what the root inherits from its own
 * parent, and a plain function is wrapped in a visitor so that it takes the same path.
 */
#include "engine/scene/draw_order.h"

#include "engine/scene/node.h"

namespace engine {
namespace {

void walk(Node& node, const AffineTransform& parentWorld, float parentShown, bool parentCascades,
          DrawOrderVisitor& visitor) {
    if (!node.isVisible()) return;
    // Opacities multiply as floats: 128 under a cascading parent shown at 0.5 gives 128 / 255 *
    // 0.5, about 0.25.
    const DrawState state{parentWorld * node.getNodeToParentTransform(),
                          node.getOpacity() / 255.0f * (parentCascades ? parentShown : 1.0f)};
    // A copy: a visitor may change the tree (a touch handler removing its own button, a draw
    // laying out its children).
    const auto children = node.getChildren();
    const bool cascade = node.isCascadeOpacityEnabled();
    auto* hook = dynamic_cast<ChildrenDrawHook*>(&node);
    const bool withChildren = !hook || visitor.beginChildren(*hook, state);
    std::size_t i = 0;
    if (withChildren) {
        // Relies on the children being sorted by z. The second loop resumes at the same index, so
        // z values -2, 0, 3 put one child before the node and two after.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            walk(*children[i], state.world, state.opacity, cascade, visitor);
    }
    // With a hook this falls between begin and end; endChildren runs only if beginChildren
    // returned true.
    visitor.visit(node, state);
    if (withChildren) {
        for (; i < children.size(); ++i) walk(*children[i], state.world, state.opacity, cascade, visitor);
        if (hook) visitor.endChildren(*hook);
    }
}

class FunctionVisitor : public DrawOrderVisitor {
public:
    explicit FunctionVisitor(const std::function<void(Node&, const DrawState&)>& fn) : fn_(fn) {}
    void visit(Node& node, const DrawState& state) override { fn_(node, state); }

private:
    // Held by reference, so the adapter must not outlive the caller's function.
    const std::function<void(Node&, const DrawState&)>& fn_;
};

}  // namespace

void walkDrawOrder(Node& root, const AffineTransform& parentWorld, DrawOrderVisitor& visitor) {
    const Node* parent = root.getParent();
    const float parentShown = parent ? parent->getDisplayedOpacity() / 255.0f : 1.0f;
    walk(root, parentWorld, parentShown, parent && parent->isCascadeOpacityEnabled(), visitor);
}

void walkDrawOrder(Node& root, const AffineTransform& parentWorld,
                   const std::function<void(Node&, const DrawState&)>& visitor) {
    FunctionVisitor adapter(visitor);
    walkDrawOrder(root, parentWorld, adapter);
}

}  // namespace engine
