/*
 * Turns packer atlases (property lists) into named sprite frames and keeps them in one shared
 * table. Loading by file reads the asset and hands its text to the parser, which picks the
 * texture, reads each frame by the atlas's format number and files it under its name with the
 * atlas it came from. That source ties `frames_` to `loaded_`: removing a frame also drops its
 * atlas's loaded mark, so the two must be changed together.
 */
#include "engine/render/sprite_frame_cache.h"

#include <plist/plist.h>

#include <cstdlib>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/asset_paths.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

// Numbers in a packer string such as "{{2,4},{30,20}}", in order.
std::vector<float> numbersIn(const std::string& text) {
    // Braces and commas are skipped, so nesting is lost and callers pick by position:
    // "{{2,4},{30,20}}" gives 2, 4, 30, 20.
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out.push_back(std::strtof(p, &end));
            // A lone '-' or '.' converts to nothing and leaves `end` at `p`; without the manual
            // step the loop would never finish. The 0 it yielded stays in the list.
            if (end == p)
                ++p;
            else
                p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// A null dictionary, an absent key and a node of another type all give an empty string, so callers
// need no checks of their own.
std::string stringOf(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string out = value ? value : "";
    // The library hands over an allocated copy, which is freed once `out` holds the text.
    std::free(value);
    return out;
}

float numberOf(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node) return 0;
    switch (plist_get_node_type(node)) {
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return static_cast<float>(v);
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // Going through the signed type keeps negative integers: -3 arrives as 2^64 - 3 and
            // would otherwise become a huge float.
            return static_cast<float>(static_cast<int64_t>(v));
        }
        case PLIST_STRING:
            // Some atlases may write numbers as text; text that does not start with a number gives
            // 0.
            return std::strtof(stringOf(dict, key).c_str(), nullptr);
        default:
            return 0;
    }
}

bool boolOf(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_BOOLEAN) return false;
    uint8_t v = 0;
    plist_get_bool_val(node, &v);
    return v != 0;
}

// Keeps the trailing slash so a file name can be appended directly: "ui/a.plist" gives "ui/", and
// a bare file name gives an empty string.
std::string directoryOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

SpriteFramePtr frameFrom(plist_t d, int format, const TexturePtr& texture, const std::string& name) {
    auto f = std::make_shared<SpriteFrame>();
    f->name = name;
    f->texture = texture;
    // Short or missing lists read as 0, so an incomplete entry still yields a frame instead of
    // reading past the end.
    auto pick = [](const std::vector<float>& v, std::size_t i) { return i < v.size() ? v[i] : 0.0f; };
    // Format 0 stores each value under its own key as a plain number and has no rotation, so
    // `rotated` stays false.
    if (format == 0) {
        f->rect = {numberOf(d, "x"), numberOf(d, "y"), numberOf(d, "width"), numberOf(d, "height")};
        f->offsetX = numberOf(d, "offsetX");
        f->offsetY = numberOf(d, "offsetY");
        // The sign is dropped here because a negative size would otherwise be taken as absent by
        // the fallback at the end.
        f->originalWidth = std::abs(numberOf(d, "originalWidth"));
        f->originalHeight = std::abs(numberOf(d, "originalHeight"));
    } else if (format == 3) {
        const auto r = numbersIn(stringOf(d, "textureRect"));
        const auto size = numbersIn(stringOf(d, "spriteSize"));
        const auto off = numbersIn(stringOf(d, "spriteOffset"));
        const auto src = numbersIn(stringOf(d, "spriteSourceSize"));
        f->rotated = boolOf(d, "textureRotated");
        // The size comes from spriteSize when it has both numbers, otherwise from the last two of
        // textureRect; the position is from textureRect either way.
        f->rect = {pick(r, 0), pick(r, 1), size.size() >= 2 ? size[0] : pick(r, 2),
                   size.size() >= 2 ? size[1] : pick(r, 3)};
        f->offsetX = pick(off, 0);
        f->offsetY = pick(off, 1);
        f->originalWidth = pick(src, 0);
        f->originalHeight = pick(src, 1);
    } else {
        const auto r = numbersIn(stringOf(d, "frame"));
        const auto off = numbersIn(stringOf(d, "offset"));
        const auto src = numbersIn(stringOf(d, "sourceSize"));
        // Only format 2 reads the rotation flag; the other formats that land in this branch ignore
        // it.
        f->rotated = format == 2 && boolOf(d, "rotated");
        f->rect = {pick(r, 0), pick(r, 1), pick(r, 2), pick(r, 3)};
        f->offsetX = pick(off, 0);
        f->offsetY = pick(off, 1);
        f->originalWidth = pick(src, 0);
        f->originalHeight = pick(src, 1);
    }
    // Without a usable original size the frame counts as untrimmed: a 30 wide rect gives an
    // original width of 30.
    if (f->originalWidth <= 0) f->originalWidth = f->rect.w;
    if (f->originalHeight <= 0) f->originalHeight = f->rect.h;
    return f;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist, std::string_view textureName) {
    if (isLoaded(plist)) return true;
    const auto text = readAsset(plist);
    if (!text) {
        logOnce("missing-atlas:" + std::string(plist), "missing atlas " + std::string(plist));
        return false;
    }
    // The path doubles as the source name, which is what `loaded_` and removal by file go by.
    return addSpriteFramesWithText(*text, plist, textureName);
}

