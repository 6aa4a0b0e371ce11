/*
 * Holds the economy, progression and display tables to rules that are largely written as data:
 * constant lists name the tables, columns and limits, and short loops hand each entry to shared
 * helpers. A table that is not loaded is mostly passed over in silence; the translation table and
 * a slot table named by a shop are reported as missing. The check functions keep nothing between
 * calls and can run in any order. The list of slot tables serves three of them, for column names,
 * pool references and weights, so a slot count changed there affects all three.
 */
#include "economy_rules.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/cell_functions.h"
#include "support/table_check.h"

namespace ozu::economy_data {

namespace {

// Avatars and frames share one sheet.
const std::vector<std::string> AVATAR_KEYS = {"id",     "avatar_type", "name",    "description", "open",
                                              "type",   "partner_id",  "icon",    "vip_level",   "time",
                                              "value1", "value2",      "is_show", "icon_locate"};

// Maps each table to its full list of columns, so a column added to a table has to be added here
// too. The slot tables are not in the map, as slotKeys builds their columns. AVATAR_KEYS must stay
// above this definition: objects at this level are initialised in the order they are written, and
// the map copies that list while it is being built.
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
    {"gift", {"id",         "desc",       "items",           "item_nums", "drops",
              "crystal",    "mana",       "energy",          "vip_exp",   "arena_coin",
              "march_coin", "lucky_coin", "friendship_coin", "summon_id", "summon_init_time",
              "equip",      "exp",        "badge",           "soul",      "vip",
              "ex_badge"}},
    {"giftbag",
     {"charge_id", "name", "type", "charge", "original_charge", "diamond", "condition", "start", "time",
      "require_charge", "next_charge", "total_value", "icon", "title", "ios_product_id", "gift_id",
      "recommend", "is_open", "charge_view"}},
    {"charge",
     {"charge_id", "name", "charge", "diamond", "first_extra_diamond", "extra_diamond", "month_card", "icon",
      "ios_product_id", "first_recommend", "recommend"}},
    {"dropbox",
     {"id", "name", "dropbox_id", "item_id", "item_num", "sell_type", "sell_price", "drop_rate",
      "roll_type"}},
    {"daily_consume", {"id", "name", "cost", "num", "value"}},
    {"shop_config",
     {"id",
      "name",
      "function_id",
      "is_team_shop",
      "shop_change_name",
      "slot_num",
      "refresh_type",
      "refresh_key",
      "refresh_time",
      "shop_table",
      "dialog_click",
      "click_sound",
      "dialog_special",
      "special_sound",
      "dialog_buy",
      "buy_sound",
      "dialog_sell_out",
      "sell_out_sound",
      "shop_image",
      "shop_icon",
      "shop_change",
      "team_dungeon_homologous_id",
      "is_alone",
      "is_unlimit"}},
    {"refresh_cost",
     {"id",
      "buy_energy_cost",
      "buy_mana_cost",
      "shop_cost",
      "arena_shop_cost",
      "crusade_shop_cost",
      "goblin_shop_cost",
      "black_market_cost",
      "buy_mana_ratio",
      "refresh_elite_cost",
      "buy_skill_cost",
      "buy_arena_cost",
      "treasure_buy_sp",
      "treasure_match_mana",
      "top_shop_cost",
      "boss_shop_cost",
      "buy_top_cost",
      "space_trip_shop_cost",
      "guild_shop_cost",
      "buy_boss_cost",
      "region_shop_cost",
      "skin_shop_cost",
      "incubus_buy_cost",
      "guild_battle_shop_cost",
      "buy_paradise_cost",
      "paradise_shop_cost",
      "skycity_hard_cost",
      "library_shop_cost",
      "guild_friend_shop_cost",
      "team_shop_cost",
      "supremacy_shop_cost",
      "buy_maze_reborn_cost"}},
    {"rank", {"id", "name", "is_realtime", "type", "is_show"}},
    {"hero_get_way", {"id", "icon", "translation"}},
    {"person_display_words",
     {"id", "type", "person_display_desc", "range", "is_random", "range_random_nums"}},
    {"server_select", {"id", "server_name"}},
    {"treasure_location",
     {"id", "name", "treasure_type", "icon", "offset", "scale", "base_time", "base_ice", "chest_rate",
      "enemy_rate", "max_member"}},
    {"treasure_type", {"id", "name", "note", "product_type", "chest", "chest_num", "req_type", "req"}},
    {"treasure_skill", {"id", "desc", "num"}},
    {"soul_casket", {"id", "partner_id", "type", "roll_num", "num_rate", "weight"}},
    {"avatar", AVATAR_KEYS},
    {"avatar_frame", AVATAR_KEYS},
    {"random_name", {"id", "name_type", "text"}},
    {"summon",
     {"id", "backup", "dec", "name_pic", "summon_name", "cost_type", "summon_cost", "summon_item",
      "summon_num", "dropbox", "super_dropbox", "special_dropbox", "summon_reward", "rate_bottom",
      "rate_step", "summon_special", "is_reset", "max_num"}},
};

// The slot tables and their slot counts; their keys are id and one drop and rate pair per slot.
const std::pair<const char*, int> SLOT_TABLES[] = {
    {"shop_item", 6},          {"arena_shop_item", 12}, {"crusade_shop_item", 12}, {"goblin_shop_item", 12},
    {"black_market_item", 12}, {"top_shop_item", 12},   {"boss_shop_item", 6},     {"guild_shop_item", 12},
    {"team_shop7", 8},         {"team_shop8", 10},      {"team_shop9", 10},        {"team_shop10", 10},
    {"team_shop11", 8},        {"team_shop12", 10},     {"gold_raffle_item", 10},
};

// For two slots this gives id, slot1_drop, slot1_rate, slot2_drop and slot2_rate, that is 1 + 2 x
// 2 = 5 columns. checkShops turns this sum round to get the number of slots from the number of
// columns.
std::vector<std::string> slotKeys(int slots) {
    std::vector<std::string> keys = {"id"};
    for (int s = 1; s <= slots; ++s) {
        keys.push_back("slot" + std::to_string(s) + "_drop");
        keys.push_back("slot" + std::to_string(s) + "_rate");
    }
    return keys;
}

// Every column that names a gift, with the form of its cell. A table that does not ship is skipped.
const std::tuple<const char*, const char*, test::CellForm> GIFT_COLUMNS[] = {
    {"giftbag", "gift_id", test::CellForm::SINGLE},
    {"item", "gifts", test::CellForm::BAR_LIST},
    {"campaign", "box_id", test::CellForm::SINGLE},
    {"mission_reward_week", "gift", test::CellForm::SINGLE},
    {"activity", "gift", test::CellForm::SINGLE},
    {"activity_week", "gift", test::CellForm::SINGLE},
    {"activity_christmas_signin", "gift", test::CellForm::SINGLE},
    {"activity_sign_in", "gift", test::CellForm::SINGLE},
    {"activity_levelup", "gift", test::CellForm::SINGLE},
    {"activity_new_levelup", "gift", test::CellForm::SINGLE},
    {"activity_fund", "gift", test::CellForm::SINGLE},
    {"activity_charge", "gift", test::CellForm::SINGLE},
    {"activity_charge_new", "gift", test::CellForm::SINGLE},
    {"activity_consume", "gift", test::CellForm::SINGLE},
    {"activity_daily_charge", "gift", test::CellForm::SINGLE},
    {"activity_daily_charge_new", "gift", test::CellForm::SINGLE},
    {"activity_facebook_like", "gift_id", test::CellForm::SINGLE},
    {"activity_gold_indiana_gift", "gift_id", test::CellForm::SINGLE},
    {"activity_time_limit_980", "gift_id", test::CellForm::SINGLE},
};
// Settings whose value is a gift, or a row of another table.
const std::tuple<const char*, const char*, const char*> SETTING_REFERENCES[] = {
    {"first_charge_gift1", "gift", "id"},
    {"first_charge_gift2", "gift", "id"},
    {"gift1_gift_id", "gift", "id"},
    {"gift1_charge_id", "giftbag", "charge_id"},
};
// Columns naming pools.
const std::tuple<const char*, const char*> POOL_COLUMNS[] = {
    {"gift", "drops"},
    {"summon", "dropbox"},
    {"summon", "super_dropbox"},
    {"summon", "special_dropbox"},
};
// The common start of the product ids, including the last dot. checkProducts adds the part that
// differs from row to row.
const char* const PRODUCT_PREFIX = "com.plumvale.ruinfall.";

// Describes a run of ids without gaps. With last set, the table must end exactly there; with last
// empty, rows can be appended without a change here.
struct Numbered {
    const char* table;
    const char* column;
    int64_t first;
    std::optional<int64_t> last;
};

// The start differs from table to table: vip counts from 0 and rank from 10001. Tables whose ids
// may have gaps, such as gift, stand only in the list of keyed tables below.
const Numbered NUMBERED[] = {
    {"player", "lev", 1, 100},
    {"vip", "id", 0, 15},
    {"rank", "id", 10001, std::nullopt},
    {"hero_get_way", "id", 1, std::nullopt},
    {"server_select", "id", 1, 20},
    {"random_name", "id", 1, std::nullopt},
    {"refresh_cost", "id", 1, std::nullopt},
    {"shop_config", "id", 1, 14},
    {"daily_consume", "id", 1, std::nullopt},
    {"summon", "id", 1, 10},
};

// Tables keyed by a number whose rows must not repeat it.
const std::pair<const char*, const char*> KEYED[] = {
    {"player", "lev"},
    {"vip", "id"},
    {"rank", "id"},
    {"hero_get_way", "id"},
    {"person_display_words", "id"},
    {"avatar", "id"},
    {"avatar_frame", "id"},
    {"treasure_location", "id"},
    {"treasure_type", "id"},
    {"treasure_skill", "id"},
    {"soul_casket", "id"},
    {"gift", "id"},
    {"giftbag", "charge_id"},
    {"charge", "charge_id"},
    {"dropbox", "id"},
    {"daily_consume", "id"},
    {"shop_config", "id"},
    {"refresh_cost", "id"},
    {"summon", "id"},
};

// Describes a column whose text key is made from a prefix and the row's own id, so that row 7 of
// avatar must hold 101a7 as its name. The exceptions cover rows that use another row's text, as
// row 3 of treasure_location does with 128a4.
struct Generated {
    const char* table;
    const char* column;
    const char* prefix;  // prefix and column letter
    const char* idColumn;
    std::map<std::string, std::string> exceptions = {};  // row id -> the key it holds instead
};

const Generated GENERATED[] = {
    {"vip", "vip_privilege1", "112a", "id"},
    {"vip", "vip_privilege2", "112b", "id"},
    {"rank", "name", "110a", "id"},
    {"hero_get_way", "translation", "136a", "id"},
    {"person_display_words", "person_display_desc", "109a", "id"},
    {"avatar", "name", "101a", "id"},
    {"avatar", "description", "101b", "id"},
    {"avatar", "open", "101c", "id"},
    {"avatar_frame", "name", "102a", "id"},
    {"avatar_frame", "description", "102b", "id"},
    {"avatar_frame", "open", "102c", "id"},
    {"treasure_location", "name", "128a", "id", {{"3", "128a4"}}},
    {"treasure_type", "name", "130a", "id", {{"3002", "130a4002"}, {"3003", "130a4003"}}},
    {"treasure_skill", "desc", "129a", "id"},
    {"shop_config", "name", "125a", "id"},
    {"shop_config", "shop_change_name", "125b", "id"},
    {"shop_config", "dialog_click", "125c", "id"},
    {"summon", "dec", "113a", "id"},
};

// Texts that callers format: exactly these placeholders, in order.
const std::tuple<const char*, const char*, std::vector<std::string>> PLACEHOLDERS[] = {
    {"treasure_skill", "desc", {"%d"}},
    {"vip", "vip_privilege1", {}},
    {"vip", "vip_privilege2", {}},
};

// Collects each percent sign together with the one character after it, in the order of the text:
// "%d of %s" gives %d and %s. Only two characters are taken, so "%02d" gives %0 and does not count
// as %d.
std::vector<std::string> placeholders(const std::string& text) {
    std::vector<std::string> out;
    // Adding 1 to i, instead of subtracting 1 from the unsigned size, keeps an empty text from
    // wrapping round. A percent sign at the very end has no partner and is ignored.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == '%') {
            // The second sign of a doubled percent must be stepped over, or "%%d" would be read as
            // a literal percent sign and then a placeholder %d.
            ++i;
            continue;
        }
        out.push_back(text.substr(i, 2));
        ++i;
    }
    return out;
}

