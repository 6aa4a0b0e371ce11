#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The registry of activity kinds: texts, page layout, listing rules and the class name of each
// activity's reward reader, by activity id.
class ActivitiesTable {
public:
    ActivitiesTable(const TableParser& parser, const TranslationTable& translation);

    // Translated when asked; the empty text for a row or a key without a text.
    std::string name(int64_t id) const;
    std::string desc(int64_t id) const;
    double gift(int64_t id) const;
    double days(int64_t id) const;
    const std::string& icon(int64_t id) const;
    const std::string& res(int64_t id) const;
    // The table has no title column.
    const std::string& title(int64_t id) const;
    double cutOffTime(int64_t id) const;
    double isShow(int64_t id) const;  // 1
    // The reward reader's class name; empty for "0", an empty cell or an id without a row.
    const std::string& tableName(int64_t id) const;
    double seque(int64_t id) const;  // 1
    double levelReq(int64_t id) const;
    double is_extension(int64_t id) const;

    const std::vector<int64_t>& ids() const { return rows_.ids(); }

private:
    struct Row {
        std::string name, desc, icon, res, tableName;
        std::optional<double> gift, days, cutOff, isShow, seque, levelReq, extension;
    };
    const TranslationTable& translation_;
    RowsById<Row> rows_;
};

}  // namespace ozu
