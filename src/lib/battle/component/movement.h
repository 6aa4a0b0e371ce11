#pragma once

#include <deque>
#include <memory_resource>
#include <vector>

namespace battle {

class model_admin;
class pawn_model;

// A pawn's walking speed tables and its scripted movements (pushes, dashes), which are
// spread over frames and kept inside the field.
class movement {
public:
    movement(model_admin& world, int pawn_id, const pawn_model& model);

    void updateWalkSpeed();
    void reset();
    void createSkillMovement(double x, double y, int time, int delay = 0);
    void skillMovement();
    void setSkillMovement(bool on);
    void updateRunSpeed();
    void updateMovementDirection();

    int pawn_id;
    std::pmr::vector<double> walk_speed_tb;
    std::pmr::vector<double> run_speed_tb;
    double speed_tb_i = 1;
    double speed_x = 0;
    int direction_x = 1;
    // Set through setSkillMovement, which keeps the world's count of moving pawns.
    bool is_skill_movement = false;
    // In the world's arena: an empty deque already takes memory.
    std::pmr::deque<double> movement_queue_x, movement_queue_y;

private:
    model_admin& w_;
};

}  // namespace battle
