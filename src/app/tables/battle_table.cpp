/*
 * Loads each battle's setup by fight id, refusing repeated ids, and derives two things per wave:
 * the monsters ordered by attack distance and the background picture. Waves are numbered from 1 in
 * the columns and in the calls but stored from 0, hence the shifts by one.
 */
#include "app/tables/battle_table.h"

#include <algorithm>

#include "app/core/cell_functions.h"
#include "app/core/script_error.h"

namespace ozu {

BattleTable::BattleTable(const TableParser& parser) {
    parser.parse("battle", [this](const TableRow& row) {
        const int64_t id = row.key("fight_id");
        // The last row would silently win; a repeated battle is bad data.
        if (rows_.find(id))
            throw ScriptError("battle table: fight id " + std::to_string(id) + " is duplicated");
        Row& r = rows_.replace(id);
        r.mode = row.number("campaign_type");
        r.map = row.text("map");
        r.bgm = row.text("bgm");
        for (int w = 0; w < 3; ++w) {
            r.waves[w] = row.numbers("monster_" + std::to_string(w + 1));
            // Cells are parted by "|" and their numbers by ",": "3,2|4,2" gives the two cells {3,
            // 2} and {4, 2}.
            for (const std::string& piece : split(row.text("coordinate" + std::to_string(w + 1)), "|")) {
                r.cells[w].push_back(splitToNumber(piece, ","));
            }
        }
        r.storiesBefore = row.numbers("story1_id");
        r.storiesAfter = row.numbers("story2_id");
        // The default of 1 makes usesListedCells() false, so a battle with no number here has its
        // waves placed automatically.
        r.isNpc = row.number("is_npc").value_or(1);
        r.exParams = row.numbers("ex_params");
    });
}

std::vector<int> BattleTable::waveByDistance(int64_t id, int wave, const battle::table_hero& heroes) const {
    const Waves* waves = monsters(id);
    // The range check has to precede the lookup below, which indexes a three-element array with
    // wave - 1.
    if (!waves || wave < 1 || wave > 3) return {};
    std::vector<int> out;
    for (double m : (*waves)[wave - 1]) out.push_back(static_cast<int>(m));
    // A monster the hero table does not know counts as distance 0, so it sorts ahead of those with
    // a positive distance.
    auto distance = [&](int m) { return heroes.hasID(m) ? heroes.distance(m) : 0.0; };
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return distance(a) < distance(b); });
    return out;
}

std::string BattleTable::mapOfWave(int64_t id, int wave) const {
    const std::string* cell = map(id);
    if (!cell) return {};
    const std::vector<std::string> pictures = split(*cell, "|");
    // Taking front() of an empty list below would be undefined behaviour.
    if (pictures.empty()) return {};
    // For "a|b", wave 2 gives b, while waves 0 and 3 fall back to a. Testing wave >= 1 first keeps
    // a negative number from turning into a huge size_t.
    return wave >= 1 && static_cast<size_t>(wave) <= pictures.size() ? pictures[wave - 1] : pictures.front();
}

}  // namespace ozu
