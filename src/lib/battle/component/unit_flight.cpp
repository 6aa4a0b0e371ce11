/*
 * Turns a trajectory code into a start point, an aim vector and then one position per frame.
 * position() runs first, since it sets the fixed point and unit_dir that movePosition() reads. The
 * first movePosition() call has plan() fill the route; later calls step through it. A route that
 * ends short of its aim is dropped, and the next call plans a new one from where the unit then
 * stands.
 */
#include "lib/battle/component/unit_flight.h"
#include "lib/battle/config/checked.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace battle {

namespace {
// These repeat state_width and pos_middle_line of consts.h, so change both places together.
constexpr double kStateWidth = 1280;
constexpr double kMiddleLine = 290;
}  // namespace

unit_flight::unit_flight(int trajectory, double gravity, double speed, double t_change_x, double t_change_y,
                         std::pmr::polymorphic_allocator<double> alloc)
    : t_change_pos_x(t_change_x),
      t_change_pos_y(t_change_y),
      trajectory_(trajectory),
      gravity_(gravity),
      speed_(speed),
      route_(alloc) {
    if (trajectory == 3 || trajectory == 4 || trajectory == 8 || trajectory == 10) is_flip = 1;
}

placement unit_flight::position(const placement_input& in) {
    double sx = 0, sy = 0, tx = 0, ty = 0;
    const double aim_x = in.target_x + in.hit_x, aim_y = in.target_y + in.hit_y;
    switch (trajectory_) {
        case 3:
        case 4: {
            // Code 3 crosses the stage the way the caster faces, code 4 against it: facing 1 with
            // code 4 starts at 1280 and ends at 0.
            const bool from_left = (in.facing == 1) == (trajectory_ == 3);
            sx = from_left ? 0 : kStateWidth;
            const double end_x = from_left ? kStateWidth : 0;
            sy = in.caster_y + t_change_pos_y;
            t_pos_x = end_x;
            t_pos_y = t_change_pos_y == -1 ? kMiddleLine : sy;
            if (end_x == 0) is_flip = 2;
            tx = t_pos_x;
            ty = t_pos_y;
            break;
        }
        case 8:
            sx = in.caster_x + in.unit_init_x * in.facing;
            sy = in.caster_y + in.unit_init_y;
            t_pos_x = in.facing == 1 ? kStateWidth : 0;
            t_pos_y = sy;
            is_flip = in.caster_side == 2 ? 2 : 1;
            tx = t_pos_x;
            ty = t_pos_y;
            break;
        case 7:
            t_pos_x = in.target_x + t_change_pos_x;
            t_pos_y = in.target_y + t_change_pos_y;
            // Starting one unit left of the end keeps the distance at 1; at 0, plan() would report
            // arrival at once and skip the hold.
            sx = t_pos_x - 1;
            sy = t_pos_y;
            is_flip = 1;
            play_once = 1;
            tx = t_pos_x;
            ty = t_pos_y;
            break;
        case 1:
        case 2:
        case 6:
        case 9:
        case 10:
            tx = aim_x;
            ty = aim_y;
            sx = in.caster_x + in.unit_init_x * in.facing;
            sy = in.caster_y + in.unit_init_y;
            if (t_change_pos_x != 0 || t_change_pos_y != 0) {
                t_pos_x = aim_x + t_change_pos_x;
                t_pos_y = aim_y + t_change_pos_y;
                // Takes the hit offset back out: target_y 300, hit_y 50 and a change of 10 give
                // 360, then 310.
                if (in.scope_type != 0) t_pos_y -= in.hit_y;
            }
            if (t_change_pos_y == -1) t_pos_y = kMiddleLine;
            if (in.override_hook) {
                in.override_hook(sx, sy, t_pos_x, t_pos_y);
                tx = t_pos_x;
                ty = t_pos_y;
            }
            if (trajectory_ == 6) scale_x = std::hypot(tx - sx, ty - sy);
            break;
        default:
            // Rows must use one of the codes above; the table check refuses others.
            throw std::runtime_error("unit trajectory error " + std::to_string(trajectory_));
    }
    unit_dir = sx < tx ? 1 : 0;
    return {sx, sy, tx - sx, ty - sy};
}

