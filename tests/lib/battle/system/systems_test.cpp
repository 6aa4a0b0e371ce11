#include "lib/battle/system/systems.h"

#include <gtest/gtest.h>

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
        fx.f.rows("buff", {{{"id", "1"}, {"time", "3"}}});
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
        w->c.interval[1] = 0;
        w->d.skill_queue[1] = {0};
        system::updateFrontSkill(*w);
        EXPECT_EQ(w->c.front_skill[1], k.want) << k.ad << k.ap << k.charm << k.silence;
    }
    w->c.interval[1] = 1;  // not yet due
    w->c.buff_state[1] = init_buff_state();
    system::updateFrontSkill(*w);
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

TEST_F(SystemTest, RecordingFloorsNumbersAndSkipsQuietFrames) {
    w->count = 4;
    system::reportCommand(*w);  // nothing queued: no entry
    EXPECT_TRUE(w->o.command.empty());
    w->emit({state_modify::pos, {1, -0.125, 12.349}});
    w->emit({state_modify::anim, {1, -1, "walk", vc_arg::empty(), 1}});
    w->count = 5;
    system::reportCommand(*w);
    EXPECT_TRUE(w->q.view_command_queue.empty());
    ASSERT_EQ(w->o.command.size(), 1u);
    const auto f = w->o.command.frame(5);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0], (view_command(state_modify::pos, {1, -0.13, 12.34})));
    EXPECT_EQ(f[1][2].text(), "walk");
    EXPECT_FALSE(w->o.command.contains(4));
}

}  // namespace