std::set<std::string> ids(const LoadedTables& tables, const char* table, const char* column = "id") {
    const LoadedTable* t = tables.table(table);
    // An absent table gives an empty set. A caller that does not test for this case reports each
    // reference as broken, as checkGifts does with its items if the item table is not loaded.
    return t ? t->values(column) : std::set<std::string>{};
}

}  // namespace

void checkKeys(const LoadedTables& tables, CheckReport& report) {
    for (const auto& [name, keys] : KEYS) {
        if (const LoadedTable* t = tables.table(name)) test::requireKeys(*t, keys, report);
    }
    // The columns of these tables follow from their slot count alone, so a table with a slot more
    // or less fails here.
    for (const auto& [name, slots] : SLOT_TABLES) {
        if (const LoadedTable* t = tables.table(name)) test::requireKeys(*t, slotKeys(slots), report);
    }
}

void checkNumbering(const LoadedTables& tables, CheckReport& report) {
    for (const Numbered& n : NUMBERED) {
        if (const LoadedTable* t = tables.table(n.table))
            test::requireNumbered(*t, n.column, n.first, report, n.last);
    }
    // Several tables stand in both lists. This pass adds what is needed even where gaps are
    // allowed: no key twice, and each key a number.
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
    // Unlike the other tables this one is reported when it is absent, since none of the checks
    // below can be made without its keys.
    if (!tr) {
        report.fail("translation_zh_tw is missing");
        return;
    }
    const std::set<std::string> keys = tr->values("name");
    for (const Generated& g : GENERATED) {
        if (const LoadedTable* t = tables.table(g.table))
            test::requireGeneratedKeys(keys, *t, g.column, g.prefix, g.idColumn, report, g.exceptions);
    }
    // Maps each text key to its translation. If a key occurs twice, the later row counts.
    std::map<std::string, std::string> texts;
    for (size_t r = 0; r < tr->rowCount(); ++r) texts[tr->text(r, "name")] = tr->text(r, "translation");
    for (const auto& [name, column, want] : PLACEHOLDERS) {
        const LoadedTable* t = tables.table(name);
        if (!t) continue;
        for (size_t r = 0; r < t->rowCount(); ++r) {
            auto it = texts.find(t->text(r, column));
            // A key without a text is passed over here, because the three columns also stand in
            // GENERATED, where the key itself is checked. An empty list of wanted placeholders
            // means none at all: a privilege text with %d fails, while one with a doubled percent
            // sign passes.
            if (it != texts.end() && placeholders(it->second) != want) {
                report.fail(
                    *t, r, column,
                    "the text \"" + it->second + "\" does not hold the placeholders its callers fill");
            }
        }
    }
}

