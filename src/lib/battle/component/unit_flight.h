#pragma once

#include <functional>
#include <memory_resource>
#include <span>
#include <string>
#include <vector>

namespace battle {

// Where a unit starts and what it aims at, as its caster and target stand at creation.
struct placement_input {
    double caster_x = 0, caster_y = 0;
    int facing = 1;                     // caster's direction_x
    int caster_side = 1;                // caster's current side
    double target_x = 0, target_y = 0;  // target pawn position
    double hit_x = 0, hit_y = 0;        // target's hit-point offsets
    double unit_init_x = 0, unit_init_y = 0;
    int scope_type = 0;
    // The ex_type 22 override of start and fixed point; empty for other skills.
    std::function<void(double& sx, double& sy, double& fx, double& fy)> override_hook;
};

struct placement {
    double start_x = 0, start_y = 0, vec_x = 0, vec_y = 0;
};

struct flight_step {
    double x = 0, y = 0;
    bool arrived = false;
    int is_flip = 0;
};

// The flight of one hit unit: placement by trajectory code and the per-frame route.
class unit_flight {
public:
    // alloc: where the route is kept, a world's allocator for a unit of a battle.
    unit_flight(int trajectory, double gravity, double speed, double t_change_x, double t_change_y,
                std::pmr::polymorphic_allocator<double> alloc = {});

    placement position(const placement_input& in);

    // One frame. (cur_x, cur_y) is the unit's stored position, (aim_x, aim_y) the target's
    // hit point now and target_x the target pawn's own x. A wave's hit lands before each of its
    // frames; the unit applies it.
    flight_step movePosition(double cur_x, double cur_y, double aim_x, double aim_y, double target_x);

    void dropRoute() {
        route_.clear();
        route_i_ = 0;
    }
    bool hasFixedPoint() const { return t_pos_x != 0 || t_pos_y != 0; }
    bool isWave() const { return trajectory_ == 3 || trajectory_ == 4 || trajectory_ == 8; }
    int trajectory() const { return trajectory_; }
    double speed() const { return speed_; }
    std::span<const double> route() const { return route_; }
    int routeIndex() const { return route_i_; }

    double t_change_pos_x, t_change_pos_y;
    double t_pos_x = 0, t_pos_y = 0;
    int is_flip = 0;
    int play_once = 0;
    double scale_x = 1;
    int unit_dir = 0;

private:
    int points() const { return static_cast<int>(route_.size() / 2); }
    double px(int k) const { return route_[static_cast<size_t>(2 * k - 2)]; }
    double py(int k) const { return route_[static_cast<size_t>(2 * k - 1)]; }
    flight_step plan(double cur_x, double cur_y, double aim_x, double aim_y);

    int trajectory_;
    double gravity_;
    double speed_;
    std::pmr::vector<double> route_;
    int route_i_ = 0;
    int cal_para_ = 1;
};

}  // namespace battle
