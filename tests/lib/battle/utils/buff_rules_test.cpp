// How a buff lands: stacking, the target filter, the hit roll and control immunity.
#include <gtest/gtest.h>

#include "lib/battle/component/buff.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/support/battle_fixture.h"
#include "lib/battle/utils/utils.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using enums::state_modify;

// Attack kinds passed as the last argument of applyBuff. In the hit roll test below, AD hits can
// miss while a CURE hit lands over any level gap.
constexpr int AD = 1, CURE = 3;

// Hero 1001 is pawn 1 on side 1; monster 2001 (a man) is pawn 2 and monster 2003 (a woman)
// pawn 3, both on side 2.
class BuffRules : public ::testing::Test {
protected:
    // The tables are filled before the world is built from them. The queue is emptied last, so a
    // test counts only the view commands of its own calls and none from setupEntities.
    void SetUp() override {
        // is_hit 1 makes a buff land without a roll. Only buff 30 leaves it out, so it is the one
        // the hit chance test uses. An absent cover behaves as a cover of 1.
        fx.f.rows("buff", {{{"id", "10"}, {"time", "100"}, {"time_step", "2"}, {"is_hit", "1"}},
                           {{"id", "11"}, {"time", "100"}, {"cover", "1"}, {"is_hit", "1"}},
                           {{"id", "12"}, {"time", "100"}, {"cover", "3"}, {"is_hit", "1"}},
                           {{"id", "13"}, {"time", "100"}, {"buff_state", "1"}, {"is_hit", "1"}},
                           {{"id", "20"}, {"time", "100"}, {"is_hit", "1"}, {"target_filter", "1"}},
                           {{"id", "21"}, {"time", "100"}, {"is_hit", "1"}, {"target_filter", "2"}},
                           {{"id", "22"}, {"time", "100"}, {"is_hit", "1"}, {"target_filter", "0"}},
                           {{"id", "23"}, {"time", "100"}, {"is_hit", "1"}, {"target_filter", "4"}},
                           {{"id", "24"}, {"time", "100"}, {"is_hit", "1"}, {"target_filter", "2|4"}},
                           {{"id", "25"}, {"time", "100"}, {"is_hit", "1"}, {"target_filter", "1|2"}},
                           {{"id", "30"}, {"time", "100"}},
                           {{"id", "40"}, {"time", "100"}, {"buff_state", "2"}, {"is_hit", "1"}},
                           {{"id", "41"}, {"time", "100"}, {"buff_state", "3"}, {"is_hit", "1"}},
                           {{"id", "50"}, {"time", "100"}, {"is_hit", "1"}, {"filter_enums", "1"}},
                           {{"id", "51"}, {"time", "100"}, {"is_hit", "1"}, {"filter_enums", "2"}}});
        // The buff_state column of a buff names a row here: buff 13 takes row 1 and breaks the
        // holder's animation, buff 40 takes row 2 and counts as control, buff 41 takes row 3 and
        // does not.
        fx.f.rows("buff_state", {{{"id", "1"}, {"state", "4"}, {"break_anim", "1"}},
                                 {{"id", "2"}, {"state", "1|2|3"}},
                                 {{"id", "3"}, {"state", "4|7"}}});
        w = fx.world(std::vector<model_ptr>{fx.hero_model(1001)},
                     std::vector<model_ptr>{fx.monster(2001), fx.monster(2003)});
        w->setupEntities();
        w->q.view_command_queue.clear();
    }
    // The holder's live buffs of a table id, oldest first.
    std::vector<buff*> held(int pawn_id, int table_id) const {
        // The pointers are borrowed from buff_entity, which keeps ownership. Fetch them again
        // after any call that may remove a buff.
        std::vector<buff*> out;
        for (int id : w->c.buff[pawn_id])
            if (w->c.buff_entity[id]->table_id == table_id) out.push_back(w->c.buff_entity[id].get());
        return out;
    }
    // Counts the queued view commands with this code whose first number is the pawn.
    int count(state_modify code, int pawn_id) const {
        int n = 0;
        for (const auto& c : w->q.view_command_queue) n += c.code == code && c.number(0) == pawn_id;
        return n;
    }
    battle_fixture fx;
    // Declared after fx, so the world is destroyed first, while the fixture it was built from
    // still exists.
    std::unique_ptr<model_admin> w;
};

