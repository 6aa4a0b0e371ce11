#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/enums/item_special_drop_way.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace ozu {

// What addTips asks of its tip window to stand it above the finger.
class TipHeightSource {
public:
    virtual ~TipHeightSource() = default;
    virtual float getTipHeight() const = 0;
};

// The middle of the node's top edge in the window layers' space (the stage centred on the screen).
engine::Vec2 tipAnchor(const engine::Node& node);
// A point of the world in the window layers' space.
engine::Vec2 toStageSpace(engine::Vec2 world);

// The item tip above the node, unless one is open; currencies (ids below 0) have none.
void showTip(const engine::NodePtr& node, std::int64_t itemID);
void showHeroTip(const engine::NodePtr& node, std::int64_t heroID);
// The item icon in the container, showing its tip while it is held.
void setItemAndAddTips(const engine::NodePtr& container, std::int64_t itemID, bool isGray = false,
                       std::optional<double> count = std::nullopt, bool noBorder = false);
// The item's tip while the node is held, for a node that draws the item itself.
void addItemPressTips(const engine::NodePtr& node, std::int64_t itemID);
// A long-press tip: shown at touch-down, gone at release or after a drag of more than 30 upright.
void addTips(const engine::NodePtr& node, const nlohmann::json& params);
// The same with a tip window of the caller's: opened with `tipParams` above the node while it is
// held (its height from TipHeightSource), closed at release or after a vertical drag past the limit.
struct HoldTipOptions {
    // The touch goes no further (a row inside a scrolling list lets it through).
    bool swallow = true;
    float dragLimit = 30;
    // The tip stands half the node's height higher, above the node rather than on its middle.
    bool aboveNode = false;
};
void addHoldTip(const engine::NodePtr& node, const std::string& windowName, const nlohmann::json& tipParams,
                const HoldTipOptions& options = {});

// The common error toast, and a one-button alert with the answer's error text.
void errorTip();
void errorAlert(const nlohmann::json& answer = nullptr,
                const std::optional<std::string>& defaultText = std::nullopt,
                std::function<void()> callback = {});
// The line errorAlert shows.
std::string errorAlertText(const nlohmann::json& answer, const std::optional<std::string>& defaultText);

// Too few crystals: yes opens the VIP window (on its recharge page by default).
void notEnoughCrystalTips(bool rechargePage = true);
void crystalCheck(std::optional<long long> cost, std::function<void()> callback);
// What every opener of the energy purchase runs first: the day's purchases against the VIP
// level, then the crystals, then the purchase dialog. `checkFull` (the "+" buttons and the daily
// mission) first refuses when the energy is already at the game's limit.
void buyEnergyCheck(bool checkFull = true);
// The energy-shortage prompt chain: yes runs the purchase check without the full test.
void showNotEnoughEnergy();
// The lowest VIP level above `vip` that allows more than `purchases` energy purchases a day.
std::optional<long long> nextVipForEnergy(long long vip, long long purchases);
// Asks for a store rating when the player qualifies and no game-master address is known.
void checkCommentTips();
// Adds an answer's awarded heroes and items to the player (currencies come through the economy).
void addItems(const nlohmann::json& answer);
// Opens the place where a hero or its material is got, or says why not.
void navigateToHeroGetWay(ItemSpecialDropWay way);
void navigateToHeroGetWay(int way);

// A server callback that runs only while its view exists.
template <typename... Args>
std::function<void(Args...)> backendCallbackWrapper(const engine::NodePtr& view,
                                                    std::function<void(Args...)> callback);

}  // namespace ozu

#include "app/helpers/prompts_inl.h"
