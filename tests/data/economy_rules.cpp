#include "economy_rules.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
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
    {"player", "lev", 1, 100},           {"vip", "id", 0, 15},
    {"rank", "id", 10001, std::nullopt}, {"hero_get_way", "id", 1, std::nullopt},
    {"server_select", "id", 1, 20},      {"random_name", "id", 1, std::nullopt},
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
};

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
};

// Texts that callers format: exactly these placeholders, in order.
const std::tuple<const char*, const char*, std::vector<std::string>> PLACEHOLDERS[] = {
    {"treasure_skill", "desc", {"%d"}},
    {"vip", "vip_privilege1", {}},
    {"vip", "vip_privilege2", {}},
};

std::vector<std::string> placeholders(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == '%') {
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
    return t ? t->values(column) : std::set<std::string>{};
}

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
            test::requireGeneratedKeys(keys, *t, g.column, g.prefix, g.idColumn, report, g.exceptions);
    }
    std::map<std::string, std::string> texts;
    for (size_t r = 0; r < tr->rowCount(); ++r) texts[tr->text(r, "name")] = tr->text(r, "translation");
    for (const auto& [name, column, want] : PLACEHOLDERS) {
        const LoadedTable* t = tables.table(name);
        if (!t) continue;
        for (size_t r = 0; r < t->rowCount(); ++r) {
            auto it = texts.find(t->text(r, column));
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
            if (item->text(r, "type") == "-1") heroes.insert(item->id(r));
        }
    }
    if (const LoadedTable* avatar = tables.table("avatar")) {
        for (size_t r = 0; r < avatar->rowCount(); ++r) {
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
            if (kind == "4" && !items.count(frame->id(r)))
                report.fail(*frame, r, "id", "a special frame must be an item");
            if (kind == "6" && parseNumber(frame->text(r, "vip_level")).value_or(0) <= 0) {
                report.fail(*frame, r, "vip_level", "a VIP frame needs a level above 0");
            }
        }
    }
    if (const LoadedTable* kinds = tables.table("treasure_type")) {
        for (size_t r = 0; r < kinds->rowCount(); ++r) {
            const std::vector<std::string> chest = split(kinds->text(r, "chest"), "|");
            if (chest.size() == 1 && chest[0] == "0") continue;
            for (const std::string& item : chest) {
                if (!items.count(item)) report.fail(*kinds, r, "chest", item + " is not an item");
            }
            if (split(kinds->text(r, "chest_num"), "|").size() < chest.size()) {
                report.fail(*kinds, r, "chest_num", "fewer counts than chests");
            }
        }
        if (const LoadedTable* places = tables.table("treasure_location")) {
            test::requireReferences(*places, "treasure_type", test::CellForm::BAR_LIST, *kinds, "id", report);
        }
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
