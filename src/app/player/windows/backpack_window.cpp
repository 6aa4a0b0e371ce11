/*
 * Shows the player's bag as tabs of item cells beside a detail panel, and starts the use or sale
 * of the selected item. Opening builds one lazy list per tab, and the first tab is filled once the
 * bag has loaded. From then on list_ holds the entries, lists_ draws them through rowCount and
 * buildRow, and cells_ keeps weak handles to the drawn cells so that the selection mark can move
 * without a rebuild. Tabs, rows and positions count from 1 while the arrays start at 0. Whenever
 * list_ is read again, the shown list has to be redrawn, because its rows are built from those
 * entries.
 */
#include "app/player/windows/backpack_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/event_names.h"
#include "app/core/number_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/currency_icons.h"
#include "app/player/models/bag_rules.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

constexpr const char* SELECTED_MARK = "images/quality/icon_selected.png";
constexpr const char* SEPARATOR = "images/common/line_disp_edge.png";
// selectMark finds an existing mark by this name, so each place that adds a mark must set it;
// otherwise marks would pile up and never be removed.
constexpr const char* MARK_NAME = "selected_mark";
constexpr float TEXT_SIZE = 20;
// Detail content up to this height is not scrollable; fillAttrs compares its summed height with
// it.
constexpr float PANEL_GROW_LIMIT = 250;

const ItemTable& itemTable() {
    return *app().tables().item;
}

// Gives the item under key 1 of the exchange table, or nothing when the table or that key is
// absent. The result goes to itemKinds, which sorts items by their use.
std::optional<std::int64_t> festivalItem() {
    const auto* exchange = app().tables().newYearMonsterExchange.get();
    if (!exchange) return std::nullopt;
    auto it = exchange->getExchangeItemId().find(1);
    if (it == exchange->getExchangeItemId().end()) return std::nullopt;
    return static_cast<std::int64_t>(it->second);
}

// A sprite node keeps its place in the layout and only takes the new frame, or keeps its old one
// if no picture loads. Another kind of node has its children replaced by the picture, centred in
// its box.
void setIcon(const engine::NodePtr& node, const std::string& path) {
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node)) {
        engine::SpritePtr picture = app().assets().loadSprite(path);
        if (picture) sprite->setSpriteFrame(picture->getSpriteFrame());
        return;
    }
    node->removeAllChildren();
    engine::SpritePtr picture = app().assets().loadSprite(path);
    const engine::Size box = node->getContentSize();
    picture->setPosition(box.width / 2, box.height / 2);
    node->addChild(picture);
}

}  // namespace

void BackpackWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    bag_ = self_ ? self_->getBackpack() : nullptr;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require<engine::Label>("title_text")->setString(tr("BACKPACK_TITLE"));
    require<engine::Label>("sell_text")->setString(tr("SELL"));
    require<engine::Label>("use_text")->setString(tr("USE"));
    require<engine::Label>("price_caption")->setString(tr("SELL_PRICE"));
    require<engine::Label>("no_items_text")->setString(tr("NO_ITEM_TIP"));
    // A first answer from the entries already at hand; showTab sets it again for the tab's own
    // entries.
    ifNoItems(!bag_ || bag_->getItems().empty());

    engine::NodePtr attrArea = require("attr_list");
    ListViewParams ap;
    ap.viewRect = engine::Rect{0, 0, attrArea->getContentSize().width, attrArea->getContentSize().height};
    ap.direction = UIScrollView::DIRECTION_VERTICAL;
    ap.alignment = UIListView::ALIGNMENT_LEFT;
    attrView_ = UIListView::create(ap);
    attrView_->onScroll([this](const ScrollEvent& e) { onScroll(e); });
    attrArea->addChild(attrView_);

    engine::NodePtr container = require("item_list_container");
    for (int tab = 1; tab <= BUTTON_INDEX_MAX; ++tab) {
        const BackpackTab& info = backpackTabs()[tab - 1];
        // The list asks for its row count and rows through these two callbacks. They capture tab
        // by value, so each list goes on reading its own entries after the loop ends.
        UIListViewPtr list = makeLazyList(
            container, UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_LEFT,
            [this, tab] { return rowCount(tab); },
            [this, tab](UIListView& l, int row) { return buildRow(tab, l, row); });
        list->setName("item_list_" + std::to_string(tab));
        list->onScroll([this](const ScrollEvent& e) { onScroll(e); });
        lists_[tab - 1] = list;

        engine::NodePtr group = require("btn_" + std::to_string(tab));
        const std::string prefix(info.prefix);
        require<engine::Label>(prefix + "_txt")->setString(tr(info.label));
        require<engine::Label>(prefix + "_txt_dark")->setString(tr(info.label));
        // Every tab starts with its lit button hidden; showTab lights the chosen one. The press is
        // taken by the dark button.
        require(prefix + "_btn")->setVisible(false);
        onRelease(require(prefix + "_btn_dark"), [this, tab] {
            manager().hooks().playButtonSound();
            showTab(tab);
        });
    }
    initMoveBg();
    updateTop();

    // The entry lists stay empty until showTab reads them, so a list that asks early gets one row,
    // the spacer.
    list_ = {};
    std::weak_ptr<engine::Node> alive = shared_from_this();
    if (self_) {
        // The window may be closed before the bag arrives, so the weak handle is tested before any
        // member is used. A failed load leaves the tabs as they are.
        self_->loadBackpack([this, alive](error err) {
            if (alive.expired() || err != error::OK) return;
            // showTab returns at once for the tab already shown, so the remembered tab is dropped
            // first; otherwise the newly loaded entries would not be read if tab 1 had been opened
            // meanwhile.
            displayOption_.reset();
            showTab(1);
        });
    }
}

void BackpackWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
    onRelease(require("sell_btn"), [this] {
        manager().hooks().playButtonSound();
        sellItem();
    });
    onRelease(require("use_btn"), [this] {
        manager().hooks().playButtonSound();
        useItem();
    });
}

// A change of items redraws the detail and the shown list, and a change of currency only the top
// bar. An item event that comes before a tab is shown does no list work, as refreshDisplayOption
// stops without a tab.
void BackpackWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::ITEM_CHANGED, [this](Event&) { updateItems(); });
    eventProxy().addEventListener(event::ECONOMY_AFTER, [this](Event&) { updateTop(); });
}

// Rounds the entries up to full lines and adds one row for the spacer at the top. If a line held 4
// cells, 9 entries would need (9 + 3) / 4 = 3 lines, so 4 rows; an empty tab still has 1.
int BackpackWindow::rowCount(int tab) const {
    return static_cast<int>((list_[tab - 1].size() + ITEM_LINE_NUM - 1) / ITEM_LINE_NUM) + 1;
}

// Reads the entries of every tab, not just the shown one, and gives empty lists without a bag.
// Callers then redraw the shown list, because rowCount and buildRow index straight into these
// vectors.
void BackpackWindow::readLists() {
    for (int tab = 1; tab <= BUTTON_INDEX_MAX; ++tab)
        list_[tab - 1] =
            bag_ ? bag_->getItemsByTypes(backpackTabs()[tab - 1].types) : std::vector<BagEntryPtr>{};
}

