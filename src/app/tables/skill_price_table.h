/*
 * Looks up the mana of a level in rows read once by the constructor.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Mana of a skill level-up.
class SkillPriceTable {
public:
    explicit SkillPriceTable(const TableParser& parser);

    // Empty rather than 0 when no mana is given, so a caller can tell that from a stored 0.
    std::optional<double> mana(int64_t level) const { return rows_.maybe(level, &Row::mana); }

private:
    struct Row {
        std::optional<double> mana;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
