#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

// Images by name, loaded once. A texture no node or frame holds any more can be purged.
class TextureCache {
public:
    static TextureCache& instance();

    // The texture of an image file found through the asset paths; nothing
    // (logged once) when it cannot be loaded.
    TexturePtr addImage(std::string_view name);
    // Registers an image made in memory under a key.
    void addTexture(std::string_view key, TexturePtr texture);
    TexturePtr textureForKey(std::string_view key) const;

    void removeTextureForKey(std::string_view key);
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    std::map<std::string, TexturePtr, std::less<>> textures_;
};

}  // namespace engine
