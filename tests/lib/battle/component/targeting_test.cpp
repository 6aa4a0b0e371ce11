#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "lib/battle/component/component_factory.h"
#include "lib/battle/component/skill.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;

// Side 1: pawns 1 and 2; side 2: pawns 3 and 4, both 280 from pawn 1 (x + y distance).
class TargetingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* codes[] = {"A1", "A2", "G1", "H1", "B1", "B4", "B8", "B11", "Z1", "B", "Q1", "E13"};
        int id = 11;
        for (const char* c : codes) {
            b.skill(id, {{"targeting", c}});
            code_skill[c] = id++;
        }
        b.skill(30, {{"targeting", "B1"}, {"hit_num", "3"}});
        b.skill(31, {{"targeting", "B1"}, {"hit_num", "3"}, {"hit_repeat", "1"}});
        b.skill(32, {{"targeting", "B4"}, {"collision_num", "2"}});
        b.skill(1, {});
        for (int m : {101, 102, 201, 202}) b.fighter(m, {{"skill0", "1"}});
        w = &b.start({101, 102}, {201, 202});
        b.place(1, 5, 4);
        b.place(2, 3, 4);
        b.place(3, 8, 3);
        b.place(4, 8, 5);
        b.draws->fallback = 0.5;
    }
    std::vector<int> targets(int skill_id, int caster = 1, int colour = 0, std::vector<int> hit = {}) {
        auto s = make_skill("skill", *w, skill_id, caster, colour);
        const auto found = s->getSkillTargets(skill_id, caster, hit);
        return {found.begin(), found.end()};
    }

    battle_fixture b;
    model_admin* w = nullptr;
    std::map<std::string, int> code_skill;
};

TEST_F(TargetingTest, LettersSelectorsAndTies) {
    w->c.mp[3] = w->c.mp[4] = 400;
    w->c.hp[3] = w->c.hp[4] = 800;
    struct Case {
        const char* code;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"A1", {1}},     // its own nearest teammate at distance 0
        {"A2", {2}},     // the caster taken out
        {"G1", {1, 2}},  // all teammates, the caster included
        {"H1", {3, 4}},  // all enemies
        {"B1", {3}},     // equal distance: the earlier in the team list
        {"B4", {3}},     // equal HP: the earlier
        {"B8", {4}},     // equal mana: the later
        {"E13", {4}},    // farthest, the later among equals
        {"Z1", {}},      // nothing chosen yet
        {"B", {}},       // a single pick without selector
        {"Q1", {}},      // unknown letter
    };
    for (const auto& c : cases) EXPECT_EQ(targets(code_skill[c.code]), c.expected) << c.code;
}

TEST_F(TargetingTest, FullManaPassesOverEveryCandidate) {
    w->c.mp[3] = w->c.mp[4] = 1000;
    EXPECT_TRUE(targets(code_skill["B11"]).empty());
    w->c.mp[4] = 999;
    EXPECT_EQ(targets(code_skill["B11"]), (std::vector<int>{4}));
}

TEST_F(TargetingTest, ZReusesTheInstancesLastChoice) {
    auto s = make_skill("skill", *w, code_skill["H1"], 1, 0);
    EXPECT_THAT(s->getSkillTargets(code_skill["H1"], 1, {}), testing::ElementsAre(3, 4));
    EXPECT_THAT(s->getSkillTargets(code_skill["Z1"], 1, {}), testing::ElementsAre(3, 4));
}

TEST_F(TargetingTest, CharmedCasterAimsAtItsFormerTeammates) {
    w->d.team_type[1] = 2;
    EXPECT_EQ(targets(code_skill["B1"]), (std::vector<int>{2}));
}

TEST_F(TargetingTest, AimCircleAndChains) {
    auto aimed = make_skill("skill", *w, code_skill["H1"], 1, 0);
    aimed->setAimTargets(2);
    EXPECT_THAT(aimed->getSkillTargets(code_skill["H1"], 1, {}), testing::ElementsAre(2));

    b.p(1).circle_target = {4};
    EXPECT_EQ(targets(code_skill["A1"], 1, 1), (std::vector<int>{4}));  // collision 1: the circle itself
    b.p(1).circle_target = {3, 4};
    w->c.hp[4] = 10;
    EXPECT_EQ(targets(32, 1, 1), (std::vector<int>{4}));  // lowest HP inside the circle

    b.p(1).circle_target.clear();
    EXPECT_EQ(targets(30, 1, 0, {3}), (std::vector<int>{4}));
    EXPECT_TRUE(targets(30, 1, 0, {3, 4}).empty());
    EXPECT_EQ(targets(31, 1, 0, {3, 4}), (std::vector<int>{3}));  // may go back, never twice in a row
}

}  // namespace
