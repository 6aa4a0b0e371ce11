/*
 * Holds the skill table and the looks of skills per character model, and offers each column
 * through a small accessor. Skill accessors go through row(id), which throws for an unknown id,
 * whereas model accessors go through model_row(s, m), which answers with a default row instead.
 * Both kinds of row are filled by the constructor, and the public methods are const, so the
 * references they return point into data that the table owns and are valid only as long as it
 * lives.
 */
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lib/battle/tables/id_index.h"
#include "lib/battle/tables/table.h"
#include "lib/battle/tables/table_model.h"

namespace battle {

// One parsed row of the skill table. The initialisers match the fallbacks the constructor uses for
// missing cells. Columns held as std::optional keep a missing value apart from 0 or an empty text;
// the plain numbers do not.
struct skill_row {
    int id = 0;
    std::string name;
    std::vector<int> children;
    int father = 0;  // the row's own id when empty
    int orb = 0;
    std::string skill_component, unit_component, targeting;
    double pretime = 0;
    std::string anim_name;
    double stiff_time = 0;
    // Optional, unlike anim_name, so a caller can tell that no second animation is given.
    std::optional<std::string> anim_name2;
    double stiff_time2 = 0;
    double distance = 0;
    double scope_type = 0, scopetarget = 0, scope = 0, scope_extend = 0;
    std::optional<int> attack_type;
    double get_mp = 0, mp = 0, mp_step = 0;
    double xixue = 0, ignore_defence = 0;
    // Read through ad(), adStep() and their siblings these give 0 when missing; take them from the
    // row itself if the difference matters.
    std::optional<double> ad, ad_step, ap, ap_step, init, step;
    std::vector<int> buff;
    std::vector<double> targetarea, targetarearand;
    int ex_type = 0;
    // Parts of the cell split at "|", each a number or a text, in cell order.
    std::vector<num_or_str> ex_param;
    std::vector<double> ex_numbers;  // ex_param with texts read as 0
    int trajectory = 1;
    double speed = 0, height = 10;
    double is_rotation = 0;
    double collision_num = 1, interval = 0;
    double hit_num = 1, hit_repeat = 0;
    std::vector<int> state;
    std::vector<double> state_time, state_target;
    double circle_type = 0, circle_size = 0;
    double effect_delay = 0;
    // Display columns, read by the app's screens.
    std::string skillname, desc, desc2, desc3, desc_num_init, desc_num_step, skill_icon;
};

// How one skill looks on one character model.
struct skill_model_row {
    // Lists are kept exactly as parsed: nothing checks that paired ones, such as spine_x and
    // spine_y, have equal lengths, so check both sizes before walking them together.
    std::vector<double> spine_delay_time, shifa_anim_name;
    std::vector<std::string> atlasShifa, jsonShifa;
    std::vector<double> spine_x, spine_y;
    double layer_shifa = 0;
    // A resource without a value means there is none to show; the pair accessors look at the json
    // half to decide.
    resource_t atlasDandao, jsonDandao;
    // Each layer has its own column and falls back to 0, independent of whether the matching
    // resource is present.
    double layer_dandao = 0, layer_shouji = 0, layer_ground = 0, layer_groundchixu = 0,
           layer_groundchixushouji = 0;
    resource_t atlasShouji, jsonShouji;
    double sp_hit_pos = 0;
    resource_t ground_atlas_shouji, ground_json_shouji;
    resource_t ground_atlas_chixu, ground_json_chixu;
    resource_t ground_atlas_chixushouji, ground_json_chixushouji;
    double unit_init_x = 0, unit_init_y = 0;
    std::vector<std::string> sound;
    // A single optional text, while sound is a list that is empty when there is nothing to play.
    std::optional<std::string> hit_sound;
    std::vector<double> shake;
    double model_color = 0;
};

// Owns all rows and the two indexes over them. Everything is set up in the constructor and no
// public method changes it afterwards, so a new way of adding rows would also have to rebuild the
// matching index.
class table_skill : public table {
public:
    // The public way in always loads the models too; only a derived class can leave them out,
    // through the protected constructor.
    explicit table_skill(const table_source& src) : table_skill(src, true) {}

