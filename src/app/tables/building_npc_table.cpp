#include "app/tables/building_npc_table.h"

#include "app/core/cell_functions.h"

namespace ozu {

BuildingNpcTable::BuildingNpcTable(const TableParser& parser) {
    parser.parse("building_npc", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.json = split(row.text("json"), "|");
        r.atlas = split(row.text("atlas"), "|");
        r.walkAnimations = split(row.text("walk_animations"), "|");
        r.stayAnimations = split(row.text("stay_animations"), "|");
        r.walkDurations = row.numbers("walk_duration");
        r.stayDurations = row.numbers("stay_duration");
        r.scale = row.numbers("scale");
        r.x = row.numbers("x");
        r.y = row.numbers("y");
        r.type = row.number("type");
        r.buildingId = row.number("building_id");
        r.isShow = row.number("is_show");
        r.disTime = row.number("dis_time");
        r.ifClick = row.number("if_click");
        r.clickSound = row.text("click_sound");
    });
}

namespace {

const std::vector<std::string>& defaultAnimations() {
    static const std::vector<std::string> list{"texiao01"};
    return list;
}
const std::vector<double>& listOf(double value) {
    static const std::vector<double> zero{0}, one{1};
    return value == 0 ? zero : one;
}

}  // namespace

double BuildingNpcTable::modelType(int64_t id) const {
    return rows_.number(id, &Row::type, 1);
}
const std::vector<std::string>* BuildingNpcTable::json(int64_t id) const {
    return rows_.ptr(id, &Row::json);
}
const std::vector<std::string>* BuildingNpcTable::atlas(int64_t id) const {
    return rows_.ptr(id, &Row::atlas);
}
const std::vector<std::string>& BuildingNpcTable::walkAnimations(int64_t id) const {
    const auto* list = rows_.ptr(id, &Row::walkAnimations);
    return list ? *list : defaultAnimations();
}
const std::vector<double>& BuildingNpcTable::walkDurations(int64_t id) const {
    return rows_.list(id, &Row::walkDurations);
}
const std::vector<std::string>& BuildingNpcTable::stayAnimations(int64_t id) const {
    const auto* list = rows_.ptr(id, &Row::stayAnimations);
    return list ? *list : defaultAnimations();
}
const std::vector<double>& BuildingNpcTable::stayDurations(int64_t id) const {
    return rows_.list(id, &Row::stayDurations);
}
const std::vector<double>& BuildingNpcTable::scale(int64_t id) const {
    const auto* list = rows_.ptr(id, &Row::scale);
    return list ? *list : listOf(1);
}
double BuildingNpcTable::buildingId(int64_t id) const {
    return rows_.number(id, &Row::buildingId, 1);
}
const std::vector<double>& BuildingNpcTable::x(int64_t id) const {
    const auto* list = rows_.ptr(id, &Row::x);
    return list ? *list : listOf(0);
}
const std::vector<double>& BuildingNpcTable::y(int64_t id) const {
    const auto* list = rows_.ptr(id, &Row::y);
    return list ? *list : listOf(0);
}
bool BuildingNpcTable::isShow(int64_t id) const {
    return rows_.flag(id, &Row::isShow);
}
double BuildingNpcTable::disTime(int64_t id) const {
    return rows_.number(id, &Row::disTime, 0);
}
double BuildingNpcTable::ifclick(int64_t id) const {
    return rows_.number(id, &Row::ifClick, 0);
}
const std::string& BuildingNpcTable::clicksound(int64_t id) const {
    return rows_.text(id, &Row::clickSound);
}

}  // namespace ozu