TEST_F(BuffRules, AOneInstanceBuffGivenAgainRestartsItsTimeAndMakesNoCopy) {
    for (int table_id : {10, 11}) {  // cover empty and cover 1
        lib::applyBuff(*w, {table_id}, 1, 2, 10, AD);
        ASSERT_EQ(held(2, table_id).size(), 1u) << table_id;
        buff* first = held(2, table_id)[0];
        // Read from the buff rather than written as a number, because the two table ids differ in
        // time_step. Lowering the time to 3 afterwards makes a restart visible.
        const double full = first->time;
        first->time = 3;
        lib::applyBuff(*w, {table_id}, 1, 2, 10, AD);
        ASSERT_EQ(held(2, table_id).size(), 1u) << table_id;
        // The same address shows that the existing buff was refreshed, not replaced by a new one
        // of the same id.
        EXPECT_EQ(held(2, table_id)[0], first) << table_id;
        EXPECT_EQ(first->time, full) << table_id;
    }
    // Time plus a step per level: 100 + 2 x 10.
    EXPECT_EQ(held(2, 10)[0]->time, 120);
    // The states give the same refresh without a hit.
    held(2, 10)[0]->time = 1;
    // A refresh returns null because no new buff is made. A null result therefore does not mean
    // that the pawn lacks the buff.
    EXPECT_EQ(lib::applyStateBuff(*w, 10, 1, 2, 10), nullptr);
    EXPECT_EQ(held(2, 10).size(), 1u);
    EXPECT_EQ(held(2, 10)[0]->time, 120);
}

TEST_F(BuffRules, ACoverOfThreeStacksToThreeAndRestartsThemAll) {
    lib::applyBuff(*w, {12}, 1, 2, 0, AD);
    lib::applyBuff(*w, {12}, 1, 2, 0, AD);
    ASSERT_EQ(held(2, 12).size(), 2u);
    // At level 0 the full time is the plain 100, so 7 can't be mistaken for a restarted buff.
    for (buff* b : held(2, 12)) b->time = 7;
    lib::applyBuff(*w, {12}, 1, 2, 0, AD);  // a third is made, the two run from full time again
    ASSERT_EQ(held(2, 12).size(), 3u);
    for (buff* b : held(2, 12)) EXPECT_EQ(b->time, 100);
    for (buff* b : held(2, 12)) b->time = 7;
    lib::applyBuff(*w, {12}, 1, 2, 0, AD);  // no fourth
    ASSERT_EQ(held(2, 12).size(), 3u);
    for (buff* b : held(2, 12)) EXPECT_EQ(b->time, 100);
    // The stack count per pawn and table id must agree with the number of live buffs, and the
    // refused fourth must not raise it.
    EXPECT_EQ(w->c.buff_cover[2][12], 3);
}

TEST_F(BuffRules, ARefreshStillBreaksTheHoldersAnimation) {
    lib::applyBuff(*w, {13}, 1, 2, 0, AD);
    EXPECT_EQ(w->c.anim_state[2], enums::ANIM_STATE::STIFF);
    // Taken out of STIFF by hand, so that only the refresh can bring it back.
    w->c.anim_state[2] = enums::ANIM_STATE::WAITING;
    lib::applyBuff(*w, {13}, 1, 2, 0, AD);
    EXPECT_EQ(held(2, 13).size(), 1u);
    EXPECT_EQ(w->c.anim_state[2], enums::ANIM_STATE::STIFF);
}

TEST_F(BuffRules, TheTargetFilterWeighsTheHoldersCurrentSideAndKind) {
    // Caster pawn 1 (side 1); holders: itself, the man and the woman of side 2.
    struct c {
        int table_id;
        // Whether the buff should land on pawn 1, pawn 2 and pawn 3.
        bool self, man, woman;
    };
    // Side values widen the filter and the kind value narrows it: 1|2 lands on both sides, but 2|4
    // only on an enemy who is also a woman. A filter of 0 lands on nobody, while an absent one
    // (buff 10) lands on everybody here.
    const std::vector<c> cases = {
        {20, true, false, false}, {21, false, true, true},  {22, false, false, false}, {10, true, true, true},
        {23, false, false, true}, {24, false, false, true}, {25, true, true, true}};
    for (const auto& k : cases) {
        const std::array<std::pair<int, bool>, 3> holders = {{{1, k.self}, {2, k.man}, {3, k.woman}}};
        for (auto [pawn_id, lands] : holders) {
            // Each pair of pawn and table id comes up once, so the count is 0 or 1 and no refresh
            // can hide a wrong answer.
            lib::applyBuff(*w, {k.table_id}, 1, pawn_id, 0, AD);
            EXPECT_EQ(held(pawn_id, k.table_id).size(), lands ? 1u : 0u)
                << "buff " << k.table_id << " on pawn " << pawn_id;
        }
    }
    // A charmed enemy counts as the caster's teammate while the charm lasts.
    w->d.team_type[2] = 1;
    // The loop saw buff 20 refused on pawn 2. Only team_type has changed since, so the filter has
    // to read the side at the moment of the hit.
    lib::applyBuff(*w, {20}, 1, 2, 0, AD);
    EXPECT_EQ(held(2, 20).size(), 1u);
    // Covers the whole test, so refused buffs must not draw either. A stray draw would shift every
    // later random number of a battle.
    EXPECT_EQ(fx.rng->uniform_draws, 0) << "a buff that skips the roll drew";
}

