/*
 * Keeps each boss's monster, model and scale by id and hands them out as a copy.
 */
#include "app/tables/nian_boss_table.h"

namespace ozu {

NianBossTable::NianBossTable(const TableParser& parser) {
    parser.parse("nian_boss", [this](const TableRow& row) {
        // An empty scale becomes 1, an empty monster or model 0; a repeated id overwrites the
        // earlier boss.
        bosses_[row.key("id")] = {static_cast<long long>(row.number("monster_id").value_or(0)),
                                  static_cast<long long>(row.number("model_id").value_or(0)),
                                  row.number("scale").value_or(1)};
    });
}

std::optional<NianBossTable::Boss> NianBossTable::boss(long long id) const {
    auto it = bosses_.find(id);
    if (it == bosses_.end()) return std::nullopt;
    return it->second;
}

}  // namespace ozu
