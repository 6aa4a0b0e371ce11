#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "app/ui/picture_sources.h"
#include "app/ui/widgets/spine_effect.h"
#include "engine/nodes/sprite.h"

namespace ozu {

class Hero;

inline constexpr const char* DEFAULT_PORTRAIT = "images/avatars/10001001.png";
inline constexpr const char* ICON_MASK = "images/icon_mask/icon_mask2.png";
inline constexpr const char* FRAGMENT_MASK = "images/icon_mask/icon_mask4.png";
inline constexpr const char* SQUARE_MASK = "images/icon_mask/avatar_square.png";

struct AvatarBorderParams {
    engine::NodePtr container;
    // A hero table id or an owned hero's record.
    std::variant<int, const Hero*> hero = 0;
    // The border's quality level; a record's own when absent.
    std::optional<double> color = std::nullopt;
    // With a record: a quality-5 summon glow behind the avatar (the border then takes level 1).
    bool glow = false;
    std::optional<int> star = std::nullopt;
    std::optional<int> level = std::nullopt;
    bool isGray = false;
    // With a table id: a model that replaces the hero's own.
    std::optional<int> skinId = std::nullopt;
    bool showStar = true;
    bool showLevel = true;
    bool noClipper = false;
    std::optional<double> hp_percent = std::nullopt;
    std::optional<double> mp_percent = std::nullopt;
};

// The model a hero shows: the one its record names, else the hero table's first.
std::optional<int> heroModel(const Hero& hero, const PictureSources& sources);

// A hero avatar: masked portrait, quality border, star row, level badge, optional HP and MP bars.
void setAvatarBorder(const AvatarBorderParams& params, const PictureSources& sources);
// The same, with the hero tip open while the avatar is pressed.
void setAvatarBorderWithTips(const AvatarBorderParams& params, const PictureSources& sources);

// The avatar border of a quality level; level 1's when there is none.
engine::SpritePtr getAvatarBorder2(AssetLoader& assets, std::optional<double> quality);
// The card border of a quality level's band; the neutral one without a level.
engine::SpritePtr getCardBorder(AssetLoader& assets, std::optional<double> quality);

// A guild emblem in its square mask and frame.
void setTeamBorder(std::optional<int> emblemId, const engine::NodePtr& container,
                   const PictureSources& sources);

struct ItemBorderParams {
    bool isGray = false;
    std::optional<double> itemNum = std::nullopt;
    bool noBorder = false;
    std::optional<int> fumoLev = std::nullopt;
};
// An item icon: quality frame and background, fragment and recipe marks, count badge, enchant stars.
void setItemBorder(const engine::NodePtr& container, std::int64_t itemID, const PictureSources& sources,
                   const ItemBorderParams& params = {});

// The frame and the background of an item quality (the gray pair without one).
std::pair<engine::SpritePtr, engine::SpritePtr> getBorder(AssetLoader& assets,
                                                          std::optional<double> color = {},
                                                          bool isSuipian = false, bool isRecipe = false);
// The picture names getBorder loads.
std::pair<std::string, std::string> borderPictures(std::optional<double> color, bool isSuipian,
                                                   bool isRecipe);

// The summon glow of an item quality (3, 4 or 5); nothing for any other.
std::shared_ptr<SpineEffect> getItemEffect(const AssetLoader& assets, double quality, float scale = 0.5f);

struct ItemWithTextParams {
    std::optional<std::string> itemNum = std::nullopt;
    engine::Color4B color{255, 255, 255, 255};
    float height = 50;
    bool noTip = false;
    float wordsSize = 28;
};
// An item icon with its count beside it.
engine::NodePtr setItemWithTextNode(std::int64_t itemID, const PictureSources& sources,
                                    const ItemWithTextParams& params = {});

}  // namespace ozu
