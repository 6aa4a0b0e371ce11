/*
 * Turns the JSON text of a data table into keys and rows of text cells, then walks those rows for
 * a handler. decodeTable() copies the cells out as stored and stops with a ScriptError on any
 * other shape. visitRows() takes that result, maps each key to its column, and checks and rewrites
 * a row just before handing it on. A bad row therefore stops the walk only after the handler has
 * seen the rows before it.
 */
#include "app/common/tables/table_data.h"

#include <simdjson.h>

#include <cstdio>

#include "app/common/script_error.h"
#include "app/common/tables/string_map.h"

namespace ozu {

namespace {

namespace dom = simdjson::dom;

[[noreturn]] void fail(std::string_view name, const std::string& what) {
    throw ScriptError("data table \"" + std::string(name) + "\": " + what);
}

// Cells are texts; the one number cell the shipped data holds is taken as its text.
// row 0 stands for the keys line.
std::string cellText(dom::element value, std::string_view name, size_t row) {
    switch (value.type()) {
        case dom::element_type::STRING:
            return std::string(std::string_view(value));
        case dom::element_type::INT64:
            return std::to_string(int64_t(value));
        // simdjson reports this type only for whole numbers above the int64_t range, so both
        // integer cases are needed.
        case dom::element_type::UINT64:
            return std::to_string(uint64_t(value));
        case dom::element_type::DOUBLE: {
            char buf[32];
            // At most 14 significant digits and no trailing zeros: 2.50 becomes "2.5".
            std::snprintf(buf, sizeof buf, "%.14g", double(value));
            return buf;
        }
        default:
            fail(name, (row == 0 ? std::string("a key") : "row " + std::to_string(row)) +
                           " holds a value that is neither text nor number");
    }
}

}  // namespace

TableData decodeTable(std::string_view text, std::string_view name) {
    TableData data;
    // One parser per thread keeps its buffers from table to table.
    thread_local dom::parser parser;
    // The elements read below point into the parser's buffers, which the next parse on this thread
    // overwrites, so every text is copied into data before returning.
    dom::element doc;
    if (auto error = parser.parse(text.data(), text.size()).get(doc)) {
        fail(name, std::string("not valid JSON (") + simdjson::error_message(error) + ")");
    }
    dom::object top;
    if (doc.get_object().get(top)) fail(name, "not a JSON object");
    bool haveKeys = false;
    bool haveRows = false;
    for (auto field : top) {
        // The two flags enforce the order: "rows" before "keys", or either one a second time,
        // falls through to the unexpected-member error.
        if (field.key == "keys" && !haveKeys && !haveRows) {
            haveKeys = true;
            dom::array keys;
            if (field.value.get_array().get(keys)) fail(name, "\"keys\" is not a list");
            for (dom::element key : keys) data.keys.push_back(cellText(key, name, 0));
        } else if (field.key == "rows" && haveKeys && !haveRows) {
            haveRows = true;
            dom::array rows;
            if (field.value.get_array().get(rows)) fail(name, "\"rows\" is not a list");
            data.rows.reserve(rows.size());
            size_t index = 0;
            for (dom::element row : rows) {
                ++index;
                dom::array cells;
                if (row.get_array().get(cells)) fail(name, "row " + std::to_string(index) + " is not a list");
                auto& out = data.rows.emplace_back();
                out.reserve(cells.size());
                for (dom::element cell : cells) {
                    out.push_back(cellText(cell, name, index));
                }
            }
        } else {
            fail(name, "unexpected member \"" + std::string(field.key) + "\" (want \"keys\" then \"rows\")");
        }
    }
    if (!haveKeys || !haveRows) fail(name, "needs the members \"keys\" and \"rows\"");
    return data;
}

// "a::b:::c" gives "a", "b" and ":c" on three lines: the search resumes behind each matched pair,
// so the third colon is left over and stays.
void replaceLineBreaks(std::string& cell) {
    size_t at = cell.find("::");
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(cell.size());
    size_t from = 0;
    while (at != std::string::npos) {
        out.append(cell, from, at - from);
        out.push_back('\n');
        from = at + 2;
        at = cell.find("::", from);
    }
    out.append(cell, from, std::string::npos);
    cell = std::move(out);
}

// Cells are changed inside data itself, so afterwards it no longer holds the text as stored.
void visitRows(TableData& data, std::string_view name, const std::function<void(const TableRow&)>& handler) {
    StringMap<size_t> columns;
    for (size_t i = 0; i < data.keys.size(); ++i)
        columns[data.keys[i]] = i;  // a repeated key: the later wins

    for (size_t r = 0; r < data.rows.size(); ++r) {
        auto& cells = data.rows[r];
        // cells.size() is also the index of the first key without a cell: with keys id, name, cost
        // and two cells, the error names cost.
        if (cells.size() < data.keys.size()) {
            throw ScriptError("data table \"" + std::string(name) + "\", row " + std::to_string(r + 1) +
                              ", column " + data.keys[cells.size()] + ": the row has " +
                              std::to_string(cells.size()) + " cells for " +
                              std::to_string(data.keys.size()) + " keys");
        }
        // The row has at least as many cells as keys here, so this only ever cuts off the surplus.
        cells.resize(data.keys.size());
        for (auto& cell : cells) replaceLineBreaks(cell);
        handler(TableRow(name, columns, cells, r + 1));
    }
}

}  // namespace ozu
