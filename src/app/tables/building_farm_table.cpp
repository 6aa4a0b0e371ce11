#include "app/tables/building_farm_table.h"

namespace ozu {

BuildingFarmTable::BuildingFarmTable(const TableParser& parser) {
    parser.parse("building_farm", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.time = row.number("time");
        r.farmerLimit = row.number("farmer_limit");
        r.produce = row.number("produce");
        r.survivorLimit = row.number("survivor_limit");
        r.resourcesId = row.numbers("resources_id");
        r.resourcesNum = row.numbers("resources_num");
        r.typeRequest = row.numbers("type_request");
        r.functionRequestLevel = row.numbers("function_request_level");
    });
}

double BuildingFarmTable::time(int64_t level) const {
    return rows_.number(level, &Row::time, 0);
}
const std::vector<double>& BuildingFarmTable::resourcesId(int64_t level) const {
    return rows_.list(level, &Row::resourcesId);
}
const std::vector<double>& BuildingFarmTable::resourcesNum(int64_t level) const {
    return rows_.list(level, &Row::resourcesNum);
}
const std::vector<double>& BuildingFarmTable::typeRequest(int64_t level) const {
    return rows_.list(level, &Row::typeRequest);
}
const std::vector<double>& BuildingFarmTable::functionRequestLevel(int64_t level) const {
    return rows_.list(level, &Row::functionRequestLevel);
}
double BuildingFarmTable::peopleLimit(int64_t level) const {
    return rows_.number(level, &Row::farmerLimit, 0);
}
std::optional<double> BuildingFarmTable::produce(int64_t level) const {
    return rows_.maybe(level, &Row::produce);
}
std::optional<double> BuildingFarmTable::survivorLimit(int64_t level) const {
    return rows_.maybe(level, &Row::survivorLimit);
}

}  // namespace ozu