// Parses the text without asking whether `source` was loaded before, so calling it again replaces
// that atlas's frames with new objects. On failure neither `frames_` nor `loaded_` changes.
bool SpriteFrameCache::addSpriteFramesWithText(std::string_view text, std::string_view source,
                                               std::string_view textureName) {
    plist_t root = nullptr;
    plist_from_memory(text.data(), static_cast<uint32_t>(text.size()), &root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        if (root) plist_free(root);
        logOnce("bad-atlas:" + std::string(source), "cannot read atlas " + std::string(source));
        return false;
    }
    plist_t metadata = plist_dict_get_item(root, "metadata");
    plist_t frames = plist_dict_get_item(root, "frames");
    const int format = metadata ? static_cast<int>(numberOf(metadata, "format")) : 0;

    std::string texturePath(textureName);
    // A texture name from the caller is used as given. Otherwise the metadata names it relative to
    // the atlas's directory, and failing that the atlas's own extension is swapped: "ui/a.plist"
    // leads to "ui/a.png".
    if (texturePath.empty()) {
        std::string fromMeta = stringOf(metadata, "realTextureFileName");
        if (fromMeta.empty()) fromMeta = stringOf(metadata, "textureFileName");
        if (!fromMeta.empty()) {
            texturePath = directoryOf(source) + fromMeta;
        } else {
            texturePath = std::string(source);
            const auto dot = texturePath.find_last_of('.');
            if (dot != std::string::npos) texturePath.erase(dot);
            texturePath += ".png";
        }
    }
    // Frames of a missing texture still resolve, so sprites keep their size and draw placeholders.
    TexturePtr texture = TextureCache::instance().addImage(texturePath);

    if (frames && plist_get_node_type(frames) == PLIST_DICT) {
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(frames, &it);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(frames, it, &key, &value);
            // A null key marks the end of the dictionary. Each key returned is the caller's to
            // free, as is the iterator after the loop.
            if (!key) break;
            if (value && plist_get_node_type(value) == PLIST_DICT) {
                const std::string name(key);
                // A name already present is overwritten, source included, so the frame then
                // belongs to the atlas loaded last and removing the earlier atlas leaves it in
                // place.
                frames_[name] = {frameFrom(value, format, texture, name), std::string(source)};
            }
            std::free(key);
        }
        std::free(it);
    }
    // Frees the whole tree, including `metadata` and `frames`; the stored frames hold only copied
    // values.
    plist_free(root);
    loaded_.emplace(source);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, std::string_view name) {
    // The empty source marks a frame that came from no atlas. A null frame is ignored and leaves
    // an existing entry of that name alone.
    if (frame) frames_[std::string(name)] = {std::move(frame), {}};
}

SpriteFramePtr SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.frame;
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    if (auto it = frames_.find(name); it != frames_.end()) {
        // The atlas is no longer complete, so its mark goes too and it can be read again. This
        // must precede the erase, since the source string lives in the entry.
        loaded_.erase(it->second.source);
        frames_.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plist) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // Erasing returns the following entry, which keeps the walk valid while entries disappear.
        it = it->second.source == plist ? frames_.erase(it) : std::next(it);
    }
    loaded_.erase(std::string(plist));
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of one means the table holds the last reference; a frame still held elsewhere
        // stays, even if others from its atlas go.
        if (it->second.frame.use_count() == 1) {
            loaded_.erase(it->second.source);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

// Frames held elsewhere live on through their shared pointers; they just can't be found by name
// any more.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loaded_.clear();
}

}  // namespace engine
