#pragma once

#include <cstdint>
#include <optional>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Player levels: energy cap, experience steps, the energy a level-up grants and the hero level cap.
// Every getter gives 0 for a level without a row, so totalExp(0) is 0.
class PlayerTable {
public:
    explicit PlayerTable(const TableParser& parser);

    // Whether the table has a row for the level.
    bool hasLevel(int64_t level) const { return rows_.find(level) != nullptr; }
    double maxEnergy(int64_t level) const { return rows_.number(level, &Row::energy, 0); }
    double diffExp(int64_t level) const { return rows_.number(level, &Row::exp, 0); }
    double awardEnergy(int64_t level) const { return rows_.number(level, &Row::awardEnergy, 0); }
    // The experience total at which the level is left.
    double totalExp(int64_t level) const { return rows_.number(level, &Row::totalExp, 0); }
    double heroMaxLev(int64_t level) const { return rows_.number(level, &Row::heroLev, 0); }

private:
    struct Row {
        std::optional<double> energy, exp, awardEnergy, totalExp, heroLev;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
