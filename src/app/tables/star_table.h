#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Stone counts and prices of advancing and summoning heroes, by star. 0 for a star without a row.
class StarTable {
public:
    explicit StarTable(const TableParser& parser);

    double evolveNum(int64_t star) const { return rows_.number(star, &Row::evolveNum, 0); }
    double evolvePrice(int64_t star) const { return rows_.number(star, &Row::evolvePrice, 0); }
    double summonNum(int64_t star) const { return rows_.number(star, &Row::summonNum, 0); }
    double summonPrice(int64_t star) const { return rows_.number(star, &Row::summonPrice, 0); }
    // The table has no evolve_star column.
    double evolveStar(int64_t) const { return 0; }

private:
    struct Row {
        std::optional<double> evolveNum, evolvePrice, summonNum, summonPrice;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
