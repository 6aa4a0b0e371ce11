#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/render/asset_paths.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::addImage(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const std::string path = resolveAsset(name);
    TexturePtr texture = path.empty() ? nullptr : Texture::load(path);
    if (!texture) {
        logOnce("missing-image:" + std::string(name), "missing image " + std::string(name));
        return nullptr;
    }
    textures_.emplace(std::string(name), texture);
    return texture;
}

void TextureCache::addTexture(std::string_view key, TexturePtr texture) {
    if (texture) textures_[std::string(key)] = std::move(texture);
}

TexturePtr TextureCache::textureForKey(std::string_view key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(std::string_view key) {
    if (auto it = textures_.find(key); it != textures_.end()) textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second.use_count() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine
