/*
 * Checks how a "buff_view" skill turns its child skills into a timed queue of hits, and which
 * targets it gives them. The skills are made directly on a started world, without running frames.
 */
#include "lib/battle/component/buff_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "lib/battle/component/component_factory.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;

TEST(BuffView, ChildrenEachHitAtLeastOnceAndTargetsTheCurrentTarget) {
    battle_fixture b;
    b.skill(1, {{"attack_type", "0"}});
    b.skill(40,
            {{"child", "41|42"}, {"skill_component", "buff_view"}, {"ex_type", "5"}, {"ex_param", "1|1"}});
    b.skill(41, {{"collision_num", "0"}, {"pretime", "2"}});
    b.skill(42, {{"collision_num", "2"}, {"pretime", "1"}, {"interval", "3"}, {"targeting", "C1"}});
    b.skill(43, {{"child", "41"}, {"skill_component", "buff_view"}, {"pretime", "3"}});
    b.fighter(101, {{"skill0", "1"}});
    b.fighter(201, {{"skill0", "1"}});
    auto& w = b.start({101}, {201});
    // Set by hand, since no frame has run to choose a target.
    w.c.current_target[1] = 2;
    auto s = make_skill("buff_view", w, 40, 1, 0);
    // Child 42 hits twice, at 1 and 1 + 3 = 4. Child 41 asks for 0 hits but still gets one, at 2.
    // The queue is ordered by time.
    EXPECT_EQ(s->queue().ids(), (std::vector<int>{42, 41, 42}));
    EXPECT_EQ(s->queue().times(), (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(b.draws->range_count, 0);  // no extra-hit draw in this variant
    EXPECT_THAT(s->getSkillTargets(41, 1, {}), testing::ElementsAre(2));
    EXPECT_TRUE(s->getSkillTargets(42, 1, {}).empty());  // only "B1" is known
    EXPECT_EQ(s->in_pretime(), 0);

    auto single = make_skill("buff_view", w, 43, 1, 0);
    // With a single child the queue holds the skill's own id, which comes out on the third update,
    // matching its pretime of 3.
    EXPECT_EQ(single->queue().ids(), (std::vector<int>{43}));
    EXPECT_FALSE(single->updatePreTime().has_value());
    EXPECT_FALSE(single->updatePreTime().has_value());
    EXPECT_EQ(single->updatePreTime(), 43);
}

}  // namespace
