#include "app/tables/building_cityhall_table.h"

namespace ozu {

BuildingCityhallTable::BuildingCityhallTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("building_government", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.desc = translation.translation(row.text("desc"));
        r.time = row.number("time");
        r.resourcesId = row.numbers("resources_id");
        r.resourcesNum = row.numbers("resources_num");
        r.typeRequest = row.numbers("type_request");
        r.functionRequestLevel = row.numbers("function_request_level");
    });
}

const std::string* BuildingCityhallTable::desc(int64_t level) const {
    return rows_.ptr(level, &Row::desc);
}
std::optional<double> BuildingCityhallTable::time(int64_t level) const {
    const std::optional<double>* t = rows_.ptr(level, &Row::time);
    return t ? *t : std::nullopt;
}
const std::vector<double>* BuildingCityhallTable::resourcesId(int64_t level) const {
    return rows_.ptr(level, &Row::resourcesId);
}
const std::vector<double>* BuildingCityhallTable::resourcesNum(int64_t level) const {
    return rows_.ptr(level, &Row::resourcesNum);
}
const std::vector<double>* BuildingCityhallTable::typeRequest(int64_t level) const {
    return rows_.ptr(level, &Row::typeRequest);
}
const std::vector<double>* BuildingCityhallTable::functionRequestLevel(int64_t level) const {
    return rows_.ptr(level, &Row::functionRequestLevel);
}

}  // namespace ozu