// Builds one row, reusing an item the list has given back when there is one. Row 1 is an empty
// spacer and the cells start at row 2. Each cell is recorded in cells_ under its position, which
// is how selectMark and cellAt reach it later.
UIListViewItemPtr BackpackWindow::buildRow(int tab, UIListView& list, int row) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    auto holder = engine::Node::create();
    const float width = list.getViewRect().size.width;
    if (row == 1) {
        holder->setContentSize({width, ITEM_ADD_HEIGHT});
    } else {
        holder->setContentSize({width, ITEM_HEIGHT + ITEM_ADD_HEIGHT});
        const PictureSources sources = installedPictureSources();
        for (int k = 0; k < ITEM_LINE_NUM; ++k) {
            // Row 2 with k = 0 gives position 1. With 4 cells to a line, row 3 with k = 1 gives 4
            // + 1 + 1 = 6.
            const int position = (row - 2) * ITEM_LINE_NUM + k + 1;
            if (position > static_cast<int>(list_[tab - 1].size())) break;
            const BagEntryPtr entry = list_[tab - 1][position - 1];
            engine::NodePtr cell = app().assets().loadNodeFromJson(CELL_LAYOUT);
            cell->setName("bag_cell_" + std::to_string(position));
            cell->setPosition(ITEM_ADD_WIDTH / 2 + static_cast<float>(k) * (ITEM_HEIGHT + ITEM_ADD_WIDTH), 0);
            engine::NodePtr icon = engine::findNodeByName(cell, "img_icon");
            if (icon) {
                icon->removeAllChildren();
                setItemBorder(icon, entry->itemID, sources, {.itemNum = static_cast<double>(entry->itemNum)});
            }
            // Rows are built as the list needs them, so a cell created after the selection was
            // made has to draw its own mark; selectMark reaches only cells that already exist.
            if (itemID_ && *itemID_ == entry->itemID) {
                auto mark = app().assets().loadSprite(std::string(SELECTED_MARK));
                mark->setName(MARK_NAME);
                mark->setPosition(ITEM_HEIGHT / 2, ITEM_HEIGHT / 2);
                cell->addChild(mark, 10);
            }
            // The tap keeps the item's ID rather than its position, which may belong to another
            // entry once list_ is read again. A touch that drag_ counts as moved is a scroll and
            // selects nothing.
            const long long id = entry->itemID;
            addListTap(
                cell, [this] { return drag_.isMoved(); }, [this, id] { updateItemDetail(id); });
            holder->addChild(cell);
            cells_[tab - 1][position] = cell;
        }
    }
    item->addContent(holder);
    item->setItemSize(holder->getContentSize());
    return item;
}

// Takes a position from 1 in the shown tab. Gives null when no tab is shown, when that cell has
// not been built, or when it has been released since.
engine::NodePtr BackpackWindow::cellAt(int position) const {
    if (!displayOption_) return nullptr;
    auto it = cells_[*displayOption_ - 1].find(position);
    return it == cells_[*displayOption_ - 1].end() ? nullptr : it->second.lock();
}

// Leaves the mark on the cells of this item and removes it from the others, so calling it twice
// changes nothing. With no ID, all marks in the shown tab go.
void BackpackWindow::selectMark(std::optional<long long> itemID) {
    if (!displayOption_) return;
    const int tab = *displayOption_;
    for (const auto& [position, handle] : cells_[tab - 1]) {
        engine::NodePtr cell = handle.lock();
        // Handles can outlive their cells, and a cell may have been taken out of its row; both are
        // passed over.
        if (!cell || !cell->getParent()) continue;
        // The position is checked against the list because cells_ may still hold positions past
        // the end of a list that has become shorter.
        const bool mine = itemID && position <= static_cast<int>(list_[tab - 1].size()) &&
                          list_[tab - 1][position - 1]->itemID == *itemID;
        engine::NodePtr mark = cell->getChildByName(MARK_NAME);
        if (mine && !mark) {
            auto sprite = app().assets().loadSprite(std::string(SELECTED_MARK));
            sprite->setName(MARK_NAME);
            sprite->setPosition(ITEM_HEIGHT / 2, ITEM_HEIGHT / 2);
            cell->addChild(sprite, 10);
        } else if (!mine && mark) {
            cell->removeChild(mark, true);
        }
    }
}

// Selects an item and fills the detail panel for it. Without an ID it only clears the marks:
// itemID_ and the panel keep their last values.
void BackpackWindow::updateItemDetail(std::optional<long long> itemID) {
    selectMark(itemID);
    if (!itemID || !hasApp()) return;
    itemID_ = itemID;
    if (displayOption_) {
        const auto& shown = list_[*displayOption_ - 1];
        auto it = std::find_if(shown.begin(), shown.end(),
                               [&](const BagEntryPtr& e) { return e->itemID == *itemID; });
        // The index counts from 1 and goes with the ID to the use and sale windows. If the item is
        // not in the shown tab, the former index stays.
        if (it != shown.end()) itemIndex_ = static_cast<int>(it - shown.begin()) + 1;
    }
    const ItemTable& items = itemTable();
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require<engine::Label>("item_name")->setString(items.name(*itemID));
    require<engine::Label>("own_caption")->setString(tr("OWN"));
    require<engine::Label>("own_num")->setString(std::to_string(bag_ ? bag_->getItemNumByID(*itemID) : 0));
    // The button label comes from the same item kinds that useItem switches on, so the text and
    // the action agree.
    const ItemKinds kinds = itemKinds(items, *itemID, festivalItem());
    require<engine::Label>("use_text")->setString(tr(bagUseLabel(kinds)));
    const double crystal = items.crystal(*itemID);
    const double mana = items.mana(*itemID).value_or(0);
    setIcon(require("price_icon"), crystal != 0 ? CRYSTAL_ICON : MANA_ICON);
    require<engine::Label>("price_num")->setString(getDisplayNumber(mana != 0 ? mana : crystal));
    engine::NodePtr icon = require("item_icon");
    icon->removeAllChildren();
    setItemBorder(icon, *itemID, installedPictureSources());
    fillAttrs(*itemID);
}

