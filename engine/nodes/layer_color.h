#pragma once

#include <memory>

#include "engine/nodes/shader_program.h"
#include "engine/scene/node.h"

namespace engine {

class LayerColor;
using LayerColorPtr = std::shared_ptr<LayerColor>;

// A flat rectangle of its content size; the colour's alpha is its opacity.
class LayerColor : public Node, public ShaderHolder {
public:
    static LayerColorPtr create(Color4B color);
    static LayerColorPtr create(Color4B color, float width, float height);

    void draw(Renderer& renderer, const DrawState& state) override;
};

}  // namespace engine
