/*
 * Draws two kinds of cell: a slot's piece with its stars, and a material with its count. Each
 * loads its layout once and later finds the parts by name through cellChild, passing over a part
 * the layout lacks. setParams comes first, as the item accessors of EquipItem read the copy it
 * makes. Changing that copy does not redraw it; drawStars has to follow.
 */
#include "app/enchant/nodes/enchant_cells.h"

#include <string>

#include "app/app_context.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/borders.h"
#include "app/tables/item_table.h"
#include "app/ui/asset_loader.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

// Searches depth first, the root itself included; the first match wins.
engine::NodePtr cellChild(const engine::NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const auto& c : root->getChildren())
        if (engine::NodePtr found = cellChild(c, name)) return found;
    return nullptr;
}

}  // namespace

EquipItem::EquipItem(const ItemTable& items, const Backpack* bag)
    : items_(items), bag_(bag), node_(app().assets().loadNodeFromJson(LAYOUT)) {}

void EquipItem::setParams(const Item& item) {
    // A fresh copy drops any materials tried on the previous one.
    item_.emplace(items_, bag_);
    item_->populate(item.toParams());
    if (item.isCollected()) item_->setCollected();
    engine::NodePtr icon = cellChild(node_, "icon");
    // Emptied first so that repeated calls do not stack borders; an uncollected piece is left with
    // an empty icon.
    if (icon) icon->removeAllChildren();
    if (item_->isCollected() && icon) setItemBorder(icon, item_->getTableID(), installedPictureSources());
    drawStars();
}

void EquipItem::drawStars() {
    const bool stars = item_ && item_->isCollected() && item_->getMaxFumoStar() > 0;
    const int top = stars ? item_->getMaxFumoStar() : 0;
    const int reached = stars ? item_->getFumoLev() : 0;
    // With a top of 3 and 1 reached, mark 1 is lit, 2 and 3 are grey, and 4 and 5 are hidden.
    for (int k = 1; k <= STAR_MARKS; ++k) {
        if (engine::NodePtr lit = cellChild(node_, "light_star" + std::to_string(k)))
            lit->setVisible(k <= reached);
        if (engine::NodePtr grey = cellChild(node_, "gray_star" + std::to_string(k)))
            grey->setVisible(k > reached && k <= top);
    }
}

FumoItem::FumoItem() : node_(app().assets().loadNodeFromJson(LAYOUT)) {}

void FumoItem::setParams(const BagEntryPtr& entry) {
    if (!entry) return;
    entry_ = entry;
    if (engine::NodePtr icon = cellChild(node_, "icon")) {
        icon->removeAllChildren();
        setItemBorder(icon, entry->itemID, installedPictureSources());
    }
    node_->setName("material_" + std::to_string(entry->itemID));
    updateNums(0);
}

void FumoItem::updateNums(long long picked) {
    if (!entry_) return;
    // Picking 3 of 12 shows "3/12", and picking none shows "12".
    if (auto count = std::dynamic_pointer_cast<engine::Label>(cellChild(node_, "count")))
        count->setString(picked > 0 ? std::to_string(picked) + "/" + std::to_string(entry_->itemNum)
                                    : std::to_string(entry_->itemNum));
    if (engine::NodePtr minus = cellChild(node_, "minus")) minus->setVisible(picked > 0);
}

bool FumoItem::minusShown() const {
    engine::NodePtr minus = cellChild(node_, "minus");
    return minus && minus->isVisible();
}

}  // namespace ozu