// Rebuilds the detail list as attributes, first text and second text, with a 7-high separator
// between the groups, and sums the height as it goes. Two attributes and a first text 30 high give
// 2 lines + 7 + 30 + 7, plus the closing line: 3 lines + 44. That sum decides whether the panel is
// shown, how tall it is and whether it scrolls.
void BackpackWindow::fillAttrs(long long itemID) {
    const ItemTable& items = itemTable();
    attrView_->removeAllItems();
    const float width = attrView_->getViewRect().size.width;
    float height = 0;
    int attrRows = 0;
    auto addRow = [&](const engine::NodePtr& content) {
        auto item = attrView_->newItem(content);
        item->setItemSize(content->getContentSize());
        attrView_->addItem(item);
    };
    // The last separator keeps its 7 of height but draws no line, so the list does not end in a
    // rule with nothing under it.
    auto separator = [&](bool last) {
        auto holder = engine::Node::create();
        holder->setContentSize({width, 7});
        if (!last) {
            auto line = app().assets().loadSprite(std::string(SEPARATOR));
            line->setPosition(width / 2, 3.5f);
            holder->addChild(line);
        }
        addRow(holder);
    };
    auto textBlock = [&](const std::string& text) {
        // The label wraps at the width less 5 on each side, and a height of 0 leaves it free to
        // grow. Its real height is therefore known only after creation, and the row takes it from
        // there.
        auto label = engine::Label::createWithTTF(text, {}, TEXT_SIZE, {width - 10, 0});
        label->setAnchorPoint({0, 0});
        label->setPosition(5, 0);
        auto holder = engine::Node::create();
        holder->setContentSize({width, label->getContentSize().height});
        holder->addChild(label);
        addRow(holder);
        return label->getContentSize().height;
    };
    for (const auto& [attr, value] : items.attrs(itemID)) {
        // Zero attributes get no row and are not counted in attrRows. One whose name is not found
        // still shows its value, with an empty name.
        if (value == 0) continue;
        const std::string* name = app().tables().attr ? app().tables().attr->name(attr) : nullptr;
        std::string shown = getDisplayNumber(value);
        if (value > 0) shown = "+" + shown;
        auto holder = engine::Node::create();
        holder->setContentSize({width, ONE_LINE_HEIGHT});
        auto left = engine::Label::createWithTTF(name ? *name : "", {}, TEXT_SIZE);
        left->setAnchorPoint({0, 0.5f});
        left->setPosition(5, ONE_LINE_HEIGHT / 2);
        auto right = engine::Label::createWithTTF(shown, {}, TEXT_SIZE);
        right->setAnchorPoint({1, 0.5f});
        right->setPosition(width - 5, ONE_LINE_HEIGHT / 2);
        holder->addChild(left);
        holder->addChild(right);
        addRow(holder);
        ++attrRows;
    }
    height += ONE_LINE_HEIGHT * static_cast<float>(attrRows);
    const std::string& desc1 = items.desc1(itemID);
    // Some items carry the same text in both cells; it is shown once.
    const std::string& desc2 = items.desc2(itemID) == desc1 ? std::string() : items.desc2(itemID);
    if (attrRows > 0) {
        separator(desc1.empty() && desc2.empty());
        height += 7;
    }
    if (!desc1.empty()) {
        height += textBlock(desc1) + 7;
        separator(desc2.empty());
    }
    if (!desc2.empty()) height += textBlock(desc2);
    // This line is added in every case, so a sum of exactly one line means that nothing was
    // listed, and the panel is hidden.
    height += ONE_LINE_HEIGHT;
    engine::NodePtr panel = require("bp_attr");
    if (height == ONE_LINE_HEIGHT) {
        panel->setVisible(false);
    } else {
        panel->setVisible(true);
        const engine::Size area = attrView_->getViewRect().size;
        // The panel shrinks to fit short content but never grows past the list's own view.
        const float shown = std::min(height, area.height);
        panel->setContentSize({panel->getContentSize().width, shown});
    }
    attrView_->setViewCanNotScroll(height <= PANEL_GROW_LIMIT);
    attrView_->reload();
}

