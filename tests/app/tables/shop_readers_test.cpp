/*
 * Checks when shops refresh, what a refresh or other repeated purchase costs, and how summon
 * prices are read. The price reader looks up a use count, and for a shop refresh it is handed the
 * shop reader as well, because the kind of shop decides the price column. Made-up tables with gaps
 * and empty cells pin the fallbacks; the shipped tables are then checked for agreement between
 * shops and prices. A missing price is sometimes 0 and sometimes no value, and the tests keep the
 * two apart.
 */
#include <gtest/gtest.h>

#include "app/core/enums/shop_type.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/shop_table.h"
#include "app/tables/summon_table.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

struct ShopFixture : ::testing::Test {
    test::FixtureTables t;
    ShopFixture() {
        t.add("translation_zh_tw", {"name", "translation"}, {{"125a1", "雜貨商店"}});
        // Shop 8 is the one team shop. Shops 15 and 16 differ in is_team_shop, empty against 0,
        // and neither is the normal shop.
        t.add("shop_config",
              {"id", "name", "is_team_shop", "refresh_type", "refresh_time", "shop_icon", "shop_image",
               "team_dungeon_homologous_id"},
              {{"1", "125a1", "0", "2", "32400|43200|64800|75600", "i1.png", "p1.png", "0"},
               {"2", "", "0", "", "75600", "", "", ""},
               {"8", "", "1", "9", "", "", "", "7"},
               {"15", "", "", "", "", "", "", "0"},
               {"16", "", "0", "", "", "", "", "0"}});
        // There is no row for use 4, and some cells are empty, so a look-up can fail by row or by
        // cell.
        t.add("refresh_cost", {"id", "shop_cost", "team_shop_cost", "treasure_match_mana", "buy_mana_cost"},
              {{"1", "50", "0", "500", "10"},
               {"2", "50", "205", "", "20"},
               {"3", "100", "410", "", ""},
               {"5", "200", "1640", "", "40"}});
    }
};

TEST_F(ShopFixture, NextRefreshIsStrictlyLater) {
    TableParser p = t.parser();
    TranslationTable tr(p);
    ShopTable shops(p, tr);
    struct Case {
        int64_t shop;
        double at, next;
    };
    // A refresh due exactly now counts as past: at 43200 shop 1 gives 64800. After the last time
    // of the list the answer is -1, not the first time of the next day; a shop without times or
    // without a row gives -1 as well.
    for (Case c : {Case{1, 0, 32400}, Case{1, 40000, 43200}, Case{1, 43200, 64800}, Case{1, 50000, 64800},
                   Case{1, 75600, -1}, Case{1, 80000, -1}, Case{2, 70000, 75600}, Case{2, 75600, -1},
                   Case{8, 0, -1}, Case{99, 0, -1}}) {
        EXPECT_EQ(shops.nextRefreshTime(c.shop, c.at), c.next) << c.shop << " at " << c.at;
    }
    EXPECT_EQ(shops.name(1), "雜貨商店");
    EXPECT_EQ(shops.name(99), "");
    EXPECT_EQ(shops.refreshType(2), 1);  // empty
    EXPECT_EQ(shops.refreshType(99), 1);
    // An unknown shop gives no value, which keeps it apart from a known shop whose flag is 0.
    EXPECT_FALSE(shops.isTeamShop(99).has_value());
    EXPECT_EQ(shops.isTeamShop(8), 1);
    EXPECT_EQ(shops.teamDungeonHomologousIds(2), 0);  // empty cell
    EXPECT_EQ(shops.teamDungeonHomologousIds(8), 7);
    // An empty cell gives 0 but a missing shop gives no value; the walk over the shipped shops
    // relies on this difference to find its end.
    EXPECT_FALSE(shops.teamDungeonHomologousIds(99).has_value());
    EXPECT_EQ(shops.shopIcon(99), nullptr);
    EXPECT_EQ(*shops.shopImage(1), "p1.png");
}

