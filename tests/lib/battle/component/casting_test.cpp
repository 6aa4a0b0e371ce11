#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "lib/battle/component/component_factory.h"
#include "lib/battle/component/skill.h"
#include "lib/battle/component/unit.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;

// A (pawn 1) with a channelled big skill 3 that hits after 50 frames; side 2: pawns 2, 3 and 4.
class CastingTest : public ::testing::Test {
protected:
    void SetUp() override {
        b.skill(1, {{"attack_type", "0"}});
        b.skill(3, {{"init", "10"},
                    {"pretime", "50"},
                    {"stiff_time", "20"},
                    {"ex_type", "27"},
                    {"ex_param", "0|15|0.1|1"},
                    {"targeting", "B1"}});
        b.skill(4, {{"init", "10"}, {"targeting", "H1"}, {"targetarea", "40"}});
        b.skill(5,
                {{"stiff_time", "20"}, {"stiff_time2", "10"}, {"attack_type", "0"}, {"anim_name", "skill1"}});
        b.fighter(101, {{"skill0", "1"}, {"skill1", "3"}, {"skill2", "4"}, {"skill3", "5"}, {"color", "7"}});
        for (int m : {201, 202, 203}) b.fighter(m, {{"skill0", "1"}});
        w = &b.start({101}, {201, 202, 203});
        b.place(1, 5, 5);
        b.place(2, 12, 5);
        b.place(3, 12, 6);
        b.place(4, 13, 5);
        b.retarget();
        b.draws->fallback = 0.5;
        w->loop();
    }
    battle_fixture b;
    model_admin* w = nullptr;
};

TEST_F(CastingTest, BigSkillNeedsFullManaAndNoStiffness) {
    pawn& a = b.p(1);
    w->c.mp[1] = 999;
    EXPECT_FALSE(a.canInputMpSkill());
    w->c.mp[1] = 1000;
    EXPECT_TRUE(a.canInputMpSkill());
    w->c.anim_state[1] = enums::ANIM_STATE::STIFF;
    EXPECT_FALSE(a.canInputMpSkill());
    w->c.anim_state[1] = enums::ANIM_STATE::WAITING;
    a.inputMPSkill(1);  // the scene holds big skills back
    EXPECT_EQ(w->c.creating_unit[1], enums::creating_unit::none);
}

TEST_F(CastingTest, StoppedChannelSetsTheMultiplierOfTheFirstUnit) {
    pawn& a = b.p(1);
    w->c.mp[1] = 1000;
    a.mpSkillComponent();
    ASSERT_EQ(a.is_cast, 1);
    ASSERT_EQ(w->q.mp_skill_component_queue.size(), 1u);
    EXPECT_EQ(w->c.creating_unit[1], enums::creating_unit::mp_skill);
    EXPECT_EQ(w->c.mp[1], 0);

    a.cast_frames = 29;
    a.stopCast(false);
    EXPECT_EQ(a.is_cast, 1);  // under a second without force: nothing
    a.cast_frames = 45;
    a.stopCast(false);
    EXPECT_EQ(a.is_cast, 0);
    EXPECT_EQ(a.cast_frames, 0);
    EXPECT_DOUBLE_EQ(a.damage_percent, 1.3);
    EXPECT_EQ(w->q.mp_skill_component_queue.front()->getFront()->first, 1);

    auto s = make_skill("skill", *w, 4, 1, 2);
    world_vector<unit_start> made;
    a.unitComponent(4, s, made);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_DOUBLE_EQ(w->c.unit_entity[made[0].unit_id]->damage_percent, 1.3);
    EXPECT_DOUBLE_EQ(w->c.unit_entity[made[1].unit_id]->damage_percent, 1);
    EXPECT_DOUBLE_EQ(w->c.unit_entity[made[2].unit_id]->damage_percent, 1);
    EXPECT_DOUBLE_EQ(a.damage_percent, 1);
}

// A channel counts every normal frame, also while the pawn's turn of the skill push has
// nothing else to do (its interval running, its MP spent).
TEST_F(CastingTest, ChannelCountsEveryNormalFrame) {
    pawn& a = b.p(1);
    w->c.mp[1] = 1000;
    a.mpSkillComponent();
    ASSERT_EQ(a.is_cast, 1);
    w->c.interval[1] = 1000;
    for (int i = 0; i < 5; ++i) w->loop();
    EXPECT_EQ(a.is_cast, 1);
    EXPECT_EQ(a.cast_frames, 5);
    // At the MP limit again while the channel runs, with big skills cast by themselves: the
    // big skill cannot start, and the frames are still counted.
    w->auto_mp = 1;
    w->c.mp[1] = 1000;
    for (int i = 0; i < 3; ++i) w->loop();
    EXPECT_EQ(a.is_cast, 1);
    EXPECT_EQ(a.cast_frames, 8);
}