// Switches to a tab from 1 to BUTTON_INDEX_MAX: lights its button, reads the entries, empties the
// other lists, redraws this one and selects its first entry. Pressing the current tab does
// nothing, so its selection and scroll place are kept.
void BackpackWindow::showTab(int tab) {
    if (displayOption_ && *displayOption_ == tab) return;
    if (displayOption_)
        require(std::string(backpackTabs()[*displayOption_ - 1].prefix) + "_btn")->setVisible(false);
    require(std::string(backpackTabs()[tab - 1].prefix) + "_btn")->setVisible(true);
    displayOption_ = tab;
    readLists();
    const auto& shown = list_[tab - 1];
    ifNoItems(shown.empty());
    for (int other = 1; other <= BUTTON_INDEX_MAX; ++other) {
        UIListView& view = *lists_[other - 1];
        if (other == tab) continue;
        // Hidden lists give up their rows, and their handles go too; they are built afresh when
        // their tab is opened.
        view.setVisible(false);
        view.removeAllItems();
        cells_[other - 1].clear();
    }
    lists_[tab - 1]->setVisible(true);
    // The handles are cleared before the reload, because buildRow fills the map again while the
    // rows are made.
    cells_[tab - 1].clear();
    lists_[tab - 1]->reload();
    // This comes after the reload, so the mark moves from the former item to the first one on
    // cells already built. An empty tab leaves itemID_ as it was.
    if (!shown.empty())
        updateItemDetail(shown.front()->itemID);
    else
        selectMark(std::nullopt);
}

// Redraws the shown tab from fresh entries without changing the selection; buildRow puts the mark
// back from itemID_.
void BackpackWindow::refreshDisplayOption() {
    if (!displayOption_) return;
    const int tab = *displayOption_;
    readLists();
    ifNoItems(list_[tab - 1].empty());
    cells_[tab - 1].clear();
    lists_[tab - 1]->reload();
}

void BackpackWindow::updateItems() {
    // The selection stays, even when none of the item is left.
    if (itemID_) updateItemDetail(itemID_);
    refreshDisplayOption();
    // The reload rebuilds the rows, so the list is moved back to the last offset that onScroll
    // recorded, if there was a scroll.
    if (nowScrollY_ && displayOption_) {
        UIListView& view = *lists_[*displayOption_ - 1];
        view.scrollTo(view.getScrollNode()->getPosition().x, *nowScrollY_);
    }
}

