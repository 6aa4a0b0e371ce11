#include "battle_data_rules.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace ozu::battle_data {

namespace {

const std::string EMPTY;

const std::vector<std::string> BATTLE_TABLES = {
    "attr",       "item",      "battle_partner", "partner_attr", "partner",     "partner_exp", "star",
    "monster",    "model",     "skill",          "skill_model",  "skill_state", "buff",        "buff_attr",
    "buff_state", "buff_view", "buff_hp_mp",     "buff_shield",  "auro",        "monster_boss"};

// Tables keyed by a number in their first column.
const std::vector<std::string> ID_TABLES = {"attr",        "item",       "battle_partner", "partner_attr",
                                            "partner",     "monster",    "model",          "skill",
                                            "skill_state", "buff",       "buff_attr",      "buff_state",
                                            "buff_view",   "buff_hp_mp", "buff_shield",    "auro"};

const std::vector<std::string> SKILL_SLOTS = {"skill0", "skill1", "skill2", "skill3", "skill4"};
const std::vector<std::string> COLORS = {"white",  "green",   "green1",  "blue",    "blue1",  "blue2",
                                         "purple", "purple1", "purple2", "purple3", "purple4"};

// Ids of the few skills the special pawn classes cast by number.
const std::map<std::string, std::vector<long long>> CLASS_SKILLS = {
    {"boss_fat_01", {90050001, 90030002}},
    {"nuge", {10011043, 10012043, 10013043}},
};

long long asId(const std::string& cell) {
    auto n = number(cell);
    return n ? static_cast<long long>(*n) : 0;
}

std::vector<long long> ids(const std::string& cell) {
    std::vector<long long> out;
    for (const auto& piece : splitBar(cell)) {
        if (auto n = number(piece)) out.push_back(static_cast<long long>(*n));
    }
    return out;
}

std::set<long long> idSet(const Table* t, std::string_view column) {
    std::set<long long> out;
    if (!t) return out;
    for (size_t r = 0; r < t->rows.size(); ++r) {
        if (auto n = number(t->cell(r, column))) out.insert(static_cast<long long>(*n));
    }
    return out;
}

std::string str(long long v) {
    return std::to_string(v);
}

// The ex_param pieces of a skill row as numbers (0 where a piece is not one).
std::vector<double> params(const Table& skill, size_t r) {
    std::vector<double> out;
    for (const auto& piece : splitBar(skill.cell(r, "ex_param"))) out.push_back(number(piece).value_or(0));
    return out;
}

// Skills a skill row names through its special effect.
std::vector<long long> effectSkills(const Table& skill, size_t r) {
    const auto p = params(skill, r);
    auto at = [&](size_t i) { return i < p.size() ? static_cast<long long>(p[i]) : 0LL; };
    switch (asId(skill.cell(r, "ex_type"))) {
        case 8: {
            std::vector<long long> out;
            for (size_t i = 0; i + 1 < p.size(); i += 2) {
                out.push_back(at(i));
                out.push_back(at(i + 1));
            }
            return out;
        }
        case 9:
            return {at(1)};
        case 32:
            return {at(0)};
        case 38:
            return {at(2)};
        case 40:
            return {at(0), at(1)};
        case 43:
            return {at(0)};
        default:
            return {};
    }
}

std::vector<long long> effectBuffs(const Table& skill, size_t r) {
    const auto p = params(skill, r);
    auto at = [&](size_t i) { return i < p.size() ? static_cast<long long>(p[i]) : 0LL; };
    switch (asId(skill.cell(r, "ex_type"))) {
        case 7:
            return {at(0), at(1)};
        case 15:
            return {at(3), at(4)};
        case 17:
            return {at(0), at(2)};
        case 18:
            return {at(1)};
        case 23:
        case 26: {
            std::vector<long long> out;
            for (double v : p) out.push_back(static_cast<long long>(v));
            return out;
        }
        case 24:
            return {at(0)};
        case 45:
            return {at(0), at(1)};
        case 46:
            return {at(0)};
        default:
            return {};
    }
}

std::vector<long long> effectMonsters(const Table& skill, size_t r) {
    const auto p = params(skill, r);
    const auto type = asId(skill.cell(r, "ex_type"));
    std::vector<long long> out;
    if ((type == 10 || type == 15) && !p.empty() && p.size() % 5 == 0) {
        for (size_t i = 0; i < (type == 15 ? 5 : p.size()); i += 5)
            out.push_back(static_cast<long long>(p[i]));
    }
    return out;
}

std::vector<long long> effectStates(const Table& skill, size_t r) {
    const auto p = params(skill, r);
    if (asId(skill.cell(r, "ex_type")) == 33 && p.size() >= 2) return {static_cast<long long>(p[1])};
    return {};
}

void requireIn(const Table& t, size_t r, std::string_view column, long long id, const std::set<long long>& in,
               std::string_view what, Report& report) {
    if (id > 0 && !in.count(id))
        report.fail(t, r, column, "names " + std::string(what) + " " + str(id) + " that does not exist");
}

void requireListIn(const Table& t, std::string_view column, const std::set<long long>& in,
                   std::string_view what, Report& report) {
    for (size_t r = 0; r < t.rows.size(); ++r) {
        for (long long id : ids(t.cell(r, column))) requireIn(t, r, column, id, in, what, report);
    }
}

void requireSameLength(const Table& t, const std::vector<std::string>& columns, Report& report,
                       bool allowEmpty = false) {
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const size_t n = splitBar(t.cell(r, columns.front())).size();
        for (size_t i = 1; i < columns.size(); ++i) {
            const size_t m = splitBar(t.cell(r, columns[i])).size();
            if (m != n && !(allowEmpty && m == 0)) {
                report.fail(t, r, columns[i],
                            "has " + std::to_string(m) + " items where " + columns.front() + " has " +
                                std::to_string(n));
            }
        }
    }
}

