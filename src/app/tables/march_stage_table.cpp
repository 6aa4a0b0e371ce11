/*
 * Reads the stage positions into rows by id and hands each out as one Place.
 */
#include "app/tables/march_stage_table.h"

namespace ozu {

MarchStageTable::MarchStageTable(const TableParser& parser) {
    parser.parse("march_stage", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.x = row.number("x");
        r.y = row.number("y");
        r.bx = row.number("bx");
        r.by = row.number("by");
    });
}

std::optional<MarchStageTable::Place> MarchStageTable::place(int64_t stage) const {
    // Tells an unknown stage from one with empty cells: the first gives nothing, the second a
    // Place with 0 for each missing coordinate.
    if (!rows_.find(stage)) return std::nullopt;
    Place p;
    p.x = rows_.number(stage, &Row::x, 0);
    p.y = rows_.number(stage, &Row::y, 0);
    p.bx = rows_.number(stage, &Row::bx, 0);
    p.by = rows_.number(stage, &Row::by, 0);
    return p;
}

}  // namespace ozu
