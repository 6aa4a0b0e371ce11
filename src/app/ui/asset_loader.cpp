/*
 * Turns asset names into sprites, labels, buttons, layouts, skeletons and frame animations. An
 * index built from the atlas descriptions tells which atlas holds a frame, so that a frame missing
 * from the engine's cache can have its atlas loaded on first use; sprite names found in neither
 * are tried as files. The constructor empties the shared caches, builds the index and then loads
 * the common atlases. A finished download rebuilds the index, and a return to the foreground loads
 * common atlases that are not in the cache.
 */
#include "app/ui/asset_loader.h"

#include <cstdio>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/tables/atlas_table.h"
#include "app/tables/bmfont_table.h"
#include "app/ui/animation_rows.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "engine/render/asset_paths.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "framework/mask_shader.h"

namespace ozu {

const std::vector<std::string>& AssetLoader::commonAtlases() {
    static const std::vector<std::string> list = {"atlases/common.plist",       "atlases/button.plist",
                                                  "atlases/background_0.plist", "atlases/background_1.plist",
                                                  "atlases/background_2.plist", "atlases/background_3.plist",
                                                  "atlases/icon_20b.plist",     "atlases/windows_0.plist",
                                                  "atlases/windows_1.plist",    "atlases/city_map_RGB.plist"};
    return list;
}

// Reads the description line by line rather than as XML, so it relies on each tag standing on its
// own line. Inside the frames dictionary "<key>a.png</key>" yields "a.png"; the "<dict>" after it
// raises level to 2, so the keys that describe the frame are passed over until its "</dict>".
std::vector<std::string> scanFrameNames(std::string_view text) {
    std::vector<std::string> names;
    // -1 until the "frames" key is seen, 0 after it, 1 inside its dictionary and 2 or more inside
    // a frame's own.
    int level = -1;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) break;  // an unterminated last line is not scanned
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.find("<key>frames</key>") != std::string_view::npos) {
            level = 0;
            continue;
        }
        if (level < 0) continue;
        if (line.find("<dict>") != std::string_view::npos) {
            ++level;
        } else if (line.find("</dict>") != std::string_view::npos) {
            // Closing the frames dictionary ends the scan, so keys of later dictionaries are not
            // taken for frames.
            if (--level <= 0) break;
        } else if (level == 1) {
            // 5 is the length of "<key>". For "<key>a.png</key>" open is 0 and close is 10, which
            // leaves 5 characters; an empty key fails the last test and is skipped.
            const size_t open = line.find("<key>");
            const size_t close = line.rfind("</key>");
            if (open != std::string_view::npos && close != std::string_view::npos && close > open + 5)
                names.emplace_back(line.substr(open + 5, close - open - 5));
        }
    }
    return names;
}

// "ui/main.csb" gives "ui/main.json". In "ui.v2/main" the dot belongs to the folder, so the ending
// is added instead: "ui.v2/main.json".
std::string layoutFileFor(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".json";
    return path.substr(0, dot) + ".json";
}

AssetLoader::AssetLoader(TableParser tables, EventDispatcher* dispatcher)
    : tables_(std::move(tables)), dispatcher_(dispatcher), animationRows_(shippedAnimationRows()) {
    // The caches are shared by the whole program and may hold pictures from before this loader.
    // They are emptied before the preload, which skips atlases already marked as loaded.
    engine::TextureCache::instance().removeAllTextures();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    loadAtlasInfo_();
    preloadTexturePack();
    // Without a dispatcher nothing here rebuilds the index later; it changes only when
    // loadAtlasInfo_ is called.
    if (dispatcher_) {
        downloadListener_ =
            Subscription(*dispatcher_, event::SILENCE_DOWNLOAD_SUCCESS, [this](Event&) { loadAtlasInfo_(); });
    }
    // The director's handler is not removed when the loader ends. The weak pointer expires
    // together with alive_, and it has to be tested before the handler uses this.
    std::weak_ptr<bool> alive = alive_;
    engine::Director::getInstance().addAppStateHandler([this, alive](engine::AppState state) {
        if (!alive.expired() && state == engine::AppState::FOREGROUND) preloadTexturePack();
    });
}

