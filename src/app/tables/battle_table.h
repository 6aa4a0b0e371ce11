#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "lib/battle/tables/table_partner.h"

namespace ozu {

// What a battle id sets up: the mode, the background, three waves of monsters with their grid
// cells, the stories around each wave and the special modes' numbers. A repeated fight id stops
// the load. Every getter gives nothing for an id without a row.
class BattleTable {
public:
    using Waves = std::array<std::vector<double>, 3>;
    // Per wave the cells of its monsters; a cell is its column and row (a piece that is no number
    // is left out, so a bad cell may hold fewer than two).
    using Cells = std::array<std::vector<std::vector<double>>, 3>;

    explicit BattleTable(const TableParser& parser);

    std::optional<double> campaignType(int64_t id) const { return rows_.maybe(id, &Row::mode); }
    // The whole cell: one picture, or one per wave joined by "|".
    const std::string* map(int64_t id) const { return rows_.ptr(id, &Row::map); }
    const std::string* sound(int64_t id) const { return rows_.ptr(id, &Row::bgm); }
    const Waves* monsters(int64_t id) const { return rows_.ptr(id, &Row::waves); }
    const Cells* coordinates(int64_t id) const { return rows_.ptr(id, &Row::cells); }
    const std::vector<double>* storyID1(int64_t id) const { return rows_.ptr(id, &Row::storiesBefore); }
    const std::vector<double>* storyID2(int64_t id) const { return rows_.ptr(id, &Row::storiesAfter); }
    // 1 when the cell is empty or no number.
    std::optional<double> isNPC(int64_t id) const { return rows_.maybe(id, &Row::isNpc); }
    const std::vector<double>* exParams(int64_t id) const { return rows_.ptr(id, &Row::exParams); }

    // Only is_npc 0 places each monster on its listed cell; any other value places the waves
    // automatically, ordered by attack distance.
    bool usesListedCells(int64_t id) const { return isNPC(id) == 0.0; }
    // Wave 1 to 3 ordered by each monster's attack distance, ascending (equal distances keep their
    // order). A copy: the reader's own lists never change. Empty for an id without a row.
    std::vector<int> waveByDistance(int64_t id, int wave, const battle::table_hero& heroes) const;
    // The background of a wave (1 to 3): its own picture of the map cell, else the first.
    std::string mapOfWave(int64_t id, int wave) const;
    const std::vector<int64_t>& ids() const { return rows_.ids(); }

private:
    struct Row {
        std::optional<double> mode, isNpc;
        std::string map, bgm;
        Waves waves;
        Cells cells;
        std::vector<double> storiesBefore, storiesAfter, exParams;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
