#pragma once

#include <cstdint>
#include <optional>

#include "app/tables/rows_by_id.h"
#include "app/tables/shop_table.h"
#include "app/tables/table_parser.h"

namespace ozu {

// Prices by use count of the day: the n-th use of a feature costs row n. A count without a row
// (0, a gap, or beyond the last row) costs 0; only treasureMatchMana falls back to the last row.
class RefreshCostTable {
public:
    enum Column {
        BUY_ENERGY,
        BUY_MANA,
        SHOP,
        ARENA_SHOP,
        CRUSADE_SHOP,
        GOBLIN_SHOP,
        BLACK_MARKET,
        BUY_MANA_RATIO,
        REFRESH_ELITE,
        BUY_SKILL,
        BUY_ARENA,
        TREASURE_BUY_SP,
        TREASURE_MATCH_MANA,
        TOP_SHOP,
        BOSS_SHOP,
        BUY_TOP,
        SPACE_TRIP_SHOP,
        GUILD_SHOP,
        BUY_BOSS,
        REGION_SHOP,
        SKIN_SHOP,
        INCUBUS_BUY,
        GUILD_BATTLE_SHOP,
        BUY_PARADISE,
        PARADISE_SHOP,
        SKYCITY_HARD,
        LIBRARY_SHOP,
        GUILD_FRIEND_SHOP,
        TEAM_SHOP,
        SUPREMACY_SHOP,
        BUY_MAZE_REBORN,
        COLUMN_COUNT
    };
    // The table's column of each entry, in order.
    static const char* const COLUMNS[COLUMN_COUNT];

    explicit RefreshCostTable(const TableParser& parser);

    // The cell at a use count.
    double cost(Column column, int64_t uses) const;
    // Use counts that price this column, counted from 1 without a gap.
    int64_t useCountsOf(Column column) const;
    int64_t maxTimes() const { return rows_.maxId(); }

    double buyEnergyCost(int64_t n) const { return cost(BUY_ENERGY, n); }
    double buyCoinCost(int64_t n) const { return cost(BUY_MANA, n); }
    double shopCost(int64_t n) const { return cost(SHOP, n); }
    double arenaShopCost(int64_t n) const { return cost(ARENA_SHOP, n); }
    double crusadeShopCost(int64_t n) const { return cost(CRUSADE_SHOP, n); }
    double goblinShopCost(int64_t n) const { return cost(GOBLIN_SHOP, n); }
    double blackMarketCost(int64_t n) const { return cost(BLACK_MARKET, n); }
    double buyManaRatio(int64_t n) const { return cost(BUY_MANA_RATIO, n); }
    double refreshEliteCost(int64_t n) const { return cost(REFRESH_ELITE, n); }
    double buySkillCost(int64_t n) const { return cost(BUY_SKILL, n); }
    double buyArenaCost(int64_t n) const { return cost(BUY_ARENA, n); }
    double treasureBuySP(int64_t n) const { return cost(TREASURE_BUY_SP, n); }
    double treasureMatchMana(int64_t n) const;
    double topShopCost(int64_t n) const { return cost(TOP_SHOP, n); }
    double worldBossCost(int64_t n) const { return cost(BOSS_SHOP, n); }
    double peakCost(int64_t n) const { return cost(BUY_TOP, n); }
    double spaceShopCost(int64_t n) const { return cost(SPACE_TRIP_SHOP, n); }
    double guildShopCost(int64_t n) const { return cost(GUILD_SHOP, n); }
    double buyBossCost(int64_t n) const { return cost(BUY_BOSS, n); }
    double regionShopCost(int64_t n) const { return cost(REGION_SHOP, n); }
    double skinShopCost(int64_t n) const { return cost(SKIN_SHOP, n); }
    double incubusBuyCost(int64_t n) const { return cost(INCUBUS_BUY, n); }
    double honorShopCost(int64_t n) const { return cost(GUILD_BATTLE_SHOP, n); }
    double illusionBuyCost(int64_t n) const { return cost(BUY_PARADISE, n); }
    double illusionShopCost(int64_t n) const { return cost(PARADISE_SHOP, n); }
    double skycityHardCost(int64_t n) const { return cost(SKYCITY_HARD, n); }
    double magicShopCost(int64_t n) const { return cost(LIBRARY_SHOP, n); }
    double teaTalkShopCost(int64_t n) const { return cost(GUILD_FRIEND_SHOP, n); }
    double teamShopCost(int64_t n) const { return cost(TEAM_SHOP, n); }
    double academyShopCost(int64_t n) const { return cost(SUPREMACY_SHOP, n); }
    double mazeRebornCost(int64_t n) const { return cost(BUY_MAZE_REBORN, n); }

    // The refresh price of a shop at a use count: the shop's own column, team_shop_cost for a
    // guild-dungeon shop of `shops`, nothing for a shop without a priced refresh.
    std::optional<double> shopRefreshCost(int64_t uses, int64_t shopType, const ShopTable& shops) const;

private:
    struct Row {
        std::optional<double> cells[COLUMN_COUNT];
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