    bool hasID(int id) const { return index_.find(id) != nullptr; }
    // An unordered map, so walking it gives no fixed order; sort the ids first where the order
    // affects a result.
    const std::unordered_map<int, skill_row>& rows() const { return skills_; }
    // The row of an id; stops with a battle_error for an id the table lacks.
    const skill_row& row(int id) const;
    // The skill-model row of a pair, or the default row when the pair has none.
    const skill_model_row& model_row(int skill_id, int model_id) const;

    // Two cases to keep apart here and in the five accessors below: an existing skill without a
    // number gives 0, an unknown skill id throws.
    double ad(int id) const { return row(id).ad.value_or(0); }
    double adStep(int id) const { return row(id).ad_step.value_or(0); }
    double ap(int id) const { return row(id).ap.value_or(0); }
    double apStep(int id) const { return row(id).ap_step.value_or(0); }
    double init(int id) const { return row(id).init.value_or(0); }
    double step(int id) const { return row(id).step.value_or(0); }
    double getMP(int id) const { return row(id).get_mp; }
    double mp(int id) const { return row(id).mp; }
    double mpStep(int id) const { return row(id).mp_step; }
    double xixue(int id) const { return row(id).xixue; }
    double ignoreDefence(int id) const { return row(id).ignore_defence; }
    // The list accessors return references into the row, not copies; an empty list means the cell
    // gave no entries, not that the skill is unknown.
    const std::vector<int>& buff(int id) const { return row(id).buff; }
    const std::vector<double>& targetarea(int id) const { return row(id).targetarea; }
    const std::vector<double>& targetarearand(int id) const { return row(id).targetarearand; }
    const std::vector<int>& children(int id) const { return row(id).children; }
    const std::vector<int>& state(int id) const { return row(id).state; }
    const std::vector<double>& stateTime(int id) const { return row(id).state_time; }
    const std::vector<double>& stateTarget(int id) const { return row(id).state_target; }
    const std::string& unitComponent(int id) const { return row(id).unit_component; }
    const std::string& skillComponent(int id) const { return row(id).skill_component; }
    const std::string& targeting(int id) const { return row(id).targeting; }
    const std::string& name(int id) const { return row(id).name; }
    const std::string& animName(int id) const { return row(id).anim_name; }
    // Hands out the optional itself, so test it before use; an unknown id still throws.
    const std::optional<std::string>& animName2(int id) const { return row(id).anim_name2; }
    double pretime(int id) const { return row(id).pretime; }
    double stiffTime(int id) const { return row(id).stiff_time; }
    double stiffTime2(int id) const { return row(id).stiff_time2; }
    double distance(int id) const { return row(id).distance; }
    std::optional<int> attackType(int id) const { return row(id).attack_type; }
    int trajectory(int id) const { return row(id).trajectory; }
    double collisionNum(int id) const { return row(id).collision_num; }
    double interval(int id) const { return row(id).interval; }
    double hitNum(int id) const { return row(id).hit_num; }
    double hitRepeat(int id) const { return row(id).hit_repeat; }
    // Equals the skill's own id when no father is given, so a loop climbing from child to father
    // must stop at father(id) == id.
    int father(int id) const { return row(id).father; }
    int orb(int id) const { return row(id).orb; }
    double speed(int id) const { return row(id).speed; }
    double height(int id) const { return row(id).height; }
    double isRotation(int id) const { return row(id).is_rotation; }
    double circleType(int id) const { return row(id).circle_type; }
    double circleSize(int id) const { return row(id).circle_size; }
    double effectDelay(int id) const { return row(id).effect_delay; }
    double scope(int id) const { return row(id).scope; }
    double scopetype(int id) const { return row(id).scope_type; }
    double scopetarget(int id) const { return row(id).scopetarget; }
    double scopeextend(int id) const { return row(id).scope_extend; }
    // 0 for a skill id the table lacks.
    int exType(int id) const;
    // Throws for an unknown id although exType does not, so a 0 from exType is no proof that this
    // call will succeed.
    const std::vector<num_or_str>& exParam(int id) const { return row(id).ex_param; }

