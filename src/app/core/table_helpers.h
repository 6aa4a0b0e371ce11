#pragma once

#include <algorithm>
#include <functional>
#include <vector>

// Additions to the map and list types, as the client's code expects them.
namespace ozu::table {

// The keys of a map, sorted by `less` (ascending by default).
template <typename Map, typename Less = std::less<typename Map::key_type>>
std::vector<typename Map::key_type> sortedKeys(const Map& tab, Less less = Less()) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(tab.size());
    for (const auto& entry : tab) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end(), less);
    return keys;
}

// True when any value of the map equals `elem`.
template <typename Map, typename V>
bool contains(const Map& tbl, const V& elem) {
    return std::any_of(tbl.begin(), tbl.end(), [&](const auto& entry) { return entry.second == elem; });
}

}  // namespace ozu::table
