#include "app/tables/build_func_table.h"

#include "app/core/cell_functions.h"

namespace ozu {

BuildFuncTable::BuildFuncTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("building_function", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        Row& r = rows_.replace(id);
        r.name = translation.translation(row.text("name"));
        r.desc = translation.translation(row.text("building_misc"));
        r.upgrade = translation.translation(row.text("upgrade_misc"));
        r.title = row.text("title");
        r.maxLevel = row.number("max_level");
        r.funcId = row.number("func_id");
        r.isShow = row.number("is_show");
        r.x = row.number("x");
        r.y = row.number("y");
        r.rx = row.number("rx");
        r.ry = row.number("ry");
        r.showLev = row.number("show_lev");
        r.openLev = row.numbers("level");
        if (r.isShow == 1.0) shown_.push_back(id);
    });
}

const std::string& BuildFuncTable::name(int64_t id) const {
    return rows_.text(id, &Row::name);
}
const std::string* BuildFuncTable::desc(int64_t id) const {
    return rows_.ptr(id, &Row::desc);
}
std::vector<std::string> BuildFuncTable::upgradeDesc(int64_t id) const {
    const std::string* text = rows_.ptr(id, &Row::upgrade);
    return text ? split(*text, "\n") : std::vector<std::string>{};
}
double BuildFuncTable::getMaxLevel(int64_t id) const {
    return rows_.number(id, &Row::maxLevel, DEFAULT_MAX_LEVEL);
}
double BuildFuncTable::funcID(int64_t id) const {
    return rows_.number(id, &Row::funcId, 0);
}
std::optional<double> BuildFuncTable::isShow(int64_t id) const {
    return rows_.maybe(id, &Row::isShow);
}
std::optional<double> BuildFuncTable::x(int64_t id) const {
    return rows_.maybe(id, &Row::x);
}
std::optional<double> BuildFuncTable::y(int64_t id) const {
    return rows_.maybe(id, &Row::y);
}
std::optional<double> BuildFuncTable::rx(int64_t id) const {
    return rows_.maybe(id, &Row::rx);
}
std::optional<double> BuildFuncTable::ry(int64_t id) const {
    return rows_.maybe(id, &Row::ry);
}
const std::vector<double>* BuildFuncTable::openLev(int64_t id) const {
    return rows_.ptr(id, &Row::openLev);
}
std::optional<double> BuildFuncTable::showLev(int64_t id) const {
    return rows_.maybe(id, &Row::showLev);
}
std::string BuildFuncTable::title(int64_t id) const {
    return "images/picture_text/building/titles/" + rows_.text(id, &Row::title) + ".png";
}

}  // namespace ozu