// Redraws the shown tab after a sale, keeps the scroll place where it can, and picks the next
// selection. The item stays selected while some of it is left; once it is used up, the entry now
// at its old index takes over.
void BackpackWindow::refreshDisplayOptionAfterSell(std::optional<long long> itemID,
                                                   std::optional<int> itemIndex) {
    readLists();
    if (!displayOption_) return;
    const int tab = *displayOption_;
    UIListView& view = *lists_[tab - 1];
    // The offset is read before the list is refreshed. offsetAfterSell then fits it to the new
    // number of entries and the view height; an offset of 0 or less is left alone.
    const float offset = view.getScrollNode() ? view.getScrollNode()->getPosition().y : 0;
    cells_[tab - 1].clear();
    view.refreshList();
    const auto& shown = list_[tab - 1];
    if (offset > 0) {
        const float put = offsetAfterSell(offset, shown.size(), view.getViewRect().size.height);
        view.scrollTo(view.getScrollNode()->getPosition().x, put);
    }
    ifNoItems(shown.empty());
    bool gone = shown.empty();
    std::optional<long long> next = itemID;
    if (!gone && itemID && bag_ && bag_->getItemNumByID(*itemID) <= 0) {
        gone = true;
        if (itemIndex) {
            // The index is held between 1 and the new size. If entry 2 of 5 is gone, the one that
            // moved up to 2 is chosen; if entry 5 of 5 is gone, min(5, 4) picks the new last one.
            // Without an index nothing is selected anew.
            const std::size_t at =
                std::min<std::size_t>(static_cast<std::size_t>(std::max(1, *itemIndex)), shown.size());
            next = shown[at - 1]->itemID;
            gone = false;
        }
    }
    for (int other = 1; other <= BUTTON_INDEX_MAX; ++other) {
        if (other == tab) continue;
        lists_[other - 1]->removeAllItems();
        cells_[other - 1].clear();
    }
    if (!gone && next) updateItemDetail(next);
}

void BackpackWindow::ifNoItems(bool noItems) {
    require("left_bg_backpack")->setVisible(!noItems);
    require("no_items_tip")->setVisible(noItems);
}

// Either label may be absent from the layout and is then passed over. food_num shows mana and
// coin_num shows crystal.
void BackpackWindow::updateTop() {
    if (!self_) return;
    if (auto food = nodeAs<engine::Label>("food_num"))
        food->setString(getDisplayNumber(static_cast<double>(self_->mana)));
    if (auto coin = nodeAs<engine::Label>("coin_num"))
        coin->setString(getDisplayNumber(static_cast<double>(self_->crystal)));
}

// Serves the tab lists and the attribute list alike, so they share one drag measure. The offset is
// taken from the shown tab's list whichever of them sent the event, and updateItems uses it to
// restore the place.
void BackpackWindow::onScroll(const ScrollEvent& e) {
    if (e.name == "began") drag_.began(e.y);
    if (e.name == "moved") drag_.moved(e.y);
    if ((e.name == "began" || e.name == "moved" || e.name == "ended") && displayOption_) {
        UIListView& view = *lists_[*displayOption_ - 1];
        if (view.getScrollNode()) nowScrollY_ = view.getScrollNode()->getPosition().y;
    }
}

