#pragma once

#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/entity/model_admin.h"

// The state mutators: the only way systems, components, worlds and scenes change a
// running world. Each visible change appends its view command in the same call.
namespace battle::lib {

// HP and shields.
void modifyHp(model_admin& w, int pawn_id, int t_pawn_id, double hp_delta, int view_type);
void checkHPPercent(model_admin& w, int pawn_id, double hp_now);
// The harm left after the pawn's shields of harm_type (AD 1 or AP 2) and both kinds took theirs.
double modifyShieldState(model_admin& w, int pawn_id, double harm, int harm_type);
// Books a buff's shield part on its holder, or takes it off.
void modifyShieldBuffCreate(model_admin& w, int buff_id);
void modifyShieldBuffRemove(model_admin& w, int buff_id);

// Death and rebirth; the caller has set HP already.
void modifyPawnDeath(model_admin& w, int pawn_id);
void modifyPawnReAlive(model_admin& w, int pawn_id);

// MP and the big skill.
void modifyMPState(model_admin& w, int pawn_id, double mp, double show_delta);
void modifyMPEffect(model_admin& w, int pawn_id);
void modifyGameLoop(model_admin& w, int fun_index);

// Advance the running skills of a queue by one frame; `out` is emptied first, then given
// the hits that fell due (the world keeps one for its passes, so its room is reused).
void updateSkillQueue(model_admin& w, world_vector<skill_ptr>& queue, due_hits& out);
void updateMPSkillQueue(model_admin& w, world_vector<skill_ptr>& queue, due_hits& out);
void updateSkillQueueNoAnimation(model_admin& w, world_vector<skill_ptr>& queue, due_hits& out);
// Removes every running skill of the pawn; (removed count, 1 when one was a big skill).
std::pair<int, int> popSkillQueue(model_admin& w, int pawn_id, world_vector<skill_ptr>& queue);
// Interrupts the pawn: priority 1 a hard hit, 2 a buff that breaks animation.
void breakAnim(model_admin& w, int pawn_id, int priority);

// Animation. anim_name is an enums::anim_key number or an animation name; next_anim may be empty.
void modifyAnimState(model_admin& w, int pawn_id, enums::ANIM_STATE state, double duration, vc_arg anim_name,
                     vc_arg next_anim = vc_arg::empty(), double scale = 1);

// One-command presentation mutators.
void modifyAnimFlipXState(model_admin& w, int pawn_id, int direction);
void modifyAnimTextFloat(model_admin& w, int pawn_id, enums::FLOAT_TEXT view_type);
void modifyPawnStatePos(model_admin& w, int pawn_id, double pos_x, double pos_y);
void animScale(model_admin& w, int pawn_id, double scale);
void modifyAnimSpeed(model_admin& w, int pawn_id, double speed);
void modifySkillEffectAndSound(model_admin& w, int pawn_id, int skill_id, int model_id);
void modifySkin(model_admin& w, int pawn_id, int skin_id);
void modifyCastLight(model_admin& w, int pawn_id, int light);
void modifyModel(model_admin& w, int pawn_id, int model_index, int is_idle);
void modifyViewVisible(model_admin& w, int pawn_id, int is_visible, int view_type);
void modifyAnimOfInvisibleModel(model_admin& w, int pawn_id, int model_index, vc_arg anim_name);
void modifyModelColor(model_admin& w, int pawn_id, int color_type);
void loadAnimModel(model_admin& w, int pawn_id);
// Runs the pawn's own set-up when the pawn exists.
void setupPawn(model_admin& w, int pawn_id);

// Buffs.
void applyBuff(model_admin& w, std::span<const int> buff_ids, int pawn_id, int t_pawn_id, double level,
               int attack_type);
inline void applyBuff(model_admin& w, std::initializer_list<int> buff_ids, int pawn_id, int t_pawn_id,
                      double level, int attack_type) {
    applyBuff(w, std::span<const int>(buff_ids.begin(), buff_ids.size()), pawn_id, t_pawn_id, level,
              attack_type);
}
bool buffTargetFilter(model_admin& w, const std::vector<int>& fliter_enums, int pawn_id, int team_type);
// A buff that always lands; the new instance, or nothing when only times were restarted.
buff_ptr applyStateBuff(model_admin& w, int buff_table_id, int pawn_id, int t_pawn_id, double level);
void modifyBuffCreate(model_admin& w, int buff_id);
// c_buff_i: the buff's place in its holder's c.buff when the caller knows it.
void modifyBuffRemove(model_admin& w, int buff_id, std::optional<size_t> c_buff_i = std::nullopt);
void resetBuffTime(model_admin& w, int buff_id);
void removeBuffByTableID(model_admin& w, int pawn_id, int buff_table_id);
void removeBuffByTableIDWithSpeficNum(model_admin& w, int pawn_id, int buff_table_id, int num);
int removeBuffByFilter(model_admin& w, int pawn_id, const std::vector<int>& filters);
void modityCharm(model_admin& w, int pawn_id, int is_charm);
void addTargetSkillState(model_admin& w, int pawn_id, int target_pawn_id, int state_id, double level,
                         double time);
bool buffTargetEnums_1(model_admin& w, int pawn_id);
bool buffTargetEnums_2(model_admin& w, int pawn_id);

// Auras.
void joinAuro(model_admin& w, const auro_ptr& a);
void removeAuro(model_admin& w, const auro_ptr& a);
void modifyAuroAttr(model_admin& w);

// Summons. The cell must lie on the grid.
pawn_ptr newPawn(model_admin& w, int table_id, const summon_params& params, int team_type, int grid_i,
                 int grid_j, int t_pawn_id, int master_pawn_id, double attr_rate);
void joinPawn(model_admin& w, int pawn_id, double x, double y, int direction_x);

// Ground units.
void modifyGroundUnitCreate(model_admin& w, int pawn_id, double ground_unit_time, int unit_id, int skill_id,
                            int pawn_model_id, double x, double y, vc_arg is_flip, double layer);
void modifyGroundUnit(model_admin& w, int unit_id, int skill_id, int model_id, double x, double y,
                      vc_arg is_flip, double layer);
void modifyGroundUnitExplode(model_admin& w, int unit_id, int skill_id, int model_id, double x, double y,
                             vc_arg is_flip, double layer);
void groundUnitAddTime(model_admin& w, double t_x, double t_y, double scope, double time);

// Grid, targets and hit units.
bool isBeyondReach(model_admin& w, int pawn_id, int t_pawn_id);
void modifyGrid(model_admin& w, int pawn_id, int grid_i, int grid_j, int i, int j);
void modifyGridStates(model_admin& w, int pawn_id, int grid_i, int grid_j);
int modifyHeadForPosition(model_admin& w, int pawn_id, int grid_i, int grid_j, double skill_distance,
                          int t_grid_i, int t_grid_j);
void modifyTargetGrid(model_admin& w, int pawn_id, int now_grid_i, int now_grid_j, int grid_i, int grid_j);
// ceil_int(x / d), where inv is 1 / d rounded. Where x * inv lies clear of every whole
// number (by far more than its rounding can differ from the quotient's), it rounds up as the
// quotient does; near one, as on a cell's edge, the division decides. Every pawn asks for its
// cell each time it moves, and a division takes a dozen cycles.
inline int ceil_quotient(double x, double d, double inv) {
    const double q = x * inv;
    if (std::fabs(q) < 1e6) {
        const int t = static_cast<int>(q);
        const double f = q - t;  // exact: the bits of q below its units
        if (std::fabs(f) > 1e-6 && std::fabs(f) < 1 - 1e-6) return t + (f > 0 ? 1 : 0);
    }
    return ceil_int(x / d);
}
// The cell of a point, unclamped.
inline cell posToGridPos(double pos_x, double pos_y) {
    return cell{ceil_quotient(pos_x, consts::grid_width, 1 / consts::grid_width),
                ceil_quotient(pos_y - grid::grid_y(1) + consts::grid_height / 2, consts::grid_height,
                              1 / consts::grid_height)};
}
cell PawnGridPos(const model_admin& w, int pawn_id);
void modifyPushSKill(model_admin& w, int pawn_id, double pos_x, double pos_y, double t_pos_x, double t_pos_y,
                     double push_time = 0.1);
// Turns a due hit of a running skill into hit units.
void pushUnitQueue(model_admin& w, int skill_id, const skill_ptr& c_skill);
void modifyUnitCreate(model_admin& w, int unit_id, int skill_id, int model_id, double x, double y, double r_x,
                      double r_y, int is_flip, double layer, double scale_x, int play_once);
void modifyUnitMovement(model_admin& w, int unit_id, double x, double y, int is_flip);
void modifyUnitArrive(model_admin& w, int unit_id, int skill_id, int pawn_model_id, double x, double y,
                      double layer, int play_once, int hit_num);
void modifyPawnHitEffect(model_admin& w, int skill_id, int t_pawn_id, int unit_id, int model_id, int is_crit,
                         int flip_x, double layer);
void modifySkillEffectMovement(model_admin& w, int pawn_id, double move_time, double pos_x, double pos_y,
                               int skill_id, int model_id);
void modifyLineCreate(model_admin& w, int line_id, int skill_id, int model_id, int pawn_id, int t_pawn_id,
                      double layer);
void modifyLineDelete(model_admin& w, int pawn_id);
void modifyScreenUnitCreate(model_admin& w, int skill_id, int model_id, double layer);

}  // namespace battle::lib
