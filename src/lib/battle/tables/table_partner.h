#pragma once

#include <array>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/battle/config/consts.h"
#include "lib/battle/tables/id_index.h"
#include "lib/battle/tables/table.h"

namespace battle {

// One hero or monster row of the hero reader. Fields a kind of row lacks stay empty.
struct pawn_row {
    bool is_monster = false;
    std::string name, class_name;
    std::optional<double> attr_type;  // 1 strength, 2 intellect, 3 agile
    double distance = 0;
    double star = 0;
    std::vector<int> model_ids;
    std::optional<double> distance_type;
    double init_mp = 0;
    std::vector<int> skill_attr_id, attr_skill;
    std::vector<double> skill_attr_step;
    std::vector<int> auro_id, auro_skill;
    std::vector<int> state, state_skill;
    std::vector<int> summon;
    double kill_mp_bonus = consts::kill_mp_bonus;
    std::vector<int> cycle, start_circle, circle;
    double cd_time = 90;
    std::vector<double> skill_power;  // hero rows
    double dazhao_limit = 0;          // hero rows
    std::vector<int> buff;
    std::vector<double> ex_params;
    std::array<int, 5> skills{};  // skill id by slot 0..4
    std::map<int, int> skill2color;
    std::array<double, 5> intervals{};
    std::map<int, double> attributes;                                  // attribute id -> value
    std::array<std::vector<int>, 12> equip_list{};                     // grade 1..11 -> six item ids
    std::array<std::array<double, 4>, 6> attr_grow{};                  // star 1..5, attribute 1..3
    std::optional<std::array<std::vector<double>, 11>> attr_by_color;  // colour 1..10 -> 45 values
    // Monster rows only.
    double level = 1, color = 1, pa_time = 0;
    double is_boss = 0, ignore_grid = 0;
    std::string hero_des;
};

// The heroes' battle rows (battle_partner and partner_attr).
class table_partner : public table {
public:
    explicit table_partner(const table_source& src);

    bool hasID(int id) const { return index_.find(id) != nullptr; }
    // The row of an id; stops with a battle_error for an id the table lacks.
    const pawn_row& row(int id) const;
    const std::map<int, pawn_row>& rows() const { return pawns_; }

    std::optional<double> attrType(int id) const { return row(id).attr_type; }
    std::optional<double> distanceType(int id) const { return row(id).distance_type; }
    const std::string& name(int id) const { return row(id).name; }
    const std::string& className(int id) const { return row(id).class_name; }
    double distance(int id) const { return row(id).distance; }
    const std::vector<int>& skillCycle(int id) const { return row(id).cycle; }
    const std::vector<int>& modelIDs(int id) const { return row(id).model_ids; }
    const std::vector<int>& summon(int id) const { return row(id).summon; }
    const std::vector<double>& exParams(int id) const { return row(id).ex_params; }
    const std::vector<int>& buff(int id) const { return row(id).buff; }
    const std::vector<int>& attrSkill(int id) const { return row(id).attr_skill; }
    const std::vector<double>& skillAttrStep(int id) const { return row(id).skill_attr_step; }
    const std::vector<int>& skillAttrID(int id) const { return row(id).skill_attr_id; }
    const std::vector<int>& auroID(int id) const { return row(id).auro_id; }
    const std::vector<int>& auroSkill(int id) const { return row(id).auro_skill; }
    const std::vector<int>& state(int id) const { return row(id).state; }
    const std::vector<int>& stateSkill(int id) const { return row(id).state_skill; }
    double star(int id) const { return row(id).star; }
    double killMPBonus(int id) const { return row(id).kill_mp_bonus; }
    double dazhaoLimit(int id) const { return row(id).dazhao_limit; }
    double CDTime(int id) const { return row(id).cd_time; }
    const std::vector<int>& circle(int id) const { return row(id).circle; }
    const std::vector<int>& startCircle(int id) const { return row(id).start_circle; }
    double initMP(int id) const { return row(id).init_mp; }
    // Skill id of a slot 0..4; nothing outside.
    std::optional<int> getSkill(int id, int slot) const;
    const std::array<int, 5>& getSkills(int id) const { return row(id).skills; }
    // Slot of a skill id in the row, -1 when the row does not name it.
    int skill2color(int id, int skill_id) const;
    std::optional<double> getInterval(int id, int slot) const;
    double getInitialAttr(int id, int attr) const;
    double getHeroAttrGrow(int id, int attr, int star) const;
    double getHeroMainAttr(int id, std::optional<int> attr, int star, double level) const;
    // Item ids of a grade 1..11; nothing outside.
    const std::vector<int>* equipList(int id, int grade) const;
    // Colour attribute; a row without colour attributes answers 10 (and says so once per call).
    // Without the row's colour attributes every one reads 10.
    bool hasColorAttr(int id) const;
    std::optional<double> getColorAttr(int id, int attr, int colour) const;
    std::optional<double> skillPower(int id, int slot) const;

protected:
    table_partner() = default;
    void parseBattlePartner(const table_source& src);
    std::map<int, pawn_row> pawns_;
    id_index<pawn_row> index_;  // rebuilt whenever pawns_ grows
};

// The monster rows, read apart from the hero rows so that both can be read at once. Rows
// are in file order; an error stops the reading, after the rows read before it.
struct monster_rows {
    // Map nodes made apart, so the rows move into the hero map without a copy.
    std::vector<std::map<int, pawn_row>::node_type> rows;
    std::exception_ptr error;
    std::optional<int> failed_id;  // the id of the row the error stopped in, if it was read
};
// The rows are read in `runs` runs of rows at once (see read_in_runs), with the same rows and
// error as one run.
monster_rows read_monster_rows(const table_source& src, size_t runs = 1);

// The hero rows and the monster rows in one map.
class table_hero : public table_partner {
public:
    explicit table_hero(const table_source& src);
    // The hero rows (a copy of the partner reader's), then `monsters`, with the errors the
    // source constructor gives.
    table_hero(std::map<int, pawn_row> heroes, monster_rows monsters);

    std::optional<double> color(int id) const;
    std::optional<double> level(int id) const;
    std::optional<double> paTime(int id) const;
    bool isBoss(int id) const { return row(id).is_monster && row(id).is_boss == 1; }
    std::optional<double> ignoreGrid(int id) const;
};

}  // namespace battle
