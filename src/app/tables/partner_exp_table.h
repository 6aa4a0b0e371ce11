#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Hero levels from partner_exp (key lv). Every getter gives 0 for a level without a row.
class PartnerExpTable {
public:
    explicit PartnerExpTable(const TableParser& parser);

    double exp(int64_t level) const { return rows_.number(level, &Row::exp, 0); }
    double totalExp(int64_t level) const { return rows_.number(level, &Row::totalExp, 0); }
    // The total of the level below: what a hero of this level has at least.
    double LevUpExp(int64_t level) const { return totalExp(level - 1); }

protected:
    struct Row {
        std::optional<double> exp, totalExp;
    };
    RowsById<Row> rows_;
};

// The same rows under the names the experience windows use.
class HeroExpTable : private PartnerExpTable {
public:
    using PartnerExpTable::PartnerExpTable;
    using PartnerExpTable::totalExp;
    double addExp(int64_t level) const { return exp(level); }
};

}  // namespace ozu
