#pragma once

#include <cstdint>
#include <map>

namespace ozu {

// Row id to value, for the readers that hand out a whole column.
using IdMap = std::map<int64_t, double>;

// The value under the id, or the fallback when the map has none.
inline double valueOf(const IdMap& map, int64_t id, double fallback = 0) {
    auto it = map.find(id);
    return it == map.end() ? fallback : it->second;
}

// A reader that an activity row can name in its table_class_name (built by that name through
// makeActivityTable or taken from the reader registry).
class ActivityTable {
public:
    virtual ~ActivityTable() = default;
    // The reward rows' gifts by row id; the page lists as many rows as the map holds. Nothing for
    // the growth fund, whose page counts its rows by level.
    virtual const IdMap* rewardGifts() const = 0;
};

}  // namespace ozu
