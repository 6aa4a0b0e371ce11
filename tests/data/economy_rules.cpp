#include "economy_rules.h"

#include <map>
#include <string>
#include <vector>

#include "app/common/tables/cell_functions.h"

namespace ozu::economy_data {

namespace {

const std::map<std::string, std::vector<std::string>> KEYS = {
    {"player", {"lev", "energy", "exp", "award_energy", "total_exp", "hero_lev", "power", "expedition_mana"}},
    {"vip",
     {"id",
      "charge_req",
      "sweep_card",
      "num_energy",
      "num_midas",
      "num_elite",
      "num_arena",
      "sweep_buy",
      "skill_buy",
      "arena_reset",
      "quick_sweep",
      "skill_max",
      "goblin",
      "crusade",
      "black_market",
      "soul_box",
      "crusade_production",
      "num_mercenary",
      "treasure_team_open",
      "treasure_num_sp",
      "fund",
      "num_top",
      "top_reset",
      "tresure_reward",
      "world_boss_times",
      "nianshou_times",
      "vip_privilege1",
      "vip_privilege2",
      "rent_level_up",
      "team_gold"}},
};

struct Numbered {
    const char* table;
    const char* column;
    int64_t first;
    std::optional<int64_t> last;
};

const Numbered NUMBERED[] = {
    {"player", "lev", 1, 100},
    {"vip", "id", 0, 15},
};

// Tables keyed by a number whose rows must not repeat it.
const std::pair<const char*, const char*> KEYED[] = {
    {"player", "lev"},
    {"vip", "id"},
};

struct Generated {
    const char* table;
    const char* column;
    const char* prefix;  // prefix and column letter
    const char* idColumn;
};

const Generated GENERATED[] = {
    {"vip", "vip_privilege1", "112a", "id"},
    {"vip", "vip_privilege2", "112b", "id"},
};

}  // namespace

void checkKeys(const LoadedTables& tables, CheckReport& report) {
    for (const auto& [name, keys] : KEYS) {
        if (const LoadedTable* t = tables.table(name)) test::requireKeys(*t, keys, report);
    }
}

void checkNumbering(const LoadedTables& tables, CheckReport& report) {
    for (const Numbered& n : NUMBERED) {
        if (const LoadedTable* t = tables.table(n.table))
            test::requireNumbered(*t, n.column, n.first, report, n.last);
    }
    for (const auto& [name, column] : KEYED) {
        const LoadedTable* t = tables.table(name);
        if (!t) continue;
        test::requireUniqueKeys(*t, column, report);
        for (size_t r = 0; r < t->rowCount(); ++r) {
            if (!parseNumber(t->text(r, column))) report.fail(*t, r, column, "the key is not a number");
        }
    }
}

void checkGeneratedTexts(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* tr = tables.table("translation_zh_tw");
    if (!tr) {
        report.fail("translation_zh_tw is missing");
        return;
    }
    const std::set<std::string> keys = tr->values("name");
    for (const Generated& g : GENERATED) {
        if (const LoadedTable* t = tables.table(g.table))
            test::requireGeneratedKeys(keys, *t, g.column, g.prefix, g.idColumn, report);
    }
}

void checkPlayerLevels(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* player = tables.table("player");
    if (!player) return;
    double sum = 0;
    for (size_t r = 0; r < player->rowCount(); ++r) {
        sum += parseNumber(player->text(r, "exp")).value_or(0);
        if (parseNumber(player->text(r, "total_exp")) != sum) {
            report.fail(*player, r, "total_exp",
                        "\"" + player->text(r, "total_exp") + "\" is not the sum of exp up to this level");
        }
    }
}

}  // namespace ozu::economy_data