void checkAvatarsAndCamp(const LoadedTables& tables, CheckReport& report) {
    const std::set<std::string> items = ids(tables, "item");
    std::set<std::string> heroes;
    if (const LoadedTable* item = tables.table("item")) {
        for (size_t r = 0; r < item->rowCount(); ++r) {
            // A hero is an item of type -1. The ids are gathered first because avatars refer to
            // them through partner_id.
            if (item->text(r, "type") == "-1") heroes.insert(item->id(r));
        }
    }
    if (const LoadedTable* avatar = tables.table("avatar")) {
        for (size_t r = 0; r < avatar->rowCount(); ++r) {
            // The type decides what partner_id must name: a hero for type 2 and any item for type
            // 4. For other types the cell is not looked at.
            const std::string& kind = avatar->text(r, "type");
            const std::string& partner = avatar->text(r, "partner_id");
            if (kind == "2" && !heroes.count(partner))
                report.fail(*avatar, r, "partner_id", partner + " is not a hero");
            if (kind == "4" && !items.count(partner))
                report.fail(*avatar, r, "partner_id", partner + " is not an item");
        }
    }
    if (const LoadedTable* frame = tables.table("avatar_frame")) {
        for (size_t r = 0; r < frame->rowCount(); ++r) {
            const std::string& kind = frame->text(r, "type");
            // A frame of type 4 is itself the item, so its own id is looked up and not its
            // partner_id as for avatars.
            if (kind == "4" && !items.count(frame->id(r)))
                report.fail(*frame, r, "id", "a special frame must be an item");
            // A vip_level that is not a number counts as 0 and is therefore reported as well.
            if (kind == "6" && parseNumber(frame->text(r, "vip_level")).value_or(0) <= 0) {
                report.fail(*frame, r, "vip_level", "a VIP frame needs a level above 0");
            }
        }
    }
    if (const LoadedTable* kinds = tables.table("treasure_type")) {
        for (size_t r = 0; r < kinds->rowCount(); ++r) {
            const std::vector<std::string> chest = split(kinds->text(r, "chest"), "|");
            // A lone 0 means that there is no chest, and the counts are then not compared either.
            // A 0 inside a longer list gets no such treatment and is looked up like any other
            // item.
            if (chest.size() == 1 && chest[0] == "0") continue;
            for (const std::string& item : chest) {
                if (!items.count(item)) report.fail(*kinds, r, "chest", item + " is not an item");
            }
            // Only too few counts are a fault, because a chest would then be left without one.
            // Surplus counts pass.
            if (split(kinds->text(r, "chest_num"), "|").size() < chest.size()) {
                report.fail(*kinds, r, "chest_num", "fewer counts than chests");
            }
        }
        // This check stays inside the outer block because it needs both tables.
        if (const LoadedTable* places = tables.table("treasure_location")) {
            test::requireReferences(*places, "treasure_type", test::CellForm::BAR_LIST, *kinds, "id", report);
        }
    }
}

