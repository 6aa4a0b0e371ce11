#include "app/tables/building_name_pos_table.h"

namespace ozu {

BuildingNamePosTable::BuildingNamePosTable(const TableParser& parser) {
    parser.parse("building_name_pos", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.x = row.number("x");
        r.y = row.number("y");
        r.attentionX = row.number("attention_x");
        r.attentionY = row.number("attention_y");
    });
}

std::optional<double> BuildingNamePosTable::returnX(int64_t id) const {
    return rows_.maybe(id, &Row::x);
}
std::optional<double> BuildingNamePosTable::returnY(int64_t id) const {
    return rows_.maybe(id, &Row::y);
}
double BuildingNamePosTable::attentionX(int64_t id) const {
    return rows_.number(id, &Row::attentionX, 0);
}
double BuildingNamePosTable::attentionY(int64_t id) const {
    return rows_.number(id, &Row::attentionY, 0);
}

}  // namespace ozu
