#pragma once

#include <functional>
#include <string_view>

#include "app/tables/table_data.h"
#include "app/tables/table_row.h"
#include "app/tables/table_source.h"

namespace ozu {

// The one loader through which the app's readers visit a data table's rows.
class TableParser {
public:
    using RowHandler = std::function<void(const TableRow&)>;

    explicit TableParser(TableSource source) : source_(std::move(source)) {}

    // Calls the handler once per row in file order, every "::" in a cell turned into a line break.
    // Without a handler nothing is loaded. The table is released after the last row.
    void parse(std::string_view name, const RowHandler& handler) const;
    // The same for a table that may be absent, which counts as a table without rows.
    void parseIfPresent(std::string_view name, const RowHandler& handler) const;

    const TableSource& source() const { return source_; }

private:
    TableSource source_;
};

}  // namespace ozu