// Adds up exp in the order of the rows and compares the running sum with total_exp, the row's own
// exp included: exp of 10, 20 and 30 needs totals of 10, 30 and 60.
void checkPlayerLevels(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* player = tables.table("player");
    if (!player) return;
    // The sum comes from exp alone and is not corrected by total_exp. A wrong total is thus
    // reported in its own row only, while a wrong exp shifts the sum for that row and all later
    // ones.
    double sum = 0;
    for (size_t r = 0; r < player->rowCount(); ++r) {
        sum += parseNumber(player->text(r, "exp")).value_or(0);
        // parseNumber gives an empty optional for a cell that is not a number, and that never
        // equals the sum, so such a cell is reported too.
        if (parseNumber(player->text(r, "total_exp")) != sum) {
            report.fail(*player, r, "total_exp",
                        "\"" + player->text(r, "total_exp") + "\" is not the sum of exp up to this level");
        }
    }
}

void checkGifts(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* gift = tables.table("gift");
    if (!gift) return;
    const std::set<std::string> items = ids(tables, "item");
    // A pool is known by its dropbox_id, which repeats on each of its rows. The id column of the
    // same table numbers the single entries and would be the wrong set to search.
    const std::set<std::string> pools = ids(tables, "dropbox", "dropbox_id");
    for (size_t r = 0; r < gift->rowCount(); ++r) {
        // A 0 in items or drops stands for nothing to give and is skipped before the lookup.
        for (const std::string& item : split(gift->text(r, "items"), "|")) {
            if (item != "0" && !items.count(item)) report.fail(*gift, r, "items", item + " is not an item");
        }
        for (const std::string& pool : split(gift->text(r, "drops"), "|")) {
            if (pool != "0" && !pools.count(pool)) report.fail(*gift, r, "drops", pool + " is not a pool");
        }
        // A badge cell that is not a number counts as 0, so the demand on ex_badge applies only to
        // bundles with a real amount.
        if (parseNumber(gift->text(r, "badge")).value_or(0) > 0 && !parseNumber(gift->text(r, "ex_badge"))) {
            report.fail(*gift, r, "ex_badge", "a bundle of guild coins needs a number here");
        }
    }
    test::requireParallel(*gift, "items", "item_nums", report);
    // The form tells how a cell is split: the gifts column of item may hold several ids between
    // bars, the other columns hold one.
    for (const auto& [name, column, form] : GIFT_COLUMNS) {
        // "-1" names no gift (the fan-page activity's row holds it).
        if (const LoadedTable* t = tables.table(name))
            test::requireReferences(*t, column, form, *gift, "id", report, {"", "0", "-1"});
    }
    const LoadedTable* misc = tables.table("misc");
    for (const auto& [key, table, column] : SETTING_REFERENCES) {
        const LoadedTable* target = tables.table(table);
        // If either table is absent, the setting is passed over without a report.
        if (!misc || !target) continue;
        const std::set<std::string> targets = target->values(column);
        for (size_t r = 0; r < misc->rowCount(); ++r) {
            // The search goes by the setting's key, so a setting without a row in misc is not
            // reported. Only a value that points nowhere is.
            if (misc->text(r, "key") == key && !targets.count(misc->text(r, "value"))) {
                report.fail(*misc, r, "value",
                            misc->text(r, "value") + " is not a " + column + " of " + table);
            }
        }
    }
}

