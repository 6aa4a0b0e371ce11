/*
 * Lets the player jump to another shop from a grid of tiles. Opening asks the shop model for the
 * list and builds the grid when the answer comes, so the title, block layer and tiles are all set
 * up at that point. Rows are made on demand from shopKindList_, and a tile's place in that list is
 * what its tap hands on. A tap reaches the shop window, if open, and then closes this one;
 * scrolling tracked in moved_ keeps a drag from counting as a choice.
 */
#include "app/shop/windows/shop_list_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/sounds.h"
#include "app/model/model_manager.h"
#include "app/shop/models/shop.h"
#include "app/shop/windows/shop_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/shop_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

engine::NodePtr tileNode(const engine::NodePtr& tile, std::string_view name) {
    engine::NodePtr n = engine::findNodeByName(tile, name);
    if (!n) throw ScriptError("shop list tile: layout has no node " + std::string(name));
    return n;
}

}  // namespace

void ShopListWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    shop_ = app().models().load<Shop>(ModelType::SHOP);
    shopType_ = static_cast<int>(readWholeField(params, "shop_type").value_or(1));
    if (!shop_) return build();
    // The window can be closed while the request runs, so the callback checks that it still exists
    // before building.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Built from the lists as they stand, whether the request succeeded or not.
    shop_->loadShopList(nlohmann::json::object(), [this, alive](error, const nlohmann::json&) {
        if (!alive.expired()) build();
    });
}

void ShopListWindow::build() {
    // Team shops and the others have separate lists; the type the window was opened with decides
    // which one is shown.
    if (shop_)
        shopKindList_ = shop_->isTeamShop(shopType_) ? shop_->getGuildOpenList() : shop_->getOpenList();
    setStringByType(*require<engine::Label>("title"), manager().hooks().translate("SHOP_LIST_TRANS"),
                    wire(fontType::WHITE_TITLE));
    addBlockLayerWithNoTouchEvent();
    // The row count rounds up so that a part-filled last row gets its cell: with three to a row, 7
    // shops give (7 + 2) / 3 = 3 rows and 6 shops give 2.
    grid_ = makeLazyList(
        require("shop_list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
        [this] { return static_cast<int>((shopKindList_.size() + PER_ROW - 1) / PER_ROW); },
        [this](UIListView& l, int index) { return row(l, index); });
    grid_->setName("shop_grid");
    grid_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") moved_.began(e.y);
        if (e.name == "moved") moved_.moved(e.y);
    });
    // With DRAG_FROM shops or fewer the list itself takes no touch.
    grid_->setTouchEnabled(shopKindList_.size() > DRAG_FROM);
    grid_->reload();
}

UIListViewItemPtr ShopListWindow::row(UIListView& list, int index) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    auto holder = engine::Node::create();
    // The list counts its cells from 1.
    holder->setName("row_" + std::to_string(index));
    const ShopTable& shops = *app().tables().shop;
    engine::Size tileSize{};
    for (std::size_t k = 0; k < PER_ROW; ++k) {
        // Cells count from 1, places from 0: with three to a row, cell 2 and k 1 give place 4, the
        // tile named shop_5.
        const std::size_t place = static_cast<std::size_t>(index - 1) * PER_ROW + k;
        if (place >= shopKindList_.size()) break;
        const int type = shopKindList_[place];
        engine::NodePtr tile = manager().assets().loadNodeFromJson(TILE_LAYOUT);
        if (!tile) throw ScriptError(std::string("shop list: no layout ") + TILE_LAYOUT);
        tile->setName("shop_" + std::to_string(place + 1));
        tileSize = tile->getContentSize();
        // Shrinks about its middle while pressed.
        tile->setAnchorPoint({0.5f, 0.5f});
        tile->setPosition((static_cast<float>(k) + 0.5f) * tileSize.width, tileSize.height / 2);
        engine::NodePtr back = tileNode(tile, "icon_back");
        tileNode(tile, "icon_cate")->setVisible(false);
        if (const std::string* icon = shops.shopIcon(type)) {
            if (engine::SpritePtr sprite = manager().assets().loadSprite(*icon)) {
                const engine::Size s = back->getContentSize();
                sprite->setPosition(s.width / 2, s.height / 2);
                back->addChild(sprite);
            }
        }
        auto name = std::dynamic_pointer_cast<engine::Label>(tileNode(tile, "shop_name"));
        if (!name) throw ScriptError("shop list tile: shop_name is no label");
        setStringByType(*name, shops.name(type), wire(fontType::YELLOW_NAME));
        addTileTap(back, tile, place);
        holder->addChild(tile);
    }
    // The width is that of a full row even when fewer tiles were made, so a short last row keeps
    // its tiles in the same columns.
    holder->setContentSize({tileSize.width * PER_ROW, tileSize.height});
    item->addContent(holder);
    item->setItemSize(holder->getContentSize());
    return item;
}

// The icon takes the touch and the whole tile shrinks while pressed; a release sounds even after
// a drag, which only stops the jump.
void ShopListWindow::addTileTap(const engine::NodePtr& icon, const engine::NodePtr& tile, std::size_t place) {
    auto listener = std::make_shared<engine::TouchListener>();
    // Touches pass on to the list as well, so a drag begun on an icon can still scroll.
    listener->swallowTouches = false;
    // The callbacks hold handles they must lock, so a touch that outlives the tile finds nothing
    // instead of a dead node.
    engine::NodeHandle iconHandle = icon;
    engine::NodeHandle tileHandle = tile;
    listener->onBegan = [tileHandle](const engine::Touch&) {
        if (engine::NodePtr t = tileHandle.lock()) t->setScale(PRESSED_SCALE);
        return true;
    };
    listener->onEnded = [this, iconHandle, tileHandle, place](const engine::Touch& touch) {
        if (engine::NodePtr t = tileHandle.lock()) t->setScale(1);
        engine::NodePtr target = iconHandle.lock();
        if (!target) return;
        const engine::Size s = target->getContentSize();
        const engine::Vec2 p = target->convertToNodeSpace(touch.location);
        // A release off the icon restores the scale but neither sounds nor chooses.
        if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return;
        playButtonSound();
        if (!moved_.isMoved()) choose(place);
    };
    // A cancelled touch has to restore the scale here, or the tile would stay shrunk.
    listener->onCancelled = [tileHandle](const engine::Touch&) {
        if (engine::NodePtr t = tileHandle.lock()) t->setScale(1);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(icon, listener);
}

// place counts from 0 in the order of shopKindList_, and gotoShopCate receives that place, not the
// shop type.
void ShopListWindow::choose(std::size_t place) {
    if (auto shopWindow = std::dynamic_pointer_cast<ShopWindow>(manager().getWindow("shop_window"))) {
        shopWindow->gotoShopCate(place);
        shopWindow->updateTopRightBar();
    }
    manager().closeWindow(this);
}

}  // namespace ozu
