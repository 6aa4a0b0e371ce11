/*
 * Builds a recharge tile from a layout file and fills it from a RechargeTile. create must come
 * first, because it sets up the holder through which setParams finds the nodes. Each setParams
 * stores the tile and redraws it completely, so one item can be reused for different tiles.
 */
#include "app/shop/nodes/vip_recharge_item.h"

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "framework/node_helpers.h"

namespace ozu {

namespace {

void setText(const VipRechargeItem& item, std::string_view node, const std::string& text, fontType type) {
    setStringByType(*item.require<engine::Label>(node), text, wire(type));
}

}  // namespace

std::shared_ptr<VipRechargeItem> VipRechargeItem::create(WindowManager& manager) {
    auto item = std::make_shared<VipRechargeItem>();
    // A bare holder: it indexes the layout's nodes and takes no touch of its own, so the grid scrolls.
    item->holder_ = std::make_shared<BaseWindow>(manager, std::nullopt, nlohmann::json::object());
    item->holder_->setupContentView_(manager.assets().loadNodeFromJson(LAYOUT));
    // Fails here with the layout's path, before the size is read and the holder attached.
    if (!item->holder_->contentView()) throw ScriptError(std::string("vip tile: no layout ") + LAYOUT);
    item->setContentSize(item->holder_->getContentSize());
    item->addChild(item->holder_);
    return item;
}

void VipRechargeItem::setParams(const RechargeTile& tile) {
    tile_ = tile;
    layout();
}

void VipRechargeItem::layout() {
    const WindowHooks& hooks = holder_->manager().hooks();
    auto tr = [&hooks](std::string_view key) { return hooks.translate(key); };

    engine::NodePtr icon = require("icon");
    // Art from an earlier setParams would otherwise stay under the new one.
    icon->removeAllChildren();
    // A bag without art shows none rather than a stand-in rectangle.
    if (!tile_.icon.empty()) {
        if (engine::SpritePtr art = holder_->manager().assets().loadSprite(tile_.icon)) {
            art->setName("art");
            displaySpriteOnContainer(art, icon);
        }
    }

    engine::NodePtr extra = require("extra");
    engine::NodePtr extraNode = require("extra_node");
    engine::NodePtr leftNode = require("left_node");
    // Resets what an earlier tile may have hidden or shown; the branches below change only what
    // differs from this state.
    extra->setVisible(true);
    extraNode->setVisible(true);
    leftNode->setVisible(false);
    if (tile_.monthCard) {
        // With no days left the card advertises its daily crystals; with days left it shows the
        // remaining count in left_node instead.
        if (tile_.monthCardDays <= 0) {
            setText(*this, "extra_desc", tr("DAILY"), fontType::TEXT);
            setText(*this, "extra_coin_num", std::to_string(MONTH_CARD_DAILY), fontType::YELLOW_LIGHT);
        } else {
            extraNode->setVisible(false);
            leftNode->setVisible(true);
            setText(*this, "left_text", tr("LEFT_TEXT"), fontType::TEXT);
            setText(*this, "left_days", std::to_string(tile_.monthCardDays), fontType::YELLOW_LIGHT);
            setText(*this, "day_text", tr("UNIT_DAY"), fontType::TEXT);
        }
    }
    // A bonus is shown on any tile, the month card's included; only a plain pack without one hides
    // the area.
    if (tile_.extraDiamond != 0) {
        // Runs after the month-card branch and writes to the same labels, so the bonus wins: a
        // card with no days left and a bonus of 60 shows 60, not the daily 120.
        setText(*this, "extra_desc", tr("GIVE_TEXT"), fontType::TEXT);
        setText(*this, "extra_coin_num", std::to_string(tile_.extraDiamond), fontType::YELLOW_LIGHT);
    } else if (!tile_.monthCard) {
        // Reached only without a bonus, so an ordinary pack shows no empty bonus area.
        extra->setVisible(false);
    }

    setText(*this, "coin_num", std::to_string(tile_.diamond), fontType::YELLOW_LIGHT);
    setText(*this, "coin", tr("CRYSTAL"), fontType::YELLOW_LIGHT);
    setText(*this, "price", std::to_string(tile_.price), fontType::TEXT);
    setText(*this, "price_NTS", tr("NTS"), fontType::TEXT);
}

}  // namespace ozu