AssetLoader::~AssetLoader() = default;

// Builds the new index aside and puts it in place at the end. A frame name found in several
// atlases belongs to the last one listed.
void AssetLoader::loadAtlasInfo_() {
    std::map<std::string, AtlasRef> index;
    AtlasTable atlases(tables_);
    for (const AtlasTable::Atlas& atlas : atlases.allAtlas()) {
        const std::optional<std::string> text = engine::readAsset(atlas.plist);
        // An atlas whose description cannot be read is left out until a later rebuild finds it.
        if (!text) continue;
        for (std::string& name : scanFrameNames(*text)) index[std::move(name)] = {atlas.plist, atlas.texture};
    }
    // Pointers that frameInfo gave out earlier are no longer valid after this.
    frameInfos_ = std::move(index);
}

void AssetLoader::preloadTexturePack() {
    for (const std::string& plist : commonAtlases()) {
        // Loaded atlases and those that resolve to no file are skipped, so calling this again only
        // fills gaps.
        if (!engine::SpriteFrameCache::instance().isLoaded(plist) && !engine::resolveAsset(plist).empty())
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(plist);
    }
}

// Null for an unknown frame. The pointer leads into the index, so use it before the next rebuild
// and do not keep it.
const AssetLoader::AtlasRef* AssetLoader::frameInfo(const std::string& frameName) const {
    auto it = frameInfos_.find(frameName);
    return it == frameInfos_.end() ? nullptr : &it->second;
}

bool AssetLoader::fileExists(const std::string& name) const {
    return !engine::resolveAsset(name).empty();
}

// The last step for each sprite made here. A requested size replaces the natural one, also on the
// empty sprite that stands for a missing image.
engine::SpritePtr AssetLoader::finish(engine::SpritePtr sprite, const SpriteParams& params) const {
    if (params.size) sprite->setContentSize(*params.size);
    if (params.filter && !params.filter->name.empty()) {
        // The one filter the client asks for greys the picture.
        if (params.filter->name == "GRAY")
            setGrayScale(*sprite, 1.0f);
        else
            engine::log("asset loader: unknown sprite filter " + params.filter->name);
    }
    sprite->setPosition(0, 0);
    return sprite;
}

// Asks the cache first, then loads the atlas the index names and asks again. Null means the name
// gave no frame, and the callers go on to look for a file.
engine::SpritePtr AssetLoader::spriteFromCacheOrIndex(const std::string& name,
                                                      const std::optional<engine::Rect>& capInsets,
                                                      const SpriteParams& params) {
    auto& frames = engine::SpriteFrameCache::instance();
    engine::SpriteFramePtr frame = frames.spriteFrameByName(name);
    if (!frame) {
        if (const AtlasRef* atlas = frameInfo(name)) {
            frames.addSpriteFramesWithFile(atlas->plist, atlas->image);
            frame = frames.spriteFrameByName(name);
        }
    }
    if (!frame) return nullptr;
    // Cap insets alone are enough to get a nine-slice sprite; nineSlice without insets uses an
    // empty rectangle.
    if (capInsets || params.nineSlice)
        return finish(
            engine::NineSliceSprite::createWithSpriteFrame(frame, capInsets.value_or(engine::Rect{})),
            params);
    return finish(engine::Sprite::createWithSpriteFrame(frame), params);
}

