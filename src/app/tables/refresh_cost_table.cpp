/*
 * Holds a grid of prices, with use counts as rows and features as columns, and answers the named
 * getters through one shared cell lookup. The column enum indexes both the header names used while
 * loading and the cells of each row. Shop refreshes first pick a column by shop type and then use
 * the same lookup.
 */
#include "app/tables/refresh_cost_table.h"

#include "app/core/enums/shop_type.h"

namespace ozu {

// The order must match the Column enum entry for entry: a swapped pair would load each price under
// the other's feature, and a name left out at the end would leave a null pointer.
const char* const RefreshCostTable::COLUMNS[COLUMN_COUNT] = {
    "buy_energy_cost",        "buy_mana_cost",          "shop_cost",
    "arena_shop_cost",        "crusade_shop_cost",      "goblin_shop_cost",
    "black_market_cost",      "buy_mana_ratio",         "refresh_elite_cost",
    "buy_skill_cost",         "buy_arena_cost",         "treasure_buy_sp",
    "treasure_match_mana",    "top_shop_cost",          "boss_shop_cost",
    "buy_top_cost",           "space_trip_shop_cost",   "guild_shop_cost",
    "buy_boss_cost",          "region_shop_cost",       "skin_shop_cost",
    "incubus_buy_cost",       "guild_battle_shop_cost", "buy_paradise_cost",
    "paradise_shop_cost",     "skycity_hard_cost",      "library_shop_cost",
    "guild_friend_shop_cost", "team_shop_cost",         "supremacy_shop_cost",
    "buy_maze_reborn_cost"};

RefreshCostTable::RefreshCostTable(const TableParser& parser) {
    parser.parse("refresh_cost", [this](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        for (int c = 0; c < COLUMN_COUNT; ++c) r.cells[c] = row.number(COLUMNS[c]);
    });
}

double RefreshCostTable::cost(Column column, int64_t uses) const {
    const Row* r = rows_.find(uses);
    return r && r->cells[column] ? *r->cells[column] : 0;
}

int64_t RefreshCostTable::useCountsOf(Column column) const {
    int64_t n = 0;
    // Counting stops at the first missing row or empty cell: with prices at 1, 2 and 4 the result
    // is 2. A price of 0 still counts.
    while (const Row* r = rows_.find(n + 1)) {
        if (!r->cells[column]) break;
        ++n;
    }
    return n;
}

double RefreshCostTable::treasureMatchMana(int64_t n) const {
    if (const Row* r = rows_.find(n); r && r->cells[TREASURE_MATCH_MANA])
        return *r->cells[TREASURE_MATCH_MANA];
    // Reached for an empty cell as well as a missing row. With rows 1 to 5, a count of 9 takes row
    // 5; if that cell is empty too, the price is 2000.
    const Row* last = rows_.find(rows_.maxId());
    return last && last->cells[TREASURE_MATCH_MANA] ? *last->cells[TREASURE_MATCH_MANA] : 2000;
}

std::optional<double> RefreshCostTable::shopRefreshCost(int64_t uses, int64_t shopType,
                                                        const ShopTable& shops) const {
    switch (static_cast<ShopType>(shopType)) {
        case ShopType::NORMAL:
            return shopCost(uses);
        case ShopType::ARENA:
            return arenaShopCost(uses);
        case ShopType::CRUSADE:
            return crusadeShopCost(uses);
        case ShopType::GOBLIN:
            return goblinShopCost(uses);
        case ShopType::BLACK_MARKET:
            return blackMarketCost(uses);
        case ShopType::SINCITY:
            return topShopCost(uses);
        case ShopType::WORLD_BOSS:
            return worldBossCost(uses);
        case ShopType::GUILD:
            return guildShopCost(uses);
        default:
            break;
    }
    // Only types without a case above get here. Nothing means the shop has no priced refresh,
    // whereas a priced shop at a count without a row answers 0.
    if (shops.isTeamShop(shopType) == 1.0) return teamShopCost(uses);
    return std::nullopt;
}

}  // namespace ozu
