/*
 * Shows the products of one shop at a time in a horizontally scrolled grid and lets the player
 * switch shops, refresh the stock and open a product. willOpen finds the models, wires the
 * controls and draws what the shop model gives; later changes come through load callbacks and two
 * events. shopType_ says which shop is on display, and takeProducts has to run before rebuildGrid
 * because the grid's callbacks read productListItemsInfo_. Load callbacks hold a weak pointer to
 * the window and return once it has expired. The refresh and the count-down's reload also drop an
 * answer if shopType_ has changed meanwhile.
 */
#include "app/shop/windows/shop_window.h"

#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/currency_type.h"
#include "app/core/enums/shop_type.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/sounds.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_cards.h"
#include "app/shop/models/shop_coins.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/shop_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Five units out and five back at half a second each way, so one nudge cycle lasts a second.
constexpr float SHOP_ARROW_NUDGE = 5;
constexpr float SHOP_ARROW_NUDGE_TIME = 0.5f;
// A changed amount grows to 1.2 and returns to 1, 0.3 seconds each way, 0.6 in all.
constexpr float SHOP_PULSE_SCALE = 1.2f;
constexpr float SHOP_PULSE_TIME = 0.3f;

// Throws when the node is null or not a label, so a layout that does not fit is reported by node
// name; a null node is reported as "?".
void setShopLabel(const engine::NodePtr& node, const std::string& text, fontType type) {
    auto label = std::dynamic_pointer_cast<engine::Label>(node);
    if (!label)
        throw ScriptError("shop window: node " + (node ? node->getName() : std::string("?")) +
                          " is no label");
    setStringByType(*label, text, wire(type));
}

// Throws on a missing node, so callers use the result without a null test.
engine::NodePtr shopCellNode(const engine::NodePtr& cell, std::string_view name) {
    engine::NodePtr n = engine::findNodeByName(cell, name);
    if (!n) throw ScriptError("shop product cell: layout has no node " + std::string(name));
    return n;
}

// Stopping first keeps two pulses from driving the scale at once when amounts change in quick
// succession, and the reset makes the new pulse start from 1. Other actions running on the label
// end here too.
void pulseShopLabel(const engine::NodePtr& node) {
    node->stopAllActions();
    node->setScale(1);
    node->runAction(engine::Sequence::create({engine::ScaleTo::create(SHOP_PULSE_TIME, SHOP_PULSE_SCALE),
                                              engine::ScaleTo::create(SHOP_PULSE_TIME, 1)}));
}

// The picture replaces what the holder showed before, centred in it.
engine::NodePtr putShopPicture(AssetLoader& assets, const engine::NodePtr& holder,
                               const engine::NodePtr& previous, std::optional<std::string_view> path) {
    // Goes before the path is tested: a shop with no icon, or one whose sprite does not load, must
    // not keep the picture of the shop before. The caller stores the returned pointer and passes
    // it as previous next time; null is fine.
    if (previous) previous->removeFromParent();
    if (!path) return nullptr;
    engine::SpritePtr sprite = assets.loadSprite(std::string(*path));
    if (!sprite) return nullptr;
    const engine::Size s = holder->getContentSize();
    sprite->setPosition(s.width / 2, s.height / 2);
    holder->addChild(sprite);
    return sprite;
}

// An arrow shrinks while pressed and comes back when the touch moves or ends; the release steps.
void onArrowRelease(const engine::NodePtr& arrow, std::function<void()> step) {
    constexpr float PRESSED = 0.9f;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // The handle has to be locked at each use, so a touch that arrives after the arrow is gone
    // changes no scale.
    engine::NodeHandle handle = arrow;
    auto restore = [handle](const engine::Touch&) {
        if (engine::NodePtr a = handle.lock()) a->setScale(1);
    };
    listener->onBegan = [handle](const engine::Touch&) {
        if (engine::NodePtr a = handle.lock()) a->setScale(PRESSED);
        // Claims the touch, which is what brings the later moved and ended calls to this listener.
        return true;
    };
    listener->onMoved = restore;
    listener->onCancelled = restore;
    // A move merely restores the scale, so the release still steps after the finger has moved; a
    // cancelled touch does not step.
    listener->onEnded = [restore, step = std::move(step)](const engine::Touch& touch) {
        restore(touch);
        step();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(arrow, listener);
}

}  // namespace

