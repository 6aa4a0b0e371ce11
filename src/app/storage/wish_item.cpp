#include "app/storage/wish_item.h"

#include "app/storage/id_text.h"
#include "app/storage/schema.h"

namespace ozu {

WishItem::WishItem(DbFile& file) : file_(file) {
    if (SqliteDb* db = file_.open()) {
        // Files made before the list had its own column get it here; without it the list is never kept.
        schema::addColumnIfMissing(*db, "wishitems", "wish_items",
                                   "ALTER TABLE wishitems ADD COLUMN wish_items TEXT NOT NULL DEFAULT ''");
        Statement select = db->prepare("SELECT refresh_time, wish_items FROM wishitems LIMIT 1");
        if (select.step()) {
            refreshTime = select.columnInt(0);
            wishItems = select.columnText(1);
        }
    }
    loaded_ = true;
}

void WishItem::setRefreshTime(std::int64_t time) {
    refreshTime = time;
    persist();
}

void WishItem::setWishItems(std::string items) {
    wishItems = std::move(items);
    persist();
}

void WishItem::persist() {
    if (!loaded_) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    // wish_times is an old counter nothing reads; it keeps its default.
    db->exec("INSERT OR REPLACE INTO wishitems (id, refresh_time, wish_items) VALUES (0, ?, ?)",
             refreshTime.value_or(0), wishItems.value_or(""));
}

std::vector<std::string> WishItem::getItems() const {
    if (!wishItems || wishItems->empty()) return {};
    return splitText(*wishItems, '|');
}

}  // namespace ozu
