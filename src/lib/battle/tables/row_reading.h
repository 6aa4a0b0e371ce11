#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/tables/table.h"

namespace battle {

// Column names "<stem>1" .. "<stem>N" at their numbers; readers make them once, as every
// row asks for them.
template <int N>
std::array<std::string, N + 1> numbered_columns(std::string_view stem) {
    std::array<std::string, N + 1> names;
    for (int i = 1; i <= N; ++i) names[i] = std::string(stem) + std::to_string(i);
    return names;
}

// Parses one table into a map by id; a repeated id stops with the table's message. `fill` takes
// the row and the table line, and the id as well where it wants it.
template <class Map, class Fill>
void parse_into(const table_source& src, std::string_view name, const std::string& duplicate, Map& into,
                Fill fill) {
    using Row = typename Map::mapped_type;
    src.parseRow(name, [&](const table_row& r) {
        auto n = to_number(r["id"]);
        if (!n) throw battle_error(std::string(name) + ": id is not a number");
        const int id = static_cast<int>(*n);
        if (into.count(id)) throw battle_error(duplicate + " " + std::to_string(id));
        Row row;
        if constexpr (std::is_invocable_v<Fill&, Row&, const table_row&, int>)
            fill(row, r, id);
        else
            fill(row, r);
        into.emplace(id, std::move(row));
    });
}

// The row of `id`, or an error naming the table.
template <class Map>
const typename Map::mapped_type& find_row(const Map& m, int id, std::string_view what) {
    auto it = m.find(id);
    if (it == m.end()) throw battle_error(std::string(what) + " doesn't exist, id: " + std::to_string(id));
    return it->second;
}

}  // namespace battle
