#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

// A region of a texture as the packer stored it. `rect` has the frame's
// unrotated width and height; a rotated frame occupies height x width texels
// at rect.x, rect.y, turned a quarter clockwise. `offset` moves the trimmed
// image from the centre of the original, y up.
struct SpriteFrame {
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
    };

    std::string name;
    TexturePtr texture;
    Box rect;
    bool rotated = false;
    float offsetX = 0, offsetY = 0;
    float originalWidth = 0, originalHeight = 0;

    // The whole texture as one frame.
    static std::shared_ptr<SpriteFrame> fromTexture(TexturePtr texture, std::string name = {});
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace engine
