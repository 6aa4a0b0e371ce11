#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The entries of the draw pools; the client reads only which items a pool holds.
class DropboxTable {
public:
    explicit DropboxTable(const TableParser& parser);

    std::optional<double> dropboxId(int64_t entry) const { return rows_.maybe(entry, &Row::pool); }
    // Every entry id in file order.
    const std::vector<int64_t>& getAllDropbox() const { return rows_.ids(); }
    // The items of the pool's entries in file order (logs the pool id); empty for a pool without entries.
    std::vector<int64_t> itemsFromDropbox(int64_t pool) const;

private:
    struct Row {
        std::optional<double> pool, item;
    };
    RowsById<Row> rows_;
    std::map<int64_t, std::vector<int64_t>> byPool_;
};

// Crystal-priced extras that may be bought a few times a day. The getters need an id with a row:
// another id is logged and answers the empty text or nothing.
class DailyConsumeTable {
public:
    explicit DailyConsumeTable(const TableParser& parser);

    const std::string& getName(int64_t id) const;
    std::optional<double> getCost(int64_t id) const;
    std::optional<double> getNum(int64_t id) const;
    std::optional<double> getValue(int64_t id) const;

private:
    struct Row {
        std::string name, cost, num, value;
    };
    const Row* require(int64_t id) const;
    RowsById<Row> rows_;
};

}  // namespace ozu
