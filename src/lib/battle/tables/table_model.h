#pragma once

#include <map>
#include <memory_resource>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/battle/tables/table.h"

namespace battle {

using resource_t = std::optional<std::string>;
using resource_pair_t = std::pair<resource_t, resource_t>;

struct model_row {
    std::string avatar;
    resource_t json, atlas, mp_json_1, mp_atlas_1, mp_json_2, mp_atlas_2;
    double model_scale = 1;
    std::vector<std::string> skin;
    double hit_stiff = 0, change_stiff = 0, standup_stiff = 0;
    std::vector<double> run_speed_tb, walk_speed_tb;
    double setup = 0;
    double sex = 0;
    // Offset where hits land; an empty cell counts as 0 so positions stay numbers.
    std::pair<double, double> hit_point{0, 0};
    std::string dead_sound;
    resource_t death_json, death_atlas;
    // Pictures of the hero's card and full drawing, read by the app's screens.
    std::string card, draw;
};

// The character models.
class table_model : public table {
public:
    explicit table_model(const table_source& src);

    bool hasID(int id) const { return models_.count(id) != 0; }
    const model_row& row(int id) const;

    const std::string& avatars(int id) const { return row(id).avatar; }
    const resource_t& json(int id) const { return row(id).json; }
    const resource_t& atlas(int id) const { return row(id).atlas; }
    resource_pair_t resource(int id) const { return {row(id).json, row(id).atlas}; }
    resource_pair_t mpEffect(int id) const { return {row(id).mp_json_1, row(id).mp_atlas_1}; }
    resource_pair_t mpEffectBG(int id) const { return {row(id).mp_json_2, row(id).mp_atlas_2}; }
    resource_pair_t deathEffect(int id) const { return {row(id).death_json, row(id).death_atlas}; }
    double modelScale(int id) const { return row(id).model_scale; }
    const std::vector<std::string>& skin(int id) const { return row(id).skin; }
    const std::pair<double, double>& hitPoint(int id) const { return row(id).hit_point; }
    double hitStiffTime(int id) const { return row(id).hit_stiff; }
    double changeStiffTime(int id) const { return row(id).change_stiff; }
    double standUpStiffTime(int id) const { return row(id).standup_stiff; }
    const std::vector<double>& run_speed_tb(int id) const { return row(id).run_speed_tb; }
    const std::vector<double>& walk_speed_tb(int id) const { return row(id).walk_speed_tb; }
    double setup(int id) const { return row(id).setup; }
    const std::string& deadSound(int id) const { return row(id).dead_sound; }
    double getSex(int id) const { return row(id).sex; }
    // Speed lists scaled (the model's own scale by default; the stored list at scale 1).
    // The row's speeds times scale (the row's model scale when none is given), into out.
    void fixed_walk_tb(int id, std::pmr::vector<double>& out,
                       std::optional<double> scale = std::nullopt) const;
    void fixed_run_tb(int id, std::pmr::vector<double>& out,
                      std::optional<double> scale = std::nullopt) const;

private:
    std::map<int, model_row> models_;
};

}  // namespace battle
