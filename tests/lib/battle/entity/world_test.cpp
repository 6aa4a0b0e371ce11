/*
 * Checks the base battle world: start cells, skill area shapes, setup, the frame loop with its
 * timers and logic commands, and the end test. Most tests build a world from the fixture, call
 * setupEntities, then either step it with loop or write straight into its component arrays to
 * reach a state. Results are read from those arrays and from the view command queue, which setup
 * and loop fill and which a test empties itself when it wants later commands alone.
 */
#include "lib/battle/entity/model_admin.h"

#include <gtest/gtest.h>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/support/battle_fixture.h"
#include "lib/battle/utils/utils.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using enums::ANIM_STATE;
using enums::state_modify;

// Returns copies in queue order, so they stay valid after the queue is cleared.
std::vector<view_command> of_code(const model_admin& w, state_modify code) {
    std::vector<view_command> out;
    for (const auto& c : w.q.view_command_queue)
        if (c.code == code) out.push_back(c);
    return out;
}

// Columns move two cells outwards per slot, from -3 on side 1 and from 19 on side 2: slot 5 on
// side 1 is -3 - 4 * 2 = -11, slot 4 on side 2 is 19 + 3 * 2 = 25. Rows follow the slot alone in
// no straight order.
TEST(World, StartingCellsBySlot) {
    struct c {
        int slot, side, col, row;
    };
    for (auto k : std::vector<c>{{1, 1, -3, 4}, {5, 1, -11, 3}, {4, 2, 25, 5}, {6, 2, 29, 4}, {8, 1, -17, 2}})
        EXPECT_EQ(model_admin::getPawnInitPos(k.slot, k.side), (cell{k.col, k.row}))
            << k.slot << "/" << k.side;
}

