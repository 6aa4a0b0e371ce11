#include "lib/battle/system/systems.h"

#include <gtest/gtest.h>

#include <limits>

#include "lib/battle/component/buff.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/support/battle_fixture.h"
#include "lib/battle/utils/utils.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using enums::state_modify;

// Hero 1001 is pawn 1 at (500, row 3); monsters 2001 are pawns 2 to 4.
class SystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.f.rows("monster", {battle_fixture::monster_row(2001, 0)});
        fx.f.rows("buff", {{{"id", "1"}, {"time", "3"}},
                           {{"id", "2"}, {"time", "9999"}, {"buff_hp_mp", "1"}},
                           {{"id", "3"}, {"time", "9999"}, {"buff_hp_mp", "2"}}});
        fx.f.rows("buff_hp_mp", {{{"id", "1"}, {"base_hp", "-10"}, {"base_mp", "7"}},
                                 {{"id", "2"}, {"base_hp_per", "-1"}, {"step_hp_per", "-1"}}});
        w = fx.world(std::vector<model_ptr>{fx.hero_model(1001)},
                     std::vector<model_ptr>{fx.monster(2001), fx.monster(2001), fx.monster(2001)});
        w->setupEntities();
        put(1, 500, 3);
        w->q.view_command_queue.clear();
    }
    void put(int id, double x, int row) {
        w->c.pos_x[id] = x;
        w->c.pos_y[id] = grid::grid_y(row);
        w->c.grid[id] = lib::posToGridPos(x, w->c.pos_y[id]);
    }
    int target_after_pass() {
        system::updateTargetType(*w);
        system::updateTargetByGrid(*w);
        return w->c.current_target[1];
    }
    battle_fixture fx;
    std::unique_ptr<model_admin> w;
};

TEST_F(SystemTest, NearestTargetPrefersTheOwnRowOnTies) {
    struct c {
        double x2, x3;
        int row2, row3;
        int want;
    };
    const std::vector<c> cases = {
        {600, 600, 5, 3, 3},  // other row, then own row: own row
        {600, 600, 3, 5, 2},  // own row, then other row: own row
        {600, 600, 5, 6, 2},  // both other rows: the first
        {600, 600, 3, 3, 3},  // both in the row: the last
        {600, 599, 3, 5, 3},  // nearer wins whatever its row
    };
    for (const auto& k : cases) {
        put(2, k.x2, k.row2);
        put(3, k.x3, k.row3);
        put(4, 2000, 1);
        EXPECT_EQ(target_after_pass(), k.want) << k.x2 << "/" << k.x3 << " rows " << k.row2 << "/" << k.row3;
    }
}

TEST_F(SystemTest, WithoutCandidatesAPawnStaysAndClaimsItsCell) {
    w->c.alive_pawn_2.clear();
    EXPECT_EQ(target_after_pass(), 0);
    EXPECT_EQ(w->c.head_for_pos[1].x, 500);
    EXPECT_EQ(w->c.grid_engaged.get(w->c.grid[1]), 1);
}

// The grid pass remembers each pawn's cell by its position; what it answers must be the
// cell of the position now, for a pawn never asked before as for one that moved.
TEST_F(SystemTest, APawnsCellFollowsItsPosition) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int fresh = w->c.max_pawn_entity;
    w->grow_pawn_columns(fresh);
    w->c.pos_x[fresh] = 0;
    w->c.pos_y[fresh] = 0;
    EXPECT_EQ(w->pawnCell(fresh), lib::posToGridPos(0, 0));
    struct c {
        double x, y;
    };
    const std::vector<c> moves = {{-0.0, 250}, {0.0, 250}, {80.5, 290}, {80.5, 290},
                                  {80.5, 330}, {nan, nan}, {-41, 150},  {nan, 150}};
    for (const auto& k : moves) {
        w->c.pos_x[1] = k.x;
        w->c.pos_y[1] = k.y;
        EXPECT_EQ(w->pawnCell(1), lib::posToGridPos(k.x, k.y)) << k.x << "," << k.y;
    }
}

TEST_F(SystemTest, FrontSkillUnderDisablingStates) {
    struct c {
        int ad, ap, charm, silence;
        std::optional<int> want;
    };
    const std::vector<c> cases = {{0, 0, 0, 0, 0}, {1, 1, 0, 0, -1}, {1, 1, 1, 0, 0},
                                  {1, 1, 0, 1, 0}, {1, 0, 0, 0, 0},  {0, 1, 0, 0, 0}};
    for (const auto& k : cases) {
        auto& bs = w->c.buff_state[1];
        bs[enums::buff_state::disable_ad] = k.ad;
        bs[enums::buff_state::disable_ap] = k.ap;
        bs[enums::buff_state::charm] = k.charm;
        bs[enums::buff_state::disable_skill] = k.silence;
        w->c.interval[1] = w->c.ack_speed[1];  // due once this frame counts it down
        w->d.skill_queue[1] = {0};
        system::updateIntervalAndFrontSkill(*w);
        EXPECT_EQ(w->c.front_skill[1], k.want) << k.ad << k.ap << k.charm << k.silence;
    }
    w->c.interval[1] = w->c.ack_speed[1] + 1;  // not yet due
    w->c.buff_state[1] = init_buff_state();
    system::updateIntervalAndFrontSkill(*w);
    EXPECT_EQ(w->c.front_skill[1], -1);
}