// Also false without a shop model, so callers then take the path of an ordinary shop.
bool ShopWindow::teamShop() const {
    return shop_ && shop_->isTeamShop(shopType_);
}

void ShopWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    shop_ = app().models().load<Shop>(ModelType::SHOP);
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // Without a readable shopType the normal shop opens.
    shopType_ = static_cast<int>(readWholeField(params, "shopType").value_or(wire(ShopType::NORMAL)));
    setShopLabel(require("text_list"), tr("LIST"), fontType::TEXT);
    setShopLabel(require("text_refresh"), tr("REFRESH_TRANS"), fontType::TEXT);
    // Serves as a position mark: updateLayer puts the shop's picture at its place and anchor, so
    // the node itself stays hidden.
    require("common_shop")->setVisible(false);
    // Read before setupArrowBtn starts the nudging; taken later, the rest positions would include
    // part of a nudge. step puts the arrows back to them.
    lastRest_ = require("last_btn")->getPosition();
    nextRest_ = require("next_btn")->getPosition();
    // Both arrows stay hidden until the list of open shops has arrived and shows that there is
    // another shop to go to.
    require("last_btn")->setVisible(false);
    require("next_btn")->setVisible(false);
    setupArrowBtn();

    if (shop_) {
        std::weak_ptr<engine::Node> alive = shared_from_this();
        shop_->loadShopList(nlohmann::json::object(), [this, alive](error, const nlohmann::json&) {
            if (alive.expired()) return;
            // The kinds are read from the model, not from the answer handed to the callback.
            shopKindList_ = teamShop() ? shop_->getGuildOpenList() : shop_->getOpenList();
            auto at = std::find(shopKindList_.begin(), shopKindList_.end(), shopType_);
            // With kinds {1, 3, 5} and shopType_ 3 the index is 1. A shop that is not in the list
            // gets index 0 and, by the test below, no arrows.
            currentIndex_ =
                at == shopKindList_.end() ? 0 : static_cast<std::size_t>(at - shopKindList_.begin());
            const bool arrows = !teamShop() && shopKindList_.size() > 1 && at != shopKindList_.end();
            require("last_btn")->setVisible(arrows);
            require("next_btn")->setVisible(arrows);
        });
    }

    grid_ = makeLazyList(
        require("product_list_view"), UIScrollView::DIRECTION_HORIZONTAL, UIListView::ALIGNMENT_LEFT,
        [this] {
            // Two products to a column, rounded up: 7 products give 4 columns, the last with one
            // product.
            return productListItemsInfo_ ? static_cast<int>((productListItemsInfo_->size() + 1) / 2) : 0;
        },
        [this](UIListView& l, int index) { return column(l, index); });
    grid_->setName("product_grid");
    // Feeds the drag mark that productCell's tap asks, so that a drag ending on a cell does not
    // open its product.
    grid_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") scrollViewMoved_.began(e.x);
        if (e.name == "moved") scrollViewMoved_.moved(e.x);
    });
    // The first drawing uses the products the model gives now and does not wait for the list
    // request above.
    takeProducts();
    rebuildGrid();

    onRelease(require("refresh_btn"), [this] { refresh(); });
    onRelease(require("list_btn"), [this] {
        playButtonSound();
        if (self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::SHOP_2));
        manager().openWindow("shoplist", {{"shop_type", shopType_}});
    });
    onArrowRelease(require("last_btn"), [this] { step(-1); });
    onArrowRelease(require("next_btn"), [this] { step(1); });
    updateCrystalBox();
    updateTopRightBar();
    updateLayer();
    // Has to follow updateLayer, which writes the usual caption into next_refresh_txt. For a shop
    // with no further refresh this call replaces that caption; the other way round it would be
    // overwritten.
    updateLeftTime();
    addBlockLayerWithNoTouchEvent();
}

// The two moves of a cycle cancel out, +5 then -5 for last_btn and -5 then +5 for next_btn, so
// endless repeating does not carry an arrow away from its place.
void ShopWindow::setupArrowBtn() {
    // Each arrow nudges towards the middle and back.
    for (auto [node, dx] : {std::pair{require("last_btn"), SHOP_ARROW_NUDGE},
                            std::pair{require("next_btn"), -SHOP_ARROW_NUDGE}})
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(SHOP_ARROW_NUDGE_TIME, {dx, 0}),
                                      engine::MoveBy::create(SHOP_ARROW_NUDGE_TIME, {-dx, 0})})));
}

void ShopWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // The loaded flag is tested before the backpack is asked for; with no player or no loaded
    // backpack the check for ammo is skipped.
    Backpack* bag = self_ && self_->backpackLoaded_ ? self_->getBackpack() : nullptr;
    if (!bag) return;
    for (long long ammo : AMMO_ITEMS)
        if (bag->getItemNumByID(ammo) > 0) {
            manager().openWindow("auto_sell_ammo", nlohmann::json::object());
            // The first kind of ammo found is enough: holding several kinds still opens one
            // window.
            return;
        }
}

void ShopWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    // A global timer: nothing else stops it.
    if (refreshTimeCountDown_) refreshTimeCountDown_->stop();
    // With the pointer empty, countingDown answers false.
    refreshTimeCountDown_.reset();
}

void ShopWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::BUY_SHOP, [this](Event& e) {
        // A failed purchase leaves the grid as it is.
        if (succeeded(error::OK, e.params)) onShopBuy_();
    });
    // Passed on as it comes; onEconomy itself sorts out blocks and fields it can't use.
    eventProxy().addEventListener(event::ECONOMY, [this](Event& e) { onEconomy(e.params); });
}

void ShopWindow::takeProducts() {
    // Without a model this becomes an empty array, not null, so the grid code can take its size.
    productListItemsInfo_ =
        shop_ ? shop_->products(shopType_) : std::make_shared<nlohmann::json>(nlohmann::json::array());
    const ItemTable& items = *app().tables().item;
    for (auto& product : *productListItemsInfo_) {
        const long long id = readWholeField(product, "item_id").value_or(0);
        // The id is replaced in the product itself, so the cell's name and icon and the detail
        // window opened from it all work with the same item.
        if (items.quality(id) == 0) product["item_id"] = STAND_IN_ITEM;
    }
}

void ShopWindow::rebuildGrid() {
    // Six products fill three columns; a seventh starts a fourth, and from then on the grid can be
    // dragged.
    grid_->setTouchEnabled(productListItemsInfo_->size() > DRAG_FROM);
    grid_->reload();
}

UIListViewItemPtr ShopWindow::column(UIListView& list, int index) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    auto holder = engine::Node::create();
    // The list counts its cells from 1.
    holder->setName("column_" + std::to_string(index));
    engine::Size cell{};
    // Products 2k-1 below, 2k above.
    for (std::size_t row = 0; row < 2; ++row) {
        // Column 1 takes places 0 and 1, column 3 takes places 4 and 5.
        const std::size_t at = static_cast<std::size_t>(index - 1) * 2 + row;
        // With an odd number of products the last column ends after its lower cell.
        if (at >= productListItemsInfo_->size()) break;
        engine::NodePtr node = productCell((*productListItemsInfo_)[at]);
        node->setName("product_" + std::to_string(at + 1));
        cell = node->getContentSize();
        node->setPosition(0, row * cell.height);
        holder->addChild(node);
    }
    // Two rows high even with one product, so the columns keep one height and a lone cell stays in
    // the lower row.
    holder->setContentSize({cell.width, cell.height * 2});
    item->addContent(holder);
    item->setItemSize(holder->getContentSize());
    return item;
}

engine::NodePtr ShopWindow::productCell(nlohmann::json& product) {
    engine::NodePtr cell = manager().assets().loadNodeFromJson(CELL_LAYOUT);
    if (!cell) throw ScriptError(std::string("shop window: no layout ") + CELL_LAYOUT);
    const ShopTable& shops = *app().tables().shop;
    const long long id = readWholeField(product, "item_id").value_or(0);
    const int sellType = static_cast<int>(readWholeField(product, "sell_type").value_or(0));
    putShopPicture(manager().assets(), shopCellNode(cell, "coin_icon"), nullptr,
                   priceIcon(sellType, shopType_, shops));
    setShopLabel(shopCellNode(cell, "product_price"),
                 std::to_string(readWholeField(product, "sell_price").value_or(0)), fontType::YELLOW_LIGHT);
    setShopLabel(shopCellNode(cell, "product_name"), app().tables().item->name(id), fontType::WHITE_TEXT);
    ItemBorderParams border;
    // A product that gives no item_num is shown as a single item.
    border.itemNum = static_cast<double>(readWholeField(product, "item_num").value_or(1));
    setItemBorder(shopCellNode(cell, "item_icon"), id, installedPictureSources(), border);
    // A missing isbuy counts as not yet bought. A bought product is greyed, marked sold out and
    // gets no tap.
    const bool onSale = readWholeField(product, "isbuy").value_or(0) == 0;
    shopCellNode(cell, "sold_out")->setVisible(!onSale);
    shopCellNode(cell, "gray_shader")->setVisible(!onSale);
    if (onSale) {
        // The tap keeps the product's index, not a reference: a refresh or a purchase can replace
        // productListItemsInfo_ after the cell is drawn. The product is therefore looked up again
        // at the tap, and nothing opens if no product has that index.
        const long long index = readWholeField(product, "index").value_or(0);
        addListTap(
            shopCellNode(cell, "container"), [this] { return scrollViewMoved_.isMoved(); },
            [this, index] {
                playButtonSound();
                for (auto& p : *productListItemsInfo_)
                    if (readWholeField(p, "index") == index) {
                        // The product's json is all the detail window is given, so the shop it
                        // belongs to travels inside it.
                        p["shopType"] = shopType_;
                        manager().openWindow("product_detail_window", p);
                        return;
                    }
            });
    }
    return cell;
}