TEST_F(ShopFixture, PricesByExactUseCount) {
    TableParser p = t.parser();
    TranslationTable tr(p);
    ShopTable shops(p, tr);
    RefreshCostTable costs(p);
    EXPECT_EQ(costs.shopCost(1), 50);
    EXPECT_EQ(costs.shopCost(3), 100);
    // The use count must match a row exactly: 4 takes neither the 100 of use 3 nor the 200 of use
    // 5.
    EXPECT_EQ(costs.shopCost(4), 0);  // a gap
    EXPECT_EQ(costs.shopCost(0), 0);
    EXPECT_EQ(costs.shopCost(6), 0);
    EXPECT_EQ(costs.buyEnergyCost(1), 0);  // a column the table lacks
    EXPECT_EQ(costs.treasureMatchMana(1), 500);
    // Without a value: the last row's, and 2000 when that is empty too.
    EXPECT_EQ(costs.treasureMatchMana(9), 2000);
    // This is the largest use count in the table, not the number of rows, which is 4.
    EXPECT_EQ(costs.maxTimes(), 5);
    // Counting stops at the first use without a price: buy_mana_cost is empty at 3, so the 40 at
    // use 5 is not reached. The shop prices run to 3 and stop at the missing row 4.
    EXPECT_EQ(costs.useCountsOf(RefreshCostTable::BUY_MANA), 2);
    EXPECT_EQ(costs.useCountsOf(RefreshCostTable::SHOP), 3);

    // The normal shop is priced by shop_cost, 100 at use 3, where team_shop_cost holds 410.
    EXPECT_EQ(costs.shopRefreshCost(3, int64_t(ShopType::NORMAL), shops), 100);
    EXPECT_EQ(costs.shopRefreshCost(1, 8, shops), 0);  // a guild-dungeon shop: its own column
    EXPECT_EQ(costs.shopRefreshCost(2, 8, shops), 205);
    // These shops get no value instead of 0, because 0 is a real price: shop 8 has it for its
    // first use.
    EXPECT_FALSE(costs.shopRefreshCost(1, 15, shops).has_value());
    EXPECT_FALSE(costs.shopRefreshCost(2, 16, shops).has_value());  // is_team_shop 0
    EXPECT_FALSE(costs.shopRefreshCost(1, 99, shops).has_value());
}

TEST(ShopTables, ShippedShopsAndPrices) {
    TableParser p = test::shippedTables();
    TranslationTable tr(p);
    ShopTable shops(p, tr);
    RefreshCostTable costs(p);
    EXPECT_EQ(shops.nextRefreshTime(1, 0), 32400);
    EXPECT_EQ(shops.nextRefreshTime(1, 75600), -1);
    EXPECT_EQ(costs.shopRefreshCost(1, 1, shops), 50);
    EXPECT_EQ(costs.shopRefreshCost(3, 1, shops), 100);
    // Every guild-dungeon shop names its chapter and is priced by team_shop_cost.
    int teamShops = 0;
    // The walk ends at the first code without a row, so it needs shop ids without gaps. An
    // optional holding 0 still counts as true, so shops outside any guild dungeon do not end it.
    for (int64_t code = 1; shops.teamDungeonHomologousIds(code); ++code) {
        if (shops.isTeamShop(code) != 1.0) continue;
        ++teamShops;
        EXPECT_GT(*shops.teamDungeonHomologousIds(code), 0) << code;
        EXPECT_EQ(costs.shopRefreshCost(2, code, shops), costs.teamShopCost(2)) << code;
    }
    // The count catches a walk that ended early as well as a loop that found no team shop.
    EXPECT_EQ(teamShops, 6);
    EXPECT_EQ(costs.buyManaRatio(2), 1.04);
    EXPECT_EQ(costs.buyBossCost(7), 1000);
    // Golden-hand uses reach as far as the largest daily allowance.
    EXPECT_GE(costs.useCountsOf(RefreshCostTable::BUY_MANA), 300);
}

TEST(SummonTable, PricesByPosition) {
    test::FixtureTables t;
    t.add("translation_zh_tw", {"name", "translation"}, {{"113a1", "金幣招募"}});
    // The first row lists three prices and the second only one, so the later positions of the
    // second are missing.
    t.add("summon", {"id", "dec", "name_pic", "summon_name", "cost_type", "summon_cost", "dropbox"},
          {{"1", "113a1", "n.png", "normal", "1", "0|10000|90000", "200001"},
           {"4", "", "", "", "2", "400", "200007|200008"}});
    TableParser p = t.parser();
    TranslationTable tr(p);
    SummonTable summon(p, tr);
    EXPECT_EQ(summon.summonCost(1), (std::vector<double>{0, 10000, 90000}));
    // The price for one summon by mana is the second entry, and the price for ten is the third.
    // The list has no fourth entry, so the price for a hundred reads as 0.
    EXPECT_EQ(summon.mana(1), 10000);
    EXPECT_EQ(summon.manaTen(1), 90000);
    EXPECT_EQ(summon.manaHundred(1), 0);
    EXPECT_EQ(summon.stone(4), 400);
    EXPECT_EQ(summon.crystalTen(4), 0);
    EXPECT_EQ(summon.crystal(9), 0);  // no row: logged, no crash
    // The pool list is handed out as raw text with its bar, unlike summon_cost, which is split
    // into numbers.
    EXPECT_EQ(summon.dropbox(4), "200007|200008");
    EXPECT_EQ(summon.desc(1), "金幣招募");
    EXPECT_EQ(summon.getIds(), (std::vector<int64_t>{1, 4}));
    EXPECT_FALSE(summon.costType(9).has_value());
    // A missing row gives a null pointer here and an empty optional for the cost type, but 0 for a
    // single price.
    EXPECT_EQ(summon.crystals(9), nullptr);
}

}  // namespace
}  // namespace ozu
