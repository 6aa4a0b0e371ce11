/*
 * Flattens a store into one string that tests can compare. The table list comes through the
 * store's own statement, and the rows come through its raw SQLite handle. Tables go in name order,
 * so the order they were created in does not show.
 */
#include "support/store_image.h"

#include <sqlite3.h>

#include <vector>

#include "devserver/dev_store.h"

namespace ozu::test {

std::string storeImage(dev::DevStore& store) {
    std::string out;
    std::vector<std::pair<std::string, std::string>> tables;
    auto names = store.prepare(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY "
        "name");
    while (names.step()) tables.emplace_back(names.text(0), names.text(1));
    sqlite3* db = store.handle();
    for (const auto& [table, sql] : tables) {
        out += sql + ";\n";
        sqlite3_stmt* st = nullptr;
        const std::string select = "SELECT * FROM \"" + table + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(db, select.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            // A table without a rowid keeps its key order.
            const std::string plain = "SELECT * FROM \"" + table + "\"";
            // The failed first attempt left `st` null, so nothing leaks here. If this fails too,
            // only the table's definition stays in the image.
            if (sqlite3_prepare_v2(db, plain.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const int type = sqlite3_column_type(st, i);
                // The type is read before this call because fetching a blob may convert the value.
                // Integer 42 becomes "1:2:42|" and NULL becomes "5:0:|".
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
                const int size = sqlite3_column_bytes(st, i);
                out += std::to_string(type) + ":" + std::to_string(size) + ":";
                if (bytes) out.append(bytes, static_cast<std::size_t>(size));
                out += '|';
            }
            out += '\n';
        }
        sqlite3_finalize(st);
    }
    return out;
}

}  // namespace ozu::test