// Ends in one of three ways: a toast for a team shop or one without a price, a request at once
// when the refresh is free, or a question whose answer leads to sendRefresh or a toast.
void ShopWindow::refresh() {
    playButtonSound();
    if (self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::SHOP_1));
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    if (teamShop()) {
        ToastWindow::open(manager(), tr("REFRESH_TEAM_DUNGEON_TIP"));
        return;
    }
    const ShopTable& shops = *app().tables().shop;
    // The price is looked up for the coming refresh: with refreshTimes at 2, the cost of use 3.
    const long long uses = shop_ ? shop_->refreshTimes(shopType_) + 1 : 1;
    const std::optional<double> price = app().tables().refreshCost->shopRefreshCost(uses, shopType_, shops);
    const std::string coinName = tr(shopCoinNameKey(shopType_, shops).value_or(""));
    // A shop without a priced refresh is never refreshed by hand.
    if (!price) {
        ToastWindow::open(manager(), formatText(tr("SHOP_REFRESH_NO_ENOUGH_GOLD"), coinName));
        return;
    }
    // The fraction is dropped once, here, so the number in the question, the one compared with the
    // player's amount and the one sent are the same.
    const long long cost = static_cast<long long>(*price);
    const auto currency = static_cast<currencyType>(static_cast<int>(shops.refreshType(shopType_)));
    // A free refresh needs neither the question nor a look at the player's coins.
    if (cost == 0) return sendRefresh(0);
    // The amount as it stands at the tap.
    const std::optional<std::string_view> field = currencyField(currency);
    // A missing player, a currency without a field and an unreadable amount all count as 0, which
    // does not cover a positive cost.
    const double have = self_ && field ? currencyAmount(*self_, *field).value_or(0) : 0;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(
        manager(), AlertType::YES_NO, {formatText(tr("SHOP_REFRESH_COST_LOG"), cost, coinName)},
        [this, alive, cost, coinName, have](std::optional<bool> yes) {
            if (!yes || alive.expired()) return;
            if (have >= static_cast<double>(cost))
                sendRefresh(cost);
            else
                ToastWindow::open(
                    manager(),
                    formatText(manager().hooks().translate("SHOP_REFRESH_NO_ENOUGH_GOLD"), coinName));
        });
}

