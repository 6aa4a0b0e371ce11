/*
 * Checks the scripted moves and walking speed of a pawn's movement component. createSkillMovement
 * fills per-frame step queues, and each skillMovement call consumes one entry until
 * is_skill_movement clears.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "lib/battle/component/movement.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;

struct movement_setup {
    battle_fixture b;
    model_admin* w = nullptr;
    movement_setup() {
        b.skill(1, {{"attack_type", "0"}});
        b.f.rows("model", {{{"id", "1"}, {"walk_speed", "2|3"}, {"model_scale", "0.5"}}});
        b.fighter(101, {{"skill0", "1"}, {"mv_speed", "4"}});
        b.fighter(201, {{"skill0", "1"}});
        w = &b.start({101}, {201});
        b.place(1, 10, 5);
    }
    movement& m() { return *b.p(1).movement_component; }
};

TEST(Movement, ScriptedMoveWaitsItsDelayThenStepsEvenly) {
    movement_setup s;
    const double x0 = s.w->c.pos_x[1];
    // Distance 30 over 3 frames after a delay of 2: two idle steps, then 10 per frame.
    s.m().createSkillMovement(30, 0, 3, 2);
    std::vector<double> xs;
    while (s.m().is_skill_movement) {
        s.m().skillMovement();
        xs.push_back(s.w->c.pos_x[1] - x0);
    }
    EXPECT_EQ(xs, (std::vector<double>{0, 0, 10, 20, 30}));
}

TEST(Movement, NoFramesNoMoveAndANewMoveReplacesTheOld) {
    movement_setup s;
    s.m().createSkillMovement(30, 0, 0, 5);
    EXPECT_FALSE(s.m().is_skill_movement);
    s.m().createSkillMovement(90, 0, 3);
    s.m().skillMovement();
    s.m().createSkillMovement(0, 40, 2);
    // Two entries, not the two left from the first move plus two more. Each y step is 40 / 2 = 20.
    EXPECT_EQ(s.m().movement_queue_x.size(), 2u);
    EXPECT_EQ(s.m().movement_queue_y.front(), 20);
}

TEST(Movement, PushStaysInsideTheFieldAndEndsOnTheClampedCell) {
    movement_setup s;
    s.m().createSkillMovement(1000, 0, 4);
    // Column 10 is at x 760 and each step adds 250: 1010, then 1260 is held at 1240, the centre of
    // column 16.
    for (int i = 0; i < 4; ++i) s.m().skillMovement();
    EXPECT_EQ(s.w->c.pos_x[1], 1240);
    EXPECT_FALSE(s.m().is_skill_movement);
    EXPECT_EQ(s.w->c.grid[1].i, 16);
    EXPECT_EQ(s.w->c.grid[1].j, 5);
}

TEST(Movement, WalkingSpeedUsesTheFirstScaledEntry) {
    movement_setup s;
    // The model's 2|3 times its scale of 0.5. The first entry gives 4 · 1 = 4; the second would
    // give 6.
    EXPECT_EQ(s.m().walk_speed_tb, (std::pmr::vector<double>{1, 1.5}));
    s.m().updateWalkSpeed();
    EXPECT_EQ(s.m().speed_x, 4);
}

}  // namespace
