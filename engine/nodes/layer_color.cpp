/*
 * Fills the node's content size with one untextured quad. Colour, opacity and size live in the
 * base node and are read at each draw, so later changes to them show. The create without a size
 * takes the visible size once and does not follow it afterwards.
 */
#include "engine/nodes/layer_color.h"

#include "engine/nodes/draw_util.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

LayerColorPtr LayerColor::create(Color4B color) {
    const Size s = Director::getInstance().getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColorPtr LayerColor::create(Color4B color, float width, float height) {
    auto l = std::make_shared<LayerColor>();
    l->setColor({color.r, color.g, color.b});
    l->setOpacity(color.a);
    l->setContentSize({width, height});
    return l;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
    const Size s = getContentSize();
    if (s.width <= 0 || s.height <= 0) return;
    renderer.drawLocalQuad(state.world, nullptr, 0, 0, s.width, s.height, 0, 0, 1, 1,
                           shownColor(getDisplayedColor(), state.opacity), currentEffect());
}

}  // namespace engine
