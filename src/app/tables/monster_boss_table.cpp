/*
 * Loads the boss introduction rows by id and finds the entry that belongs to a given monster.
 */
#include "app/tables/monster_boss_table.h"

namespace ozu {

MonsterBossTable::MonsterBossTable(const TableParser& parser) {
    parser.parse("monster_boss", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.bossId = row.number("boss_id");
        r.offset = row.text("pianyi_x");
        r.skillIcon = row.text("skill_icon");
        r.name = row.text("boss_name");
        r.desc = row.text("boss_desc");
        r.pos = row.text("boss_pos");
        r.bigSkill = row.text("boss_dazhao");
    });
}

std::optional<int64_t> MonsterBossTable::isMonsterBoss(int64_t monster) const {
    // A linear scan that stops at the first match; an entry with an empty boss_id equals no
    // number, so it is passed over.
    for (int64_t id : rows_.distinctIds()) {
        if (rows_.find(id)->bossId == static_cast<double>(monster)) return id;
    }
    return std::nullopt;
}

}  // namespace ozu