TEST_F(BuffRules, TheHitChanceFallsWithTheLevelGapAboveTwentyAndCuresAlwaysLand) {
    struct c {
        double holder_level, buff_level;
        int attack_type;
        double draw;
        bool lands;
    };
    // A hit lands when the draw is below the chance, so the paired draws sit just under and just
    // over it.
    const std::vector<c> cases = {
        {21, 5, AD, 0.929, true},     // levels below 20 count as 20: gap 1, chance 0.9299
        {21, 5, AD, 0.931, false},    //
        {20, 1, AD, 0.999, true},     // no gap: certain
        {30, 25, AD, 0.6448, true},   // gap 5: chance 0.6449
        {30, 25, AD, 0.6450, false},  //
        {60, 1, CURE, 0.999, true},   // a healing hit lands whatever the gap
    };
    for (const auto& k : cases) {
        w->c.pawn_entity[2]->level = k.holder_level;
        // A buff left from an earlier case would make a miss look like a hit. With nothing to
        // remove, as in the first case, the call does no harm.
        lib::removeBuffByTableID(*w, 2, 30);
        fx.rng->uniforms = {k.draw};
        lib::applyBuff(*w, {30}, 1, 2, k.buff_level, k.attack_type);
        EXPECT_EQ(held(2, 30).size(), k.lands ? 1u : 0u)
            << "level " << k.holder_level << " vs " << k.buff_level << " draw " << k.draw;
    }
    // Two misses in one call float one miss text.
    lib::removeBuffByTableID(*w, 2, 30);
    w->q.view_command_queue.clear();
    // One draw for each of the two buffs. The holder is still at level 60 from the last case, so
    // against buff level 25 the gap is 35 and 0.99 misses.
    fx.rng->uniforms = {0.99, 0.99};
    lib::applyBuff(*w, {30, 30}, 1, 2, 25, AD);
    EXPECT_TRUE(held(2, 30).empty());
    EXPECT_EQ(count(state_modify::text_float, 2), 1);
}

TEST_F(BuffRules, AHitMakesNoControlBuffOnAPawnImmuneToControl) {
    // Set directly, so the immunity does not depend on some other buff landing first.
    w->c.buff_state[2][enums::buff_state::ctrl_immortal] = 1;
    lib::applyBuff(*w, {40}, 1, 2, 0, AD);
    EXPECT_TRUE(held(2, 40).empty());
    EXPECT_EQ(count(state_modify::buff_create, 2), 0);
    lib::applyBuff(*w, {41}, 1, 2, 0, AD);  // immunity states are no control
    EXPECT_EQ(held(2, 41).size(), 1u);
    // States and hooks give it all the same.
    EXPECT_NE(lib::applyStateBuff(*w, 40, 1, 2, 0), nullptr);
    // applyStateBuff passes over the immunity check that applyBuff makes for control buffs.
    EXPECT_EQ(held(2, 40).size(), 1u);
}

TEST_F(BuffRules, ALinkedHolderGetsACopyOfBuffsTaggedOne) {
    // The link is set on pawn 2 only, pointing at pawn 3. Buff 50 has filter_enums 1 and is copied
    // across; buff 51 has 2 and stays with pawn 2.
    w->c.pawn_entity[2]->line_pawn = 3;
    lib::applyBuff(*w, {50}, 1, 2, 0, AD);
    lib::applyBuff(*w, {51}, 1, 2, 0, AD);
    EXPECT_EQ(held(2, 50).size(), 1u);
    EXPECT_EQ(held(3, 50).size(), 1u);
    EXPECT_EQ(held(2, 51).size(), 1u);
    EXPECT_TRUE(held(3, 51).empty());
}

}  // namespace
