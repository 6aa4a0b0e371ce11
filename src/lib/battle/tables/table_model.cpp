/*
 * Loads the character models by id and scales their walk and run speed lists on request. The
 * accessors in the header go through row(), so an unknown id throws from any of them, while
 * hasID() can test first.
 */
#include "lib/battle/tables/table_model.h"

#include "lib/battle/config/battle_error.h"
#include "lib/battle/tables/row_reading.h"

namespace battle {

table_model::table_model(const table_source& src) {
    parse_into(src, "model", "duplicated model table id", models_, [](model_row& m, const table_row& r) {
        m.avatar = cell_string(r["avatars"]);
        m.json = cell_resource(r["json"]);
        m.atlas = cell_resource(r["atlas"]);
        m.mp_json_1 = cell_resource(r["mp_json_1"]);
        m.mp_atlas_1 = cell_resource(r["mp_atlas_1"]);
        m.mp_json_2 = cell_resource(r["mp_json_2"]);
        m.mp_atlas_2 = cell_resource(r["mp_atlas_2"]);
        m.model_scale = cell_number(r["model_scale"], 1);
        m.skin = cell_strings(r["skin"]);
        // The column is named hurt_stiff, while the field and its accessor say hit.
        m.hit_stiff = cell_number(r["hurt_stiff"], 0);
        m.change_stiff = cell_number(r["change_stiff"], 0);
        m.standup_stiff = cell_number(r["standup_stiff"], 0);
        m.run_speed_tb = cell_numbers(r["run_speed"]);
        m.walk_speed_tb = cell_numbers(r["walk_speed"]);
        m.setup = cell_number(r["setup"], 0);
        m.sex = cell_number(r["sex"], 0);
        m.hit_point = {cell_number(r["PshoujiX"], 0), cell_number(r["PshoujiY"], 0)};
        m.dead_sound = cell_string(r["dead_sound"]);
        m.death_json = cell_resource(r["death_json"]);
        m.death_atlas = cell_resource(r["death_atlas"]);
        m.card = cell_string(r["card"]);
        m.draw = cell_string(r["draw"]);
    });
}

const model_row& table_model::row(int id) const {
    auto it = models_.find(id);
    if (it == models_.end()) throw battle_error("model doesn't exist, model id: " + std::to_string(id));
    return it->second;
}

namespace {
// Replaces whatever out held. A scale of exactly 1 copies the list without multiplying.
void scaled(const std::vector<double>& list, double scale, std::pmr::vector<double>& out) {
    if (scale == 1) {
        out.assign(list.begin(), list.end());
        return;
    }
    // Clearing keeps the capacity, so a buffer reused across calls need not allocate again.
    out.clear();
    out.reserve(list.size());
    for (double v : list) out.push_back(v * scale);
}
}  // namespace

// With speeds 1.5 and 2, scale 2 gives 3 and 4. Passing 1 yields the stored speeds even if the
// model has another scale. An unknown id throws before out is touched.
void table_model::fixed_walk_tb(int id, std::pmr::vector<double>& out, std::optional<double> scale) const {
    scaled(row(id).walk_speed_tb, scale.value_or(row(id).model_scale), out);
}
void table_model::fixed_run_tb(int id, std::pmr::vector<double>& out, std::optional<double> scale) const {
    scaled(row(id).run_speed_tb, scale.value_or(row(id).model_scale), out);
}

}  // namespace battle