TEST_F(CastingTest, ForcedStopEndsAtAnyCount) {
    pawn& a = b.p(1);
    w->c.mp[1] = 1000;
    a.mpSkillComponent();
    a.cast_frames = 2;
    a.stopCast(true);
    EXPECT_EQ(a.is_cast, 0);
}

TEST_F(CastingTest, TargetAreaMirrorsForTargetsFacingLeft) {
    w->c.direction_x[2] = -1;
    w->c.direction_x[3] = 1;
    w->c.direction_x[4] = -1;
    auto s = make_skill("skill", *w, 4, 1, 2);
    world_vector<unit_start> made;
    b.p(1).unitComponent(4, s, made);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(w->c.unit_entity[made[0].unit_id]->flight().t_change_pos_x, -40);
    EXPECT_EQ(w->c.unit_entity[made[1].unit_id]->flight().t_change_pos_x, 40);
    EXPECT_EQ(w->c.unit_entity[made[2].unit_id]->flight().t_change_pos_x, -40);
}

TEST_F(CastingTest, TriggeredSkillAnimatesForItsFirstPartOnly) {
    pawn& a = b.p(1);
    a.inputSkillID(5);
    EXPECT_EQ(w->c.anim_state[1], enums::ANIM_STATE::SKILLING);
    EXPECT_EQ(w->c.anim_state_duration[1], 20);
    EXPECT_EQ(w->c.creating_unit[1], enums::creating_unit::skill);
    const size_t queued = w->q.skill_component_queue.size();
    a.inputSkillID(5);  // dropped while the first still creates units
    EXPECT_EQ(w->q.skill_component_queue.size(), queued);
    a.inputSkillID(999);  // none of its colours: ignored
    EXPECT_EQ(w->q.skill_component_queue.size(), queued);
}

}  // namespace

namespace {

// A repeating big skill is cast once as the big skill and twice more through the cycle,
// with its mana reset only once.
TEST(RepeatingBigSkill, CastsItsRepeatsThroughTheCycle) {
    battle::test::battle_fixture b;
    b.skill(1, {{"attack_type", "0"}});
    b.skill(3, {{"init", "100"}, {"get_mp", "100"}, {"ex_type", "11"}, {"ex_param", "3"}});
    b.skill(2, {{"attack_type", "0"}});
    b.fighter(101, {{"skill0", "1"}, {"skill1", "3"}, {"cd_time", "900"}});
    b.fighter(201, {{"skill0", "2"}, {"hp", "5000"}});
    auto& w = b.start({101}, {201}, [](battle::model_admin& world) { world.auto_mp = 1; });
    b.place(1, 5, 5);
    b.place(2, 12, 5);
    b.retarget();
    b.draws->fallback = 0.5;
    w.loop();
    w.c.mp[1] = 1000;
    for (int f = 0; f < 10; ++f) w.loop();
    EXPECT_EQ(w.c.hp[2], 4700);
    EXPECT_EQ(w.c.mp[1], 300);  // 0 + 100 at the big skill, then 100 for each repeat
    EXPECT_EQ(b.p(1).repeat_skill_times, 0);
    EXPECT_EQ(b.p(1).repeat_skill_color, -1);
}

}  // namespace

namespace {

// The cooldown runs down by the attack speed each frame, from the frame of the cast.
TEST(Cooldown, ACooldownOfHundredAtSpeedTenCastsEveryTenFrames) {
    battle_fixture b;
    b.skill(1, {{"init", "1"}});
    b.skill(2, {{"attack_type", "0"}});
    b.fighter(101, {{"skill0", "1"}, {"cd_time", "100"}, {"ack_speed", "10"}});
    b.fighter(201, {{"skill0", "2"}, {"hp", "100000"}});
    auto& w = b.start({101}, {201});
    b.place(1, 5, 5);
    b.place(2, 6, 5);
    b.retarget();
    b.draws->fallback = 0.5;
    std::vector<int> casts;
    for (int f = 0; f < 60; ++f) {
        const double before = w.c.interval[1];
        w.loop();
        if (w.c.interval[1] > before) casts.push_back(w.count);
    }
    ASSERT_GE(casts.size(), 3u);
    EXPECT_EQ(casts[1] - casts[0], 10);
    EXPECT_EQ(casts[2] - casts[1], 10);
}

}  // namespace