    // In this and the following accessors s is the skill id and m the model id. An unknown pair,
    // even with an unknown skill, gives the default row's value: an empty list, 0 or no value.
    const std::vector<std::string>& sound(int s, int m) const { return model_row(s, m).sound; }
    const std::vector<double>& spineDelayTime(int s, int m) const { return model_row(s, m).spine_delay_time; }
    const std::vector<double>& shake(int s, int m) const { return model_row(s, m).shake; }
    const std::vector<double>& shifaAnimName(int s, int m) const { return model_row(s, m).shifa_anim_name; }
    // Returns json first and atlas second, the reverse of the order in which skill_model_row
    // declares them. The pointers are never null, since model_row always has a row to give, but
    // the lists may be empty; they point into the table, so do not keep them beyond it.
    std::pair<const std::vector<std::string>*, const std::vector<std::string>*> castResource(int s,
                                                                                             int m) const {
        const auto& r = model_row(s, m);
        return {&r.jsonShifa, &r.atlasShifa};
    }
    // Pointers to the x list and the y list of the same row, with the same lifetime as those of
    // castResource.
    std::pair<const std::vector<double>*, const std::vector<double>*> spineXY(int s, int m) const {
        const auto& r = model_row(s, m);
        return {&r.spine_x, &r.spine_y};
    }
    // (json, atlas); both no value when the json cell is empty.
    resource_pair_t moveResource(int s, int m) const;
    // The resource accessors from here on follow the same json rule as moveResource and differ
    // only in the columns they read.
    resource_pair_t hurtResource(int s, int m) const;
    resource_pair_t groundResource(int s, int m) const;
    resource_pair_t groundResourceChixu(int s, int m) const;
    resource_pair_t groundResourceChixuShouji(int s, int m) const;
    // Ignores both ids and gives an empty pair for every skill and model, as no column is read for
    // it.
    resource_pair_t endResource(int, int) const { return {}; }
    const std::optional<std::string>& hitSound(int s, int m) const { return model_row(s, m).hit_sound; }
    double unitInitX(int s, int m) const { return model_row(s, m).unit_init_x; }
    double unitInitY(int s, int m) const { return model_row(s, m).unit_init_y; }
    double spineHitPos(int s, int m) const { return model_row(s, m).sp_hit_pos; }
    double modelColor(int s, int m) const { return model_row(s, m).model_color; }
    double layerShifa(int s, int m) const { return model_row(s, m).layer_shifa; }
    double layerDandao(int s, int m) const { return model_row(s, m).layer_dandao; }
    double layerShouji(int s, int m) const { return model_row(s, m).layer_shouji; }
    double layerGround(int s, int m) const { return model_row(s, m).layer_ground; }
    double layerGroundChixu(int s, int m) const { return model_row(s, m).layer_groundchixu; }
    double layerGroundChixuShouji(int s, int m) const { return model_row(s, m).layer_groundchixushouji; }

protected:
    // The app's skill reader keeps only the skill rows: without models no skill_model row is read
    // and no default look is stored.
    table_skill(const table_source& src, bool with_models);

private:
    // Null when the pair has no row; model_row is the wrapper that replaces null with the default.
    const skill_model_row* find_model_row(int skill_id, int model_id) const;
    std::unordered_map<int, skill_row> skills_;
    // Outer key skill id, inner key model id. Lookups go through model_index_, so this map serves
    // to own the rows and to find duplicates while reading.
    std::unordered_map<int, std::unordered_map<int, skill_model_row>> skill_model_;
    id_index<skill_row> index_;
    // The order of the halves matters: skill 1 with model 2 and skill 2 with model 1 get different
    // keys. Build and lookup both use pair_key and must stay in step.
    id_index<skill_model_row> model_index_;  // by skill id << 32 | model id
    // Never filled from a table, so it keeps the initialisers of skill_model_row. It is a member
    // because model_row returns a reference to it, which a local could not outlive.
    skill_model_row default_model_row_;
};

}  // namespace battle
