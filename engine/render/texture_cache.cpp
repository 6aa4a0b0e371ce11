/*
 * Maps names to weak references, so an entry alone does not keep a picture alive. Two strong
 * references can: pinned, for images registered from memory, and a node in recent_, for loaded
 * files. recentBytes_ is the sum of the sizes in recent_, so nodes must leave through release,
 * trim or a full clear. addImage reports each use to touch, which reorders or extends the list,
 * and trim then drops the oldest until the bound holds.
 */
#include "engine/render/texture_cache.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/asset_paths.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::addImage(std::string_view name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) {
        // An entry can outlive its picture; when the lock fails, the file is decoded again below
        // and the same entry is reused.
        if (TexturePtr texture = it->second.texture.lock()) {
            touch(it->first, it->second, texture);
            return texture;
        }
    }
    const std::string path = resolveAsset(name);
    TexturePtr texture = path.empty() ? nullptr : Texture::load(path);
    if (!texture) {
        logOnce("missing-image:" + std::string(name), "missing image " + std::string(name));
        return nullptr;
    }
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
    it->second.texture = texture;
    touch(it->first, it->second, texture);
    return texture;
}

void TextureCache::addTexture(std::string_view key, TexturePtr texture) {
    if (!texture) return;
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
    // The old picture under this key must leave recent_ before the entry changes, or its bytes
    // would stay counted for a picture the entry no longer names.
    release(it->second);
    it->second.texture = texture;
    it->second.pinned = std::move(texture);
}

// Does not count as a use, so the recent order stays as it was. Null for an unknown key and for a
// picture already freed.
TexturePtr TextureCache::textureForKey(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.texture.lock();
}

void TextureCache::removeTextureForKey(std::string_view key) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        release(it->second);
        entries_.erase(it);
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // A count of 1 means the cache's own reference is the last. Dropping it first lets the
        // expiry test below see the picture gone and erase the entry.
        if (e.isRetained && e.retained->second.use_count() == 1) release(e);
        if (e.pinned && e.pinned.use_count() == 1) e.pinned.reset();
        it = e.texture.expired() ? entries_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    entries_.clear();
    recent_.clear();
    recentBytes_ = 0;
}

std::size_t TextureCache::size() const {
    std::size_t n = 0;
    for (const auto& [key, e] : entries_) n += e.texture.expired() ? 0 : 1;
    return n;
}

void TextureCache::setRetainedBytes(std::size_t bytes) {
    retainedBytes_ = bytes;
    trim();
}

std::size_t TextureCache::decodedBytes() const {
    std::size_t n = 0;
    for (const auto& [key, e] : entries_)
        if (TexturePtr t = e.texture.lock()) n += bytesOf(*t);
    return n;
}

std::vector<TextureCache::Decoded> TextureCache::decodedPictures() const {
    std::vector<Decoded> out;
    for (const auto& [key, e] : entries_) {
        const TexturePtr t = e.texture.lock();
        if (!t) continue;
        // Two holders are this lock and the cache's own reference.
        const long own = 1 + (e.pinned ? 1 : 0) + (e.isRetained ? 1 : 0);
        out.push_back({key, t->width(), t->height(), t->channels(), bytesOf(*t), t.use_count() > own});
    }
    std::sort(out.begin(), out.end(), [](const Decoded& a, const Decoded& b) { return a.bytes > b.bytes; });
    return out;
}

void TextureCache::touch(const std::string& key, Entry& entry, const TexturePtr& texture) {
    if (entry.pinned) return;
    if (entry.isRetained) {
        // Splicing moves the node without copying it, so the iterator kept in the entry stays
        // valid.
        recent_.splice(recent_.begin(), recent_, entry.retained);
        return;
    }
    // With the default bound of 4 MiB, a 512 by 512 RGBA picture is exactly a quarter and is kept;
    // one more column and it is not.
    if (bytesOf(*texture) * 4 > retainedBytes_) return;
    recent_.emplace_front(key, texture);
    entry.retained = recent_.begin();
    entry.isRetained = true;
    recentBytes_ += bytesOf(*texture);
    trim();
}

void TextureCache::release(Entry& entry) {
    if (!entry.isRetained) return;
    recentBytes_ -= bytesOf(*entry.retained->second);
    recent_.erase(entry.retained);
    entry.isRetained = false;
}

void TextureCache::trim() {
    while (recentBytes_ > retainedBytes_ && !recent_.empty()) {
        auto it = entries_.find(recent_.back().first);
        if (it != entries_.end() && it->second.isRetained) {
            release(it->second);
            // If something else still holds the picture, the entry stays, so addImage can find it
            // without decoding.
            if (it->second.texture.expired()) entries_.erase(it);
        } else {
            recentBytes_ -= bytesOf(*recent_.back().second);
            recent_.pop_back();
        }
    }
}

}  // namespace engine
