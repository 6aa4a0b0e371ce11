#pragma once

#include <optional>

namespace ozu {

// What a window of another feature asks of the open bag after it used up items the bag lists:
// the list read again in place, the detail moving on when the item is gone.
class BackpackHost {
public:
    virtual ~BackpackHost() = default;
    virtual void refreshDisplayOptionAfterSell(std::optional<long long> itemID = std::nullopt,
                                               std::optional<int> itemIndex = std::nullopt) = 0;
    // The place of the item the bag's detail shows.
    virtual int currentItemIndex() const = 0;
};

}  // namespace ozu
