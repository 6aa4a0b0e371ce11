/*
 * Flies units with the plain geometry of unit_flight, without a battle around them, and compares
 * points, arrival and frame counts with hand-worked numbers. The constructor takes the trajectory
 * first (1 arc, 2 straight, 3 wave, 6 beam, 7 appearing effect), then height and speed. A test
 * usually calls position() once to settle the start and the goal, copies the start into a Flyer
 * and then steps it with frame(). The position lives in the Flyer, while the route and its index
 * live in unit_flight, so the two must advance together.
 */
#include "lib/battle/component/unit_flight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using battle::flight_step;
using battle::placement_input;
using battle::unit_flight;

// Flies a unit frame by frame the way the movement pass does: the returned position is
// stored and handed back on the next frame, and a wave's hit is applied before each frame.
struct Flyer {
    // Has to stay the first member: the tests build a Flyer as Flyer u{unit_flight(...)}, which
    // fills members in order and leaves the rest at zero.
    unit_flight f;
    double x = 0, y = 0;
    int applied = 0;

    flight_step frame(double aim_x, double aim_y, double target_x) {
        // Counted before the move, so the frame on which a wave arrives still adds its hit.
        if (f.isWave()) ++applied;
        const flight_step s = f.movePosition(x, y, aim_x, aim_y, target_x);
        x = s.x;
        y = s.y;
        return s;
    }
};

placement_input at(double cx, double cy, double tx, double ty, int facing = 1) {
    placement_input in;
    in.caster_x = cx;
    in.caster_y = cy;
    in.target_x = tx;
    in.target_y = ty;
    in.facing = facing;
    return in;
}

// At speed 30 the 1000 to cross would need 34 points, but a plan stops at ten, stored as x and y
// in turn, hence 20 numbers. Frame 10 reaches 10 × 30 = 300 and sets the index back to 0; frame 11
// plans from there to 330.
TEST(UnitFlight, StraightShotFliesTenFramesPerPlanThenPlansAgain) {
    Flyer u{unit_flight(2, 10, 30, 0, 0)};
    const auto p = u.f.position(at(0, 300, 1000, 300));
    EXPECT_EQ(p.vec_x, 1000);
    u.x = p.start_x;
    u.y = p.start_y;
    flight_step s = u.frame(1000, 300, 1000);
    EXPECT_EQ(u.f.route().size(), 20u);  // ten points, not 34
    for (int frame = 2; frame <= 10; ++frame) s = u.frame(1000, 300, 1000);
    EXPECT_FALSE(s.arrived);
    EXPECT_DOUBLE_EQ(s.x, 300);
    EXPECT_EQ(u.f.routeIndex(), 0);
    s = u.frame(1200, 300, 1200);  // the target walked on: the new plan aims at it
    EXPECT_DOUBLE_EQ(s.x, 330);
    EXPECT_EQ(u.f.route().size(), 20u);
}

// One step of 30 covers more than the 20 to the target, so the unit stops at 130, past 120, and is
// not pulled back.
TEST(UnitFlight, ShotAtANearTargetOvershootsAndArrivesAtOnce) {
    Flyer u{unit_flight(2, 10, 30, 0, 0)};
    u.f.position(at(100, 300, 120, 300));
    u.x = 100;
    u.y = 300;
    const flight_step s = u.frame(120, 300, 120);
    EXPECT_TRUE(s.arrived);
    EXPECT_DOUBLE_EQ(s.x, 130);
}

// The target gives way 15 a frame after the first, so on frame 20 it stands at 400 - 19 × 15 =
// 115. The arc has to end there and not at the 400 it was planned for.
TEST(UnitFlight, ArcNeverPassesAWalkingTargetAndLandsOnIt) {
    Flyer u{unit_flight(1, 6, 20, 0, 0)};
    u.f.position(at(0, 300, 400, 300));
    u.x = 0;
    u.y = 300;
    double target = 400;
    flight_step s = u.frame(target, 300, target);
    double peak = 0;
    int frames = 1;
    while (!s.arrived) {
        target -= 15;  // walks towards the unit
        s = u.frame(target, 300, target);
        ++frames;
        if (!s.arrived) {
            EXPECT_LE(s.x, target) << frames;
        }
        peak = std::max(peak, s.y - 300);
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames, 20);  // ceil(400 / 20) points, arrival decided on the last
    EXPECT_DOUBLE_EQ(s.x, target);
    EXPECT_DOUBLE_EQ(s.y, 300);
    EXPECT_GT(peak, 0);
}

// Facing -1 starts the wave at the right edge, 1280, and not at the caster's 900. The first step
// of 320 gives 960.
TEST(UnitFlight, WaveFromTheFarEdgeHoldsThenSweepsAndHitsEveryFrame) {
    Flyer u{unit_flight(3, 2, 320, 0, 0)};
    const auto p = u.f.position(at(900, 350, 100, 350, -1));
    EXPECT_EQ(p.start_x, 1280);
    EXPECT_EQ(u.f.t_pos_x, 0);
    EXPECT_EQ(u.f.is_flip, 2);
    u.x = p.start_x;
    u.y = p.start_y;
    std::vector<double> xs;
    flight_step s;
    do {
        s = u.frame(100, 350, 100);
        xs.push_back(s.x);
    } while (!s.arrived && xs.size() < 50);
    // The loop above also ends after 50 frames, so a wave that never arrives fails here instead of
    // hanging the test.
    ASSERT_TRUE(s.arrived);
    // height + 1 frames on the first step's point, then the sweep towards x 0.
    EXPECT_EQ(xs[0], 960);
    EXPECT_EQ(xs[1], 960);
    EXPECT_EQ(xs[2], 960);
    EXPECT_EQ(xs[3], 640);
    EXPECT_EQ(xs.back(), 0);
    EXPECT_EQ(u.applied, static_cast<int>(xs.size()));
}

