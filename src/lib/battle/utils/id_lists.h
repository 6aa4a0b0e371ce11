#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#include "lib/battle/entity/world_columns.h"

namespace battle {

// Small searches and removals on the world's lists of pawn ids.
inline bool contains(std::span<const int> v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Removes every entry of the id.
inline void erase(id_list& v, int x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Removes the last entry of the id, if any.
inline void remove_last(id_list& list, int id) {
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == id) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

}  // namespace battle
