/*
 * Holds the bag as a list of shared stacks that a full load replaces and that single awards and
 * removals change in place. New and loaded stacks are stamped with type and quality from the item
 * table, which getItemsByTypes later sorts by. Changes that can empty a stack end in dropEmpty,
 * and the callback runs after the list is already up to date.
 */
#include "app/model/backpack.h"

#include <algorithm>
#include <map>

#include "app/core/enums/item_type.h"
#include "app/core/json_number.h"
#include "app/tables/item_table.h"
#include "engine/base/log.h"

namespace ozu {

// The item table is held by reference and must outlive the bag.
Backpack::Backpack(const ItemTable& items, std::function<std::optional<long long>()> now,
                   std::function<void()> onNewStack)
    : items_(items), now_(std::move(now)), onNewStack_(std::move(onNewStack)) {}

void Backpack::stamp(BagEntry& entry) const {
    auto type = items_.type(entry.itemID);
    // An id the table lacks keeps an unset type: getItemsByTypes skips it, and addItemsByID opens
    // no new stack for it.
    entry.itemType = type ? std::optional<long long>(static_cast<long long>(*type)) : std::nullopt;
    entry.itemQuality = static_cast<long long>(items_.quality(entry.itemID));
}

void Backpack::merge(BagEntry& into, long long num) const {
    into.itemNum += num;
    // Without a stack size there is no limit. With a size of 99, adding 10 to 95 gives 105 and is
    // cut to 99.
    if (auto cap = items_.stack(into.itemID); cap && into.itemNum > *cap)
        into.itemNum = static_cast<long long>(*cap);
}

bool Backpack::dropEmpty() {
    // remove_if keeps the order of the remaining stacks, which the bag's order relies on.
    auto end =
        std::remove_if(list_.begin(), list_.end(), [](const BagEntryPtr& e) { return e->itemNum <= 0; });
    bool dropped = end != list_.end();
    list_.erase(end, list_.end());
    return dropped;
}

void Backpack::populate(const nlohmann::json& answer) {
    // An answer without a list leaves the current bag untouched.
    if (!answer.is_object() || !answer.contains("list") || !answer["list"].is_array()) return;
    std::vector<BagEntryPtr> list;
    for (const auto& row : answer["list"]) {
        auto id = readWholeField(row, "table_id");
        auto num = readWholeField(row, "item_num");
        if (!id || !num) {
            engine::log("backpack: skipped a stack that is no item: " + row.dump());
            continue;
        }
        auto entry = std::make_shared<BagEntry>();
        entry->itemID = *id;
        entry->itemNum = *num;
        entry->itemTime = readWholeField(row, "time");
        entry->startTime = entry->itemTime;
        stamp(*entry);
        list.push_back(std::move(entry));
    }
    // The new list goes in once it is complete. Pointers handed out earlier stay valid but refer
    // to the old records, and onNewStack_ does not run.
    list_ = std::move(list);
}

long long Backpack::getItemNumByID(long long itemID) const {
    BagEntryPtr e = getItemByID(itemID);
    return e ? e->itemNum : 0;
}

BagEntryPtr Backpack::getItemByID(long long itemID) const {
    for (const BagEntryPtr& e : list_) {
        if (e->itemID == itemID) return e;
    }
    return nullptr;
}

void Backpack::setItemNumByID(long long itemID, long long num) {
    for (const BagEntryPtr& e : list_) {
        if (e->itemID == itemID) e->itemNum = num;
    }
    dropEmpty();
}

int Backpack::displayGroup(long long itemType) {
    switch (static_cast<ItemType>(itemType)) {
        case ItemType::CONSUMABLES:
            return 1;
        case ItemType::EQUIPMENT:
            return 2;
        case ItemType::REEL:
            return 3;
        case ItemType::REEL_FRAGMENT:
            return 4;
        case ItemType::EQUIPMENT_FRAGMENT:
            return 5;
        case ItemType::STONE:
            return 6;
        default:
            // Other types use their own number as group, so a hero item's -1 stays below 1 and
            // getItemsByTypes drops it.
            return static_cast<int>(itemType);
    }
}

std::vector<BagEntryPtr> Backpack::getItemsByTypes(const std::vector<int>& types, bool enchant) const {
    // Each bucket keeps bag order, so stacks equal in group and quality come out as they lie in
    // the bag.
    std::map<std::pair<int, long long>, std::vector<BagEntryPtr>> buckets;
    int topGroup = 0;
    long long topQuality = 0;
    for (const BagEntryPtr& e : list_) {
        if (!e->itemType || std::find(types.begin(), types.end(), *e->itemType) == types.end()) continue;
        int group = displayGroup(*e->itemType);
        if (group < 1 || e->itemQuality < 1) continue;
        buckets[{group, e->itemQuality}].push_back(e);
        topGroup = std::max(topGroup, group);
        topQuality = std::max(topQuality, e->itemQuality);
    }
    std::vector<BagEntryPtr> out;
    auto take = [&](int group, long long quality) {
        auto it = buckets.find({group, quality});
        if (it != buckets.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    };
    // Walks each group up to the highest one seen; pairs without a bucket add nothing. Stacks of
    // quality 2 and 5 in one group come out as 5, 2, or as 2, 5 for enchant.
    for (int group = 1; group <= topGroup; ++group) {
        if (enchant) {
            for (long long q = 1; q <= topQuality; ++q) take(group, q);
        } else {
            for (long long q = topQuality; q >= 1; --q) take(group, q);
        }
    }
    return out;
}

void Backpack::addItem(BagEntry record) {
    stamp(record);
    if (BagEntryPtr e = getItemByID(record.itemID)) {
        merge(*e, record.itemNum);
        // A stack that merely grows or shrinks does not run the callback; one that was emptied
        // does.
        if (dropEmpty() && onNewStack_) onNewStack_();
        return;
    }
    if (record.itemNum <= 0) return;
    list_.push_back(std::make_shared<BagEntry>(std::move(record)));
    if (onNewStack_) onNewStack_();
}

void Backpack::removeItem(long long itemID, long long itemNum) {
    if (list_.empty()) return;
    for (const BagEntryPtr& e : list_) {
        // Taking 5 from a stack of 3 stops at 0, and dropEmpty then removes it.
        if (e->itemID == itemID) e->itemNum = std::max(e->itemNum - itemNum, 0LL);
    }
    dropEmpty();
    // Runs even when no stack had the id, as long as the bag was not empty at the start.
    if (onNewStack_) onNewStack_();
}

void Backpack::addItemsByID(long long itemID, long long num) {
    BagEntry entry;
    entry.itemID = itemID;
    entry.itemNum = num;
    // This time reaches the bag with a new stack; merging into an existing one leaves that stack's
    // own time alone.
    entry.itemTime = now_ ? now_() : std::nullopt;
    stamp(entry);
    if (BagEntryPtr e = getItemByID(itemID)) {
        merge(*e, num);
        // A negative award that empties a stack takes it out rather than leave a stack of 0.
        if (dropEmpty() && onNewStack_) onNewStack_();
        return;
    }
    // Unlike addItem, this refuses an id whose type the item table does not know.
    if (num < 1 || !entry.itemType) return;
    list_.push_back(std::make_shared<BagEntry>(std::move(entry)));
    if (onNewStack_) onNewStack_();
}

}  // namespace ozu
