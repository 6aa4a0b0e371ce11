/*
 * Loads the teacher bonus steps, the class missions and the recall missions; the steps stay a
 * plain list in table order, while missions are filed by id.
 */
#include "app/tables/social_tables.h"

namespace ozu {

TeacherExpTable::TeacherExpTable(const TableParser& parser) {
    parser.parse("teacher_exp", [&](const TableRow& row) {
        // Empty cells become relation 0 and factor 1, a step that applies from the start and
        // changes nothing.
        rows_.push_back({row.number("relation").value_or(0), row.number("exp").value_or(1)});
    });
}

TeacherMissionTable::TeacherMissionTable(const TableParser& parser) {
    parser.parse("teacher_mission", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = row.text("name");
        r.type = row.number("type");
        r.condition = row.number("condition");
        r.isHide = row.number("isHide");
    });
}

FriendRecallTable::FriendRecallTable(const TableParser& parser) {
    parser.parse("friend_recall", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.type = row.number("type");
        r.condition = row.number("condition");
    });
}

std::vector<int64_t> FriendRecallTable::getIdsByType(int type) const {
    std::vector<int64_t> out;
    // A mission without a type reads as type 0, so it is in no list for types 1 to 4.
    for (int64_t id : rows_.ids())
        if (rows_.number(id, &Row::type, 0) == type) out.push_back(id);
    return out;
}

}  // namespace ozu
