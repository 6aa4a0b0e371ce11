/*
 * Checks the readers behind levels, VIP ranks, hero experience, stars, skill prices and
 * attributes. Some tests read the shipped tables and pin known values, so a change to that data
 * can fail them; the others use small tables with empty cells, missing rows and missing columns to
 * pin the defaults. Those defaults differ from reader to reader: a number, an empty text, a null
 * pointer or an empty optional.
 */
#include <gtest/gtest.h>

#include "app/tables/attr_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/player_table.h"
#include "app/tables/skill_price_table.h"
#include "app/tables/star_table.h"
#include "app/tables/vip_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;

TEST(PlayerTable, ShippedLevelsFollowTheirRules) {
    PlayerTable player(test::shippedTables());
    // The player record shows progress against the level below, so level 0 must give 0.
    EXPECT_EQ(player.totalExp(0), 0);
    EXPECT_EQ(player.totalExp(1), 6);
    EXPECT_EQ(player.totalExp(100), 613615);
    // Level 101 has no row, and a missing level reads as 0, the same answer as level 0.
    EXPECT_EQ(player.totalExp(101), 0);
    // The hero cap is the larger of the level and 10 plus half the level.
    EXPECT_EQ(player.heroMaxLev(1), 10);
    // At 19 the second rule gives 10 + 9.5 = 19.5, cut to 19; at 20 both sides are 20, and from 21
    // on the level itself is larger.
    EXPECT_EQ(player.heroMaxLev(19), 19);
    EXPECT_EQ(player.heroMaxLev(20), 20);
    EXPECT_EQ(player.heroMaxLev(21), 21);
    EXPECT_EQ(player.maxEnergy(1), 60);
    EXPECT_EQ(player.maxEnergy(2), 62);
    EXPECT_EQ(player.maxEnergy(100), 160);
    EXPECT_EQ(player.awardEnergy(44), 66);
    EXPECT_EQ(player.diffExp(10), 30);

    // A level 5 player reaching 100 experience leaves levels 5 to 9 and gains their energy.
    int level = 5;
    double energy = 0;
    while (100 >= player.totalExp(level) && player.totalExp(level) > 0) energy += player.awardEnergy(level++);
    // The check for a total above 0 matters past the last level: totalExp gives 0 for 101, and
    // without the check any experience would satisfy the first comparison and the loop would not
    // end.
    EXPECT_EQ(level, 10);
    // The level is raised only after its award is read, so 48 is the sum for levels 5, 6, 7, 8 and
    // 9; level 10 adds nothing yet.
    EXPECT_EQ(energy, 48);
}

TEST(VipTable, DefaultsAndFlags) {
    FixtureTables tables;
    tables.add("translation_zh_tw", {"name", "translation"}, {{"112a1", "每日可購買體力2次|技能點上限10點"}});
    // numStudy and gift have no column here, so they fall back to their defaults even for a level
    // that has a row.
    tables.add("vip", {"id", "arena_reset", "tresure_reward", "black_market", "num_energy", "vip_privilege1"},
               {{"0", "0", "", "", "1", "112a0"},
                {"1", "", "1.5", "2", "2", "112a1"},
                {"2", "1", "2", "1", "x", ""}});
    TableParser parser = tables.parser();
    TranslationTable translation(parser);
    VipTable vip(parser, translation);

    EXPECT_FALSE(vip.arenaReset(0));
    EXPECT_FALSE(vip.arenaReset(1));  // empty
    EXPECT_TRUE(vip.arenaReset(2));
    EXPECT_FALSE(vip.blackMarket(1));  // a flag is only the number 1
    EXPECT_TRUE(vip.blackMarket(2));
    EXPECT_EQ(vip.tresureReward(0), 1);  // empty cell
    EXPECT_EQ(vip.tresureReward(1), 1.5);
    EXPECT_EQ(vip.numEnergy(2), 0);  // no number
    EXPECT_EQ(vip.vipLevel(2), 2);
    // The bar in the translated text becomes a line break. The key of row 0, 112a0, has no
    // translation, hence the empty text on the next check.
    EXPECT_EQ(vip.vipPrivilege(1), "每日可購買體力2次\n技能點上限10點");
    EXPECT_EQ(vip.vipPrivilege(0), "");

    // A level without a row.
    EXPECT_EQ(vip.vipLevel(16), 0);
    // The fallback depends on the column: 1 for numStudy and tresureReward, 0 for numEnergy, false
    // for a flag.
    EXPECT_EQ(vip.numStudy(16), 1);
    EXPECT_EQ(vip.tresureReward(16), 1);
    EXPECT_EQ(vip.numEnergy(16), 0);
    EXPECT_FALSE(vip.skillBuy(16));
    // Columns the table lacks.
    EXPECT_EQ(vip.numStudy(1), 1);
    EXPECT_EQ(vip.gift(1), 0);
}

