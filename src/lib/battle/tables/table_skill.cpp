/*
 * Loads the skill rows and the skill-model rows at the same time, then answers lookups through two
 * indexes built over them. The constructor reads the skill rows on the calling thread while
 * read_skill_models fills a map of its own on another, so the two share nothing but the source.
 * The model rows are then taken over, the default pair is added and their index is built under a
 * combined key. From there a missing skill id throws in row and gives 0 in exType, while a missing
 * model pair falls back to the default row.
 */
#include "lib/battle/tables/table_skill.h"

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/tables/row_reading.h"
#include "lib/battle/tables/threads_apart.h"

namespace battle {

namespace {

// The json decides: without it the atlas is dropped too, so a caller never gets an atlas on its
// own. A json without an atlas is still passed on.
resource_pair_t pair_of(const resource_t& json, const resource_t& atlas) {
    if (!json) return {};
    return {json, atlas};
}

// Packs both ids into one key, skill id in the upper 32 bits: skill 3 with model 5 gives 3 * 2^32
// + 5 = 12884901893. The cast to uint32_t keeps a negative model id from spreading its sign bits
// over the skill half.
int64_t pair_key(int skill_id, int model_id) {
    return (static_cast<int64_t>(skill_id) << 32) | static_cast<uint32_t>(model_id);
}

using skill_models = std::unordered_map<int, std::unordered_map<int, skill_model_row>>;

// The skill-model rows by skill id and model id.
skill_models read_skill_models(const table_source& src) {
    // Local until it is returned, so this can run beside the skill reader without a lock, and an
    // error leaves no half-filled map behind.
    skill_models models;
    src.parseRow("skill_model", [&](const table_row& r) {
        auto sid = to_number(r["skill_id"]);
        auto mid = to_number(r["model_id"]);
        if (!sid || !mid) throw battle_error("skill_model: skill_id or model_id is not a number");
        const int skill_id = to_int(*sid), model_id = to_int(*mid);
        // Creates the skill's inner map on its first row; later rows of the same skill add their
        // models to it.
        auto& inner = models[skill_id];
        // The same model may appear under many skills; only a repeated pair is an error. The check
        // comes before the cells are read, so the emplace at the end always inserts.
        if (inner.count(model_id))
            throw battle_error("duplicated skill_model table skill id " + std::to_string(skill_id) +
                               " with model id " + std::to_string(model_id));
        skill_model_row m;
        m.spine_delay_time = cell_numbers(r["spine_delay_time"]);
        m.shifa_anim_name = cell_numbers(r["shifa_anim_name"]);
        m.atlasShifa = cell_strings(r["atlas_shifa"]);
        m.jsonShifa = cell_strings(r["json_shifa"]);
        m.spine_x = cell_numbers(r["spine_x"]);
        m.spine_y = cell_numbers(r["spine_y"]);
        m.layer_shifa = cell_number(r["layer_shifa"], 0);
        m.atlasDandao = cell_resource(r["atlas_dandao"]);
        m.jsonDandao = cell_resource(r["json_dandao"]);
        m.layer_dandao = cell_number(r["layer_dandao"], 0);
        m.layer_shouji = cell_number(r["layer_shouji"], 0);
        m.layer_ground = cell_number(r["layer_ground"], 0);
        m.layer_groundchixu = cell_number(r["layer_groundchixu"], 0);
        m.layer_groundchixushouji = cell_number(r["layer_groundchixushouji"], 0);
        m.atlasShouji = cell_resource(r["atlas_shouji"]);
        m.jsonShouji = cell_resource(r["json_shouji"]);
        m.sp_hit_pos = cell_number(r["sp_hit_pos"], 0);
        m.ground_atlas_shouji = cell_resource(r["ground_atlas_shouji"]);
        m.ground_json_shouji = cell_resource(r["ground_json_shouji"]);
        m.ground_atlas_chixu = cell_resource(r["ground_atlas_chixu"]);
        m.ground_json_chixu = cell_resource(r["ground_json_chixu"]);
        m.ground_atlas_chixushouji = cell_resource(r["ground_atlas_chixushouji"]);
        m.ground_json_chixushouji = cell_resource(r["ground_json_chixushouji"]);
        m.unit_init_x = cell_number(r["unit_init_x"], 0);
        m.unit_init_y = cell_number(r["unit_init_y"], 0);
        m.sound = cell_strings(r["sound"]);
        m.hit_sound = cell_resource(r["hit_sound"]);
        m.shake = cell_numbers(r["shake"]);
        m.model_color = cell_number(r["model_color"], 0);
        inner.emplace(model_id, std::move(m));
    });
    return models;
}

}  // namespace

// The calling thread parses the skills while the models load apart. If parse_into throws, the
// destructor of apart joins the other thread before the exception leaves, so src, captured by
// reference, outlives its use there. An error from the model reader waits in the future until
// get().
table_skill::table_skill(const table_source& src, bool with_models) {
    // The two tables are read at once; the skill table's error comes first, as in file order.
    threads_apart apart;
    std::future<skill_models> models;
    if (with_models) models = apart.start([&src] { return read_skill_models(src); });
    parse_into(src, "skill", "duplicated skill table id", skills_,
               [](skill_row& s, const table_row& r, int id) {
                   // The row keeps its own id because the fallback of father needs it: skill 7
                   // with no father number becomes its own father, 7.
                   s.id = id;
                   s.name = cell_string(r["name"]);
                   s.children = int_list(r["child"]);
                   s.father = to_int(cell_number(r["father"], id));
                   s.orb = to_int(cell_number(r["orb"], 0));
                   s.skill_component = cell_string(r["skill_component"]);
                   s.unit_component = cell_string(r["unit_component"]);
                   s.targeting = cell_string(r["targeting"]);
                   s.pretime = cell_number(r["pretime"], 0);
                   s.anim_name = cell_string(r["anim_name"]);
                   s.stiff_time = cell_number(r["stiff_time"], 0);
                   s.anim_name2 = cell_resource(r["anim_name2"]);
                   s.stiff_time2 = cell_number(r["stiff_time2"], 0);
                   s.distance = cell_number(r["distance"], 0);
                   s.scope_type = cell_number(r["scope_type"], 0);
                   // The column has been written both ways.
                   const auto& target_cell = r["scope_target"] ? r["scope_target"] : r["scopetarget"];
                   // When both spellings are filled, scope_target wins; scopetarget is read only
                   // if the first cell is empty.
                   s.scopetarget = cell_number(target_cell, 0);
                   s.scope = cell_number(r["scope"], 0);
                   s.scope_extend = cell_number(r["scope_extend"], 0);
                   // Left without a value when the cell is no number, so a missing attack type
                   // stays distinct from type 0.
                   if (auto a = to_number(r["attack_type"])) s.attack_type = to_int(*a);
                   s.get_mp = cell_number(r["get_mp"], 0);
                   s.mp = cell_number(r["mp"], 0);
                   s.mp_step = cell_number(r["mp_step"], 0);
                   s.xixue = cell_number(r["xixue"], 0);
                   s.ignore_defence = cell_number(r["ignore_defence"], 0);
                   // These six are read without a fallback, so the row still shows whether a
                   // number was given; the accessors of the same columns turn a missing one into
                   // 0.
                   s.ad = cell_number(r["ad"]);
                   s.ad_step = cell_number(r["ad_step"]);
                   s.ap = cell_number(r["ap"]);
                   s.ap_step = cell_number(r["ap_step"]);
                   s.init = cell_number(r["init"]);
                   s.step = cell_number(r["step"]);
                   s.buff = int_list(r["buff"]);
                   s.targetarea = cell_numbers(r["targetarea"]);
                   s.targetarearand = cell_numbers(r["targetarearand"]);
                   s.ex_type = to_int(cell_number(r["ex_type"], 0));
                   if (const auto& c = r["ex_param"]) s.ex_param = split2num_str(*c, "|");
                   // Adds one number for each parameter, 0 for a text, so both lists have the same
                   // length and an index means the same parameter in each.
                   for (const auto& v : s.ex_param)
                       s.ex_numbers.push_back(std::holds_alternative<double>(v) ? std::get<double>(v) : 0);
                   // The fallbacks that are not 0 (trajectory 1, height 10, collision_num 1,
                   // hit_num 1) repeat the initialisers in skill_row; change both together, or a
                   // parsed row and a default-made one will differ.
                   s.trajectory = to_int(cell_number(r["trajectory"], 1));
                   s.speed = cell_number(r["speed"], 0);
                   s.height = cell_number(r["height"], 10);
                   s.is_rotation = cell_number(r["is_rotation"], 0);
                   s.collision_num = cell_number(r["collision_num"], 1);
                   s.interval = cell_number(r["interval"], 0);
                   s.hit_num = cell_number(r["hit_num"], 1);
                   s.hit_repeat = cell_number(r["hit_repeat"], 0);
                   s.state = int_list(r["state"]);
                   s.state_time = cell_numbers(r["state_time"]);
                   s.state_target = cell_numbers(r["state_target"]);
                   s.circle_type = cell_number(r["circle_type"], 0);
                   s.circle_size = cell_number(r["circle_size"], 0);
                   s.effect_delay = cell_number(r["effect_delay"], 0);
                   s.skillname = cell_string(r["skillname"]);
                   s.desc = cell_string(r["desc"]);
                   s.desc2 = cell_string(r["desc2"]);
                   s.desc3 = cell_string(r["desc3"]);
                   s.desc_num_init = cell_string(r["desc_num_init"]);
                   s.desc_num_step = cell_string(r["desc_num_step"]);
                   s.skill_icon = cell_string(r["skill_icon"]);
               });
    // row, hasID and exType search index_ and not skills_, so it is built only after the last row
    // is in the map.
    index_.build(skills_);

    // Must come before get(): without models the future was never given a task and has no answer
    // to wait for.
    if (!with_models) return;
    // Waits for the other thread and rethrows its error here, which is why a skill table error,
    // thrown earlier, wins when both tables fail.
    skill_model_ = models.get();
    // Creates the pair 0/0 or overwrites a row the table gave it. This has to precede the
    // gathering of pairs so that the index covers it.
    skill_model_[0][0] = default_model_row_;
    // The pairs refer to the rows inside skill_model_ instead of copying them, so the map must not
    // lose or replace rows while the index is being built.
    std::vector<std::pair<int64_t, const skill_model_row&>> pairs;
    for (const auto& [skill, inner] : skill_model_)
        for (const auto& [model, row] : inner) pairs.emplace_back(pair_key(skill, model), row);
    model_index_.build(pairs);
}

const skill_row& table_skill::row(int id) const {
    const skill_row* r = index_.find(id);
    if (!r) throw battle_error("skill doesn't exist, skill id: " + std::to_string(id));
    return *r;
}

int table_skill::exType(int id) const {
    const skill_row* r = index_.find(id);
    // An empty ex_type cell also reads 0, so this answer does not tell whether the skill exists;
    // hasID does.
    return r ? r->ex_type : 0;
}

const skill_model_row* table_skill::find_model_row(int skill_id, int model_id) const {
    return model_index_.find(pair_key(skill_id, model_id));
}

const skill_model_row& table_skill::model_row(int skill_id, int model_id) const {
    const auto* r = find_model_row(skill_id, model_id);
    // The fallback is per pair: a skill with a row for model 1 only still gets the default row for
    // model 2, not the row of model 1.
    return r ? *r : default_model_row_;
}

resource_pair_t table_skill::moveResource(int s, int m) const {
    const auto& r = model_row(s, m);
    return pair_of(r.jsonDandao, r.atlasDandao);
}
resource_pair_t table_skill::hurtResource(int s, int m) const {
    const auto& r = model_row(s, m);
    return pair_of(r.jsonShouji, r.atlasShouji);
}
resource_pair_t table_skill::groundResource(int s, int m) const {
    const auto& r = model_row(s, m);
    return pair_of(r.ground_json_shouji, r.ground_atlas_shouji);
}
// Reads the ground_*_chixu columns, apart from the ground_*_shouji columns behind groundResource;
// neither falls back to the other when its json is empty.
resource_pair_t table_skill::groundResourceChixu(int s, int m) const {
    const auto& r = model_row(s, m);
    return pair_of(r.ground_json_chixu, r.ground_atlas_chixu);
}
resource_pair_t table_skill::groundResourceChixuShouji(int s, int m) const {
    const auto& r = model_row(s, m);
    return pair_of(r.ground_json_chixushouji, r.ground_atlas_chixushouji);
}

}  // namespace battle
