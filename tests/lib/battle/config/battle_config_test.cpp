/*
 * Pins down the small building blocks of the battle rules: chance rolls, the seed taken from the
 * clock, fresh attribute and state arrays, and fixed numbers. The rolls run on a counting_source,
 * so both their results and the number of draws they use are known exactly.
 */
#include "lib/battle/config/battle_config.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/battle/config/attr_array.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/config/enums.h"

namespace {

using namespace battle;

// Hands out given draws and counts them.
class counting_source : public random_source {
public:
    // The list must not be empty, since uniform() takes the draw count modulo its size and starts
    // over at the end.
    explicit counting_source(std::vector<double> u) : u_(std::move(u)) {}
    double uniform() override { return u_[draws++ % u_.size()]; }
    int64_t range(int64_t lo, int64_t) override {
        ++draws;
        return lo;
    }
    int draws = 0;

private:
    std::vector<double> u_;
};

// A rate of 0 or 1 must still use up a draw; skipping it would shift every later draw of a seeded
// battle.
TEST(BattleConfig, RatingConsumesOneDrawWhateverTheRate) {
    counting_source r({0.0, 0.999999, 0.5});
    EXPECT_FALSE(rating(r, 0));  // 0 < 0 is false
    EXPECT_TRUE(rating(r, 1));
    EXPECT_FALSE(rating(r, 0.5));  // 0.5 < 0.5 is false
    EXPECT_EQ(r.draws, 3);
}

// 0.052 s is 52 ms, read backwards as 25; 0.5 ms becomes 5.0. For 123.456 the reversed text is
// 654.321, of which two decimals are expected.
TEST(BattleConfig, ClockSeedReversesTheMillisecondText) {
    EXPECT_DOUBLE_EQ(reversed_clock_seed(0.123456), 654.32);
    EXPECT_DOUBLE_EQ(reversed_clock_seed(0.052), 25);
    EXPECT_DOUBLE_EQ(reversed_clock_seed(0.0005), 5);
    // Below a millisecond of second reading the draw scales to 0 and the seed is 1.
    EXPECT_EQ(seed_from_clock(0.1, 0.0005), 1);
    const int64_t s = seed_from_clock(0.123456, 0.2);
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 200);
    EXPECT_EQ(s, seed_from_clock(0.123456, 0.2));
}

// Both arrays are taken before the write, so shared storage would show the 5 in b.
TEST(BattleConfig, FreshArraysAreZeroAndIndependent) {
    auto a = init_attr();
    auto b = init_attr();
    a[enums::attr::HP] = 5;
    EXPECT_EQ(b[enums::attr::HP], 0);
    EXPECT_EQ(a.size(), 46u);
    auto s = init_buff_state();
    EXPECT_EQ(s.size(), 11u);
    for (int v : s) EXPECT_EQ(v, 0);
}

// Adding or reordering an enum entry in the middle shifts the numbers after it, and these checks
// catch that.
TEST(BattleConfig, VocabularyKeepsItsWireNumbers) {
    EXPECT_EQ(enums::num(enums::state_modify::anim_speed), 38);
    EXPECT_EQ(enums::num(enums::state_modify::target_grid), 16);
    EXPECT_EQ(enums::attr::DAMAGE_PERCENT, 45);
    EXPECT_EQ(enums::attr_params[enums::attr::DIKANG_YINGZHI], 2.4);
    EXPECT_EQ(enums::attr_params[enums::attr::ADD_SKILL], 20);
    EXPECT_EQ(enums::anim_name[enums::anim_key::idle], "wait3");
    EXPECT_EQ(consts::game_loops, 2700);
}

}  // namespace