void ShopWindow::sendRefresh(long long cost) {
    if (!shop_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // A copy, because shopType_ can change while the request is under way.
    const int type = shopType_;
    // The price the player agreed to: the server refuses another.
    shop_->refreshShop(
        {{"shop_type", type}, {"cost", cost}}, [this, alive, type](error err, const nlohmann::json& answer) {
            // If the player has moved on to another shop, neither the redraw nor the toast below
            // belongs on the screen.
            if (alive.expired() || type != shopType_) return;
            if (succeeded(err, answer)) {
                // The new stock is read back from the model; the answer serves just to tell
                // success from failure.
                takeProducts();
                rebuildGrid();
                updateLeftTime();
                return;
            }
            const std::string coin =
                manager().hooks().translate(shopCoinNameKey(type, *app().tables().shop).value_or(""));
            ToastWindow::open(manager(),
                              formatText(manager().hooks().translate("SHOP_REFRESH_NO_ENOUGH_GOLD"), coin));
        });
}

void ShopWindow::updateLeftTime() {
    if (teamShop()) return;
    // The old timer stops first; otherwise two of them would write the same label after a switch
    // or a refresh.
    if (refreshTimeCountDown_) refreshTimeCountDown_->stop();
    refreshTimeCountDown_.reset();
    auto left = require<engine::Label>("left_time_txt");
    // The shop shown before may have had no further refresh, which hides this label.
    left->setVisible(true);
    const Shop::Status* status = shop_ ? shop_->status(shopType_) : nullptr;
    const double loadedAt = status && status->refreshTime ? static_cast<double>(*status->refreshTime) : 0;
    // A negative result means that no refresh is to come; zero starts no count-down.
    const double next = app().tables().shop->nextRefreshTime(shopType_, loadedAt);
    if (next < 0) {
        setShopLabel(require("next_refresh_txt"), manager().hooks().translate("NO_MORE_REFRESH"),
                     fontType::TEXT);
        left->setVisible(false);
        return;
    }
    const std::optional<int> now = app().serverTime().getSecondsOfDay();
    // Both are taken as seconds of the day: a refresh at 43200 seen at 39600 leaves 3600 seconds.
    const long long seconds = static_cast<long long>(next) - now.value_or(0);
    if (next <= 0 || seconds <= 0) return;
    setShopLabel(left, shopTimeText(seconds), fontType::TEXT);
    refreshTimeCountDown_ = std::make_unique<CountDown>(
        static_cast<double>(seconds), engine::Director::getInstance().getScheduler(), app().clock());
    std::weak_ptr<engine::Node> alive = shared_from_this();
    refreshTimeCountDown_->start([this, alive](double remaining) {
        if (alive.expired()) return;
        auto label = require<engine::Label>("left_time_txt");
        if (remaining > 0) {
            // Rounded up, so 0.4 seconds left still reads as 1 and zero appears when the time is
            // really over.
            setShopLabel(label, shopTimeText(static_cast<long long>(std::ceil(remaining))), fontType::TEXT);
            return;
        }
        setShopLabel(label, shopTimeText(0), fontType::TEXT);
        const int type = shopType_;
        // Time is up, so the shop is loaded again. On success updateLeftTime starts the next
        // count-down, and so one follows another while the window stays on this shop.
        shop_->loadShopInfo({{"shop_type", type}},
                            [this, alive, type](error err, const nlohmann::json& answer) {
                                // After a failed load the old products stay and the label stays at
                                // zero.
                                if (alive.expired() || type != shopType_ || !succeeded(err, answer)) return;
                                takeProducts();
                                rebuildGrid();
                                updateLeftTime();
                            });
    });
}

void ShopWindow::updateLayer() {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const ShopTable& shops = *app().tables().shop;
    auto refreshText = require<engine::Label>("next_refresh_txt");
    if (teamShop()) {
        setShopLabel(refreshText, tr("REFRESH_TEAM_DUNGEON_TIP2"), fontType::TEXT);
        refreshText->setAnchorPoint({0.5f, 0.5f});
        // Half the width of deq_top together with the centred anchor puts the text in the middle:
        // a width of 200 gives x = 100.
        refreshText->setPositionX(require("deq_top")->getContentSize().width / 2);
        require("left_time_txt")->setVisible(false);
    } else {
        setShopLabel(refreshText, tr("NEXT_REFRESH_TEXT") + ":", fontType::BROWN_DESC);
    }
    engine::NodePtr mark = require("common_shop");
    // Removed before the new image is looked up, so a shop without one does not show the picture
    // of the shop before.
    if (shopPicture_) shopPicture_->removeFromParent();
    shopPicture_ = nullptr;
    if (const std::string* image = shops.shopImage(shopType_)) {
        engine::SpritePtr picture = manager().assets().loadSprite(*image);
        if (picture) {
            // Position and anchor can be copied as they are because the picture joins the mark's
            // own parent and so shares its coordinates.
            picture->setPosition(mark->getPosition());
            picture->setAnchorPoint(mark->getAnchorPoint());
            picture->setName("shop_picture");
            mark->getParent()->addChild(picture);
            shopPicture_ = picture;
        }
    }
    setShopLabel(require("shop_name"), shops.name(shopType_), fontType::WHITE_TITLE);
}

void ShopWindow::updateCrystalBox() {
    const bool crystals = shopType_ == wire(ShopType::NORMAL) || shopType_ == wire(ShopType::GOBLIN) ||
                          shopType_ == wire(ShopType::BLACK_MARKET);
    require("coin_bg")->setVisible(crystals);
}

void ShopWindow::updateTopRightBar() {
    const ShopTable& shops = *app().tables().shop;
    // The old icon goes in and the new one, or null, is kept, so special_node holds no more than
    // one icon put there by this call.
    coinIcon_ = putShopPicture(manager().assets(), require("special_node"), coinIcon_,
                               shopCoinIcon(shopType_, shops));
    const std::string_view field = shopBarField(shopType_, shops);
    // Mana is kept under another name than its field; onEconomy turns it back before reading a
    // block.
    specialType_ = field == "mana" ? "mana_coin" : std::string(field);
    const double amount = self_ ? currencyAmount(*self_, field).value_or(0) : 0;
    // Mana goes through getDisplayNumber; other coins are written in full with any fraction cut,
    // so 1234.7 reads 1234.
    setShopLabel(require("spcial_num"),
                 field == "mana" ? getDisplayNumber(amount) : std::to_string(static_cast<long long>(amount)),
                 fontType::TEXT);
    setShopLabel(require("coin_num"), getDisplayNumber(self_ ? static_cast<double>(self_->crystal) : 0),
                 fontType::TEXT);
}

void ShopWindow::onEconomy(const nlohmann::json& block) {
    if (!block.is_object() || block.empty()) return;
    // The block carries new amounts, not differences, and a field it lacks leaves its label alone:
    // {"crystal": 50} sets coin_num to 50 and touches nothing else.
    if (auto crystal = readNumberField(block, "crystal")) {
        setShopLabel(require("coin_num"), getDisplayNumber(*crystal), fontType::TEXT);
        pulseShopLabel(require("coin_num"));
    }
    // Undoes the renaming in updateTopRightBar, so "mana_coin" is looked up as "mana".
    const std::string field = specialType_ == "mana_coin" ? "mana" : specialType_;
    if (auto amount = readNumberField(block, field)) {
        setShopLabel(
            require("spcial_num"),
            field == "mana" ? getDisplayNumber(*amount) : std::to_string(static_cast<long long>(*amount)),
            fontType::TEXT);
        pulseShopLabel(require("spcial_num"));
    }
}

void ShopWindow::onShopBuy_() {
    if (!shop_) return;
    productListItemsInfo_ = shop_->products(shopType_);
    // Read before the reload and put back after it, so the player stays at the same place in the
    // grid after buying. The scroll node is fetched anew and tested on both sides.
    const engine::Vec2 offset =
        grid_->getScrollNode() ? grid_->getScrollNode()->getPosition() : engine::Vec2{};
    grid_->reload();
    if (grid_->getScrollNode()) grid_->getScrollNode()->setPosition(offset);
}

void ShopWindow::step(int direction) {
    if (teamShop() || shopKindList_.empty()) return;
    playSound("ui_exchange");
    require("last_btn")->setPosition(lastRest_);
    require("next_btn")->setPosition(nextRest_);
    const std::size_t n = shopKindList_.size();
    // The indices are unsigned, so n is added before 1 is taken away. With four shops, back from 0
    // is (0 + 4 - 1) % 4 = 3 and forward from 3 is 0. currentIndex_ moves on when the load
    // succeeds, so a second tap before that asks for the same neighbour.
    gotoShopCate(direction < 0 ? (currentIndex_ + n - 1) % n : (currentIndex_ + 1) % n);
}

void ShopWindow::gotoShopCate(std::size_t index) {
    if (!shop_ || index >= shopKindList_.size()) return;
    const int type = shopKindList_[index];
    std::weak_ptr<engine::Node> alive = shared_from_this();
    shop_->loadShopInfo({{"shop_type", type}},
                        [this, alive, type, index](error err, const nlohmann::json& answer) {
                            if (alive.expired() || !succeeded(err, answer)) return;
                            // Set after a successful load, so a failed one leaves the window on
                            // its present shop. It must also come before the calls below, which
                            // read shopType_ to choose products, picture, timer and coins.
                            shopType_ = type;
                            currentIndex_ = index;
                            takeProducts();
                            rebuildGrid();
                            // Forgets a drag made in the former shop's grid, which could otherwise
                            // block the first tap in the new one.
                            scrollViewMoved_.clear();
                            updateLayer();
                            updateLeftTime();
                            updateTopRightBar();
                            updateCrystalBox();
                        });
}

}  // namespace ozu
