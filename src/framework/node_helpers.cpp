/*
 * Walks node trees to set opacity cascading or style labels, and fits a sprite into a container by
 * size. The two tree walks recurse through children; the fitting works from measured sizes.
 */
#include "framework/node_helpers.h"

#include "framework/node_text.h"

namespace ozu {
namespace {

// The node's own size, or the box around what it holds when it has none.
engine::Size sizeOf(const engine::Node& node) {
    const engine::Size own = node.getContentSize();
    // Both sides must be positive: a 100 by 0 node is measured by its box.
    if (own.width > 0 && own.height > 0) return own;
    return node.getBoundingBoxWithChildren().size;
}

}  // namespace

void setCascadeOpacityEnabled(engine::Node& node, bool enabled) {
    node.setCascadeOpacityEnabled(enabled);
    for (const engine::NodePtr& child : node.getChildren()) setCascadeOpacityEnabled(*child, enabled);
}

void displaySpriteOnContainer(const engine::NodePtr& sprite, const engine::NodePtr& container,
                              bool scaleToFit, DisplayAlign align) {
    if (!sprite || !container) return;
    const engine::Size source = sizeOf(*sprite);
    const engine::Size target = sizeOf(*container);
    if (scaleToFit) {
        // Each axis scales alone, so proportions may change: 100 by 50 in 200 by 200 gives 2 and
        // 4.
        if (source.width > 0 && target.width > 0) sprite->setScaleX(target.width / source.width);
        if (source.height > 0 && target.height > 0) sprite->setScaleY(target.height / source.height);
    }
    if (align == DisplayAlign::CENTER) {
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(target.width / 2, target.height / 2);
    } else {
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(0, 0);
    }
    container->addChild(sprite);
}

void formatAllLabels(engine::Node& layout, const std::function<void(engine::Label&)>& formatFunc) {
    for (const engine::NodePtr& child : layout.getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
            // formatUIText goes first so that formatFunc can override its colour and shadow.
            // Labels nested in labels are reached too, but layout itself is not formatted.
            formatUIText(*label);
            if (formatFunc) formatFunc(*label);
        }
        formatAllLabels(*child, formatFunc);
    }
}

}  // namespace ozu