flight_step unit_flight::movePosition(double cur_x, double cur_y, double aim_x, double aim_y,
                                      double target_x) {
    const int n = points();
    if (route_i_ >= 1 && route_i_ < n) {
        double x = px(route_i_), y = py(route_i_);
        // Keeps the planned points from passing a target that has moved closer since the route was
        // made.
        if ((trajectory_ == 1 || trajectory_ == 9) && t_change_pos_x == 0) {
            x = unit_dir == 1 ? std::min(x, target_x) : std::max(x, target_x);
        }
        ++route_i_;
        return {x, y, false, is_flip};
    }
    if (hasFixedPoint()) {
        aim_x = t_pos_x;
        aim_y = t_pos_y;
    }
    if (route_i_ == 0) return plan(cur_x, cur_y, aim_x, aim_y);
    if (route_i_ == n) {
        // Read the last point before dropRoute() empties the vector.
        const double lx = px(n), ly = py(n);
        dropRoute();
        if ((std::abs(lx - aim_x) < speed_ && std::abs(ly - aim_y) < speed_) || trajectory_ == 1 ||
            trajectory_ == 9) {
            return {aim_x, aim_y, true, is_flip};
        }
        return {lx, ly, false, is_flip};
    }
    throw std::runtime_error("unit movement error");
}

flight_step unit_flight::plan(double x, double y, double aim_x, double aim_y) {
    const double d = std::hypot(aim_x - x, aim_y - y);
    // Nothing to cross (or no speed to cross it with): the unit is there.
    if (d == 0 || speed_ <= 0) {
        cal_para_ = 0;
        return {aim_x, aim_y, true, is_flip};
    }
    const double step_x = (aim_x - x) / d * speed_;
    const double step_y = (aim_y - y) / d * speed_;
    // Rounding up lets the last point pass the aim by less than one step: distance 95 at speed 10
    // gives 10 points ending at 100. The arrival test in movePosition() allows for that.
    int L = to_int(std::ceil(d / speed_));
    // Short routes make these codes aim again at least every 10 frames, so they follow a moving
    // target.
    if (trajectory_ == 2 || trajectory_ == 10) L = std::min(L, 10);
    const int hold = to_int(std::floor(gravity_));
    const bool arc = trajectory_ == 1 || trajectory_ == 9;
    // Dividing by L keeps the peak of code 9 the same at different ranges: gravity 80 peaks at 60
    // for both L = 8 and L = 16.
    const double a = trajectory_ == 9 ? gravity_ * 2 / L : gravity_;

    route_.clear();
    // The loop below adds these points: its room is taken once.
    const int held = std::max(hold, 0);
    route_.reserve(
        static_cast<size_t>(2 * (trajectory_ == 6 || trajectory_ == 7 ? held : L + (isWave() ? held : 0))));
    double offset = 0;
    auto add = [&](double px_, double py_) {
        route_.push_back(px_);
        route_.push_back(py_);
    };
    for (int i = 1; i <= L; ++i) {
        // Rises fast, rises slowly, falls slowly, falls fast, a quarter of the route each. With a
        // = 8 and L = 8 the offsets are 8, 16, 20, 24, 20, 16, 8, 0.
        if (arc && cal_para_ == 1) {
            if (i < L / 4.0 + 1) {
                offset += a;
            } else if (i < L / 2.0 + 1) {
                offset += a / 2;
            } else if (i < 3 * L / 4.0 + 1) {
                offset -= a / 2;
            } else {
                offset -= a;
            }
            if (offset < 0) offset = 0;
        }
        if (isWave() && i == 1) {
            for (int h = 0; h < hold; ++h) add(x + step_x, y + step_y + offset);
        }
        if (trajectory_ == 6) {
            for (int h = 0; h < hold; ++h) add(x, y);
            break;
        }
        if (trajectory_ == 7) {
            for (int h = 0; h < hold; ++h) add(aim_x, aim_y);
            break;
        }
        add(x + step_x * i, y + step_y * i + offset);
    }
    // Only the first plan of a flight may arc; later ones run straight.
    cal_para_ = 0;
    const int n = points();
    // Codes 6 and 7 add no points when gravity is below 1, so they arrive at once.
    if (n == 0) return {aim_x, aim_y, true, is_flip};
    if (n == 1) {
        const flight_step s{px(1), py(1), true, is_flip};
        // Without this reset, a one-point route would leave no valid index for the next call.
        dropRoute();
        return s;
    }
    route_i_ = 2;
    return {px(1), py(1), false, is_flip};
}

}  // namespace battle