bool inRange(const std::string& cell, double lo, double hi) {
    auto n = number(cell);
    return n && *n >= lo && *n <= hi && std::floor(*n) == *n;
}

}  // namespace

bool Table::has(std::string_view column) const {
    for (const auto& k : keys) {
        if (k == column) return true;
    }
    return false;
}

const std::string& Table::cell(size_t row, std::string_view column) const {
    if (row >= rows.size()) return EMPTY;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == column) return i < rows[row].size() ? rows[row][i] : EMPTY;
    }
    return EMPTY;
}

Tables::Tables(const std::filesystem::path& dir) {
    for (const auto& name : BATTLE_TABLES) {
        const auto path = dir / (name + ".json");
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("keys") || !doc.contains("rows")) {
            errors_[name] = "does not decode as a table";
            continue;
        }
        Table t;
        t.name = name;
        bool good = doc["keys"].is_array() && doc["rows"].is_array();
        for (const auto& k : doc["keys"]) {
            if (!k.is_string())
                good = false;
            else
                t.keys.push_back(k.get<std::string>());
        }
        for (const auto& row : doc["rows"]) {
            std::vector<std::string> cells;
            if (!row.is_array())
                good = false;
            else {
                for (const auto& c : row) {
                    if (c.is_string())
                        cells.push_back(c.get<std::string>());
                    else if (c.is_number())
                        cells.push_back(c.dump());
                    else
                        good = false;
                }
            }
            t.rows.push_back(std::move(cells));
        }
        if (!good) {
            errors_[name] = "holds a key, row or cell of the wrong kind";
            continue;
        }
        tables_.emplace(name, std::move(t));
    }
}

