#pragma once

#include <memory>
#include <memory_resource>
#include <vector>

#include "lib/battle/component/damage_formula.h"
#include "lib/battle/component/hit_result.h"
#include "lib/battle/component/unit_flight.h"
#include "lib/battle/entity/world_columns.h"
#include "lib/battle/utils/id_snapshot.h"

namespace battle {

struct skill_row;
struct skill_model_row;

// One hit of a skill on its way from the caster to a target, and its application.
class unit {
    // The skill's rows, looked up once: a unit reads them at every stage of its flight and hit.
    const skill_row* row_;

public:
    unit(model_admin& world, int unit_id, skill_ptr c_skill, int skill_id, int pawn_id, int t_pawn_id,
         double t_change_pos_x, double t_change_pos_y);
    virtual ~unit() = default;

    placement position();
    flight_step movePosition();
    flight_step movePosition_speed0() const { return {0, 0, true, is_flip}; }
    static double guardMoveOutScreen(double x);
    bool isShowView() const { return show_movement || show_arrive; }

    // The pawns this application reaches, as they stand now.
    id_snapshot calculateAOE() const;
    int checkRepeatedHit(int t_pawn_id);
    void applyHit();
    int resetTarget();
    // Whether the skill still finds a target once the current one is hit as well.
    bool findsAnotherTarget();

    hit_result hitState(const pawn& caster, const pawn& target);
    // The physical builder; a variant may fix the critical outcome.
    virtual int forcedCrit() const { return -1; }

    int unit_id;
    int pawn_id;
    pawn_ptr caster;
    int pawn_model_id;
    skill_ptr c_skill;
    int skill_id;
    int skill_color;
    int skill_level;
    int t_pawn_id;
    pawn_ptr t_pawn;
    double damage_percent = 1;
    int isParabola;
    double gravity;
    int attack_type;
    int hit_num;
    std::pmr::vector<int> hit_target;  // in the world's arena, like the unit
    double layer_dandao = 0, layer_shouji = 0, layer_ground = 0;
    int ground_unit = 0;
    double speed;
    bool show_movement = false;
    bool show_arrive = false;
    // Mirrors of the flight's fields, which the world's systems read.
    int is_flip = 0;
    int play_once = 0;
    double scale_x = 1;
    int unit_dir = 0;
    double t_pos_x = 0, t_pos_y = 0;

    const unit_flight& flight() const { return flight_; }

protected:
    const skill_row& row() const { return *row_; }
    void syncFlight();
    combatant fighter(const pawn& p, attr_array& room) const;
    double baseHarmHook(double harm, const pawn& target);

    // Effect hooks by stage (unit_effects.cpp).
    void perApplication(int ex);
    void afterHit(int ex, int t);
    void ex_type_1(int t);
    void ex_type_10();
    void ex_type_15();
    void ex_type_16();
    void ex_type_17(int t);
    void ex_type_18(int t);
    void ex_type_20();
    void ex_type_22(double& sx, double& sy, double& fx, double& fy, int side) const;
    void ex_type_23(int t);
    void ex_type_24(int t);
    void ex_type_26(int t);
    void ex_type_32();
    void ex_type_33();
    void ex_type_36();
    void ex_type_37();
    void ex_type_40();
    void ex_type_41();
    void ex_type_43();
    void ex_type_44(double harm);
    void ex_type_45(int t);
    void ex_type_46(int t);
    void summonGroup(std::span<const double> g, bool wide_columns);

    model_admin& w_;
    const skill_model_row* looks_;
    unit_flight flight_;
};

}  // namespace battle
