/*
 * Picks the concrete class for pawns, skills and units by exact name and makes each object through
 * the world's make. A pawn's class name comes from its model, while for skills and units the
 * caller passes it in. Auras and state managers have one class each and need no name. A new class
 * can be made here only once it has its own branch, since an unknown name throws battle_error.
 */
#include "lib/battle/component/component_factory.h"

#include "lib/battle/component/auro.h"
#include "lib/battle/component/buff_view.h"
#include "lib/battle/component/pawn_classes.h"
#include "lib/battle/component/skill.h"
#include "lib/battle/component/state_manager.h"
#include "lib/battle/component/unit_classes.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/model/pawn_model.h"

namespace battle {

// The model must not be null, as its class is read before anything else. The state is handed on by
// address.
pawn_ptr make_pawn(model_admin& w, int pawn_id, const model_ptr& model, int team_type,
                   const pawn_state& state) {
    const std::string& name = model->getClass();
    if (name == "pawn") return w.make<pawn>(w, pawn_id, model, team_type, &state);
    if (name == "monster") return w.make<monster>(w, pawn_id, model, team_type, &state);
    if (name == "boss") return w.make<boss>(w, pawn_id, model, team_type, &state);
    if (name == "summon") return w.make<summon>(w, pawn_id, model, team_type, &state);
    if (name == "boss_fat_01") return w.make<boss_fat_01>(w, pawn_id, model, team_type, &state);
    if (name == "prophesy_boss_01") return w.make<prophesy_boss_01>(w, pawn_id, model, team_type, &state);
    if (name == "luojiesi") return w.make<luojiesi>(w, pawn_id, model, team_type, &state);
    if (name == "nuge") return w.make<nuge>(w, pawn_id, model, team_type, &state);
    // There is no fallback to the plain pawn, so a mistyped class in a model fails at once.
    throw battle_error("no pawn class " + name);
}

std::shared_ptr<state_manager> make_state_manager(model_admin& w) {
    return w.make<state_manager>(w);
}

// The aura holds a whole level, so the fractional type is converted here, before the values are
// computed from it.
auro_ptr make_auro(model_admin& w, int pawn_id, int team_type, int table_id, double level) {
    const auro_row& r = w.tables().auro.row(table_id);
    return w.make<auro>(pawn_id, team_type, table_id, to_int(level), r);
}

skill_ptr make_skill(const std::string& class_name, model_admin& w, int root_id, int pawn_id,
                     int skill_color) {
    // Returns before runHook, which this class overrides to do nothing.
    if (class_name == "buff_view") return w.make<buff_view>(w, root_id, pawn_id, skill_color);
    if (class_name != "skill") throw battle_error("no skill class " + class_name);
    auto s = w.make<skill>(w, root_id, pawn_id, skill_color);
    // The hook runs on the finished skill, before the caller receives it.
    s->runHook();
    return s;
}

unit_ptr make_unit(const std::string& class_name, model_admin& w, int unit_id, const skill_ptr& c_skill,
                   int skill_id, int pawn_id, int t_pawn_id, double tcx, double tcy) {
    // An empty name means the plain unit; make_skill has no such default and throws on one.
    if (class_name == "unit" || class_name.empty())
        return w.make<unit>(w, unit_id, c_skill, skill_id, pawn_id, t_pawn_id, tcx, tcy);
    if (class_name == "unit_boss")
        return w.make<unit_boss>(w, unit_id, c_skill, skill_id, pawn_id, t_pawn_id, tcx, tcy);
    if (class_name == "unit_nuge")
        return w.make<unit_nuge>(w, unit_id, c_skill, skill_id, pawn_id, t_pawn_id, tcx, tcy);
    throw battle_error("no unit class " + class_name);
}

}  // namespace battle