engine::SpritePtr AssetLoader::loadSprite(const std::optional<std::string>& name,
                                          const std::optional<engine::Rect>& capInsets,
                                          const SpriteParams& params) {
    // No name at all gives null, unlike a name that leads to nothing.
    if (!name) return nullptr;
    if (auto sprite = spriteFromCacheOrIndex(*name, capInsets, params)) return sprite;
    if (!fileExists(*name)) {
        // An image that cannot be loaded gives an empty sprite, not nothing.
        auto empty = (capInsets || params.nineSlice)
                         ? engine::NineSliceSprite::create("", capInsets.value_or(engine::Rect{}))
                         : engine::Sprite::create();
        // The zero size lets a caller notice the missing image, as BaseScene::addBorderBars does.
        empty->setContentSize({0, 0});
        return finish(empty, params);
    }
    if (capInsets || params.nineSlice)
        return finish(engine::NineSliceSprite::create(*name, capInsets.value_or(engine::Rect{})), params);
    return finish(engine::Sprite::create(*name), params);
}

// Uses the default only when the name is neither a frame nor a file. Without a default the result
// is then null; with one that is missing too, loadSprite gives its empty sprite. Insets and
// parameters apply to the default as well.
engine::SpritePtr AssetLoader::loadSpriteDefault(const std::optional<std::string>& name,
                                                 const std::optional<std::string>& defaultName,
                                                 const std::optional<engine::Rect>& capInsets,
                                                 const SpriteParams& params) {
    if (!name) return nullptr;
    if (auto sprite = spriteFromCacheOrIndex(*name, capInsets, params)) return sprite;
    if (fileExists(*name)) return loadSprite(name, capInsets, params);
    if (!defaultName) return nullptr;
    return loadSprite(defaultName, capInsets, params);
}

// Looks only in the cache: a frame whose atlas is indexed but not yet loaded is not found.
engine::SpriteFramePtr AssetLoader::loadFrame(const std::string& name) const {
    return engine::SpriteFrameCache::instance().spriteFrameByName(name);
}

engine::LabelPtr AssetLoader::loadLabel(const LabelOptions& options,
                                        const std::optional<std::string>& bitmapFont) {
    engine::LabelPtr label;
    if (bitmapFont) {
        BMFontTable fonts(tables_);
        const BMFontTable::Resource& font = fonts.resource(*bitmapFont);
        if (!font.font || font.font->empty()) {
            // An unlisted bitmap font falls back to the main font so the text still shows.
            engine::log("asset loader: no bitmap font " + *bitmapFont);
            label = engine::Label::createWithTTF(options.text, std::string(FONT_NAME), options.size);
        } else {
            // Neither the size nor the dimensions in the options reach a bitmap font label.
            label = engine::Label::createWithBMFont(*font.font, options.text, options.align);
        }
    } else {
        const engine::Size dims = options.dimensions.value_or(engine::Size{});
        label = engine::Label::createWithTTF(options.text,
                                             options.font.empty() ? std::string(FONT_NAME) : options.font,
                                             options.size, dims, options.align, options.valign);
    }
    label->setAlignment(options.align, options.valign);
    // Depends on whether a bitmap font was asked for, so the fallback to the main font does not
    // get options.color either.
    if (!bitmapFont) label->setTextColor(options.color.value_or(engine::Color4B{255, 255, 255, 255}));
    // x and y therefore mean the left edge and the middle of the height; callers that stack lines,
    // such as AlertWindow, set another anchor.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(options.x, options.y);
    return label;
}

