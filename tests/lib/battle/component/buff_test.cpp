/*
 * Builds buffs and auras from small in-memory tables and checks the values they derive from level
 * and caster AP. SetUp() loads rows shared by most tests; a test of bad data makes its own
 * fixture. The numbers given to a buff are its two pawn ids, a number that differs within a test,
 * the row id, the level and the AP.
 */
#include "lib/battle/component/buff.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/battle/component/auro.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/support/table_fixture.h"

namespace {

using namespace battle;
using battle::test::table_fixture;

class BuffTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.rows("buff",
               {
                   {{"id", "1"},
                    {"time", "180"},
                    {"time_step", "2"},
                    {"buff_attr", "11"},
                    {"filter_enums", "1|3|3"}},
                   {{"id", "2"}, {"time", "60"}, {"buff_hp_mp", "31"}, {"buff_shield", "41"}, {"cover", "3"}},
                   {{"id", "3"}, {"time", "60"}, {"buff_state", "21"}, {"clean", "2"}},
                   {{"id", "4"}, {"time", "60"}, {"buff_state", "22"}},
               });
        f.rows(
            "buff_attr",
            {{{"id", "11"}, {"attr_id", "5|6"}, {"init", "0"}, {"step", "12|12"}, {"init_percent", "0.1"}}});
        f.rows("buff_state", {{{"id", "21"}, {"state", "1|2|3"}, {"break_anim", "1"}, {"anim_scale", "1.5"}},
                              {{"id", "22"}, {"state", "4|7"}}});
        f.rows("buff_hp_mp", {{{"id", "31"},
                               {"base_hp", "-48"},
                               {"step_hp", "-8"},
                               {"ap", "-0.5"},
                               {"base_mp", "5"},
                               {"step_mp", "1"},
                               {"base_hp_per", "100"}}});
        f.rows(
            "buff_shield",
            {{{"id", "41"}, {"base_hp", "360"}, {"step_hp", "60"}, {"shield_type", "3"}, {"is_clean", "1"}}});
        f.rows("auro", {{{"id", "7"},
                         {"target_type", "2|3|9"},
                         {"attr_id", "5|6|7|8"},
                         {"init", "0|0|0|0"},
                         {"step", "-4|-4|-1|-1"}}});
        tables = f.load();
    }
    table_fixture f;
    tables_ptr tables;
};

TEST_F(BuffTest, TimeAndAttributePartFollowTheLevel) {
    buff b(tables->buff, 1, 2, 1, 1, 10, 0);
    // 180 from the row plus 2 for each of 10 levels.
    EXPECT_EQ(b.time, 200);
    // Overwritten to show that resetTime() returns to the levelled 200, not to the row's 180.
    b.time = 3;
    b.resetTime();
    EXPECT_EQ(b.time, 200);
    ASSERT_TRUE(b.attr);
    // Row 1 names only an attribute part, so the other parts stay empty.
    EXPECT_FALSE(b.state || b.hp_mp || b.shield);

    buff five(tables->buff, 1, 2, 2, 1, 5, 0);
    EXPECT_THAT(five.attr->attr_id, testing::ElementsAre(5, 6));
    // Each is 0 + 12 * 5; the row gives one init for two attributes.
    EXPECT_THAT(five.attr->attr_val, testing::ElementsAre(60, 60));  // a missing init counts 0
    // The second attribute has no init_percent entry either, and gets 0.
    EXPECT_THAT(five.attr->percent_val, testing::ElementsAre(0.1, 0));
    // The row's tags as a set: 1 and 3, whatever the row repeats.
    EXPECT_THAT(five.filterEnums(), testing::AllOf(testing::Contains(1), testing::Contains(3),
                                                   testing::Each(testing::AnyOf(1, 3))));
    EXPECT_FALSE(five.clean().has_value());
}

