/*
 * Lets the player pick one reward from a select box and exchanges the box for it. willOpen reads
 * the box's options from the item table and lays them out, either in fixed places or in a
 * horizontal lazy list. Each option's button leads to choose(), which asks the server, then
 * updates the rewards, the backpack and an open bag window before closing this one. Options are
 * numbered from 1 throughout, while the vectors behind them start at 0.
 */
#include "app/player/windows/backpack_item_select.h"

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/core/script_error.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/player/windows/backpack_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/gift_table.h"
#include "app/tables/item_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// Zero cells are left out and the rest keep their order: 101, 0, 102 becomes 101, 102.
std::vector<std::int64_t> ids(const std::vector<double>& cells) {
    std::vector<std::int64_t> out;
    for (double v : cells)
        if (v != 0) out.push_back(static_cast<std::int64_t>(v));
    return out;
}

// Unlike a plain lookup this throws and names the missing node, so callers can use the result
// without a null test.
engine::NodePtr part(const engine::NodePtr& cell, std::string_view name) {
    engine::NodePtr node = engine::findNodeByName(cell, name);
    if (!node) throw ScriptError("select item cell: layout has no node " + std::string(name));
    return node;
}

}  // namespace

engine::NodePtr SelectItemCell::create() {
    engine::NodePtr cell = app().assets().loadNodeFromJson(LAYOUT);
    // The cell takes the background's size because both the fixed layout and the lazy list space
    // the options by the cell's content size.
    if (engine::NodePtr bg = engine::findNodeByName(cell, "background"))
        cell->setContentSize(bg->getContentSize());
    return cell;
}

void SelectItemCell::setInfo(const engine::NodePtr& cell, std::int64_t itemID, std::int64_t giftID, int id) {
    const AppTables& tables = app().tables();
    const ItemTable& items = *tables.item;
    // The tag records which option the cell shows; the tap handler compares it with its own id.
    cell->setTag(id);
    std::dynamic_pointer_cast<engine::Label>(part(cell, "item_name"))->setString(items.name(itemID));
    std::dynamic_pointer_cast<engine::Label>(part(cell, "ok_label"))
        ->setString(app().windowManager().hooks().translate("SELECT_BOX_DESC3"));
    engine::NodePtr icon = part(cell, "item_container");
    icon->removeAllChildren();
    std::optional<double> count;
    if (tables.gift) {
        const auto& nums = tables.gift->itemNum(giftID);
        // Only the first number of the gift is looked at, and a single item is shown without a
        // count.
        if (!nums.empty() && nums.front() > 1) count = nums.front();
    }
    setItemBorder(icon, itemID, installedPictureSources(), {.itemNum = count});

    engine::NodePtr area = part(cell, "detail_container");
    area->removeAllChildren();
    const engine::Size box = area->getContentSize();
    // y is the top of the next row and moves down from the top of the box. In a box 100 high, two
    // rows of 20 leave it at 60: attrHeight is 40, the background becomes 55 high and the
    // description starts at 55.
    float y = box.height;
    int rows = 0;
    for (const auto& [attr, value] : items.attrs(itemID)) {
        if (value <= 0) continue;
        const std::string* name = tables.attr ? tables.attr->name(attr) : nullptr;
        auto left = engine::Label::createWithTTF(name ? *name : "", {}, ATTR_FONT);
        left->setAnchorPoint({0, 1});
        left->setPosition(0, y);
        auto right = engine::Label::createWithTTF("+" + formatText("%g", value), {}, ATTR_FONT);
        right->setAnchorPoint({0, 1});
        right->setPosition(left->getContentSize().width + 10, y);
        area->addChild(left);
        area->addChild(right);
        y -= left->getContentSize().height;
        ++rows;
    }
    const float attrHeight = box.height - y;
    const std::string& desc = items.desc1(itemID).empty() ? items.desc2(itemID) : items.desc1(itemID);
    auto text = engine::Label::createWithTTF(desc, {}, ATTR_FONT, {box.width, 0});
    text->setAnchorPoint({0, 1});
    text->setPosition(0, y - 5);
    area->addChild(text);
    engine::NodePtr attrBg = part(cell, "attr_bg");
    attrBg->setVisible(rows > 0);
    if (rows > 0) attrBg->setContentSize({attrBg->getContentSize().width, attrHeight + 15});
}

