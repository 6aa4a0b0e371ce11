#include "lib/battle/tables/table.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "lib/battle/config/battle_error.h"

namespace battle {

namespace {
const cell_text absent_cell;

// A number cell is taken as the number it holds; its text is written so that the
// number reads back unchanged.
std::string number_text(const nlohmann::json& v) {
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v.get<double>());
    return buf;
}
}  // namespace

const cell_text& table_row::operator[](std::string_view key) const {
    auto it = index_->find(std::string(key));
    if (it == index_->end() || it->second >= cells_.size()) return absent_cell;
    return cells_[it->second];
}

void table_source::parseRow(std::string_view name,
                            const std::function<void(const table_row&)>& callback) const {
    if (!callback) return;
    const auto path = dir_ / (std::string(name) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw battle_error("data table not found: " + path.string());
    std::stringstream buf;
    buf << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("keys") || !doc.contains("rows") ||
        !doc["keys"].is_array() || !doc["rows"].is_array())
        throw battle_error("malformed data table: " + path.string());

    std::unordered_map<std::string, size_t> index;
    const auto& keys = doc["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].is_string()) throw battle_error("malformed data table keys: " + path.string());
        // A repeated key names its last column, as a map filled in key order would.
        index[keys[i].get<std::string>()] = i;
    }
    for (const auto& r : doc["rows"]) {
        if (!r.is_array()) throw battle_error("malformed data table row: " + path.string());
        std::vector<cell_text> cells;
        const size_t n = std::min(r.size(), keys.size());
        cells.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const auto& v = r[i];
            if (v.is_string())
                cells.emplace_back(v.get<std::string>());
            else if (v.is_number())
                cells.emplace_back(number_text(v));
            else
                throw battle_error("malformed data table cell: " + path.string());
        }
        callback(table_row(&index, std::move(cells)));
    }
}

}  // namespace battle
