// Mutators that change only columns and emit their command.
#include <algorithm>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/utils/utils.h"

namespace battle::lib {

using enums::state_modify;

// mp is the value wanted, not a difference. Only a gain is scaled by mp_get, a loss applies in
// full: going from 50 to 80 with mp_get 1.5 stores 95, if mp_limit allows it. show_delta is only
// passed on with the command.
void modifyMPState(model_admin& w, int pawn_id, double mp, double show_delta) {
    double change = mp - w.c.mp[pawn_id];
    if (change > 0) change *= w.c.mp_get[pawn_id];
    // Capped after the scaling, so a large mp_get cannot lift MP over the limit.
    const double now = std::min(w.c.mp[pawn_id] + change, consts::mp_limit);
    w.c.mp[pawn_id] = now;
    w.emit(state_modify::mp, pawn_id, now, show_delta);
}

// Marks the pawn as being in its MP skill; updateMPSkillQueue clears the mark once that skill's
// queue is empty.
void modifyMPEffect(model_admin& w, int pawn_id) {
    w.c.in_mp[pawn_id] = 1;
    // Set back to 1 only while it is already non-zero; this call does not switch the protection
    // on.
    if (w.mp_protect) w.mp_protect = 1;
    w.emit(state_modify::mp_effect, pawn_id);
}

void modifyGameLoop(model_admin& w, int fun_index) {
    w.emit(state_modify::switch_loop, fun_index);
}

// Puts a pawn back among the living after modifyPawnDeath took it out. It is appended without
// looking for an existing entry, so it must not be in the alive lists yet. HP and MP are not set
// here.
void modifyPawnReAlive(model_admin& w, int pawn_id) {
    w.c.direction_x[pawn_id] = 0;  // so the next direction update always emits a turn
    w.c.anim_state[pawn_id] = enums::ANIM_STATE::WAITING;
    w.c.anim_state_duration[pawn_id] = -1;
    w.c.alive_pawn.push_back(pawn_id);
    (w.d.team_type[pawn_id] == 1 ? w.c.alive_pawn_1 : w.c.alive_pawn_2).push_back(pawn_id);
    auto& waiting = w.c.waiting_pawn;
    // A pawn that was not waiting is fine: nothing is erased then.
    if (auto it = std::find(waiting.begin(), waiting.end(), pawn_id); it != waiting.end()) waiting.erase(it);
    // The same command a death queues, since the set of possible targets has changed.
    w.addLogicCommand("update_target");
}

// Writes state and duration into the columns the battle logic reads, then tells the view which
// animation to play.
void modifyAnimState(model_admin& w, int pawn_id, enums::ANIM_STATE state, double duration, vc_arg anim_name,
                     vc_arg next_anim, double scale) {
    // Checked before anything is written, so a throw leaves the old state and duration intact.
    if (anim_name.is_empty()) throw battle_error("modifyAnimState without animation name");
    w.c.anim_state[pawn_id] = state;
    w.c.anim_state_duration[pawn_id] = duration;
    w.emit(state_modify::anim, pawn_id, duration, anim_name, next_anim, scale);
}

// Emits only: direction_x is not written here, so a caller that turns the pawn has to store the
// new direction itself.
void modifyAnimFlipXState(model_admin& w, int pawn_id, int direction) {
    w.emit(state_modify::dir_x, pawn_id, direction);
}
void modifyAnimTextFloat(model_admin& w, int pawn_id, enums::FLOAT_TEXT view_type) {
    w.emit(state_modify::text_float, pawn_id, enums::num(view_type));
}
// Like the turn above, this reports a position without storing it in pos_x and pos_y.
void modifyPawnStatePos(model_admin& w, int pawn_id, double pos_x, double pos_y) {
    w.emit(state_modify::pos, pawn_id, pos_x, pos_y);
}
void animScale(model_admin& w, int pawn_id, double scale) {
    w.emit(state_modify::pawn_scale, pawn_id, scale);
}
void modifyAnimSpeed(model_admin& w, int pawn_id, double speed) {
    w.emit(state_modify::anim_speed, pawn_id, speed);
}
void modifySkillEffectAndSound(model_admin& w, int pawn_id, int skill_id, int model_id) {
    // ack_speed is read from the column at this moment, so a later change of speed does not alter
    // a command already emitted.
    w.emit(state_modify::skill_effect, pawn_id, skill_id, model_id, w.c.ack_speed[pawn_id]);
}
void modifySkin(model_admin& w, int pawn_id, int skin_id) {
    w.emit(state_modify::skin, pawn_id, skin_id);
}
void modifyCastLight(model_admin& w, int pawn_id, int light) {
    w.emit(state_modify::cast_light, pawn_id, light);
}
void modifyModel(model_admin& w, int pawn_id, int model_index, int is_idle) {
    w.emit(state_modify::modify_model, pawn_id, model_index, is_idle);
}
void modifyViewVisible(model_admin& w, int pawn_id, int is_visible, int view_type) {
    w.emit(state_modify::view_visible, pawn_id, is_visible, view_type);
}
// Plays an animation on one of the pawn's models without touching anim_state, so the logic does
// not notice it.
void modifyAnimOfInvisibleModel(model_admin& w, int pawn_id, int model_index, vc_arg anim_name) {
    w.emit(state_modify::anim_invisible_model, pawn_id, model_index, anim_name);
}
void modifyModelColor(model_admin& w, int pawn_id, int color_type) {
    // Zero and negative colors mean no tint change, and no command goes out.
    if (color_type <= 0) return;
    w.emit(state_modify::model_color, pawn_id, color_type);
}
// Position and direction come from the columns, so they must be filled in before this call.
// joinPawn takes them as arguments instead.
void loadAnimModel(model_admin& w, int pawn_id) {
    w.emit(state_modify::load_anim, pawn_id, w.c.pos_x[pawn_id], w.c.pos_y[pawn_id],
           w.c.direction_x[pawn_id]);
}
void joinPawn(model_admin& w, int pawn_id, double x, double y, int direction_x) {
    w.emit(state_modify::join_pawn, pawn_id, x, y, direction_x);
}

void modifyGroundUnit(model_admin& w, int unit_id, int skill_id, int model_id, double x, double y,
                      vc_arg is_flip, double layer) {
    w.emit(state_modify::unit_ground, unit_id, skill_id, model_id, x, y, is_flip, layer);
}
// Takes the same arguments as modifyGroundUnit in the same order; only the command differs.
void modifyGroundUnitExplode(model_admin& w, int unit_id, int skill_id, int model_id, double x, double y,
                             vc_arg is_flip, double layer) {
    w.emit(state_modify::unit_ground_explode, unit_id, skill_id, model_id, x, y, is_flip, layer);
}

void modifyUnitCreate(model_admin& w, int unit_id, int skill_id, int model_id, double x, double y, double r_x,
                      double r_y, int is_flip, double layer, double scale_x, int play_once) {
    w.emit(state_modify::unit_create, unit_id, skill_id, model_id, x, y, r_x, r_y, is_flip, layer, scale_x,
           play_once);
}
// Carries only the unit's id, place and flip, so the skill and model must be known to the view
// from modifyUnitCreate.
void modifyUnitMovement(model_admin& w, int unit_id, double x, double y, int is_flip) {
    w.emit(state_modify::unit_pos, unit_id, x, y, is_flip);
}
void modifyUnitArrive(model_admin& w, int unit_id, int skill_id, int pawn_model_id, double x, double y,
                      double layer, int play_once, int hit_num) {
    w.emit(state_modify::unit_arrive, unit_id, skill_id, pawn_model_id, x, y, layer, play_once, hit_num);
}
void modifyPawnHitEffect(model_admin& w, int skill_id, int t_pawn_id, int unit_id, int model_id, int is_crit,
                         int flip_x, double layer) {
    // The target pawn goes first in the command although skill_id comes first in the parameters;
    // the emitted order is what the receiver reads.
    w.emit(state_modify::unit_hit, t_pawn_id, skill_id, unit_id, model_id, is_crit, flip_x, layer);
}
void modifySkillEffectMovement(model_admin& w, int pawn_id, double move_time, double pos_x, double pos_y,
                               int skill_id, int model_id) {
    w.emit(state_modify::effect_movement, pawn_id, move_time, pos_x, pos_y, skill_id, model_id);
}
// line_id names the line here, while modifyLineDelete is given only a pawn. modifyPawnDeath calls
// that once, with the pawn that died, not with its partner.
void modifyLineCreate(model_admin& w, int line_id, int skill_id, int model_id, int pawn_id, int t_pawn_id,
                      double layer) {
    w.emit(state_modify::line_unit_create, line_id, skill_id, model_id, pawn_id, t_pawn_id, layer);
}
void modifyLineDelete(model_admin& w, int pawn_id) {
    w.emit(state_modify::line_unit_delete, pawn_id);
}
// Belongs to the whole screen, so the command carries neither a pawn nor a position.
void modifyScreenUnitCreate(model_admin& w, int skill_id, int model_id, double layer) {
    w.emit(state_modify::screen_unit_create, skill_id, model_id, layer);
}

}  // namespace battle::lib
