/*
 * Reads JSON tables into memory and answers cell lookups by row id and column name. A table is
 * loaded on its first request and then kept under a mutex, so later readers share one copy. Cells
 * stay text and are converted to numbers at lookup. A missing row, column or file yields nothing,
 * while a file of the wrong shape throws. The helpers at the end convert "|" lists and price a
 * numbered use.
 */
#include "devserver/dev_tables.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <simdjson.h>
#include <nlohmann/json.hpp>

namespace ozu::dev {

DevTable DevTable::load(const std::filesystem::path& file) {
    DevTable t;
    std::ifstream in(file, std::ios::binary);
    if (!in) return t;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto noTable = [&] { return std::runtime_error("dev tables: " + file.string() + " is no table"); };
    // Each server reads a table once, but a test run starts a server per test: the compiled parser
    // reads them in a fraction of the generic one's time, in debug builds as well.
    thread_local simdjson::dom::parser parser;
    // These views point into the thread's parser and hold only until its next parse, so every key
    // and cell is copied into a string below.
    simdjson::dom::element doc;
    simdjson::dom::array keys, rows;
    if (parser.parse(text).get(doc) || doc["keys"].get_array().get(keys) || doc["rows"].get_array().get(rows))
        throw noTable();
    int i = 0;
    for (simdjson::dom::element key : keys) {
        std::string_view name;
        if (key.get_string().get(name)) throw noTable();
        t.columns_[std::string(name)] = i++;
    }
    for (simdjson::dom::element row : rows) {
        simdjson::dom::array list;
        // A row without a text id in its first cell is skipped and does not fail the whole table.
        if (row.get_array().get(list) || list.size() == 0 || !list.at(0).is_string()) continue;
        std::vector<std::string> cells;
        for (simdjson::dom::element cell : list) {
            std::string_view value;
            // A cell that is no text is kept as the JSON library writes it.
            if (cell.get_string().get(value))
                cells.push_back(nlohmann::json::parse(simdjson::minify(cell)).dump());
            else
                cells.emplace_back(value);
        }
        // The id is copied before cells is moved away. A repeated id keeps its first place in
        // order_ but takes the later row's cells.
        std::string id = cells[0];
        if (!t.rows_.count(id)) t.order_.push_back(id);
        t.rows_[id] = std::move(cells);
    }
    return t;
}

std::optional<std::string> DevTable::text(std::string_view id, std::string_view column) const {
    auto row = rows_.find(id);
    auto col = columns_.find(column);
    if (row == rows_.end() || col == columns_.end()) return std::nullopt;
    // A row may hold fewer cells than there are keys; a column past its end counts as missing.
    if (static_cast<std::size_t>(col->second) >= row->second.size()) return std::nullopt;
    return row->second[static_cast<std::size_t>(col->second)];
}

std::optional<double> DevTable::number(std::string_view id, std::string_view column) const {
    auto cell = text(id, column);
    if (!cell || cell->empty()) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(cell->c_str(), &end);
    // The whole cell has to be consumed: "12.5" gives 12.5, "12a" gives nothing.
    if (!end || *end != '\0') return std::nullopt;
    return d;
}

DevTables::DevTables(std::filesystem::path dir) : dir_(std::move(dir)) {
    if (!std::filesystem::is_directory(dir_))
        throw std::runtime_error("dev tables: no table folder at " + dir_.string());
}

const DevTable& DevTables::table(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = tables_.find(name);
    if (it != tables_.end()) return it->second;
    // std::map does not move its nodes, so the returned reference stays valid after the lock is
    // released and other tables are added. A load that throws leaves no entry and is tried again
    // on the next call; an absent file is kept as an empty table.
    return tables_.emplace(std::string(name), DevTable::load(dir_ / (std::string(name) + ".json")))
        .first->second;
}

std::optional<double> DevTables::misc(std::string_view key) const {
    return table("misc").number(key, "value");
}

std::string DevTables::translate(std::string_view key) const {
    return table("translation_zh_tw").text(key, "translation").value_or("");
}

std::string DevTables::messageText(long long code) const {
    auto key = table("message").text(std::to_string(code), "content");
    return key ? translate(*key) : std::string();
}

std::string joinNumbers(const std::vector<long long>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i) out += (i ? "|" : "") + std::to_string(numbers[i]);
    return out;
}

std::vector<long long> splitNumbers(std::string_view text) {
    std::vector<long long> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t bar = text.find('|', start);
        std::string part(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        // "21||x" gives 21 and 0: the empty piece is dropped, but atoll turns a piece without
        // digits into 0.
        if (!part.empty()) out.push_back(std::atoll(part.c_str()));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return out;
}

std::optional<long long> usePrice(const DevTables& tables, std::string_view column, long long use) {
    const DevTable& costs = tables.table("refresh_cost");
    if (costs.ids().empty()) return std::nullopt;
    if (auto price = costs.number(use, column)) return static_cast<long long>(*price);
    // Reached when the use has no readable price of its own. With rows 1 to 3 priced 10, 20 and
    // 30, use 2 costs 20 and use 7 costs 30. The last row is the last in file order, not the
    // highest id.
    auto last = costs.number(costs.ids().back(), column);
    return last ? std::optional<long long>(static_cast<long long>(*last)) : std::nullopt;
}

}  // namespace ozu::dev
