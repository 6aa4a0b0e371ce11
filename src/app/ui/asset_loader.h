#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/core/subscription.h"
#include "app/tables/table_parser.h"
#include "engine/actions/animate.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/nodes/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/text/text_layout.h"

namespace ozu {

class EventDispatcher;

// Extra parameters of the sprite operations.
struct SpriteParams {
    struct Filter {
        std::string name;
        std::vector<float> value;
    };
    std::optional<Filter> filter;
    std::optional<engine::Size> size;
    bool nineSlice = false;
};

struct LabelOptions {
    std::string text;
    float size = 24;
    std::optional<engine::Color4B> color;
    std::string font;
    engine::TextHAlign align = engine::TextHAlign::LEFT;
    engine::TextVAlign valign = engine::TextVAlign::TOP;
    std::optional<engine::Size> dimensions;
    float x = 0;
    float y = 0;
};

struct ButtonOptions {
    std::optional<engine::Size> size;
};

// The three images a button was made from, after fallbacks; empty for none.
struct ButtonImages {
    std::string normal, pressed, disabled;
};

// Where screens get their display assets; keeps the frame index over the listed atlases.
class AssetLoader {
public:
    static constexpr std::string_view FONT_NAME = "fonts/main_font.ttf";
    static const std::vector<std::string>& commonAtlases();

    struct AtlasRef {
        std::string plist;
        std::string image;
        bool operator==(const AtlasRef&) const = default;
    };
    struct AnimationRow {
        std::string plist, image;
        int begin = 1;
        int numberOfFrames = 0;
        float delay = 0;
    };

    // Empties the engine's texture and frame caches, builds the index and loads the common atlases.
    // With a dispatcher, a finished background download rebuilds the index.
    AssetLoader(TableParser tables, EventDispatcher* dispatcher = nullptr);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    engine::SpritePtr loadSprite(const std::optional<std::string>& name,
                                 const std::optional<engine::Rect>& capInsets = std::nullopt,
                                 const SpriteParams& params = {});
    engine::SpritePtr loadSpriteDefault(const std::optional<std::string>& name,
                                        const std::optional<std::string>& defaultName,
                                        const std::optional<engine::Rect>& capInsets = std::nullopt,
                                        const SpriteParams& params = {});
    engine::SpriteFramePtr loadFrame(const std::string& name) const;
    engine::LabelPtr loadLabel(const LabelOptions& options = {},
                               const std::optional<std::string>& bitmapFont = std::nullopt);
    engine::ButtonPtr loadButton(const std::variant<std::string, std::vector<std::string>>& images,
                                 const ButtonOptions& options = {}, ButtonImages* chosen = nullptr);
    // The images loadButton would use: a base name gives "-normal", "-selected" and "-disabled"
    // pictures, a list its first three (or its first for all); "#" marks an atlas frame.
    ButtonImages resolveButtonImages(const std::variant<std::string, std::vector<std::string>>& images);
    engine::NodePtr loadNodeFromJson(const std::string& path) const;
    engine::SkeletonNodePtr loadSkeletonAnimation(const std::string& skeletonFile,
                                                  const std::string& atlasFile, float scale = 1) const;
    bool isSkeletonAnimationReady(const std::optional<std::string>& skeletonFile,
                                  const std::optional<std::string>& atlasFile) const;
    std::optional<engine::Animation> loadAnimation(const std::string& name, bool sequence);

    void loadAtlasInfo_();
    void preloadTexturePack();

    // The rows loadAnimation reads, by animation name.
    void setAnimationRow(const std::string& name, AnimationRow row) { animationRows_[name] = std::move(row); }

    const AtlasRef* frameInfo(const std::string& frameName) const;

private:
    bool fileExists(const std::string& name) const;
    engine::SpritePtr spriteFromCacheOrIndex(const std::string& name,
                                             const std::optional<engine::Rect>& capInsets,
                                             const SpriteParams& params);
    engine::SpritePtr finish(engine::SpritePtr sprite, const SpriteParams& params) const;

    TableParser tables_;
    EventDispatcher* dispatcher_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::map<std::string, AtlasRef> frameInfos_;
    std::map<std::string, AnimationRow> animationRows_;
    std::map<std::string, engine::Animation> animations_;
    // Last, so it ends before the state its listener rebuilds.
    Subscription downloadListener_;
};

// The names of the top-level keys of a frame description's "frames" dictionary.
std::vector<std::string> scanFrameNames(std::string_view description);

// The layout file that stands for a layout path: its extension becomes ".json".
std::string layoutFileFor(const std::string& path);

}  // namespace ozu