TEST_F(BuffTest, HpMpAndShieldPartsReadTheCasterApOnce) {
    buff b(tables->buff, 1, 2, 1, 2, 10, 200);
    ASSERT_TRUE(b.hp_mp && b.shield);
    // Base -48, step -8 * 10 levels, and AP -0.5 * 200, which makes -228.
    EXPECT_DOUBLE_EQ(b.hp_mp->hp_delta, -48 - 80 - 100);
    // 5 + 1 * 10; the AP of 200 does not enter into it.
    EXPECT_DOUBLE_EQ(b.hp_mp->mp_delta, 15);
    EXPECT_DOUBLE_EQ(b.hp_mp->hp_delta_per, 100);
    EXPECT_EQ(b.hp_mp->pawn_id, 1);
    EXPECT_EQ(b.hp_mp->t_pawn_id, 2);
    EXPECT_EQ(b.cover(), 3);

    buff s(tables->buff, 1, 2, 2, 2, 5, 0);
    // 360 + 60 * 5, with an AP of 0.
    EXPECT_DOUBLE_EQ(s.shield->shield_value, 660);
    EXPECT_EQ(s.shield->shield_type, 3);
    EXPECT_EQ(s.shield->is_clean, 1);
    EXPECT_EQ(s.shield->buff, 2);
}

TEST_F(BuffTest, StatePartQueries) {
    buff ctrl(tables->buff, 1, 2, 1, 3, 1, 0);
    // Row 3 carries states 1, 2 and 3 and counts as control; row 4 below, with 4 and 7, does not.
    EXPECT_TRUE(ctrl.isCtrlState());
    EXPECT_EQ(ctrl.breakAnim(), 1);
    EXPECT_EQ(ctrl.anim_scale(), 1.5);
    EXPECT_EQ(ctrl.clean(), 2);

    buff immune(tables->buff, 1, 2, 2, 4, 1, 0);
    EXPECT_FALSE(immune.isCtrlState());
    EXPECT_EQ(immune.anim_scale(), 1);

    // Row 1 has no state part at all, so the queries must answer with neutral values (false, 0 and
    // a scale of 1) instead of failing.
    buff none(tables->buff, 1, 2, 3, 1, 1, 0);
    EXPECT_FALSE(none.isCtrlState());
    EXPECT_EQ(none.breakAnim(), 0);
    EXPECT_EQ(none.anim_scale(), 1);
}

TEST(BuffShield, ShieldWithoutTypeIsRefused) {
    table_fixture f;
    f.rows("buff", {{{"id", "5"}, {"time", "60"}, {"buff_shield", "42"}}});
    f.rows("buff_shield", {{{"id", "42"}, {"base_hp", "10"}}});
    // The checked load already rejects the row, before any buff is built.
    EXPECT_THROW(f.load(), battle_error);
    // The buff keeps its own refusal for tables that were never checked.
    const tables_ptr tables = f.load_unchecked();
    // FAIL() catches a constructor that does not throw. The number ending the message is the
    // shield row's 42, not the buff's 5.
    try {
        buff b(tables->buff, 1, 2, 1, 5, 1, 0);
        FAIL();
    } catch (const battle_error& e) {
        EXPECT_STREQ(e.what(), "shield type error42");
    }
}

TEST_F(BuffTest, AuroSplitsSidesFromSexesAndScalesByLevel) {
    // The row's 2|3|9 is split by value: 2 becomes a side, 3 a sex filter, and 9 is dropped.
    auro a(3, 1, 7, 10, tables->auro.row(7));
    EXPECT_EQ(a.target_type, (std::vector<int>{2}));
    EXPECT_EQ(a.sex_filter, (std::vector<int>{3}));  // 9 is outside both ranges
    // With an init of 0, level 10 gives -4 * 10 and -1 * 10.
    EXPECT_EQ(a.attr_val, (std::vector<double>{-40, -40, -10, -10}));
    EXPECT_TRUE(a.touches(3));
    EXPECT_FALSE(a.touches(4));
    auro zero(-1, 1, 7, 0, tables->auro.row(7));
    // At level 0 the steps add nothing; a product of -0 still compares equal to 0.
    EXPECT_EQ(zero.attr_val, (std::vector<double>{0, 0, 0, 0}));
}

}  // namespace
