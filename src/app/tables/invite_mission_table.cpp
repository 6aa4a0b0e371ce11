/*
 * Loads the `invitation_mission` rows by id for the header's inline getters; `condition` comes
 * from the `task_num` column, and `type` and `diamond` may stay unset.
 */
#include "app/tables/invite_mission_table.h"

namespace ozu {

InviteMissionTable::InviteMissionTable(const TableParser& parser) {
    parser.parse("invitation_mission", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = row.text("name");
        r.icon = row.text("icon");
        r.desc = row.text("desc");
        r.type = row.number("type");
        r.diamond = row.number("diamond");
        r.condition = row.numbers("task_num");
    });
}

}  // namespace ozu
