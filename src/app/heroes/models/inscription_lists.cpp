// The held inscriptions an inscription screen lists, and the texts and pictures of one. The rows
// come from the inscription table a caller installed; without it nothing is listed.
#include <algorithm>
#include <cmath>

#include "app/heroes/models/inscription.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/item_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

// Null when there is no SelfPlayer model to ask, so the list methods below test the result
// together with tables_ before they touch either.
const Backpack* heldBag(const ModelContext& c) {
    auto* self = dynamic_cast<SelfPlayer*>(c.models().existing(ModelType::SELF_PLAYER));
    return self ? self->getBackpack() : nullptr;
}

// Newest first; a stack without a time counts as the oldest.
bool newerFirst(const BagEntryPtr& a, const BagEntryPtr& b) {
    // The comparison is strict, so two stacks of equal time count as equal, which a sort
    // comparator must guarantee and which lets the stable sorts below keep table order for them.
    return a->itemTime.value_or(0) > b->itemTime.value_or(0);
}

}  // namespace

// Each stack is paired with its row's level while the row is at hand, because the stack alone does
// not tell the level to the sort. For example, stacks of level 2 at time 50, level 3 at time 10
// and level 3 at time 40 come out as 3/40, 3/10, 2/50.
std::vector<BagEntryPtr> Inscription::getRedoItemsBaseOnType(long long kind) const {
    std::vector<std::pair<int, BagEntryPtr>> held;
    const Backpack* bag = heldBag(context());
    if (!tables_ || !bag) return {};
    for (long long row : tables_->rowsOfKind(kind))
        for (long long item : tables_->itemIDs(row))
            if (BagEntryPtr entry = bag->getItemByID(item); entry && entry->itemNum > 0)
                held.emplace_back(tables_->level(row), entry);
    std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return newerFirst(a.second, b.second);
    });
    std::vector<BagEntryPtr> out;
    for (auto& [level, entry] : held) out.push_back(entry);
    return out;
}

// Gives ids instead of stacks and does no sorting, so the order is that of the rows and of the ids
// within each row. An id listed under two rows of the level appears twice.
std::vector<long long> Inscription::getRedoItemsBaseOnLev(int level) const {
    std::vector<long long> out;
    const Backpack* bag = heldBag(context());
    if (!tables_ || !bag) return out;
    for (long long row : tables_->rowsOfLevel(level))
        for (long long item : tables_->itemIDs(row))
            if (bag->getItemNumByID(item) > 0) out.push_back(item);
    return out;
}

std::vector<BagEntryPtr> Inscription::getInscriptionItemsBaseOnTypeAndLevel(long long kind, int level) const {
    std::vector<BagEntryPtr> out;
    const Backpack* bag = heldBag(context());
    if (!tables_ || !bag) return out;
    for (long long row : tables_->rowsOfKindAndLevel(kind, level))
        for (long long item : tables_->itemIDs(row))
            if (BagEntryPtr entry = bag->getItemByID(item); entry && entry->itemNum > 0) out.push_back(entry);
    // The rows all share one level here, so time alone decides the order.
    std::stable_sort(out.begin(), out.end(), newerFirst);
    return out;
}

// Gives an empty AttrText when either table is missing or the item has no attributes. That early
// return also guards the begin() below, which must not be dereferenced on an empty set.
Inscription::AttrText Inscription::getInscriptionAttrLabelText(long long itemID) const {
    const ItemTable* items = context().tables().item.get();
    const AttrTable* attrs = context().tables().attr.get();
    if (!items || !attrs || items->attrs(itemID).empty()) return {};
    // An inscription carries one attribute.
    const auto& [id, value] = *items->attrs(itemID).begin();
    AttrText out;
    if (const std::string* name = attrs->name(id)) out.name = *name;
    // A percentage attribute is held as a fraction: 0.125 becomes 12.5 and is cut to 12. Other
    // values pass through unrounded.
    out.value = attrs->isPercent(id) ? std::floor(value * 100) : value;
    // Only a percent sign is passed on; for any other suffix the text stays empty.
    if (attrs->suffix(id) == "%") out.suffix = "%";
    return out;
}

// Does nothing when the item table, the icon path, the window manager or the picture is missing.
// Otherwise it adds one more child and leaves the container's present children alone.
void Inscription::setTransparentBorder(engine::Node& container, long long itemID) const {
    const ItemTable* items = context().tables().item.get();
    WindowManager* windows = context().windows();
    const std::string* path = items ? items->transparentIcon(itemID) : nullptr;
    if (!windows || !path) return;
    engine::SpritePtr icon = windows->assets().loadSprite(*path);
    if (!icon) return;
    // The position is in the container's own space, so a content size of 100 by 80 puts the icon
    // at 50, 40. The size has to be set before this call, since the icon does not follow later
    // changes.
    const engine::Size size = container.getContentSize();
    icon->setScale(0.5f);
    icon->setPosition(size.width / 2, size.height / 2);
    container.addChild(icon);
}

// The sprite is returned without a parent, so the caller has to add it to a node. The window
// manager is needed because the asset loader is reached through it.
engine::SpritePtr Inscription::getMaterialIcon(long long materialID) const {
    WindowManager* windows = context().windows();
    const std::string path = getMaterialIconPath(materialID);
    if (!windows || path.empty()) return nullptr;
    engine::SpritePtr icon = windows->assets().loadSprite(path);
    if (icon) icon->setScale(0.85f);
    return icon;
}

}  // namespace ozu
