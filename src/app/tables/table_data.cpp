/*
 * Decodes a table's JSON text, an object with "keys" and then "rows", into text cells.
 * decodeTableRows does the walking and checking; decodeTable collects its rows into a TableData,
 * while visitTableRows wraps each one in a TableRow for a handler. A ScriptError can come midway,
 * after earlier rows were already handed on.
 */
#include "app/tables/table_data.h"

#include <simdjson.h>

#include <cstdio>
#include <optional>

#include "app/core/script_error.h"

namespace ozu {

namespace {

namespace dom = simdjson::dom;

[[noreturn]] void fail(std::string_view name, const std::string& what) {
    throw ScriptError("data table \"" + std::string(name) + "\": " + what);
}

// Cells are texts; the one number cell the shipped data holds is taken as its text.
// row 0 stands for the keys line.
void cellText(dom::element value, std::string_view name, size_t row, std::string& out) {
    switch (value.type()) {
        case dom::element_type::STRING:
            out.assign(std::string_view(value));
            return;
        case dom::element_type::INT64:
            out = std::to_string(int64_t(value));
            return;
        case dom::element_type::UINT64:
            out = std::to_string(uint64_t(value));
            return;
        case dom::element_type::DOUBLE: {
            char buf[32];
            // Fourteen significant digits hide the noise of binary fractions: 0.1 gives "0.1" and
            // 2.50 gives "2.5".
            std::snprintf(buf, sizeof buf, "%.14g", double(value));
            out.assign(buf);
            return;
        }
        default:
            fail(name, (row == 0 ? std::string("a key") : "row " + std::to_string(row)) +
                           " holds a value that is neither text nor number");
    }
}

}  // namespace

namespace {
// A parser keeps buffers the size of the largest text it has read: past this, they go with the table.
constexpr size_t KEPT_PARSER_CAPACITY = 64 * 1024;
}  // namespace

void decodeTableRows(
    std::string_view text, std::string_view name,
    const std::function<void(std::vector<std::string>& keys)>& onKeys,
    const std::function<void(std::vector<std::string>& cells, size_t count, size_t row)>& onRow) {
    // One parser per thread keeps its buffers from table to table.
    thread_local dom::parser parser;
    // Runs on every way out, a throw from a callback included, so one huge table does not leave
    // its buffers on the thread.
    struct Shrink {
        ~Shrink() {
            if (parser.capacity() > KEPT_PARSER_CAPACITY) parser = dom::parser();
        }
    } shrink;
    dom::element doc;
    // The document lives in the parser's buffers, so neither callback may decode another table on
    // this thread: the next parse would overwrite the one being walked.
    if (auto error = parser.parse(text.data(), text.size()).get(doc)) {
        fail(name, std::string("not valid JSON (") + simdjson::error_message(error) + ")");
    }
    dom::object top;
    if (doc.get_object().get(top)) fail(name, "not a JSON object");
    bool haveKeys = false;
    bool haveRows = false;
    std::vector<std::string> cells;
    for (auto field : top) {
        // The order is enforced here: "rows" first, or either member twice, falls to the last
        // branch, so onRow never runs before onKeys.
        if (field.key == "keys" && !haveKeys && !haveRows) {
            haveKeys = true;
            dom::array keys;
            if (field.value.get_array().get(keys)) fail(name, "\"keys\" is not a list");
            std::vector<std::string> out;
            for (dom::element key : keys) cellText(key, name, 0, out.emplace_back());
            onKeys(out);
        } else if (field.key == "rows" && haveKeys && !haveRows) {
            haveRows = true;
            dom::array rows;
            if (field.value.get_array().get(rows)) fail(name, "\"rows\" is not a list");
            size_t index = 0;
            for (dom::element row : rows) {
                ++index;
                dom::array list;
                if (row.get_array().get(list)) fail(name, "row " + std::to_string(index) + " is not a list");
                size_t count = 0;
                for (dom::element cell : list) {
                    // The buffer only grows. After a row of 5 cells, a row of 3 overwrites the
                    // first 3 and passes count 3, with 2 old cells still behind them.
                    if (count == cells.size()) cells.emplace_back();
                    cellText(cell, name, index, cells[count++]);
                }
                onRow(cells, count, index);
            }
        } else {
            fail(name, "unexpected member \"" + std::string(field.key) + "\" (want \"keys\" then \"rows\")");
        }
    }
    // An empty object, or one with "keys" alone, leaves the loop without an error and is caught
    // here.
    if (!haveKeys || !haveRows) fail(name, "needs the members \"keys\" and \"rows\"");
}

TableData decodeTable(std::string_view text, std::string_view name) {
    TableData data;
    decodeTableRows(
        text, name, [&](std::vector<std::string>& keys) { data.keys = std::move(keys); },
        [&](std::vector<std::string>& cells, size_t count, size_t) {
            // Only the first count cells belong to this row, and they are copied because the next
            // row reuses the buffer.
            data.rows.emplace_back(cells.begin(), cells.begin() + std::ptrdiff_t(count));
        });
    return data;
}

void replaceLineBreaks(std::string& cell) {
    size_t at = cell.find("::");
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(cell.size());
    size_t from = 0;
    // The search resumes after the pair just replaced, so "a::b:::c" becomes a, break, b, break,
    // ":c": the third colon of the run has no partner and stays.
    while (at != std::string::npos) {
        out.append(cell, from, at - from);
        out.push_back('\n');
        from = at + 2;
        at = cell.find("::", from);
    }
    out.append(cell, from, std::string::npos);
    cell = std::move(out);
}

void visitTableRows(std::string_view text, std::string_view name,
                    const std::function<void(const TableRow&)>& handler) {
    std::vector<std::string> keys;
    // Filled when the keys arrive, ahead of the first row. It must outlive each TableRow, which
    // only holds a reference to it.
    std::optional<TableColumns> columns;
    decodeTableRows(
        text, name,
        [&](std::vector<std::string>& k) {
            keys = std::move(k);
            columns.emplace(keys);
        },
        [&](std::vector<std::string>& cells, size_t count, size_t row) {
            // With 3 cells for 5 keys the error names keys[3], the first without a cell.
            // Unchecked, a look-up could read a cell left from an earlier row.
            if (count < keys.size()) {
                throw ScriptError("data table \"" + std::string(name) + "\", row " + std::to_string(row) +
                                  ", column " + keys[count] + ": the row has " + std::to_string(count) +
                                  " cells for " + std::to_string(keys.size()) + " keys");
            }
            // Cells beyond the keys are never read.
            for (size_t i = 0; i < keys.size(); ++i) replaceLineBreaks(cells[i]);
            handler(TableRow(name, *columns, cells, row));
        });
}

}  // namespace ozu
