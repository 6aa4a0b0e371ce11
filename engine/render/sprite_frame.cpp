/*
 * Wraps a whole texture as one untrimmed, unrotated frame; a null texture still gives a named
 * frame, with its rect and original size left at zero.
 */
#include "engine/render/sprite_frame.h"

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::fromTexture(TexturePtr texture, std::string name) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = std::move(name);
    if (texture) {
        frame->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        frame->originalWidth = frame->rect.w;
        frame->originalHeight = frame->rect.h;
    }
    frame->texture = std::move(texture);
    return frame;
}

}  // namespace engine
