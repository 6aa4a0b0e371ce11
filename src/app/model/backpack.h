#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

class ItemTable;

// One stack of the bag. Callers get the live record, not a copy.
struct BagEntry {
    long long itemID = 0;
    long long itemNum = 0;
    // When the stack was received (a full load's `time`, or the server clock for addItemsByID).
    std::optional<long long> itemTime;
    // The item table's type (-1 for hero items); unset for ids the table lacks.
    std::optional<long long> itemType;
    long long itemQuality = 0;
    // The full load's `time`: the start of a time-limited item's life.
    std::optional<long long> startTime;

    static BagEntry of(long long id, long long num) {
        BagEntry e;
        e.itemID = id;
        e.itemNum = num;
        return e;
    }
};
using BagEntryPtr = std::shared_ptr<BagEntry>;

// The player's item bag: one stack per item id, in the order of the last full load with new
// stacks at the end. The server holds the truth; this is the client's copy between full loads.
class Backpack {
public:
    // `now` is the server clock (nothing before it is known); `onNewStack` runs when a stack is
    // added or taken out (the player model re-checks what heroes could wear).
    Backpack(const ItemTable& items, std::function<std::optional<long long>()> now,
             std::function<void()> onNewStack = {});

    // Replaces every stack by the answer's `list`; a row that is no stack is skipped and logged.
    void populate(const nlohmann::json& answer);

    long long getItemNumByID(long long itemID) const;
    BagEntryPtr getItemByID(long long itemID) const;
    void setItemNumByID(long long itemID, long long num);
    // The stacks of those types, grouped by kind and then by quality (highest first, or lowest
    // first for the enchant window); hero items and quality 0 are never listed.
    std::vector<BagEntryPtr> getItemsByTypes(const std::vector<int>& types, bool enchant = false) const;
    const std::vector<BagEntryPtr>& getItems() const { return list_; }

    // Merges into the stack of the same id up to the item's stack size, or appends a new stack.
    void addItem(BagEntry record);
    // Lowers the stack; a stack that reaches 0 is taken out.
    void removeItem(long long itemID, long long itemNum);
    // As addItem for award lists: the new stack is stamped with the server time.
    void addItemsByID(long long itemID, long long num);

    // The group of the bag's display order of an item type.
    static int displayGroup(long long itemType);

private:
    void stamp(BagEntry& entry) const;
    void merge(BagEntry& into, long long num) const;
    // Takes out every stack at or below 0; true when one went.
    bool dropEmpty();

    const ItemTable& items_;
    std::function<std::optional<long long>()> now_;
    std::function<void()> onNewStack_;
    std::vector<BagEntryPtr> list_;
};

}  // namespace ozu
