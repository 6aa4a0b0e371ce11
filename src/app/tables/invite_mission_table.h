#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The invitation missions: what each asks of the invited players and the crystals it pays.
class InviteMissionTable {
public:
    explicit InviteMissionTable(const TableParser& parser);

    const std::string* name(int64_t id) const { return rows_.ptr(id, &Row::name); }
    const std::string& icon(int64_t id) const { return rows_.text(id, &Row::icon); }
    // 1 invited players, 3 invited players at a level, 5 invited players at a VIP level.
    double type(int64_t id) const { return rows_.number(id, &Row::type, 0); }
    const std::string* desc(int64_t id) const { return rows_.ptr(id, &Row::desc); }
    double diamond(int64_t id) const { return rows_.number(id, &Row::diamond, 0); }
    // The target count, then for types 3 and 5 the level to reach.
    const std::vector<double>& condition(int64_t id) const { return rows_.list(id, &Row::condition); }

private:
    struct Row {
        std::string name, icon, desc;
        std::optional<double> type, diamond;
        std::vector<double> condition;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
