#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "battle_fixture.h"
#include "lib/battle/component/damage.h"
#include "lib/battle/component/death.h"
#include "lib/battle/component/skill.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;

bool holds(std::span<const int> v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Whether an hp command raised the pawn to that many hit points.
bool healed(const model_admin& w, int pawn_id, double hp) {
    return std::any_of(w.q.view_command_queue.begin(), w.q.view_command_queue.end(),
                       [&](const view_command& c) {
                           return c.code == enums::state_modify::hp && c.number(0) == pawn_id &&
                                  c.number(1) == hp && c.number(2) == hp;
                       });
}

// A kills B with one hit of 2000 at frame 90; B may carry a death state.
struct death_setup {
    battle_fixture b;
    model_admin* w = nullptr;
    explicit death_setup(const std::string& behaviour_param, int behaviour = 2) {
        b.skill(1, {{"init", "2000"}});
        b.skill(2, {{"attack_type", "0"}});
        b.skill(3, {{"attack_type", "0"}, {"targeting", "A1"}});
        b.states = {{{"id", "50"},
                     {"condition", "2"},
                     {"behavior", std::to_string(behaviour)},
                     {"behavior_param", behaviour_param},
                     {"skill", behaviour == 0 ? "3" : ""}}};
        b.fighter(101, {{"skill0", "1"}});
        b.fighter(201, {{"skill0", "2"}, {"skill2", "3"}, {"state", "50"}, {"state_skill", "0"}});
        w = &b.start({101}, {201});
        b.place(1, 5, 5);
        b.place(2, 12, 5);
        b.retarget();
        b.draws->fallback = 0.5;
        for (int f = 0; f < 90; ++f) w->loop();
    }
};

TEST(DeathTrigger, RebirthWaitsThenRevivesWithHealedHp) {
    death_setup s("100|0.5|0.005");
    auto& w = *s.w;
    EXPECT_EQ(w.c.hp[2], 0);
    EXPECT_TRUE(holds(w.c.waiting_pawn, 2));
    EXPECT_FALSE(holds(w.c.alive_pawn, 2));
    EXPECT_TRUE(holds(w.c.original_alive_pawn_2, 2));
    EXPECT_FALSE(w.isBattleEnd());  // its side is not beaten while it waits
    EXPECT_EQ(s.b.p(2).death_component->is_reborn, 1);
    for (int f = 0; f < 99; ++f) w.loop();
    EXPECT_EQ(w.c.hp[2], 0);
    EXPECT_FALSE(healed(w, 2, 505));
    // Frame 190: healed by 1000 × (0.5 + 0.005 × level 1) and back in play; A, whose
    // interval ran out long ago, takes it as its target in the same frame and its second
    // death is final.
    w.loop();
    EXPECT_TRUE(healed(w, 2, 505));
    EXPECT_FALSE(holds(w.c.waiting_pawn, 2));
    EXPECT_FALSE(holds(w.c.original_alive_pawn_2, 2));
    EXPECT_TRUE(w.isBattleEnd());
}

TEST(DeathTrigger, RebirthWithoutPauseRevivesOnTheNextFrame) {
    death_setup s("0|0.5|0");
    auto& w = *s.w;
    EXPECT_TRUE(holds(w.c.waiting_pawn, 2));
    w.loop();
    EXPECT_EQ(w.c.hp[2], 500);
    EXPECT_FALSE(holds(w.c.waiting_pawn, 2));
}

TEST(DeathTrigger, SkillBeforeDeathLeavesTheListsAtOnceAndCasts) {
    death_setup s("", 0);
    auto& w = *s.w;
    EXPECT_FALSE(holds(w.c.original_alive_pawn_2, 2));
    EXPECT_TRUE(w.c.waiting_pawn.empty());
    const bool cast = std::any_of(w.q.skill_component_queue_no_animation.begin(),
                                  w.q.skill_component_queue_no_animation.end(),
                                  [](const skill_ptr& sk) { return sk->root_id == 3; });
    const bool died_late =
        std::any_of(w.q.view_command_queue.begin(), w.q.view_command_queue.end(), [](const view_command& c) {
            return c.code == enums::state_modify::die && c.number(0) == 2 && c.number(1) == 1;
        });
    EXPECT_TRUE(cast);
    EXPECT_TRUE(died_late);
}

// B takes 100 per hit every 90 frames; its damage states give it buff 9 when they fire.
struct damage_setup {
    battle_fixture b;
    model_admin* w = nullptr;
    explicit damage_setup(int condition, const std::string& params) {
        b.skill(1, {{"init", "100"}});
        b.skill(2, {{"attack_type", "0"}});
        b.buffs = {{{"id", "9"}, {"time", "9999"}, {"cover", "99"}}};
        b.states = {{{"id", "60"},
                     {"condition", std::to_string(condition)},
                     {"condition_param", params},
                     {"behavior", "0"},
                     {"buff", "9"}}};
        b.fighter(101, {{"skill0", "1"}});
        b.fighter(201, {{"skill0", "2"}, {"hp", "100000"}, {"state", "60"}, {"state_skill", "0"}});
        w = &b.start({101}, {201});
        b.place(1, 5, 5);
        b.place(2, 12, 5);
        b.retarget();
        b.draws->fallback = 0.5;
    }
    int fired() const {
        auto it = w->c.buff_cover[2].find(9);
        return it == w->c.buff_cover[2].end() ? 0 : it->second;
    }
};

TEST(DamageTrigger, ThresholdStepsFireOnePerHarmWithCoolDown) {
    damage_setup s(7, "250|2|0");
    ASSERT_TRUE(s.b.p(2).damage_component);
    for (int hit = 1; hit <= 6; ++hit) {
        for (int f = 0; f < 90; ++f) s.w->loop();
        const int expected = hit < 3 ? 0 : (hit < 5 ? 1 : 2);  // steps at 250 and 500, at most 2
        EXPECT_EQ(s.fired(), expected) << hit;
    }
}

TEST(DamageTrigger, WindowForgetsHarmOlderThanItsLength) {
    damage_setup wide(8, "200|200|0");
    for (int f = 0; f < 180; ++f) wide.w->loop();
    EXPECT_EQ(wide.fired(), 1);  // 100 at frame 90 and 100 at 180 lie within 200 frames

    damage_setup narrow(8, "90|200|0");
    for (int f = 0; f < 360; ++f) narrow.w->loop();
    EXPECT_EQ(narrow.fired(), 0);  // each hit is taken off at the start of the frame of the next
}

}  // namespace
