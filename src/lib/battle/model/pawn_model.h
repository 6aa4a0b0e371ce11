#pragma once

#include <array>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/config/attr_array.h"
#include "lib/battle/tables/battle_tables.h"

namespace battle {

// What a PawnParams record keeps of a model, as toParams writes it.
struct model_params {
    int table_id = 0;
    std::optional<int> player_id, partner_id;
    double star = 0, color = 1, lev = 1;
    std::array<double, 6> equips{}, fumo{}, fumo_levels{};
    std::array<double, 4> skills{};
};

// What a summon takes from its record: each number the record lacks comes from the row.
struct summon_params {
    std::optional<double> star, lev, color;
    static summon_params from_json(const nlohmann::json& params);
};

// A hero: the fixed description of one fighter, built from a PawnParams record.
// Fields are public: the world, the components and the hero screens read them.
class pawn_model {
public:
    // A hero model; params is a PawnParams record.
    pawn_model(const battle_tables& tables, const nlohmann::json& params);
    virtual ~pawn_model() = default;
    pawn_model(const pawn_model&) = delete;
    pawn_model& operator=(const pawn_model&) = delete;

    int table_id = 0;
    std::optional<int> partner_id;  // -1 for monsters without one and every summon
    std::optional<int> player_id, rent_id;
    std::span<const int> model_ids;  // the table row's own list
    int current_model = 1;
    double star = 0, level = 1, color = 1;
    std::array<double, 7> equip{}, moneng{}, fumo{};  // equipment slots 1..6
    std::optional<std::array<int, 5>> skill_ids;      // heroes only
    std::array<double, 5> skill_level{};              // skill slots 0..4
    std::optional<int> attr_type;
    attr_array attr{};
    std::array<double, 4> attr_level{};  // attributes 1..3
    attr_array attr_color{}, attr_equip{}, attr_fumo{}, attr_skill{};
    std::optional<long long> attr_score;
    double standUp = 0, paTime = 0;
    double pos_x = 0, pos_y = 0;
    // What went wrong while the model was built, for the log of the world that uses it.
    std::vector<std::string> notes;

    virtual void loadModel(const nlohmann::json& params);
    void loadSkill();
    model_params params() const;
    virtual nlohmann::json toParams() const;
    virtual void updateSkills(const std::array<double, 4>& skills);
    virtual void setAttr();
    long long getAttrScore();
    long long setAttrScore();
    void setAttrByLevel();
    void setAttrByColor();
    void setAttrByEquip();
    void setAttrByFumo();
    void setAttrBySkill();
    // The derived-attribute rules 4 to 9 applied to any array with this model's main attribute.
    void attr_func(int rule, attr_array& a) const;
    void apply_attr_funcs(attr_array& a) const;
    // The skill swap of extra type 8 over a slot map.
    std::array<int, 5> ex_type_8(int skill_id, std::array<int, 5> slots) const;

    double getAttr(int id) const { return attr[id]; }
    int getTableID() const { return table_id; }
    std::optional<int> heroID() const { return partner_id; }
    int getModelID() const;
    std::span<const int> getModelIDs() const { return model_ids; }
    double getLevel() const { return level; }
    double getColor() const { return color; }
    double getStar() const { return star; }
    std::array<double, 5>& getSkillLevel() { return skill_level; }
    const std::array<double, 5>& getSkillLevel() const { return skill_level; }
    int getSkillID(int slot) const;
    int getSkillColorByID(int skill_id) const;
    double getInterval(int slot) const;
    std::string getSkillClass(int skill_id) const;
    std::string getUnitClass(int skill_id) const;
    const std::string& getClass() const;
    double initMP() const;
    const std::vector<int>& getSkillCycle() const;
    const std::vector<int>& getCircle() const;
    const std::vector<int>& getStartCircle() const;
    double getCDTime() const;
    double skillDistance() const;
    const std::vector<int>& auroID() const;
    const std::vector<int>& auroSkill() const;
    const std::vector<int>& state() const;
    const std::vector<int>& stateSkill() const;
    const std::vector<int>& buff() const;
    double killMPBonus() const;
    std::optional<double> dazhaoLimit() const;
    const std::vector<double>& exParams() const;
    std::optional<double> ignoreGrid() const;
    double hitStiffTime() const;
    double changeStiffTime() const;
    double modelScale() const;
    const std::pair<double, double>& hitPoint() const;
    double getSex() const;
    const std::string& avatar() const;
    // The model's walk and run speeds, scaled by its model scale, into out.
    void fixed_walk_tb(std::pmr::vector<double>& out) const;
    void fixed_run_tb(std::pmr::vector<double>& out) const;
    resource_pair_t mpEffect() const;
    resource_pair_t mpEffectBG() const;
    resource_pair_t deathEffect() const;

    const battle_tables& tables() const { return *tables_; }
    const pawn_row& row() const { return tables_->hero.row(table_id); }

protected:
    // For the subclasses, which build themselves.
    explicit pawn_model(const battle_tables& tables) : tables_(&tables) {}
    void require_row() const;
    void close_slots_by_colour();
    const battle_tables* tables_;
};

// A monster, built from its table row alone.
class monster_model : public pawn_model {
public:
    monster_model(const battle_tables& tables, int table_id, std::optional<int> hero_id = std::nullopt);

    void loadModel(const nlohmann::json& params) override;
    void updateSkills(const std::array<double, 4>& skills) override;
    void setAttr() override;
    void setAttrByConfig();
    const std::vector<std::string>& skin() const;

protected:
    explicit monster_model(const battle_tables& tables) : pawn_model(tables) {}
    void updateMonsterSkills();
};

// A pawn summoned during a battle: the row's values with the record's star, level and colour.
class summon_model : public monster_model {
public:
    summon_model(const battle_tables& tables, int table_id, const summon_params& params);
    summon_model(const battle_tables& tables, int table_id, const nlohmann::json& params)
        : summon_model(tables, table_id, summon_params::from_json(params)) {}

    void loadModel(const nlohmann::json& params) override { load(summon_params::from_json(params)); }
    void load(const summon_params& params);
};

}  // namespace battle
