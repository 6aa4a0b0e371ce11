/*
 * Holds one record per attribute id and answers every getter from it. The constructor does all the
 * parsing and translating, so lookups need neither the parser nor the translations.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The attributes' shown names, suffixes and power weights.
class AttrTable {
public:
    AttrTable(const TableParser& parser, const TranslationTable& translation);

    // Nothing for an attribute without a row.
    const std::string* name(int64_t id) const;
    // Returns a reference, so unlike name() it gives the caller no null to test for a missing row.
    const std::string& suffix(int64_t id) const { return rows_.text(id, &Row::suffix); }
    double attrScore(int64_t id) const { return rows_.number(id, &Row::powerParam, 0); }
    double percent(int64_t id) const { return rows_.number(id, &Row::percent, 0); }
    double attrType(int64_t id) const { return rows_.number(id, &Row::attrType, 0); }
    bool isPercent(int64_t id) const { return rows_.flag(id, &Row::percent); }

private:
    struct Row {
        std::string name, suffix;
        // Optional, so that a cell without a number stays distinct from a real 0 in the record.
        std::optional<double> powerParam, percent, attrType;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