TEST(VipTable, ShippedLevels) {
    TableParser parser = test::shippedTables();
    TranslationTable translation(parser);
    VipTable vip(parser, translation);
    EXPECT_TRUE(vip.blackMarket(11));
    EXPECT_FALSE(vip.blackMarket(10));
    EXPECT_EQ(vip.chargeReq(15), 500000);
    EXPECT_EQ(vip.dianJinNum(3), 30);
    EXPECT_EQ(vip.tresureReward(4), 1.5);
    EXPECT_EQ(vip.employee(14), 4);
    // Both privilege texts must be present for each level from 0 to 15, which needs the row, its
    // key and the translation together.
    for (int level = 0; level <= 15; ++level) {
        EXPECT_FALSE(vip.vipPrivilege(level).empty()) << level;
        EXPECT_FALSE(vip.vipPrivilege2(level).empty()) << level;
    }
}

TEST(HeroProgressionTables, LevelsStarsAndAttributes) {
    FixtureTables tables;
    tables.add("translation_zh_tw", {"name", "translation"}, {{"100a4", "生命"}, {"100b5", "%"}});
    // One column name is a single space; its presence must not disturb the columns that are read.
    tables.add("partner_exp", {"lv", "exp", "total_exp", " "},
               {{"1", "10", "10", ""}, {"2", "20", "30", ""}});
    tables.add("star", {"star", "evolve_num", "evolve_price", "summon_num", "summon_price"},
               {{"2", "20", "5000", "30", "8000"}});
    tables.add("skill_price", {"lev", "mana"}, {{"1", "100"}, {"2", ""}});
    tables.add("attr", {"id", "name", "suffix", "power_param", "attr_type", "percent"},
               {{"4", "100a4", "", "0.5", "1", "0"}, {"5", "", "100b5", "", "", "1"}});
    TableParser parser = tables.parser();
    TranslationTable tr(parser);
    PartnerExpTable partnerExp(parser);
    // Both experience readers draw on partner_exp, the only experience table in this fixture, so
    // their answers for a level must agree.
    HeroExpTable heroExp(parser);
    EXPECT_EQ(partnerExp.LevUpExp(1), 0);  // there is no level 0
    // The answer comes from the row of the level before: for 2 it is the 10 of level 1, not the 20
    // of level 2 itself.
    EXPECT_EQ(partnerExp.LevUpExp(2), 10);
    EXPECT_EQ(partnerExp.exp(2), heroExp.addExp(2));
    EXPECT_EQ(partnerExp.totalExp(2), heroExp.totalExp(2));
    EXPECT_EQ(heroExp.totalExp(3), 0);

    StarTable star(parser);
    EXPECT_EQ(star.evolvePrice(2), 5000);
    EXPECT_EQ(star.summonNum(1), 0);
    SkillPriceTable prices(parser);
    EXPECT_EQ(prices.mana(1), 100);
    // An empty price and a missing level both give no value, so a caller can tell them from a
    // price of 0. The star reader above gives a plain 0 for a missing row instead.
    EXPECT_FALSE(prices.mana(2).has_value());
    EXPECT_FALSE(prices.mana(3).has_value());

    AttrTable attr(parser, tr);
    ASSERT_NE(attr.name(4), nullptr);
    EXPECT_EQ(*attr.name(4), "生命");
    // An unknown id gives a null name but an empty suffix, so it is the name that needs a null
    // check before use.
    EXPECT_EQ(attr.name(6), nullptr);
    EXPECT_EQ(attr.suffix(5), "%");
    EXPECT_EQ(attr.suffix(6), "");
    EXPECT_EQ(attr.attrScore(4), 0.5);
    // Row 5 leaves power_param empty, and the score then reads as 0.
    EXPECT_EQ(attr.attrScore(5), 0);
    EXPECT_TRUE(attr.isPercent(5));
    EXPECT_FALSE(attr.isPercent(4));
}

}  // namespace
}  // namespace ozu