void BackpackItemSelect::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    itemID_ = wholeNumber(openParams().value("item_id", nlohmann::json())).value_or(0);
    // A missing, unreadable or non-positive number counts as 1.
    selectNum_ =
        std::max<long long>(1, wholeNumber(openParams().value("select_num", nlohmann::json(1))).value_or(1));
    const ItemTable& items = *app().tables().item;
    gifts_ = ids(items.gifts(itemID_));
    chooseItems_ = ids(items.chooseGift(itemID_));
    require<engine::Label>("title")->setString(
        formatText(manager().hooks().translate("SELECT_BOX_DESC4"), items.name(itemID_)));

    engine::NodePtr area = require("list_area");
    const engine::Size size = area->getContentSize();
    // Option k pairs gifts_[k-1] with chooseItems_[k-1], so the shorter list sets how many can be
    // offered.
    const int count = static_cast<int>(std::min(gifts_.size(), chooseItems_.size()));
    if (count < 3) {
        for (int k = 1; k <= count; ++k) {
            engine::NodePtr cell = makeCell(k);
            // Spreads one or two options evenly: a width of 600 puts two centres at 200 and 400.
            // Half the cell's width is taken off below, as the position is that of its left edge.
            const float x = size.width * static_cast<float>(k) / static_cast<float>(count + 1);
            cell->setPosition(x - cell->getContentSize().width / 2, 0);
            area->addChild(cell);
        }
        return;
    }
    list_ = makeLazyList(
        area, UIScrollView::DIRECTION_HORIZONTAL, UIListView::ALIGNMENT_BOTTOM, [count] { return count; },
        [this](UIListView& list, int idx) {
            UIListViewItemPtr item = list.dequeueItem();
            if (!item) item = list.newItem();
            // idx is used directly as an option number, so it has to run from 1 to count.
            engine::NodePtr cell = makeCell(idx);
            item->addContent(cell);
            item->setItemSize(cell->getContentSize().width + 20, cell->getContentSize().height);
            return item;
        });
    list_->setName("option_list");
    list_->onScroll([this](const ScrollEvent& e) {
        // Feeds the drag tracker that the option buttons ask before they accept a tap.
        if (e.name == "began") drag_.began(e.x);
        if (e.name == "moved") drag_.moved(e.x);
    });
    list_->reload();
}

engine::NodePtr BackpackItemSelect::makeCell(int id) {
    engine::NodePtr cell = SelectItemCell::create();
    cell->setName("option_" + std::to_string(id));
    SelectItemCell::setInfo(cell, chooseItems_[id - 1], gifts_[id - 1], id);
    engine::NodePtr ok = part(cell, "ok_button");
    // The handler belongs to a button inside this cell; a strong pointer there would make the cell
    // keep itself alive.
    std::weak_ptr<engine::Node> shown = cell;
    // A touch that dragged the list only clears the mark.
    addListTap(
        ok,
        [this] {
            const bool moved = drag_.isMoved();
            drag_.clear();
            return moved;
        },
        [this, shown, id] {
            // Acts only if the cell still exists and still shows the option this handler was made
            // for.
            if (auto cell = shown.lock(); cell && cell->getTag() == id) choose(id);
        });
    return cell;
}

void BackpackItemSelect::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer(std::nullopt, true);
}

void BackpackItemSelect::choose(int id) {
    if (choosing_ || id < 1 || id > static_cast<int>(gifts_.size()) || !hasApp()) return;
    manager().hooks().playButtonSound();
    choosing_ = true;
    // The same number is used for the request and for the removal from the backpack.
    const long long num = selectNum_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    app().backend().request(
        mid::SELECT_BOX_ITEM_AWARD, {{"item_id", itemID_}, {"gift_id", gifts_[id - 1]}, {"num", num}},
        [this, alive, num](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (alive.expired()) return;
            // Cleared on every answer: a refused choice leaves the options ready.
            choosing_ = false;
            // A reply without awards also ends here: the box is not removed and the window stays
            // open.
            if (err != error::OK || !answer.is_object() || !answer.contains("awards") ||
                !succeeded(err, answer))
                return;
            if (self_) self_->handleRewards(answer["awards"]);
            // The boxes are taken out before the bag window is told to update, so that it draws
            // the new amount. A missing bag window, or one of another type, makes the cast null
            // and is skipped.
            if (self_ && self_->getBackpack()) self_->getBackpack()->removeItem(itemID_, num);
            if (auto bag = std::dynamic_pointer_cast<BackpackWindow>(manager().getWindow("backpack")))
                bag->updateItems();
            manager().closeWindow(this);
        });
}

}  // namespace ozu