// Works in two passes over dropbox, the first to collect and number the entries and the second to
// judge the sums, and then checks the tables that refer to pools.
void checkPools(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* dropbox = tables.table("dropbox");
    if (!dropbox) return;
    const std::set<std::string> items = ids(tables, "item");
    std::map<std::string, double> weights;
    // The items of each pool are kept for the last part of the function, which looks for heroes
    // among them.
    std::map<std::string, std::vector<std::string>> poolItems;
    std::map<std::string, int64_t> entries;
    for (size_t r = 0; r < dropbox->rowCount(); ++r) {
        const std::string& pool = dropbox->text(r, "dropbox_id");
        const std::string& item = dropbox->text(r, "item_id");
        // Counts before use, so the first row of a pool is entry 1. Each pool has its own counter,
        // which means that the rows of a pool need not stand next to each other.
        const int64_t n = ++entries[pool];
        const auto poolId = parseNumber(pool);
        // The third entry of pool 12 must have the id 12 x 1000 + 3 = 12003. A pool id that is not
        // a number cannot give such an id and fails at once.
        if (!poolId || parseNumber(dropbox->id(r)) != *poolId * 1000 + double(n)) {
            report.fail(*dropbox, r, "id",
                        "entry " + std::to_string(n) + " of pool " + pool + " must be pool x 1000 + " +
                            std::to_string(n));
        }
        if (!items.count(item)) report.fail(*dropbox, r, "item_id", item + " is not an item");
        // A weight that is not a number adds nothing and then shows as a wrong sum for the pool.
        weights[pool] += parseNumber(dropbox->text(r, "drop_rate")).value_or(0);
        poolItems[pool].push_back(item);
    }
    // A sum is complete only after the whole first pass. The rows are walked again so that a fault
    // is reported at the first row of its pool.
    for (size_t r = 0; r < dropbox->rowCount(); ++r) {
        const std::string& pool = dropbox->text(r, "dropbox_id");
        // count has to come before the index operator: for a pool already erased, weights[pool]
        // would put it back with the sum 0 and report it again.
        if (weights.count(pool) && weights[pool] != 10000) {
            report.fail(
                *dropbox, r, "drop_rate",
                "the weights of pool " + pool + " add up to " + std::to_string(int64_t(weights[pool])));
        }
        weights.erase(pool);  // once per pool
    }
    for (const auto& [name, column] : POOL_COLUMNS) {
        if (const LoadedTable* t = tables.table(name))
            test::requireReferences(*t, column, test::CellForm::BAR_LIST, *dropbox, "dropbox_id", report);
    }
    for (const auto& [name, slots] : SLOT_TABLES) {
        const LoadedTable* t = tables.table(name);
        if (!t) continue;
        for (int s = 1; s <= slots; ++s) {
            // The names are built in the same way as in slotKeys, and the two have to stay in
            // step.
            const std::string drop = "slot" + std::to_string(s) + "_drop";
            test::requireReferences(*t, drop, test::CellForm::BAR_LIST, *dropbox, "dropbox_id", report);
        }
    }
    // The summons of mana and crystals promise heroes.
    const LoadedTable* summon = tables.table("summon");
    const LoadedTable* item = tables.table("item");
    if (!summon || !item) return;
    std::set<std::string> heroes;
    for (size_t r = 0; r < item->rowCount(); ++r) {
        if (item->text(r, "type") == "-1") heroes.insert(item->id(r));
    }
    for (size_t r = 0; r < summon->rowCount(); ++r) {
        const auto kind = parseNumber(summon->id(r)).value_or(0);
        // Only the summons 1 to 3 are checked. An id that is not a number was turned into 0 above
        // and is skipped with the rest.
        if (kind < 1 || kind > 3) continue;
        for (const std::string& pool : split(summon->text(r, "dropbox"), "|")) {
            // Starts anew for each pool, because each one in the list must hold a hero of its own:
            // in 10|11 a hero in pool 10 does not make up for pool 11 having none.
            bool hero = false;
            // An unknown pool gives an empty list here, so it is also reported as holding no hero,
            // next to the broken reference found above.
            for (const std::string& i : poolItems[pool]) hero = hero || heroes.count(i);
            if (!hero) report.fail(*summon, r, "dropbox", "pool " + pool + " holds no hero");
        }
    }
}