ButtonImages AssetLoader::resolveButtonImages(
    const std::variant<std::string, std::vector<std::string>>& images) {
    ButtonImages names;
    if (const auto* base = std::get_if<std::string>(&images)) {
        // "#ok" becomes "#ok-normal.png", "#ok-selected.png" and "#ok-disabled.png".
        names = {*base + "-normal.png", *base + "-selected.png", *base + "-disabled.png"};
    } else {
        const auto& list = std::get<std::vector<std::string>>(images);
        // A list of one or two uses its first name for all three states, and an empty list leaves
        // the names empty.
        if (list.size() >= 3)
            names = {list[0] + ".png", list[1] + ".png", list[2] + ".png"};
        else if (!list.empty())
            names = {list[0] + ".png", list[0] + ".png", list[0] + ".png"};
    }
    // Normal keeps its name, pressed falls back to normal, disabled to none.
    auto available = [this](const std::string& image) {
        // Besides answering, this loads the atlas of a "#" name, so the frame is in the cache when
        // the button is created.
        if (image.empty()) return false;
        if (image[0] == '#') {
            const AtlasRef* atlas = frameInfo(image.substr(1));
            // A frame missing from the index can still be in the cache.
            if (!atlas)
                return engine::SpriteFrameCache::instance().spriteFrameByName(image.substr(1)) != nullptr;
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(atlas->plist, atlas->image);
            return true;
        }
        return fileExists(image);
    };
    // The result is ignored on purpose: the normal image keeps its name either way, and the call
    // is made to load its atlas.
    available(names.normal);
    if (!available(names.pressed)) names.pressed = names.normal;
    if (!available(names.disabled)) names.disabled.clear();
    return names;
}

engine::ButtonPtr AssetLoader::loadButton(const std::variant<std::string, std::vector<std::string>>& images,
                                          const ButtonOptions& options, ButtonImages* chosen) {
    const ButtonImages names = resolveButtonImages(images);
    // The normal image alone decides whether all three names are read as atlas frames or as files.
    const bool frames = !names.normal.empty() && names.normal[0] == '#';
    auto bare = [](std::string s) {
        // Removes each "#" in the name, not just a leading one.
        std::erase(s, '#');
        return s;
    };
    auto button = engine::Button::create(
        bare(names.normal), bare(names.pressed), bare(names.disabled),
        frames ? engine::Button::TextureType::PLIST : engine::Button::TextureType::LOCAL);
    if (options.size) button->setContentSize(*options.size);
    // The caller gets the names with their "#" marks still on.
    if (chosen) *chosen = names;
    return button;
}

engine::NodePtr AssetLoader::loadNodeFromJson(const std::string& path) const {
    return engine::LayoutLoader::load(layoutFileFor(path));
}

engine::SkeletonNodePtr AssetLoader::loadSkeletonAnimation(const std::string& skeletonFile,
                                                           const std::string& atlasFile, float scale) const {
    return engine::SkeletonNode::create(skeletonFile, atlasFile, scale);
}

bool AssetLoader::isSkeletonAnimationReady(const std::optional<std::string>& skeletonFile,
                                           const std::optional<std::string>& atlasFile) const {
    if (!skeletonFile || !atlasFile) return false;
    // Swaps the last five characters for "png": "hero.atlas" gives "hero.png". A shorter name is
    // used unchanged.
    const std::string texture =
        atlasFile->size() >= 5 ? atlasFile->substr(0, atlasFile->size() - 5) + "png" : *atlasFile;
    // Stops at the first missing file, so the log names one file even when several are absent.
    for (const std::string* file : {&texture, &*skeletonFile, &*atlasFile}) {
        if (!fileExists(*file)) {
            engine::log("==================== not exist  " + *file);
            return false;
        }
    }
    return true;
}

std::optional<engine::Animation> AssetLoader::loadAnimation(const std::string& name, bool sequence) {
    // An animation built before is returned as a copy, without touching its atlas again.
    if (auto it = animations_.find(name); it != animations_.end()) return it->second;
    auto row = animationRows_.find(name);
    if (row == animationRows_.end()) return std::nullopt;
    // The animation holds only frame names, so its atlas is loaded here for them to be found.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(row->second.plist, row->second.image);
    engine::Animation animation;
    animation.delayPerUnit = row->second.delay;
    for (int i = 0; i < row->second.numberOfFrames; ++i) {
        char number[16];
        // At least four digits are written: "a_0" with begin 1 and 10 frames gives "a_00001" to
        // "a_00010", plus ".png" when sequence is set.
        std::snprintf(number, sizeof number, "%04d", row->second.begin + i);
        animation.frames.push_back(name + number + (sequence ? ".png" : ""));
    }
    animations_[name] = animation;
    return animation;
}

}  // namespace ozu
