#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/core/enums/currency_type.h"
#include "app/tables/avatar_table.h"
#include "app/ui/picture_sources.h"
#include "engine/nodes/push_button.h"
#include "engine/nodes/sprite.h"

namespace ozu {

class Hero;

// A player's avatar picture in its square mask with its frame; 0 or no id means the default row.
engine::NodePtr setPlayerAvatar(std::optional<std::int64_t> avatarId, std::optional<std::int64_t> frameId,
                                std::optional<float> scale, const engine::NodePtr& container,
                                const PictureSources& sources);

struct HeroAvatarParams {
    double color = 1;
    std::optional<int> star = std::nullopt;
    std::optional<int> level = std::nullopt;
    float width = 104;
    float height = 104;
    // Every touch of the icon: the touched node and the phase.
    std::function<void(engine::Node&, engine::TouchPhase)> callback = {};
    bool isGray = false;
};
// The compact hero icon; nothing without a hero id.
engine::NodePtr setHeroAvatar(std::optional<int> heroID, const HeroAvatarParams& params,
                              const PictureSources& sources);

struct PartnerCardParams {
    std::variant<int, const Hero*> hero = 0;
    std::optional<float> width = std::nullopt;
    std::optional<float> height = std::nullopt;
    // Required with a table id; a record's own when absent.
    std::optional<double> color = std::nullopt;
    std::optional<int> star = std::nullopt;
    // Both need a record.
    bool isShowLevel = false;
    bool isShowExp = false;
};
// The hero card: drawing, card border, name, stars, optional level and experience bar; a node of
// the card's size, anchored at its centre, holding the card and an empty "click_node".
engine::NodePtr setPartnerCard(const PartnerCardParams& params, const PictureSources& sources);
// The experience bar's fill (0 to 100) and its "gained/needed" text; a level that needs nothing
// shows a full bar.
std::pair<float, std::string> heroExpProgress(const Hero& hero, const PictureSources& sources);

// The hero's name and grade as one line, centred in the container.
void setNameLabel(const engine::NodePtr& container, std::variant<int, const Hero*> hero, bool isOutLine,
                  const PictureSources& sources);

engine::SpritePtr loadSkillIconSprite(AssetLoader& assets, int heroId, int skill);

// The player field a currency is counted in, and its icon; nothing for any other value.
std::optional<std::string_view> currencyField(currencyType type);
std::optional<std::string_view> getCurrenyCoinPicPath(currencyType type);
// The player's amount of a currency, read through the player's fields.
std::optional<double> getCurrenyCoin(
    currencyType type, const std::function<std::optional<double>(std::string_view)>& playerField);

void addCampaignStar(const engine::NodePtr& container, int star, AssetLoader& assets);

struct PentagonParams {
    std::vector<double> values;  // 0 to 100 each; at most six are drawn
    engine::Vec2 center{120, 120};
    float radius = 110;
    float alpha = 0.7f;
};
struct PolygonParams {
    std::vector<double> values;
    std::vector<engine::Color4B> colors;
    engine::Vec2 center{120, 120};
    engine::Color4B centerColor{220, 220, 220, 178};
    double valueLimit = 100;
    float radius = 110;
};
// The attribute polygon; fewer than three values draw nothing.
void drawColorPentagon(const engine::NodePtr& container, const PentagonParams& params);
void drawCyclicPolygonWithColor(const engine::NodePtr& container, const PolygonParams& params);
// Where vertex k (from 1) of n stands for a value.
engine::Vec2 polygonVertex(const PolygonParams& params, std::size_t k);

}  // namespace ozu