// The last argument, -1, moves the wave's start from 350 to 349 and puts the goal's y at 290. The
// straight shot below gets the same goal.
TEST(UnitFlight, WaveStartsAtTheBackEdgeAndMiddleLineOffset) {
    unit_flight wave(3, 0, 40, 0, -1);
    const auto p = wave.position(at(200, 350, 900, 350, 1));
    EXPECT_EQ(p.start_x, 0);
    EXPECT_EQ(p.start_y, 349);
    EXPECT_EQ(wave.t_pos_y, 290);
    EXPECT_EQ(wave.is_flip, 1);

    unit_flight aimed(2, 0, 40, 0, -1);
    aimed.position(at(200, 350, 900, 350, 1));
    EXPECT_EQ(aimed.t_pos_y, 290);
}

// Facing -1 mirrors the unit's own offset: 100 - 20 = 80. The hit offset is added as it is, 500 +
// 5 = 505, and unit_dir follows the target's side, not the facing.
TEST(UnitFlight, AimedFixedPointFromOffsetsAndArea) {
    placement_input in = at(100, 300, 500, 310);
    in.hit_x = 5;
    in.hit_y = 40;
    in.unit_init_x = 20;
    in.unit_init_y = 30;
    in.facing = -1;
    unit_flight plain(2, 0, 40, 0, 0);
    auto p = plain.position(in);
    EXPECT_FALSE(plain.hasFixedPoint());
    EXPECT_EQ(p.start_x, 80);
    EXPECT_EQ(p.vec_x, 505 - 80);
    EXPECT_EQ(plain.unit_dir, 1);

    in.scope_type = 1;
    unit_flight area(2, 0, 40, 30, 0);
    area.position(in);
    // 500 + 5 + the 30 given as fourth argument.
    EXPECT_EQ(area.t_pos_x, 535);
    EXPECT_EQ(area.t_pos_y, 310);  // the hit point's height taken off again

    // The hook changes start and goal before the vector is taken, so vec_x is 700 - 1 = 699.
    in.override_hook = [](double& sx, double&, double& fx, double&) {
        sx = 1;
        fx = 700;
    };
    unit_flight hooked(2, 0, 40, 30, 0);
    p = hooked.position(in);
    EXPECT_EQ(p.start_x, 1);
    EXPECT_EQ(p.vec_x, 699);
}

// The beam is stretched over the whole 300 at once, but a speed of 50 does not reach, so it holds
// at 100 through four rounds of its height, 3. With speed 500 it arrives on the third frame, at
// the target's 400 and not at 600.
TEST(UnitFlight, BeamOutOfReachHoldsAgainAndAgain) {
    Flyer u{unit_flight(6, 3, 50, 0, 0)};
    const auto p = u.f.position(at(100, 300, 400, 300));
    EXPECT_DOUBLE_EQ(u.f.scale_x, 300);
    u.x = p.start_x;
    u.y = p.start_y;
    for (int frame = 1; frame <= 12; ++frame) {
        const flight_step s = u.frame(400, 300, 400);
        EXPECT_FALSE(s.arrived) << frame;
        EXPECT_EQ(s.x, 100);
    }
    Flyer near{unit_flight(6, 3, 500, 0, 0)};
    near.x = 100;
    near.y = 300;
    EXPECT_FALSE(near.frame(400, 300, 400).arrived);
    EXPECT_FALSE(near.frame(400, 300, 400).arrived);
    const flight_step s = near.frame(400, 300, 400);
    EXPECT_TRUE(s.arrived);
    EXPECT_EQ(s.x, 400);
}

// The start lies 1 short of the target, 599, so there is a distance to cross. The y stays at the
// 320 known to position(), although each frame aims at 360.
TEST(UnitFlight, AppearingEffectStaysItsHeightThenArrives) {
    Flyer u{unit_flight(7, 4, 10, 0, 0)};
    const auto p = u.f.position(at(100, 300, 600, 320));
    EXPECT_EQ(p.start_x, 599);
    EXPECT_EQ(u.f.play_once, 1);
    u.x = p.start_x;
    u.y = p.start_y;
    int frames = 0;
    flight_step s;
    do {
        s = u.frame(600, 360, 600);
        ++frames;
    } while (!s.arrived && frames < 20);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(s.x, 600);
    EXPECT_EQ(s.y, 320);
}

// With no distance, dividing by the length would give 0/0. A NaN in x already fails the comparison
// with 200; y needs its own check.
TEST(UnitFlight, NothingToCrossArrivesAtOnce) {
    unit_flight f(2, 0, 30, 0, 0);
    const flight_step s = f.movePosition(200, 300, 200, 300, 200);
    EXPECT_TRUE(s.arrived);
    EXPECT_EQ(s.x, 200);
    EXPECT_FALSE(std::isnan(s.y));
}

// The constructor accepts the number 5; it is position() that throws.
TEST(UnitFlight, UnknownTrajectoryIsRefused) {
    unit_flight f(5, 0, 30, 0, 0);
    EXPECT_THROW(f.position(at(0, 0, 10, 10)), std::runtime_error);
}

}  // namespace
