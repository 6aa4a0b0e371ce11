#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"

namespace ozu {

// The bosses that get an introduction panel in a stage battle. Texts are the stored keys; the
// battle scene translates them. Every getter gives nothing for an entry without a row.
class MonsterBossTable {
public:
    explicit MonsterBossTable(const TableParser& parser);

    std::optional<double> boss_id(int64_t id) const { return rows_.maybe(id, &Row::bossId); }
    // A number as text: the portrait's horizontal offset.
    const std::string* boss_pianyi(int64_t id) const { return rows_.ptr(id, &Row::offset); }
    const std::string* skill_icon(int64_t id) const { return rows_.ptr(id, &Row::skillIcon); }
    const std::string* boss_name(int64_t id) const { return rows_.ptr(id, &Row::name); }
    const std::string* boss_desc(int64_t id) const { return rows_.ptr(id, &Row::desc); }
    const std::string* boss_pos(int64_t id) const { return rows_.ptr(id, &Row::pos); }
    const std::string* boss_dazhao(int64_t id) const { return rows_.ptr(id, &Row::bigSkill); }
    // The entry whose boss is this monster, or nothing.
    std::optional<int64_t> isMonsterBoss(int64_t monster) const;

private:
    struct Row {
        std::optional<double> bossId;
        std::string offset, skillIcon, name, desc, pos, bigSkill;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