TEST(World, AreaShapes) {
    struct c {
        int side;
        // Offset of the tested point from the area's centre, which is fixed at (500, 300).
        double dx, dy;
        int type;
        double s1, s2;
        int inside;
    };
    // Type 1 is round but weighs dy less than dx: with size 100, dy 110 is inside and 112 is not.
    // Type 2 is a centred box, edges included, so width 200 reaches dx 100. Type 3 lies ahead of
    // the side, to the right for side 1 and to the left for side 2, and leaves out dx 0. Type 4
    // narrows with distance: at dx 60 it allows dy 20 but not 21. Types 0 and 5 hold nothing, not
    // even their centre.
    const std::vector<c> cases = {
        {1, 100, 0, 1, 100, 0, 1},   {1, 0, 110, 1, 100, 0, 1},   {1, 0, 112, 1, 100, 0, 0},
        {1, 100, 40, 2, 200, 80, 1}, {1, 101, 40, 2, 200, 80, 0}, {1, 1, 0, 3, 100, 80, 1},
        {1, 0, 0, 3, 100, 80, 0},    {1, -1, 0, 3, 100, 80, 0},   {2, -1, 0, 3, 100, 80, 1},
        {2, 1, 0, 3, 100, 80, 0},    {1, 60, 20, 4, 100, 0, 1},   {1, 60, 21, 4, 100, 0, 0},
        {1, 0, 0, 0, 100, 100, 0},   {1, 0, 0, 5, 100, 100, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(model_admin::IsInAOE(k.side, 500 + k.dx, 300 + k.dy, 500, 300, k.type, k.s1, k.s2),
                  k.inside)
            << "type " << k.type << " dx " << k.dx << " dy " << k.dy;
}

TEST(World, SetupSortsPlacesAndQueuesOpeningCommandsInOrder) {
    battle_fixture fx;
    // Given far reach first: sorting puts the short reach in slot 1.
    auto far = fx.hero_model(1003), near = fx.hero_model(1001);
    auto w = fx.world(std::vector<model_ptr>{far, near}, std::vector<model_ptr>{fx.monster(2001)});
    w->setupEntities();
    EXPECT_EQ(w->model_of(1), near);
    EXPECT_EQ(w->model_of(2), far);
    EXPECT_EQ(w->c.pawn_entity_1, (id_list{1, 2}));
    EXPECT_EQ(w->c.pawn_entity_2, (id_list{3}));
    EXPECT_EQ(w->c.grid[1], (cell{-3, 4}));
    EXPECT_EQ(w->c.pos_x[1], -280);
    EXPECT_EQ(w->c.pos_y[1], 310);
    // Both sides keep their row and head for the middle, side 1 for column 10 and side 2 for
    // column 7.
    EXPECT_EQ(w->c.head_for_grid[1], (cell{10, 4}));
    EXPECT_EQ(w->c.direction_x[1], 1);
    EXPECT_EQ(w->c.grid[3], (cell{19, 4}));
    EXPECT_EQ(w->c.direction_x[3], -1);
    EXPECT_EQ(w->c.head_for_grid[3], (cell{7, 4}));
    EXPECT_EQ(w->d.display_pawns, (id_list{1, 2}));
    EXPECT_EQ(w->c.alive_pawn, (id_list{1, 2, 3}));
    EXPECT_EQ(w->count, 0);

    // load_anim per pawn in id order, then each living pawn's opening command.
    std::vector<int> order;
    for (const auto& c : w->q.view_command_queue)
        if (c.code == state_modify::load_anim || c.code == state_modify::target_grid ||
            c.code == state_modify::anim)
            order.push_back(enums::num(c.code) * 100 + static_cast<int>(c.number(0)));
    // The heroes open with target_grid, while the monster opens with anim because it is still
    // lying down.
    EXPECT_EQ(order, (std::vector<int>{1501, 1502, 1503, 1601, 1602, 503}));
    const auto grid_cmds = of_code(*w, state_modify::target_grid);
    // The arguments are the pawn id, its start cell and the cell it heads for.
    EXPECT_EQ(grid_cmds[0], (view_command(state_modify::target_grid, {1, -3, 4, 10, 4})));
    // The monster lies 20 frames and stands 15: stiff for 35 with the lying animation.
    const auto lying = of_code(*w, state_modify::anim).back();
    EXPECT_EQ(lying, (view_command(state_modify::anim, {3, 35, enums::anim_key::wait1, vc_arg::empty(), 1})));
    EXPECT_EQ(w->c.anim_state[3], ANIM_STATE::STIFF);
}

TEST(World, LyingMonsterStandsAfterItsLyingTime) {
    battle_fixture fx;
    auto w = fx.world({}, std::vector<model_ptr>{fx.monster(2001)});
    w->setupEntities();
    // Drops the opening commands, so that anims holds only what the loop sends.
    w->q.view_command_queue.clear();
    std::vector<std::pair<int, view_command>> anims;
    // Lying takes frames 1 to 20, standing starts at 21 and lasts 15, so idle comes at 21 + 15 =
    // 36, the last frame run here.
    for (int f = 1; f <= 36; ++f) {
        w->loop();
        for (const auto& c : w->q.view_command_queue)
            if (c.code == state_modify::anim) anims.push_back({w->count, c});
        w->q.view_command_queue.clear();
    }
    ASSERT_GE(anims.size(), 2u);
    EXPECT_EQ(anims[0].first, 21);
    EXPECT_EQ(anims[0].second,
              (view_command(state_modify::anim, {1, 15, enums::anim_key::stand, vc_arg::empty(), 1})));
    EXPECT_EQ(anims[1].first, 36);
    EXPECT_EQ(anims[1].second.number(2), enums::anim_key::idle);
    // Idle carries -1 where the lying and standing commands carry a number of frames.
    EXPECT_EQ(anims[1].second.number(1), -1);
}

// The first argument is the frame number to run in, not a delay. Callbacks of one frame run in the
// order they were added.
TEST(World, TimersRunInOrderAndNeverForTheCurrentFrame) {
    battle_fixture fx;
    auto w = fx.world({}, {});
    w->setupEntities();
    std::vector<int> ran;
    w->addTimerCommand(2, [&] { ran.push_back(1); });
    w->addTimerCommand(2, [&] { ran.push_back(2); });
    // The clock stands at 0 after setup, so this asks for the current frame and is dropped.
    w->addTimerCommand(0, [&] { ran.push_back(99); });
    w->addTimerCommand(1, [&] {
        ran.push_back(3);
        w->addTimerCommand(1, [&] { ran.push_back(98); });  // too late: dropped
        w->addTimerCommand(2, [&] { ran.push_back(4); });   // joins frame 2's list
    });
    w->loop();
    w->loop();
    // One frame more than any timer asks for, to show that the dropped ones do not turn up late.
    w->loop();
    // Frame 1 runs 3, which adds 4 behind the two callbacks already waiting for frame 2.
    EXPECT_EQ(ran, (std::vector<int>{3, 1, 2, 4}));
}

TEST(World, LogicCommandsRunOncePerFrame) {
    battle_fixture fx;
    auto w = fx.world(std::vector<model_ptr>{fx.hero_model(1001)}, std::vector<model_ptr>{fx.monster(2001)});
    w->setupEntities();
    w->addLogicCommand("update_target");
    w->addLogicCommand("update_target");
    w->addLogicCommand("update_target");
    // A name that is already waiting is not queued a second time.
    EXPECT_EQ(w->q.logic_command_queue.size(), 1u);
    // An unknown name is refused when it is added, not when the queue is run.
    EXPECT_THROW(w->addLogicCommand("nope"), battle_error);
    w->performLogicCommand();
    EXPECT_TRUE(w->q.logic_command_queue.empty());
    // The queued command has run: each pawn now targets the only enemy it has.
    EXPECT_EQ(w->c.current_target[1], 2);
    EXPECT_EQ(w->c.current_target[2], 1);
}

TEST(World, EndTest) {
    battle_fixture fx;
    auto w = fx.world(std::vector<model_ptr>{fx.hero_model(1001)}, std::vector<model_ptr>{fx.monster(2001)});
    w->setupEntities();
    EXPECT_FALSE(w->isBattleEnd());
    // Reaching frame 2700 ends the battle although both sides still live.
    w->count = 2700;
    EXPECT_TRUE(w->isBattleEnd());
    w->c.waiting_pawn = {1};
    EXPECT_FALSE(w->isBattleEnd());  // a pawn waiting for rebirth keeps it open
    // Back to an early frame, so that the empty enemy side alone must end the battle.
    w->count = 10;
    w->c.waiting_pawn.clear();
    w->c.original_alive_pawn_2.clear();
    EXPECT_TRUE(w->isBattleEnd());

    auto empty = fx.world(std::vector<model_ptr>{fx.hero_model(1001)}, {});
    empty->setupEntities();
    EXPECT_TRUE(empty->isBattleEnd());
}

TEST(World, SkillAreaAroundATargetShiftsByItsSide) {
    battle_fixture fx;
    // Skill 200 is the one under test: a box (scope_type 2) whose centre is moved by targetarea,
    // 30 across and 10 down the y axis.
    fx.f.rows("skill", {{{"id", "100"},
                         {"targeting", "B1"},
                         {"skill_component", "skill"},
                         {"unit_component", "unit"},
                         {"attack_type", "1"},
                         {"ad", "1"},
                         {"ad_step", "0"},
                         {"ap", "0"},
                         {"ap_step", "0"},
                         {"init", "0"},
                         {"step", "0"},
                         {"distance", "8"}},
                        {{"id", "200"},
                         {"skill_component", "skill"},
                         {"unit_component", "unit"},
                         {"scope_type", "2"},
                         {"scope", "20"},
                         {"scope_extend", "20"},
                         {"scopetarget", "3"},
                         {"targetarea", "30|10"}}});
    auto w = fx.world(std::vector<model_ptr>{fx.hero_model(1001)}, std::vector<model_ptr>{fx.monster(2001)});
    w->setupEntities();
    // Target 2 (side 2) at (500, 300): the area is centred on (470, 310).
    w->c.pos_x[2] = 500;
    w->c.pos_y[2] = 300;
    w->c.pos_x[1] = 470;
    w->c.pos_y[1] = 310;
    // For a side 2 target the x offset is subtracted and the y offset added: 500 - 30 = 470 and
    // 300 + 10 = 310, where pawn 1 stands.
    EXPECT_EQ(w->getSkillTargetPawn(200, 1, 2), (id_list{1}));
    w->c.pos_x[1] = 530;
    // Pawn 1 now stands at 500 + 30, the spot an unmirrored offset would give, and is not hit.
    EXPECT_TRUE(w->getSkillTargetPawn(200, 1, 2).empty());
    // Around a side-1 target the offset points the other way: (530, 310).
    w->c.pos_x[2] = 530;
    w->c.pos_y[2] = 310;
    w->c.pos_x[1] = 500;
    w->c.pos_y[1] = 300;
    // The target is now pawn 1 at (500, 300). Only x changes its sign with the side; y is again
    // 300 + 10.
    EXPECT_EQ(w->getSkillTargetPawn(200, 1, 1), (id_list{2}));
}

}  // namespace