const Table* Tables::find(std::string_view name) const {
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

void Report::fail(const Table& table, size_t row, std::string_view column, const std::string& message) {
    failures_.push_back(table.name + ", row " + std::to_string(row + 1) + " (id " + table.id(row) +
                        "), column " + std::string(column) + ": " + message);
}

std::string Report::text() const {
    std::ostringstream out;
    for (const auto& f : failures_) out << f << "\n";
    return out.str();
}

std::vector<std::string> splitBar(const std::string& cell) {
    std::vector<std::string> out;
    if (cell.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t bar = cell.find('|', start);
        out.push_back(cell.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

std::optional<double> number(const std::string& cell) {
    size_t b = cell.find_first_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    size_t e = cell.find_last_not_of(" \t");
    std::string s = cell.substr(b, e - b + 1);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

void requireBattleTables(const Tables& tables, Report& report) {
    for (const auto& [name, error] : tables.errors()) report.fail(name + ": " + error);
    for (const auto& name : BATTLE_TABLES) {
        if (!tables.find(name) && !tables.errors().count(name)) report.fail(name + ": table is missing");
    }
}

void checkHeroTables(const Tables& tables, Report& report) {
    const Table* bp = tables.find("battle_partner");
    const Table* pa = tables.find("partner_attr");
    const Table* pt = tables.find("partner");
    const Table* item = tables.find("item");
    if (!bp || !pa || !pt || !item) return;
    const auto heroes = idSet(bp, "id");
    const auto withAttrs = idSet(pa, "id");
    const auto withPartner = idSet(pt, "id");
    std::set<long long> heroItems;
    for (size_t r = 0; r < item->rows.size(); ++r) {
        if (asId(item->cell(r, "type")) != -1) continue;
        const long long id = asId(item->id(r));
        heroItems.insert(id);
        if (!heroes.count(id)) report.fail(*item, r, "type", "is -1 but " + str(id) + " is no hero");
    }
    for (size_t r = 0; r < bp->rows.size(); ++r) {
        const long long id = asId(bp->id(r));
        if (!withAttrs.count(id)) report.fail(*bp, r, "id", "hero has no partner_attr row");
        if (!withPartner.count(id)) report.fail(*bp, r, "id", "hero has no partner row");
        if (!heroItems.count(id)) report.fail(*bp, r, "id", "hero has no item row of type -1");
    }
    for (const Table* t : {pa, pt}) {
        for (size_t r = 0; r < t->rows.size(); ++r) {
            if (!heroes.count(asId(t->id(r)))) report.fail(*t, r, "id", "has no battle_partner row");
        }
    }
    const auto items = idSet(item, "id");
    requireListIn(*pt, "honor_id", items, "item", report);
    for (size_t r = 0; r < item->rows.size(); ++r) {
        requireIn(*item, r, "partner_id", asId(item->cell(r, "partner_id")), heroes, "hero", report);
    }
}

void checkMonsterIds(const Tables& tables, Report& report) {
    const Table* bp = tables.find("battle_partner");
    const Table* monster = tables.find("monster");
    if (!bp || !monster) return;
    const auto heroes = idSet(bp, "id");
    for (size_t r = 0; r < monster->rows.size(); ++r) {
        if (heroes.count(asId(monster->id(r)))) report.fail(*monster, r, "id", "is also a hero id");
    }
}

void checkReferences(const Tables& tables, Report& report) {
    const Table* bp = tables.find("battle_partner");
    const Table* monster = tables.find("monster");
    const Table* skill = tables.find("skill");
    const Table* look = tables.find("skill_model");
    const Table* state = tables.find("skill_state");
    const Table* buff = tables.find("buff");
    const Table* item = tables.find("item");
    if (!bp || !monster || !skill || !look || !state || !buff || !item) return;
    const auto models = idSet(tables.find("model"), "id");
    const auto skills = idSet(skill, "id");
    const auto buffs = idSet(buff, "id");
    const auto states = idSet(state, "id");
    const auto auros = idSet(tables.find("auro"), "id");
    const auto monsters = idSet(monster, "id");
    const auto items = idSet(item, "id");

    for (const Table* pawn : {bp, monster}) {
        requireListIn(*pawn, "model_ids", models, "model", report);
        requireListIn(*pawn, "state", states, "skill state", report);
        requireListIn(*pawn, "summon", monsters, "monster", report);
        for (const auto& slot : SKILL_SLOTS) requireListIn(*pawn, slot, skills, "skill", report);
        for (size_t r = 0; r < pawn->rows.size(); ++r) {
            if (pawn->cell(r, "model_ids").empty()) report.fail(*pawn, r, "model_ids", "names no model");
            auto cls = CLASS_SKILLS.find(pawn->cell(r, "class_name"));
            if (cls != CLASS_SKILLS.end()) {
                for (long long id : cls->second)
                    requireIn(*pawn, r, "class_name", id, skills, "skill", report);
            }
            if (pawn->cell(r, "class_name") == "luojiesi") {
                auto p = ids(pawn->cell(r, "ex_params"));
                if (p.empty())
                    report.fail(*pawn, r, "ex_params", "names no mark buff");
                else
                    requireIn(*pawn, r, "ex_params", p.front(), buffs, "buff", report);
            }
        }
    }
    requireListIn(*monster, "buff", buffs, "buff", report);
    requireListIn(*bp, "auro_id", auros, "aura", report);
    for (const auto& color : COLORS) requireListIn(*bp, color, items, "item", report);
    requireListIn(*look, "model_id", models, "model", report);
    requireListIn(*look, "skill_id", skills, "skill", report);

    requireListIn(*skill, "child", skills, "skill", report);
    requireListIn(*skill, "father", skills, "skill", report);
    requireListIn(*skill, "orb", skills, "skill", report);
    requireListIn(*skill, "buff", buffs, "buff", report);
    requireListIn(*skill, "state", states, "skill state", report);
    for (size_t r = 0; r < skill->rows.size(); ++r) {
        for (long long id : effectSkills(*skill, r))
            requireIn(*skill, r, "ex_param", id, skills, "skill", report);
        for (long long id : effectBuffs(*skill, r))
            requireIn(*skill, r, "ex_param", id, buffs, "buff", report);
        for (long long id : effectMonsters(*skill, r))
            requireIn(*skill, r, "ex_param", id, monsters, "monster", report);
        for (long long id : effectStates(*skill, r))
            requireIn(*skill, r, "ex_param", id, states, "skill state", report);
    }
    for (size_t r = 0; r < state->rows.size(); ++r) {
        requireIn(*state, r, "skill", asId(state->cell(r, "skill")), skills, "skill", report);
        // A cell holding two ids is not a number and gives no buff.
        requireIn(*state, r, "buff", asId(state->cell(r, "buff")), buffs, "buff", report);
    }
    const std::vector<std::pair<std::string, std::string>> parts = {{"buff_attr", "buff_attr"},
                                                                    {"buff_state", "buff_state"},
                                                                    {"buff_hp_mp", "buff_hp_mp"},
                                                                    {"buff_shield", "buff_shield"},
                                                                    {"buff_view", "buff_view"}};
    for (const auto& [column, table] : parts) {
        const auto partIds = idSet(tables.find(table), "id");
        for (size_t r = 0; r < buff->rows.size(); ++r) {
            requireIn(*buff, r, column, asId(buff->cell(r, column)), partIds, table + " row", report);
        }
    }
    requireListIn(*item, "compose", items, "item", report);
    if (const Table* boss = tables.find("monster_boss"))
        requireListIn(*boss, "boss_id", monsters, "monster", report);
}

void checkCastSkillsHaveLooks(const Tables& tables, Report& report) {
    const Table* skill = tables.find("skill");
    const Table* look = tables.find("skill_model");
    if (!skill || !look) return;
    const auto looked = idSet(look, "skill_id");
    auto require = [&](const Table& t, size_t r, std::string_view column, long long id) {
        if (id > 0 && !looked.count(id))
            report.fail(t, r, column, "casts skill " + str(id) + " that has no skill_model row");
    };
    for (const char* name : {"battle_partner", "monster"}) {
        const Table* pawn = tables.find(name);
        if (!pawn) continue;
        for (size_t r = 0; r < pawn->rows.size(); ++r) {
            for (const auto& slot : SKILL_SLOTS) require(*pawn, r, slot, asId(pawn->cell(r, slot)));
            auto cls = CLASS_SKILLS.find(pawn->cell(r, "class_name"));
            if (cls != CLASS_SKILLS.end()) {
                for (long long id : cls->second) require(*pawn, r, "class_name", id);
            }
        }
    }
    if (const Table* state = tables.find("skill_state")) {
        for (size_t r = 0; r < state->rows.size(); ++r)
            require(*state, r, "skill", asId(state->cell(r, "skill")));
    }
    for (size_t r = 0; r < skill->rows.size(); ++r) {
        for (long long id : ids(skill->cell(r, "child"))) require(*skill, r, "child", id);
        require(*skill, r, "orb", asId(skill->cell(r, "orb")));
        for (long long id : effectSkills(*skill, r)) require(*skill, r, "ex_param", id);
    }
}

void checkParallelLists(const Tables& tables, Report& report) {
    if (const Table* bp = tables.find("battle_partner")) {
        requireSameLength(*bp, {"skill_attr_id", "skill_attr_step", "attr_skill"}, report);
        requireSameLength(*bp, {"auro_id", "auro_skill"}, report);
        requireSameLength(*bp, {"state", "state_skill"}, report);
        for (size_t r = 0; r < bp->rows.size(); ++r) {
            for (const auto& color : COLORS) {
                if (splitBar(bp->cell(r, color)).size() != 6)
                    report.fail(*bp, r, color, "does not hold six items");
            }
        }
    }
    if (const Table* monster = tables.find("monster"))
        requireSameLength(*monster, {"state", "state_skill"}, report);
    if (const Table* skill = tables.find("skill")) {
        requireSameLength(*skill, {"state", "state_time"}, report);
        requireSameLength(*skill, {"desc_num_init", "desc_num_step"}, report);
        for (size_t r = 0; r < skill->rows.size(); ++r) {
            for (const char* column : {"targetarea", "targetarearand"}) {
                const size_t n = splitBar(skill->cell(r, column)).size();
                if (n != 0 && n != 2) report.fail(*skill, r, column, "is not an x and a y");
            }
        }
    }
    if (const Table* item = tables.find("item")) {
        requireSameLength(*item, {"attr_ids", "attr_values"}, report);
        requireSameLength(
            *item, {"attr_ids", "fumo_value1", "fumo_value2", "fumo_value3", "fumo_value4", "fumo_value5"},
            report, true);
        requireSameLength(*item, {"compose", "compose_num"}, report);
        for (size_t r = 0; r < item->rows.size(); ++r) {
            const auto& gifts = item->cell(r, "gifts");
            const auto& choices = item->cell(r, "one_in_more");
            if (gifts.empty() || gifts == "0" || choices == "0") continue;
            if (splitBar(gifts).size() != splitBar(choices).size()) {
                report.fail(*item, r, "one_in_more", "does not pair with gifts");
            }
        }
    }
    if (const Table* auro = tables.find("auro"))
        requireSameLength(*auro, {"attr_id", "init", "step"}, report);
    if (const Table* attr = tables.find("buff_attr")) {
        // A missing position counts 0, so a value list may be shorter but never longer.
        for (size_t r = 0; r < attr->rows.size(); ++r) {
            const size_t n = splitBar(attr->cell(r, "attr_id")).size();
            for (const char* column : {"init", "step", "init_percent", "step_percent"}) {
                if (splitBar(attr->cell(r, column)).size() > n)
                    report.fail(*attr, r, column, "has more values than attr_id");
            }
        }
    }
    if (const Table* look = tables.find("skill_model")) {
        requireSameLength(*look,
                          {"spine_delay_time", "shifa_anim_name", "atlas_shifa", "json_shifa", "spine_x",
                           "spine_y", "sound"},
                          report, true);
    }
}

void checkAttributes(const Tables& tables, Report& report) {
    auto requireAttrIds = [&](const Table& t, std::string_view column, bool zeroMeansNone) {
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const auto& cell = t.cell(r, column);
            if (zeroMeansNone && cell == "0") continue;
            for (const auto& piece : splitBar(cell)) {
                if (!inRange(piece, 1, 45))
                    report.fail(t, r, column, "attribute id '" + piece + "' is not in 1 to 45");
            }
        }
    };
    if (const Table* attr = tables.find("attr")) requireAttrIds(*attr, "id", false);
    if (const Table* item = tables.find("item")) requireAttrIds(*item, "attr_ids", true);
    if (const Table* t = tables.find("buff_attr")) requireAttrIds(*t, "attr_id", false);
    if (const Table* t = tables.find("auro")) requireAttrIds(*t, "attr_id", false);
    if (const Table* t = tables.find("battle_partner")) requireAttrIds(*t, "skill_attr_id", false);
    if (const Table* pa = tables.find("partner_attr")) {
        for (size_t r = 0; r < pa->rows.size(); ++r) {
            for (int color = 1; color <= 10; ++color) {
                const std::string column = "attr_color_" + std::to_string(color);
                const auto values = splitBar(pa->cell(r, column));
                size_t numbers = 0;
                for (const auto& v : values) numbers += number(v).has_value();
                if (numbers < 45)
                    report.fail(*pa, r, column,
                                "holds " + std::to_string(numbers) + " of 45 attribute values");
            }
        }
    }
}

void checkCodes(const Tables& tables, Report& report) {
    if (const Table* shield = tables.find("buff_shield")) {
        for (size_t r = 0; r < shield->rows.size(); ++r) {
            if (!inRange(shield->cell(r, "shield_type"), 1, 3))
                report.fail(*shield, r, "shield_type", "is not 1, 2 or 3");
        }
    }
    if (const Table* bs = tables.find("buff_state")) {
        for (size_t r = 0; r < bs->rows.size(); ++r) {
            for (const auto& piece : splitBar(bs->cell(r, "state"))) {
                if (!inRange(piece, 1, 9))
                    report.fail(*bs, r, "state", "buff state '" + piece + "' is not in 1 to 9");
            }
        }
    }
    if (const Table* state = tables.find("skill_state")) {
        for (size_t r = 0; r < state->rows.size(); ++r) {
            if (!inRange(state->cell(r, "condition"), 1, 12))
                report.fail(*state, r, "condition", "is not in 1 to 12");
            const auto& behavior = state->cell(r, "behavior");
            if (!behavior.empty() && !inRange(behavior, -1, 7))
                report.fail(*state, r, "behavior", "is not in -1 to 7");
        }
    }
    auto filters = [&](const Table& t, std::string_view column, bool emptyAllowed) {
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const auto& cell = t.cell(r, column);
            if (cell.empty() && emptyAllowed) continue;
            if (cell == "0" && column == "target_filter")
                report.fail(t, r, column, "0 alone lets no pawn pass");
            for (const auto& piece : splitBar(cell)) {
                if (!inRange(piece, 0, 5))
                    report.fail(t, r, column, "filter code '" + piece + "' is not in 0 to 5");
            }
        }
    };
    if (const Table* buff = tables.find("buff")) filters(*buff, "target_filter", true);
    if (const Table* auro = tables.find("auro")) filters(*auro, "target_type", false);
    if (const Table* skill = tables.find("skill")) {
        const std::set<std::string> units = {"unit", "unit_boss", "unit_nuge"};
        const std::set<long long> trajectories = {1, 2, 3, 4, 6, 7, 8, 9, 10};
        for (size_t r = 0; r < skill->rows.size(); ++r) {
            const auto& targeting = skill->cell(r, "targeting");
            const bool letter =
                !targeting.empty() && std::string("ABCDEFGHIYZ").find(targeting[0]) != std::string::npos;
            if (!letter || !number(targeting.substr(1)))
                report.fail(*skill, r, "targeting", "'" + targeting + "' is no targeting code");
            const auto& trajectory = skill->cell(r, "trajectory");
            if (!trajectory.empty() && !trajectories.count(asId(trajectory)))
                report.fail(*skill, r, "trajectory", "is no trajectory code");
            const auto& scope = skill->cell(r, "scope_type");
            if (!scope.empty() && !inRange(scope, 0, 4))
                report.fail(*skill, r, "scope_type", "is no area shape");
            const auto& ex = skill->cell(r, "ex_type");
            if (!ex.empty() && !inRange(ex, 0, 46)) report.fail(*skill, r, "ex_type", "is no special effect");
            if (!inRange(skill->cell(r, "attack_type"), 0, 3))
                report.fail(*skill, r, "attack_type", "is not in 0 to 3");
            // Harm and healing are built from all six coefficients; an empty one has no value.
            if (inRange(skill->cell(r, "attack_type"), 1, 3)) {
                for (const char* column : {"ad", "ad_step", "ap", "ap_step", "init", "step"}) {
                    if (!number(skill->cell(r, column))) report.fail(*skill, r, column, "is not a number");
                }
            }
            if (!units.count(skill->cell(r, "unit_component")))
                report.fail(*skill, r, "unit_component", "is no unit class");
            if (skill->cell(r, "skill_component") != "skill")
                report.fail(*skill, r, "skill_component", "is not skill");
        }
    }
    const std::set<std::string> classes = {"pawn",        "monster",          "boss",     "summon",
                                           "boss_fat_01", "prophesy_boss_01", "luojiesi", "nuge"};
    for (const char* name : {"battle_partner", "monster"}) {
        const Table* pawn = tables.find(name);
        if (!pawn) continue;
        for (size_t r = 0; r < pawn->rows.size(); ++r) {
            if (!classes.count(pawn->cell(r, "class_name")))
                report.fail(*pawn, r, "class_name", "is no pawn class");
            for (const auto& slot : SKILL_SLOTS) {
                if (!number(pawn->cell(r, slot))) report.fail(*pawn, r, slot, "is not a number");
            }
        }
    }
}

void checkUniqueIds(const Tables& tables, Report& report) {
    for (const auto& name : ID_TABLES) {
        const Table* t = tables.find(name);
        if (!t) continue;
        std::set<long long> seen;
        for (size_t r = 0; r < t->rows.size(); ++r) {
            auto n = number(t->id(r));
            if (!n)
                report.fail(*t, r, t->keys.front(), "id is not a number");
            else if (!seen.insert(static_cast<long long>(*n)).second)
                report.fail(*t, r, t->keys.front(), "id repeats");
        }
    }
    if (const Table* look = tables.find("skill_model")) {
        std::set<std::pair<long long, long long>> seen;
        for (size_t r = 0; r < look->rows.size(); ++r) {
            auto s = number(look->cell(r, "skill_id"));
            auto m = number(look->cell(r, "model_id"));
            if (!s || !m)
                report.fail(*look, r, !s ? "skill_id" : "model_id", "is not a number");
            else if (!seen.insert({static_cast<long long>(*s), static_cast<long long>(*m)}).second) {
                report.fail(*look, r, "model_id", "skill and model pair repeats");
            }
        }
    }
}

void checkTranslated(const Tables& tables, const std::map<std::string, std::string>& translations,
                     Report& report) {
    const std::map<std::string, std::vector<std::string>> columns = {
        {"attr", {"name", "suffix"}},
        {"item", {"name", "desc1", "desc2"}},
        {"partner", {"name", "position", "specialty", "character", "hero_des", "treasure_desc"}},
        {"skill", {"skillname", "desc", "desc2", "desc3"}},
        {"monster", {"name", "hero_des"}},
        {"monster_boss", {"boss_name", "boss_desc", "boss_pos", "boss_dazhao"}},
    };
    for (const auto& [name, cols] : columns) {
        const Table* t = tables.find(name);
        if (!t) continue;
        for (size_t r = 0; r < t->rows.size(); ++r) {
            for (const auto& column : cols) {
                const auto& key = t->cell(r, column);
                if (!key.empty() && !translations.count(key))
                    report.fail(*t, r, column, "key " + key + " has no translation");
            }
        }
    }
}

}  // namespace ozu::battle_data
