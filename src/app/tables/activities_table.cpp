/*
 * Loads the activity rows once, at construction, and answers lookups by id from them. The name and
 * description are stored as keys and go through the translation table on each call, so those two
 * return fresh strings, while the other texts are returned by reference. Numbers stay optional in
 * the row, and each getter supplies its own default for a missing one.
 */
#include "app/tables/activities_table.h"

namespace ozu {

// The translation table is held by reference, so it must outlive this object.
ActivitiesTable::ActivitiesTable(const TableParser& parser, const TranslationTable& translation)
    : translation_(translation) {
    parser.parse("activity", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = row.text("name");
        r.desc = row.text("desc");
        // A bar in the cell breaks the line, as in the texts themselves.
        for (char& c : r.desc) {
            // This runs before any lookup, so desc() passes the changed text on: a cell "a|b" is
            // looked up with a line break between a and b.
            if (c == '|') c = '\n';
        }
        r.icon = row.text("icon");
        r.res = row.text("res");
        const std::string& cls = row.text("table_class_name");
        r.tableName = cls == "0" ? "" : cls;
        r.gift = row.number("gift");
        r.days = row.number("days");
        r.cutOff = row.number("cut-off_time");
        r.isShow = row.number("is_show");
        r.seque = row.number("seque");
        r.levelReq = row.number("level_req");
        r.extension = row.number("is_extension");
    });
}

std::string ActivitiesTable::name(int64_t id) const {
    return translation_.translation(rows_.text(id, &Row::name));
}
std::string ActivitiesTable::desc(int64_t id) const {
    return translation_.translation(rows_.text(id, &Row::desc));
}
double ActivitiesTable::gift(int64_t id) const {
    return rows_.number(id, &Row::gift, 0);
}
double ActivitiesTable::days(int64_t id) const {
    return rows_.number(id, &Row::days, 0);
}
const std::string& ActivitiesTable::icon(int64_t id) const {
    return rows_.text(id, &Row::icon);
}
const std::string& ActivitiesTable::res(int64_t id) const {
    return rows_.text(id, &Row::res);
}
const std::string& ActivitiesTable::title(int64_t) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return none;
}
double ActivitiesTable::cutOffTime(int64_t id) const {
    return rows_.number(id, &Row::cutOff, 0);
}
double ActivitiesTable::isShow(int64_t id) const {
    // Defaults to 1, so an activity without a value counts as shown.
    return rows_.number(id, &Row::isShow, 1);
}
const std::string& ActivitiesTable::tableName(int64_t id) const {
    return rows_.text(id, &Row::tableName);
}
double ActivitiesTable::seque(int64_t id) const {
    return rows_.number(id, &Row::seque, 1);
}
double ActivitiesTable::levelReq(int64_t id) const {
    return rows_.number(id, &Row::levelReq, 0);
}
double ActivitiesTable::is_extension(int64_t id) const {
    return rows_.number(id, &Row::extension, 0);
}

}  // namespace ozu