TEST_F(SystemTest, OnlyAHitOfMoreThanEightPercentInterrupts) {
    const double limit = w->d.hp_limit[1];
    w->q.modify_hp_queue = {{-0.08 * limit, 2, 1, 1}};
    system::updateModifyHPQueue(*w);
    EXPECT_NE(w->c.anim_state[1], enums::ANIM_STATE::STIFF);
    w->q.modify_hp_queue = {{-0.08 * limit - 1, 2, 1, 1}};
    system::updateModifyHPQueue(*w);
    EXPECT_EQ(w->c.anim_state[1], enums::ANIM_STATE::STIFF);
    // An entry whose target died first is dropped.
    w->c.hp[3] = 0;
    w->q.modify_hp_queue = {{-5, 1, 3, 1}};
    w->q.view_command_queue.clear();
    system::updateModifyHPQueue(*w);
    EXPECT_TRUE(w->q.view_command_queue.empty());
    EXPECT_TRUE(w->q.modify_hp_queue.empty());
}

TEST_F(SystemTest, ABuffWithOneFrameLeftGoesThatFrame) {
    auto b = lib::applyStateBuff(*w, 1, 1, 1, 0);
    ASSERT_TRUE(b);
    system::updateBuffCount(*w);  // 3 -> 2
    system::updateBuffCount(*w);  // 2 -> 1
    EXPECT_EQ(w->c.buff[1].size(), 1u);
    system::updateBuffCount(*w);  // 1 -> 0: removed
    EXPECT_TRUE(w->c.buff[1].empty());
}

TEST_F(SystemTest, HpMpBuffsTickOnEveryThirtiethFrameOfTheNormalLoop) {
    w->count = 24;
    lib::applyStateBuff(*w, 2, 1, 2, 0);  // lands in frame 25
    std::vector<int> ticks;
    for (int f = 25; f <= 125; ++f) {
        w->q.view_command_queue.clear();
        // A big-skill pause over frames 60 to 62: its ticks are skipped, not caught up.
        if (f >= 60 && f <= 62)
            w->mpLoop();
        else
            w->loop();
        for (const auto& c : w->q.view_command_queue)
            if (c.code == state_modify::hp && c.number(0) == 2 && c.number(3) == 0) ticks.push_back(w->count);
    }
    EXPECT_EQ(ticks, (std::vector<int>{30, 90, 120}));
    // The mana of the part goes to its caster, once per tick.
    EXPECT_EQ(w->c.mp[1], 3 * 7);
}

TEST_F(SystemTest, PercentTicksCountAnHpLimitOfAtMostOneHundredThousand) {
    struct c {
        double limit;
        int level;  // the part takes (1 + level) ten-thousandths of the limit per tick
        double loss;
    };
    // Within +-1 ten-thousandth the share is ignored.
    for (auto k : std::vector<c>{{300000, 499, 5000}, {50000, 499, 2500}, {50000, 0, 0}, {50000, 1, 10}}) {
        w->d.hp_limit[2] = k.limit;
        w->c.hp[2] = k.limit;
        lib::removeBuffByTableID(*w, 2, 3);
        lib::applyStateBuff(*w, 3, 1, 2, k.level);
        w->count = 30;
        system::updateHpMpWithBuff(*w);
        EXPECT_EQ(w->c.hp[2], k.limit - k.loss) << k.limit << " at level " << k.level;
    }
}

TEST_F(SystemTest, RecordingFloorsNumbersAndSkipsQuietFrames) {
    w->count = 4;
    system::reportCommand(*w);  // nothing queued: no entry
    EXPECT_TRUE(w->o.command.empty());
    w->emit({state_modify::pos, {1, -0.125, 12.349}});
    w->emit({state_modify::anim, {1, -1, "walk", vc_arg::empty(), 1}});
    w->count = 5;
    system::reportCommand(*w);
    EXPECT_TRUE(w->q.view_command_queue.empty());
    EXPECT_EQ(w->o.command.size(), 1u);
    EXPECT_EQ(w->o.command.text(), R"("5":[[1,1,-0.13,12.34],[5,1,-1,"walk",null,1]])");
}

}  // namespace
