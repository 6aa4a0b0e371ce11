#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// Images by name, decoded on first use. A picture stays while anything (a sprite, a frame, a font)
// holds it; once nothing does, the cache keeps it a while longer, the most recently used first,
// up to a bound in bytes, so a window that closes and opens again does not decode its pictures
// twice. A picture the cache let go is decoded again on its next use.
class TextureCache {
public:
    // What the cache keeps of pictures nothing else holds.
    static constexpr std::size_t DEFAULT_RETAINED_BYTES = 4u << 20;

    static TextureCache& instance();

    // The texture of an image file found through the asset paths; nothing
    // (logged once) when it cannot be loaded.
    TexturePtr addImage(std::string_view name);
    // Registers an image made in memory under a key; kept until removed, since no file makes it again.
    void addTexture(std::string_view key, TexturePtr texture);
    // The texture held under the key, without loading it.
    TexturePtr textureForKey(std::string_view key) const;

    void removeTextureForKey(std::string_view key);
    // Lets go of every picture nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Pictures the cache can hand out without decoding them again.
    std::size_t size() const;

    // The bound on what is kept of pictures nothing else holds; a picture larger than a quarter of
    // it is not kept at all (it would push out everything else, and decodes again fast).
    void setRetainedBytes(std::size_t bytes);
    std::size_t retainedBytes() const { return retainedBytes_; }
    // The decoded bytes of every picture the cache can hand out.
    std::size_t decodedBytes() const;
    struct Decoded {
        std::string key;
        int width = 0, height = 0, channels = 0;
        std::size_t bytes = 0;
        bool held = false;  // by something besides the cache
    };
    // Every picture the cache can hand out, the largest first.
    std::vector<Decoded> decodedPictures() const;

private:
    using Retained = std::list<std::pair<std::string, TexturePtr>>;
    struct Entry {
        std::weak_ptr<Texture> texture;
        TexturePtr pinned;
        Retained::iterator retained;
        bool isRetained = false;
    };

    static std::size_t bytesOf(const Texture& t) { return t.bytes(); }
    // Marks the picture just used; keeps it if it fits.
    void touch(const std::string& key, Entry& entry, const TexturePtr& texture);
    void release(Entry& entry);
    void trim();

    std::map<std::string, Entry, std::less<>> entries_;
    Retained recent_;  // most recently used first
    std::size_t recentBytes_ = 0;
    std::size_t retainedBytes_ = DEFAULT_RETAINED_BYTES;
};

}  // namespace engine
