/*
 * Checks loaded table rows against the values the battle components accept and throws at the first
 * bad one. Skills, states and buffs are walked in id order, then the hero rows, and the loaders at
 * the end run the whole check before handing the tables out.
 */
#include "lib/battle/component/row_check.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/tables/battle_tables.h"

namespace battle {

namespace {

template <class Map>
std::vector<int> sortedIds(const Map& m) {
    // Sorting makes the first row refused the same whatever order the map iterates in.
    std::vector<int> ids;
    for (const auto& [id, row] : m) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

[[noreturn]] void refuse(const std::string& table, int id, const std::string& column,
                         const std::string& why) {
    throw battle_error(table + " row " + std::to_string(id) + ", " + column + ": " + why);
}

// A missing cell and a text cell both read as 0, so a test for a positive number fails for them
// too.
double num(const std::vector<num_or_str>& p, size_t i) {
    return i < p.size() && std::holds_alternative<double>(p[i]) ? std::get<double>(p[i]) : 0;
}

}  // namespace

void check_component_rows(const battle_tables& t) {
    // Every number from 1 to 10 except 5 is accepted.
    static const std::set<int> trajectories = {1, 2, 3, 4, 6, 7, 8, 9, 10};
    static const std::set<std::string> units = {"unit", "unit_boss", "unit_nuge"};
    static const std::set<std::string> pawns = {"pawn",        "monster",          "boss",     "summon",
                                                "boss_fat_01", "prophesy_boss_01", "luojiesi", "nuge"};
    const auto& skills = t.skill.rows();
    for (int id : sortedIds(skills)) {
        const skill_row& r = skills.at(id);
        if (!trajectories.count(r.trajectory))
            refuse("skill", id, "trajectory", std::to_string(r.trajectory));
        if (!units.count(r.unit_component))
            refuse("skill", id, "unit_component", "'" + r.unit_component + "'");
        if (r.skill_component != "skill" && r.skill_component != "buff_view")
            refuse("skill", id, "skill_component", "'" + r.skill_component + "'");
        // Applies only to lists of four or more cells; shorter ones pass unchecked. A list of 501,
        // 3, text, 1 is refused, since its third cell reads as 0.
        if (r.ex_type == 17 && r.ex_param.size() >= 4 && (num(r.ex_param, 0) <= 0 || num(r.ex_param, 2) <= 0))
            refuse("skill", id, "ex_param", "stack trigger without positive buff ids");
    }
    const auto& states = t.state.rows();
    for (int id : sortedIds(states)) {
        const state_row& r = states.at(id);
        // Both ends are allowed here and for behavior below, where -1 passes and -2 does not.
        if (r.condition < 1 || r.condition > 12)
            refuse("skill_state", id, "condition", std::to_string(r.condition));
        if (r.behavior < -1 || r.behavior > 7)
            refuse("skill_state", id, "behavior", std::to_string(r.behavior));
    }
    const auto& buffs = t.buff.rows();
    for (int id : sortedIds(buffs)) {
        const int shield = buffs.at(id).buff_shield;
        // Zero or less means the buff names no shield; a positive id must resolve to a positive
        // shield type.
        if (shield > 0 && t.buff.shieldType(shield) <= 0)
            refuse("buff", id, "buff_shield", "shield type error" + std::to_string(shield));
    }
    for (const auto& [id, r] : t.hero.rows()) {
        // Monsters and partners share one container, so the row's own flag decides which table the
        // error names.
        if (!pawns.count(r.class_name))
            refuse(r.is_monster ? "monster" : "battle_partner", id, "class_name", "'" + r.class_name + "'");
    }
}

tables_ptr load_checked_battle_tables(const std::filesystem::path& dir) {
    return load_checked_battle_tables(table_source(dir));
}

tables_ptr load_checked_battle_tables(const table_source& src) {
    tables_ptr tables = load_battle_tables(src);
    // A refusal leaves by exception, so the caller never receives tables that failed the check.
    check_component_rows(*tables);
    return tables;
}

}  // namespace battle