void checkShops(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* config = tables.table("shop_config");
    if (!config) return;
    const LoadedTable* costs = tables.table("refresh_cost");
    for (size_t r = 0; r < config->rowCount(); ++r) {
        std::optional<double> before;
        for (double t : splitToNumber(config->text(r, "refresh_time"), "|")) {
            // The first time has nothing to be compared with and may be 0. After that 32400|43200
            // passes, while 43200|43200 fails because the times must differ, and 86400 fails
            // because it already belongs to the next day.
            if (t < 0 || t >= 86400 || (before && t <= *before)) {
                report.fail(*config, r, "refresh_time", "the times must rise within the day");
                // One report for the row is enough, since later times would be compared with one
                // that is already wrong.
                break;
            }
            before = t;
        }
        // The refresh_key names a column of refresh_cost, not a row, so it is looked up among the
        // columns.
        if (costs && !costs->hasColumn(config->text(r, "refresh_key"))) {
            report.fail(*config, r, "refresh_key",
                        "\"" + config->text(r, "refresh_key") + "\" is no refresh_cost column");
        }
        // The slot table is found through the cell and not through SLOT_TABLES, so an absent one
        // is a broken reference of this shop and is reported.
        const LoadedTable* slots = tables.table(config->text(r, "shop_table"));
        if (!slots) {
            report.fail(*config, r, "shop_table", "\"" + config->text(r, "shop_table") + "\" does not ship");
        } else if (double((slots->data.keys.size() - 1) / 2) !=
                   parseNumber(config->text(r, "slot_num")).value_or(-1)) {
            // Without the id column the keys come in pairs, so 13 keys make (13 - 1) / 2 = 6
            // slots. A slot_num that is not a number becomes -1, which no table can match.
            report.fail(*config, r, "slot_num",
                        "the slot table has " + std::to_string((slots->data.keys.size() - 1) / 2) + " slots");
        }
        const bool team = config->text(r, "is_team_shop") == "1";
        // Both sides are truth values, so the comparison catches the two faults alike: a team shop
        // without a chapter and another shop that names one.
        if (team != (parseNumber(config->text(r, "team_dungeon_homologous_id")).value_or(0) > 0)) {
            report.fail(*config, r, "team_dungeon_homologous_id",
                        "a guild-dungeon shop, and only one, names its chapter");
        }
    }
    for (const auto& [name, slots] : SLOT_TABLES) {
        const LoadedTable* t = tables.table(name);
        if (!t) continue;
        for (int s = 1; s <= slots; ++s) {
            const std::string drop = "slot" + std::to_string(s) + "_drop",
                              rate = "slot" + std::to_string(s) + "_rate";
            // A drop and its weight are paired by their place in the two lists, so each slot needs
            // both lists at the same length.
            test::requireParallel(*t, drop, rate, report);
            for (size_t r = 0; r < t->rowCount(); ++r) {
                // The sum is taken for each cell, not over the row: 4000|6000 passes on its own,
                // and 4000|5000 is reported with 9000 whatever the other slots hold.
                double sum = 0;
                for (double w : splitToNumber(t->text(r, rate), "|")) sum += w;
                if (sum != 10000)
                    report.fail(*t, r, rate, "the weights add up to " + std::to_string(int64_t(sum)));
            }
        }
    }
}

