#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/storage/db_file.h"

namespace ozu {

// The wish list with its refresh time: one row with id 0. The items live in the column wish_items.
class WishItem {
public:
    explicit WishItem(DbFile& file);

    std::optional<std::int64_t> refreshTime;
    std::optional<std::string> wishItems;

    void setRefreshTime(std::int64_t time);
    void setWishItems(std::string items);
    void persist();
    // The item text split at every "|"; empty when there is no text.
    std::vector<std::string> getItems() const;

private:
    DbFile& file_;
    bool loaded_ = false;
};

}  // namespace ozu