// Sends the selected item down the route of its kind: most kinds open a window, while a single
// energy item is used right here. Nothing happens without a selection or while an earlier use is
// still waiting for its answer.
void BackpackWindow::useItem() {
    if (!itemID_ || !hasApp() || using_) return;
    const long long id = *itemID_;
    const ItemTable& items = itemTable();
    const long long held = bag_ ? bag_->getItemNumByID(id) : 0;
    const ItemKinds kinds = itemKinds(items, id, festivalItem());
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    switch (bagUseOf(kinds)) {
        case BagUse::EXP:
            manager().openWindow("use_exp", {{"itemID", id}, {"itemIndex", itemIndex_}});
            return;
        case BagUse::ENERGY: {
            // With more than one held the count dialog takes over, including its own limit check.
            // The code below handles a count of exactly 1.
            if (held > 1) {
                manager().openWindow("backpack_use_more", {{"item_id", id}});
                return;
            }
            const long long limit =
                static_cast<long long>(app().tables().misc->getNumber("energy_max_limit").value_or(500));
            const long long gain = static_cast<long long>(items.energy(id).value_or(0));
            if (!self_ || !energyFits(self_->getEnergy(), gain, limit)) {
                ToastWindow::open(manager(), tr("TILI_LIMIT_INFO"));
                return;
            }
            // Set before the call and cleared by both callbacks, so a second press cannot send the
            // same use again and a refused use frees the button.
            using_ = true;
            std::weak_ptr<engine::Node> alive = shared_from_this();
            self_->useEnergyItem(
                {{"item_id", id}, {"item_num", 1}},
                [this, alive, tr] {
                    if (alive.expired()) return;
                    using_ = false;
                    ToastWindow::open(manager(), tr("SUCCESSFUL_USE"));
                    updateItems();
                },
                [this, alive] {
                    if (!alive.expired()) using_ = false;
                });
            return;
        }
        case BagUse::STONE:
            manager().openWindow("hero_honor", {{"itemId", id}});
            return;
        case BagUse::SUMMON: {
            if (!self_) return;
            self_->saveClickButtonInfo(wire(ButtonFunctionId::SUMMON));
            std::weak_ptr<engine::Node> alive = shared_from_this();
            // The summon window opens only after its data has loaded without error and if the bag
            // is still open.
            self_->loadSummonInfo(nlohmann::json::object(),
                                  [this, alive, id](error err, const nlohmann::json&) {
                                      if (!alive.expired() && err == error::OK)
                                          manager().openWindow("summon", {{"itemID", id}});
                                  });
            return;
        }
        case BagUse::FESTIVAL: {
            auto* activities = modelAccess<ActivityAccess>(ModelType::ACTIVITIES);
            if (!activities) {
                // Without the activities there is no telling whether the festival runs: the
                // exchange's stand-in opens.
                manager().openWindow("new_year_exchange");
                return;
            }
            std::weak_ptr<engine::Node> alive = shared_from_this();
            // The exchange reads its times used from the kept record, so it is fetched first.
            auto openExchange = [this, alive, activities, tr] {
                if (alive.expired()) return;
                activities->loadSingleActivity({{"activity_id", wire(Activities::NewYearMonster)}},
                                               [this, alive, tr](error err, const nlohmann::json& answer) {
                                                   if (alive.expired() || !succeeded(err, answer)) return;
                                                   // Only an answer with is_open equal to 1 opens the
                                                   // exchange; a missing field counts as 0 and shows
                                                   // the finished message. A failed request shows
                                                   // nothing here.
                                                   if (answer.value("is_open", 0) == 1)
                                                       manager().openWindow("new_year_exchange");
                                                   else
                                                       ToastWindow::open(manager(), tr("ACTIVITY_FINISHED"));
                                               });
            };
            // Without a player there is no record to fetch, so the activity check runs at once.
            if (self_)
                self_->getNewYearMonsterInfo(openExchange);
            else
                openExchange();
            return;
        }
        case BagUse::SELECT_BOX:
            if (held > 1)
                manager().openWindow("backpack_use_more", {{"item_id", id}});
            else
                manager().openWindow("backpack_item_select", {{"select_num", 1}, {"item_id", id}});
            return;
        case BagUse::COMPOSE:
            manager().openWindow(
                "hero_equip_compose",
                {{"item", {{"table_id", id}}}, {"collected", false}, {"onlyShowItem", true}});
            return;
    }
}

// Opens the detail window with the item and its index from 1; the bag itself changes nothing here.
void BackpackWindow::sellItem() {
    if (!itemID_) return;
    manager().openWindow("item_detail", {{"itemID", *itemID_}, {"itemIndex", itemIndex_}});
}

void BackpackWindow::returnCallBack() {
    manager().closeWindow("backpack");
}

// Slides the parts of the window in from outside their places. Each place is read before the node
// is shifted, since the move has to end where the layout put it.
void BackpackWindow::initMoveBg() {
    float delay = 0;
    // The tabs share MOVE_TIME in equal steps, one after another. With 4 tabs, the third would
    // wait 2/4 of the time and the last would arrive at its end, together with the top bar and the
    // right panel.
    const float step = MOVE_TIME / BUTTON_INDEX_MAX;
    for (int tab = 1; tab <= BUTTON_INDEX_MAX; ++tab) {
        engine::NodePtr group = require("btn_" + std::to_string(tab));
        const engine::Vec2 place = group->getPosition();
        group->setPosition(place.x - group->getContentSize().width, place.y);
        group->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::MoveTo::create(step, place)}));
        delay += step;
    }
    for (const char* name : {"top_container", "right_bg"}) {
        engine::NodePtr node = require(name);
        const engine::Vec2 place = node->getPosition();
        const engine::Size size = node->getContentSize();
        if (std::string_view(name) == "top_container")
            node->setPosition(place.x, place.y + size.height);
        else
            node->setPosition(place.x + size.width, place.y);
        node->runAction(engine::MoveTo::create(MOVE_TIME, place));
    }
}

}  // namespace ozu