void checkProducts(const LoadedTables& tables, CheckReport& report) {
    if (const LoadedTable* charge = tables.table("charge")) {
        for (size_t r = 0; r < charge->rowCount(); ++r) {
            // A month card always ends in 30day, whatever its diamond cell holds. Any other row
            // ends in its diamond cell and a d, so 60 gives 60d.
            const std::string want =
                std::string(PRODUCT_PREFIX) +
                (charge->text(r, "month_card") == "1" ? "30day" : charge->text(r, "diamond") + "d");
            if (charge->text(r, "ios_product_id") != want)
                report.fail(*charge, r, "ios_product_id", "expected " + want);
        }
    }
    if (const LoadedTable* packs = tables.table("giftbag")) {
        for (size_t r = 0; r < packs->rowCount(); ++r) {
            // A pack is named after its charge cell, taken over as text, and an e: a charge of 5
            // gives 5e.
            const std::string want = std::string(PRODUCT_PREFIX) + packs->text(r, "charge") + "e";
            if (packs->text(r, "ios_product_id") != want)
                report.fail(*packs, r, "ios_product_id", "expected " + want);
        }
    }
    // The experience items of the settings give experience.
    const LoadedTable* misc = tables.table("misc");
    const LoadedTable* item = tables.table("item");
    if (!misc || !item) return;
    // Maps each item to its exp, with 0 for a cell that is not a number, so that the settings can
    // be checked without searching the item table each time.
    std::map<std::string, double> exp;
    for (size_t r = 0; r < item->rowCount(); ++r)
        exp[item->id(r)] = parseNumber(item->text(r, "exp")).value_or(0);
    for (size_t r = 0; r < misc->rowCount(); ++r) {
        // Only this setting holds a list of experience items; the other rows of misc are left
        // alone.
        if (misc->text(r, "key") != "exp_items") continue;
        for (const std::string& id : split(misc->text(r, "value"), "|")) {
            // The index operator gives 0 for an id that is not in the map, so an unknown item is
            // reported in the same way as one whose exp is 0.
            if (exp[id] <= 0) report.fail(*misc, r, "value", "item " + id + " gives no experience");
        }
    }
}

}  // namespace ozu::economy_data
