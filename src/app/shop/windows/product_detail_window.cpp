/*
 * Shows one shop product and buys it. willOpen keeps the product's params, takes the amount the
 * player can spend and fills the labels and the attribute list from the item tables. The price
 * colour and the check in buy both compare against that stored amount, so the two agree while the
 * window is open. buy hands the order to the shop model and closes at once; the answer is dealt
 * with through the window manager, without this window.
 */
#include "app/shop/windows/product_detail_window.h"

#include "app/app_context.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/enums/currency_type.h"
#include "app/core/enums/shop_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/sounds.h"
#include "app/model/backpack.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/shop/models/shop.h"
#include "app/shop/models/shop_coins.h"
#include "app/shop/windows/shop_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/item_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

void setDetailText(const BaseWindow& window, std::string_view node, const std::string& text, fontType type) {
    setStringByType(*window.require<engine::Label>(node), text, wire(type));
}

std::shared_ptr<engine::Label> rowLabel(const engine::NodePtr& row, std::string_view name) {
    auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(row, name));
    if (!label) throw ScriptError("product attribute row: layout has no label " + std::string(name));
    return label;
}

// A whole value prints without decimals, 12.0 as "12"; a fraction keeps the six decimals of
// std::to_string, 2.5 as "2.500000".
std::string valueText(double v) {
    const auto whole = static_cast<long long>(v);
    return static_cast<double>(whole) == v ? std::to_string(whole) : std::to_string(v);
}

}  // namespace

void ProductDetailWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Kept because buy later reads the product's index from it.
    product_ = params;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const AppTables& tables = app().tables();
    // Fallbacks for absent fields: item 0, a count of 1, shop type 1 and a price of 0.
    const long long item = readWholeField(product_, "item_id").value_or(0);
    const long long num = readWholeField(product_, "item_num").value_or(1);
    shopType_ = static_cast<int>(readWholeField(product_, "shopType").value_or(1));
    price_ = readWholeField(product_, "sell_price").value_or(0);
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    Backpack* bag = self && self->backpackLoaded_ ? self->getBackpack() : nullptr;

    // A product paid in stones is weighed against the stones held.
    if (const std::optional<long long> stone = readWholeField(product_, "stone_id")) {
        // No bag yet counts as holding none, so only a price of 0 or less can be met.
        amount_ = bag ? static_cast<double>(bag->getItemNumByID(*stone)) : 0;
        ItemBorderParams plain;
        plain.noBorder = true;
        setItemBorder(require("coin_img"), *stone, installedPictureSources(), plain);
    } else {
        const auto currency = static_cast<currencyType>(readWholeField(product_, "sell_type").value_or(0));
        const std::optional<std::string_view> field = currencyField(currency);
        // Without a player, a field for this currency or a readable amount, the player counts as
        // having 0.
        amount_ = self && field ? currencyAmount(*self, *field).value_or(0) : 0;
        if (auto icon = getCurrenyCoinPicPath(currency)) {
            // The icon is optional: with no path or no sprite, coin_img gets no child and the
            // window opens all the same.
            if (engine::SpritePtr sprite = manager().assets().loadSprite(std::string(*icon))) {
                const engine::Size s = require("coin_img")->getContentSize();
                sprite->setPosition(s.width / 2, s.height / 2);
                require("coin_img")->addChild(sprite);
            }
        }
    }

    for (const auto& [attr, value] : tables.item->attrs(item)) {
        const std::string* name = tables.attr->name(attr);
        // An attribute missing from the table still takes a line, with an empty name that makes
        // attrRow leave the row's labels as the layout has them.
        attrLines_.emplace_back(name ? *name : std::string(), value);
    }
    attrs_ = makeLazyList(
        require("attr_panel"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>(attrLines_.size()); },
        [this](UIListView& l, int index) { return attrRow(l, index); });
    attrs_->setName("attr_list");
    attrs_->reload();

    ItemBorderParams border;
    border.itemNum = static_cast<double>(num);
    setItemBorder(require("item_icon"), item, installedPictureSources(), border);
    setDetailText(*this, "number_pre", tr("HAS_TRANS"), fontType::TEXT);
    setDetailText(*this, "item_stock", std::to_string(bag ? bag->getItemNumByID(item) : 0), fontType::TEXT);
    setDetailText(*this, "item_name", tables.item->name(item), fontType::WHITE_TITLE);
    auto priceLabel = require<engine::Label>("item_price");
    setStringByType(*priceLabel, std::to_string(price_), wire(fontType::TEXT));
    // Holding the exact price is enough: at 100 for 100 the label turns green and buy goes
    // through; at 99 it keeps its colour and buy refuses.
    if (static_cast<double>(price_) <= amount_)
        priceLabel->setColor({color::GREEN.r, color::GREEN.g, color::GREEN.b});
    setDetailText(*this, "item_desc", tables.item->desc1(item), fontType::BROWN_DESC);
    // Only a lone attribute of value 0 moves the description; with none, with several, or with one
    // that is not 0 it stays where the layout put it.
    if (attrLines_.size() == 1 && attrLines_.front().second == 0)
        require("item_desc")->setPositionY(RAISED_DESC_Y);
    setDetailText(*this, "buy_text", tr("BUY_TEXT"), fontType::TEXT);
    onRelease(require("buy_btn"), [this] { buy(); });
}

void ProductDetailWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Placed: the layer covers the stage around the window.
    addBlockLayer(BLOCK_COLOR);
}

// Builds the cell for a 1-based index; an index of 0 turns into a huge value in the cast, which
// at() rejects with an exception.
UIListViewItemPtr ProductDetailWindow::attrRow(UIListView& list, int index) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    engine::NodePtr row = manager().assets().loadNodeFromJson(ATTR_LAYOUT);
    if (!row) throw ScriptError(std::string("product detail: no layout ") + ATTR_LAYOUT);
    row->setName("attr_row_" + std::to_string(index));
    // The list counts its cells from 1.
    const auto& [name, value] = attrLines_.at(static_cast<std::size_t>(index - 1));
    if (!name.empty()) {
        auto nameLabel = rowLabel(row, "attr_name");
        auto valueLabel = rowLabel(row, "attr_base_value");
        const std::string shown = name + ":";
        setStringByType(*nameLabel, shown, wire(fontType::BROWN_DESC));
        setStringByType(*valueLabel, "+" + valueText(value), wire(fontType::TEXT));
        // The value is placed by counted text length rather than by the label's measured width: if
        // getTextLen gives 4 for name and colon, it starts 4 * 20 = 80 to the right of the name's
        // position.
        valueLabel->setPositionX(nameLabel->getPositionX() +
                                 NAME_UNIT * static_cast<float>(getTextLen(shown)));
    }
    item->addContent(row);
    item->setItemSize(row->getContentSize());
    return item;
}

void ProductDetailWindow::buy() {
    playSound("ui_buy");
    if (static_cast<double>(price_) > amount_) {
        ToastWindow::open(manager(), manager().hooks().translate("MONEY_NOT_ENOUGH"));
        return;
    }
    auto* shop = app().models().load<Shop>(ModelType::SHOP);
    if (!shop) return;
    // The window is closed below while the answer may still be on its way, so the callback holds
    // the manager and not this.
    WindowManager* windows = &manager();
    shop->buy(
        {{"shop_type", shopType_}, {"index", product_.value("index", nlohmann::json())}},
        [windows](error err, const nlohmann::json& answer) {
            if (!succeeded(err, answer)) return;
            // The shop window may have been closed by the time the answer comes; then there is
            // nobody to tell and the callback ends.
            if (auto shopWindow = std::dynamic_pointer_cast<ShopWindow>(windows->getWindow("shop_window")))
                shopWindow->onShopBuy_();
        });
    manager().closeWindow(this);
}

// The arena's window takes the loaded info as its response param, so it opens from the answer's
// callback; the vip window needs no request and opens at once.
void ProductDetailWindow::openWindowType() {
    switch (static_cast<ShopType>(shopType_)) {
        case ShopType::NORMAL:
        case ShopType::GOBLIN:
        case ShopType::BLACK_MARKET:
            manager().openWindow("vip", {{"windowState", true}});
            break;
        case ShopType::ARENA:
            if (auto* arena = modelAccess<ArenaLoadAccess>(ModelType::ARENA)) {
                WindowManager* windows = &manager();
                arena->loadArenaInfo([windows](error err, const nlohmann::json& answer) {
                    if (succeeded(err, answer))
                        windows->openWindow("exercise_window", {{"response", answer}});
                });
            }
            break;
        default:
            // The crusade and the other shops offer no jump.
            break;
    }
}

}  // namespace ozu
