/*
 * Checks the battle tables against one another and writes what is wrong to the caller's
 * CheckReport, keeping no state between calls. Most rules turn one table's column into a set of
 * numeric ids and look up the ids that cells of other tables name; the rest compare list lengths,
 * number ranges and fixed sets of codes. An id of 0 or below counts as no reference throughout.
 * Absent tables are mostly passed over in silence, so requireBattleTables must run on the same
 * report for a missing table to show.
 */
#include "battle_data_rules.h"

#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace ozu::battle_data {

namespace {

// Holds the tables the rules below read, and partner_exp and star, which are only asked to be
// present. A table that a new rule reads has to be added here, or the rule would pass unnoticed
// while the table is absent.
const std::vector<std::string> BATTLE_TABLES = {
    "attr",       "item",      "battle_partner", "partner_attr", "partner",     "partner_exp", "star",
    "monster",    "model",     "skill",          "skill_model",  "skill_state", "buff",        "buff_attr",
    "buff_state", "buff_view", "buff_hp_mp",     "buff_shield",  "auro",        "monster_boss"};

// Tables keyed by a number in their first column.
const std::vector<std::string> ID_TABLES = {"attr",        "item",       "battle_partner", "partner_attr",
                                            "partner",     "monster",    "model",          "skill",
                                            "skill_state", "buff",       "buff_attr",      "buff_state",
                                            "buff_view",   "buff_hp_mp", "buff_shield",    "auro"};

// Skill columns shared by battle_partner and monster, which lets one loop check both kinds of
// fighter.
const std::vector<std::string> SKILL_SLOTS = {"skill0", "skill1", "skill2", "skill3", "skill4"};
// The eleven equipment columns of battle_partner from lowest to highest colour. Each must hold six
// items (checkParallelLists), and those items must exist (checkReferences).
const std::vector<std::string> COLORS = {"white",  "green",   "green1",  "blue",    "blue1",  "blue2",
                                         "purple", "purple1", "purple2", "purple3", "purple4"};

// Ids of the few skills the special pawn classes cast by number.
const std::map<std::string, std::vector<long long>> CLASS_SKILLS = {
    {"boss_fat_01", {90050001, 90030002}},
    {"nuge", {10011043, 10012043, 10013043}},
};

// Reads a cell as one id, with 0 for a cell that is no single number. A list such as "1001|1002"
// therefore gives 0, which the reference checks take as no reference; use ids() for columns that
// hold lists.
long long asId(const std::string& cell) {
    auto n = number(cell);
    return n ? static_cast<long long>(*n) : 0;
}

// The ids of a "|" list; entries that are no number name nothing.
std::vector<long long> ids(std::string_view cell) {
    // Unreadable entries are dropped, so positions in the result need not match positions in the
    // cell. Where the position carries meaning, params() is used instead.
    std::vector<long long> out;
    for (double n : battle::split2num(cell, "|")) out.push_back(static_cast<long long>(n));
    return out;
}

// Collects a column as numbers, leaving out unreadable cells and folding repeats. A null table
// gives an empty set, so any positive id looked up in it is reported as missing; checkReferences
// relies on this for tables it does not test for null.
std::set<long long> idSet(const LoadedTable* t, std::string_view column) {
    std::set<long long> out;
    if (!t) return out;
    for (size_t r = 0; r < t->rowCount(); ++r) {
        if (auto n = number(t->text(r, column))) out.insert(static_cast<long long>(*n));
    }
    return out;
}

std::string str(long long v) {
    return std::to_string(v);
}

// The ex_param list of a skill row as numbers (0 where an entry is not one).
std::vector<double> params(const LoadedTable& skill, size_t r) {
    // Each entry keeps its place, with 0 for an unreadable one, because the effect functions below
    // pick ids by position: "5|x|7" gives 5, 0, 7.
    std::vector<double> out;
    for (const auto& part : splitBar(skill.text(r, "ex_param"))) out.push_back(number(part).value_or(0));
    return out;
}

// Skills a skill row names through its special effect.
std::vector<long long> effectSkills(const LoadedTable& skill, size_t r) {
    const auto p = params(skill, r);
    // A position past the end reads as 0, which the callers ignore, so a short ex_param neither
    // reads out of bounds nor names a skill.
    auto at = [&](size_t i) { return i < p.size() ? static_cast<long long>(p[i]) : 0LL; };
    // Which positions hold skill ids depends on the effect type. A type not listed here yields
    // nothing, so a new effect that names skills needs its own case or its ids go unchecked.
    switch (asId(skill.text(r, "ex_type"))) {
        // The list is read in pairs and both halves are skill ids. With five entries the loop
        // takes the first four and leaves the unpaired last one out.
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

// Buffs a skill row names through its special effect, picked by position as in effectSkills. The
// two functions cover different effect types, while type 15 also appears in effectMonsters: one
// such row names a monster and two buffs.
std::vector<long long> effectBuffs(const LoadedTable& skill, size_t r) {
    const auto p = params(skill, r);
    auto at = [&](size_t i) { return i < p.size() ? static_cast<long long>(p[i]) : 0LL; };
    switch (asId(skill.text(r, "ex_type"))) {
        case 7:
            return {at(0), at(1)};
        case 15:
            return {at(3), at(4)};
        case 17:
            return {at(0), at(2)};
        case 18:
            return {at(1)};
        case 23:
        // For these two types the whole list is buff ids, whatever its length.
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

// Monsters a skill row summons through its special effect. The parameters come in groups of five
// with the monster id first: ten entries of type 10 give positions 0 and 5, while type 15 gives
// position 0 alone. A list that does not divide into fives yields nothing.
std::vector<long long> effectMonsters(const LoadedTable& skill, size_t r) {
    const auto p = params(skill, r);
    const auto type = asId(skill.text(r, "ex_type"));
    std::vector<long long> out;
    // The test for an empty list is needed beside the remainder, since 0 % 5 is 0 as well and type
    // 15 would then read position 0 of an empty vector.
    if ((type == 10 || type == 15) && !p.empty() && p.size() % 5 == 0) {
        for (size_t i = 0; i < (type == 15 ? 5 : p.size()); i += 5)
            out.push_back(static_cast<long long>(p[i]));
    }
    return out;
}

// Skill states a skill row names through its special effect: only type 33 has one, in the second
// position, so a shorter list gives none.
std::vector<long long> effectStates(const LoadedTable& skill, size_t r) {
    const auto p = params(skill, r);
    if (asId(skill.text(r, "ex_type")) == 33 && p.size() >= 2) return {static_cast<long long>(p[1])};
    return {};
}

// Reports an id that is missing from the given set. Ids of 0 or below pass, which is how empty and
// unreadable cells, read as 0 by asId, come to mean no reference. The column is the one the
// failure points at, even if the id was derived from another, as with class_name.
void requireIn(const LoadedTable& t, size_t r, std::string_view column, long long id,
               const std::set<long long>& in, std::string_view what, CheckReport& report) {
    if (id > 0 && !in.count(id))
        report.fail(t, r, column, "names " + std::string(what) + " " + str(id) + " that does not exist");
}

// Applies requireIn to each id of a list column over the whole table, so a cell with two unknown
// ids gives two failures.
void requireListIn(const LoadedTable& t, std::string_view column, const std::set<long long>& in,
                   std::string_view what, CheckReport& report) {
    for (size_t r = 0; r < t.rowCount(); ++r) {
        for (long long id : ids(t.text(r, column))) requireIn(t, r, column, id, in, what, report);
    }
}

// Compares list lengths within a row, taking the first column as the measure. With state "1|2|3"
// and state_time "5|5" the failure says that state_time has 2 items where state has 3. allowEmpty
// excuses an empty later column but not an empty first one beside a filled one. The column list
// must not be empty.
void requireSameLength(const LoadedTable& t, const std::vector<std::string>& columns, CheckReport& report,
                       bool allowEmpty = false) {
    for (size_t r = 0; r < t.rowCount(); ++r) {
        const size_t n = splitBar(t.text(r, columns.front())).size();
        for (size_t i = 1; i < columns.size(); ++i) {
            const size_t m = splitBar(t.text(r, columns[i])).size();
            if (m != n && !(allowEmpty && m == 0)) {
                report.fail(t, r, columns[i],
                            "has " + std::to_string(m) + " items where " + columns.front() + " has " +
                                std::to_string(n));
            }
        }
    }
}

// True for a whole number between the two bounds, both included. An empty or unreadable cell is
// false, as is 2.5, so a caller that allows an empty cell has to test for that first.
bool inRange(const std::string& cell, double lo, double hi) {
    auto n = number(cell);
    return n && *n >= lo && *n <= hi && std::floor(*n) == *n;
}

}  // namespace

// Goes through the whole list instead of stopping at the first gap, so one run can name several
// missing tables.
void requireBattleTables(const LoadedTables& tables, CheckReport& report) {
    for (const auto& name : BATTLE_TABLES) test::requireTable(tables, name, report);
}

// Holds four tables to the same set of heroes, in both directions: each battle_partner row needs a
// partner_attr row, a partner row and an item row of type -1, and rows of those kinds need a
// battle_partner row in turn.
void checkHeroTables(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* bp = tables.table("battle_partner");
    const LoadedTable* pa = tables.table("partner_attr");
    const LoadedTable* pt = tables.table("partner");
    const LoadedTable* item = tables.table("item");
    if (!bp || !pa || !pt || !item) return;
    const auto heroes = idSet(bp, "id");
    const auto withAttrs = idSet(pa, "id");
    const auto withPartner = idSet(pt, "id");
    std::set<long long> heroItems;
    for (size_t r = 0; r < item->rowCount(); ++r) {
        // Only hero items matter in this loop. An unreadable type reads as 0 and is passed over
        // here; the item kind itself is tested elsewhere.
        if (asId(item->text(r, "type")) != -1) continue;
        const long long id = asId(item->id(r));
        heroItems.insert(id);
        if (!heroes.count(id)) report.fail(*item, r, "type", "is -1 but " + str(id) + " is no hero");
    }
    for (size_t r = 0; r < bp->rowCount(); ++r) {
        const long long id = asId(bp->id(r));
        if (!withAttrs.count(id)) report.fail(*bp, r, "id", "hero has no partner_attr row");
        if (!withPartner.count(id)) report.fail(*bp, r, "id", "hero has no partner row");
        if (!heroItems.count(id)) report.fail(*bp, r, "id", "hero has no item row of type -1");
    }
    // The reverse direction, for attribute and partner rows that no hero owns.
    for (const LoadedTable* t : {pa, pt}) {
        for (size_t r = 0; r < t->rowCount(); ++r) {
            if (!heroes.count(asId(t->id(r)))) report.fail(*t, r, "id", "has no battle_partner row");
        }
    }
    const auto items = idSet(item, "id");
    requireListIn(*pt, "honor_id", items, "item", report);
    for (size_t r = 0; r < item->rowCount(); ++r) {
        // Most kinds of item belong to no hero; a partner_id of 0 or an empty cell passes through
        // requireIn.
        requireIn(*item, r, "partner_id", asId(item->text(r, "partner_id")), heroes, "hero", report);
    }
}

// Heroes and monsters are looked up by id in the same table of the battle library, so an id
// present in both would not tell which fighter is meant.
void checkMonsterIds(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* bp = tables.table("battle_partner");
    const LoadedTable* monster = tables.table("monster");
    if (!bp || !monster) return;
    const auto heroes = idSet(bp, "id");
    for (size_t r = 0; r < monster->rowCount(); ++r) {
        if (heroes.count(asId(monster->id(r)))) report.fail(*monster, r, "id", "is also a hero id");
    }
}

// Follows the ids that battle rows name and reports those without a target row. It works from id
// sets built once at the start, then covers fighters, skill looks, skills, skill states, buffs,
// items and bosses in turn.
void checkReferences(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* bp = tables.table("battle_partner");
    const LoadedTable* monster = tables.table("monster");
    const LoadedTable* skill = tables.table("skill");
    const LoadedTable* look = tables.table("skill_model");
    const LoadedTable* state = tables.table("skill_state");
    const LoadedTable* buff = tables.table("buff");
    const LoadedTable* item = tables.table("item");
    // Only the tables dereferenced below are tested here. model, auro and the buff part tables go
    // through idSet, which accepts null, and would show up as unknown ids.
    if (!bp || !monster || !skill || !look || !state || !buff || !item) return;
    const auto models = idSet(tables.table("model"), "id");
    const auto skills = idSet(skill, "id");
    const auto buffs = idSet(buff, "id");
    const auto states = idSet(state, "id");
    const auto auros = idSet(tables.table("auro"), "id");
    const auto monsters = idSet(monster, "id");
    const auto items = idSet(item, "id");

    // Both fighter tables carry these columns, so heroes and monsters are held to the same rules.
    for (const LoadedTable* pawn : {bp, monster}) {
        requireListIn(*pawn, "model_ids", models, "model", report);
        requireListIn(*pawn, "state", states, "skill state", report);
        requireListIn(*pawn, "summon", monsters, "monster", report);
        for (const auto& slot : SKILL_SLOTS) requireListIn(*pawn, slot, skills, "skill", report);
        for (size_t r = 0; r < pawn->rowCount(); ++r) {
            // Needs a test of its own, since requireListIn finds nothing to complain about in an
            // empty cell.
            if (pawn->text(r, "model_ids").empty()) report.fail(*pawn, r, "model_ids", "names no model");
            // These skills stand in no table cell; the class name alone brings them in, so a row
            // of class "nuge" requires its three skills to exist.
            auto cls = CLASS_SKILLS.find(pawn->text(r, "class_name"));
            if (cls != CLASS_SKILLS.end()) {
                for (long long id : cls->second)
                    requireIn(*pawn, r, "class_name", id, skills, "skill", report);
            }
            // For this class the first number in ex_params is a buff id. The empty case has to be
            // split off before front() is called.
            if (pawn->text(r, "class_name") == "luojiesi") {
                auto p = ids(pawn->text(r, "ex_params"));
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
    // A row has one ex_type, so most of these four lists are empty for it. Several can be filled
    // for the same row, as for type 15, and then each id is looked up among the rows of its own
    // kind.
    for (size_t r = 0; r < skill->rowCount(); ++r) {
        for (long long id : effectSkills(*skill, r))
            requireIn(*skill, r, "ex_param", id, skills, "skill", report);
        for (long long id : effectBuffs(*skill, r))
            requireIn(*skill, r, "ex_param", id, buffs, "buff", report);
        for (long long id : effectMonsters(*skill, r))
            requireIn(*skill, r, "ex_param", id, monsters, "monster", report);
        for (long long id : effectStates(*skill, r))
            requireIn(*skill, r, "ex_param", id, states, "skill state", report);
    }
    for (size_t r = 0; r < state->rowCount(); ++r) {
        // The skill and buff of a state are single ids, read with asId, unlike the list columns
        // above.
        requireIn(*state, r, "skill", asId(state->text(r, "skill")), skills, "skill", report);
        // A cell holding two ids is not a number and gives no buff.
        requireIn(*state, r, "buff", asId(state->text(r, "buff")), buffs, "buff", report);
    }
    // Buff columns beside the tables they point into. The names happen to be equal, but they play
    // different roles: the first is read from buff, the second is loaded.
    const std::vector<std::pair<std::string, std::string>> parts = {{"buff_attr", "buff_attr"},
                                                                    {"buff_state", "buff_state"},
                                                                    {"buff_hp_mp", "buff_hp_mp"},
                                                                    {"buff_shield", "buff_shield"},
                                                                    {"buff_view", "buff_view"}};
    for (const auto& [column, table] : parts) {
        // Should a part table be absent, the set is empty and each buff with a positive id in that
        // column is reported.
        const auto partIds = idSet(tables.table(table), "id");
        for (size_t r = 0; r < buff->rowCount(); ++r) {
            requireIn(*buff, r, column, asId(buff->text(r, column)), partIds, table + " row", report);
        }
    }
    requireListIn(*item, "compose", items, "item", report);
    if (const LoadedTable* boss = tables.table("monster_boss"))
        requireListIn(*boss, "boss_id", monsters, "monster", report);
}

// A skill that is cast needs at least one skill_model row, under whichever model. Whether that
// row's model exists is left to checkReferences. Skills are gathered from the places that can
// start a cast: fighter slots, class skills, skill states, and child, orb and effect skills of
// other skills.
void checkCastSkillsHaveLooks(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* skill = tables.table("skill");
    const LoadedTable* look = tables.table("skill_model");
    if (!skill || !look) return;
    const auto looked = idSet(look, "skill_id");
    // Local counterpart of requireIn with the same treatment of ids of 0 or below, but looking in
    // skill_model rather than skill. A skill missing from both tables is thus reported by both
    // rules.
    auto require = [&](const LoadedTable& t, size_t r, std::string_view column, long long id) {
        if (id > 0 && !looked.count(id))
            report.fail(t, r, column, "casts skill " + str(id) + " that has no skill_model row");
    };
    for (const char* name : {"battle_partner", "monster"}) {
        const LoadedTable* pawn = tables.table(name);
        if (!pawn) continue;
        for (size_t r = 0; r < pawn->rowCount(); ++r) {
            // A slot is read as one id; checkCodes demands that the cell be a number, so a list in
            // it does not slip by.
            for (const auto& slot : SKILL_SLOTS) require(*pawn, r, slot, asId(pawn->text(r, slot)));
            auto cls = CLASS_SKILLS.find(pawn->text(r, "class_name"));
            if (cls != CLASS_SKILLS.end()) {
                for (long long id : cls->second) require(*pawn, r, "class_name", id);
            }
        }
    }
    if (const LoadedTable* state = tables.table("skill_state")) {
        for (size_t r = 0; r < state->rowCount(); ++r)
            require(*state, r, "skill", asId(state->text(r, "skill")));
    }
    for (size_t r = 0; r < skill->rowCount(); ++r) {
        // child can list several skills, while orb is a single id. The father column is not asked
        // for a look here.
        for (long long id : ids(skill->text(r, "child"))) require(*skill, r, "child", id);
        require(*skill, r, "orb", asId(skill->text(r, "orb")));
        // Of the four effect functions only this one yields skills; buffs, monsters and states
        // have no skill_model row of their own.
        for (long long id : effectSkills(*skill, r)) require(*skill, r, "ex_param", id);
    }
}

// Lists that are read side by side must be equally long, as entry k of one belongs to entry k of
// the other: the second state of a skill lasts for the second state_time.
void checkParallelLists(const LoadedTables& tables, CheckReport& report) {
    if (const LoadedTable* bp = tables.table("battle_partner")) {
        requireSameLength(*bp, {"skill_attr_id", "skill_attr_step", "attr_skill"}, report);
        requireSameLength(*bp, {"auro_id", "auro_skill"}, report);
        requireSameLength(*bp, {"state", "state_skill"}, report);
        for (size_t r = 0; r < bp->rowCount(); ++r) {
            for (const auto& color : COLORS) {
                // Counts entries only; whether they are real items is up to checkReferences. The
                // count applies to all eleven colour columns, so an empty one fails too.
                if (splitBar(bp->text(r, color)).size() != 6)
                    report.fail(*bp, r, color, "does not hold six items");
            }
        }
    }
    if (const LoadedTable* monster = tables.table("monster"))
        requireSameLength(*monster, {"state", "state_skill"}, report);
    if (const LoadedTable* skill = tables.table("skill")) {
        requireSameLength(*skill, {"state", "state_time"}, report);
        requireSameLength(*skill, {"desc_num_init", "desc_num_step"}, report);
        for (size_t r = 0; r < skill->rowCount(); ++r) {
            for (const char* column : {"targetarea", "targetarearand"}) {
                // An area is either left out or given as two values, x and y; a lone number or a
                // third one is reported.
                const size_t n = splitBar(skill->text(r, column)).size();
                if (n != 0 && n != 2) report.fail(*skill, r, column, "is not an x and a y");
            }
        }
    }
    if (const LoadedTable* item = tables.table("item")) {
        requireSameLength(*item, {"attr_ids", "attr_values"}, report);
        // The five fumo_value columns may each be left empty, but once filled they need one value
        // per attribute id: three ids and two values fail.
        requireSameLength(
            *item, {"attr_ids", "fumo_value1", "fumo_value2", "fumo_value3", "fumo_value4", "fumo_value5"},
            report, true);
        requireSameLength(*item, {"compose", "compose_num"}, report);
        for (size_t r = 0; r < item->rowCount(); ++r) {
            const auto& gifts = item->text(r, "gifts");
            const auto& choices = item->text(r, "one_in_more");
            // No gifts, written as an empty cell or 0, means nothing to pair, and a one_in_more of
            // 0 needs no pairing either. An empty one_in_more is not excused and goes on to the
            // comparison, so three gifts want three entries or a plain 0.
            if (gifts.empty() || gifts == "0" || choices == "0") continue;
            if (splitBar(gifts).size() != splitBar(choices).size()) {
                report.fail(*item, r, "one_in_more", "does not pair with gifts");
            }
        }
    }
    if (const LoadedTable* auro = tables.table("auro"))
        requireSameLength(*auro, {"attr_id", "init", "step"}, report);
    if (const LoadedTable* attr = tables.table("buff_attr")) {
        // A missing position counts 0, so a value list may be shorter but never longer.
        for (size_t r = 0; r < attr->rowCount(); ++r) {
            // With two ids in attr_id, a column may hold one or two values; a third would belong
            // to no attribute.
            const size_t n = splitBar(attr->text(r, "attr_id")).size();
            for (const char* column : {"init", "step", "init_percent", "step_percent"}) {
                if (splitBar(attr->text(r, column)).size() > n)
                    report.fail(*attr, r, column, "has more values than attr_id");
            }
        }
    }
    if (const LoadedTable* look = tables.table("skill_model")) {
        // spine_delay_time sets the number of entries. The other columns may be empty, but a
        // partly filled one fails.
        requireSameLength(*look,
                          {"spine_delay_time", "shifa_anim_name", "atlas_shifa", "json_shifa", "spine_x",
                           "spine_y", "sound"},
                          report, true);
    }
}

// Attribute ids run from 1 to 45, and a vector in partner_attr has a value for each. The id
// columns are tested entry by entry, the vectors by how many readable numbers they hold.
void checkAttributes(const LoadedTables& tables, CheckReport& report) {
    auto requireAttrIds = [&](const LoadedTable& t, std::string_view column, bool zeroMeansNone) {
        for (size_t r = 0; r < t.rowCount(); ++r) {
            const auto& cell = t.text(r, column);
            // Only a cell that is exactly 0 stands for no attributes. In a list such as "0|5" the
            // 0 is still tested and reported.
            if (zeroMeansNone && cell == "0") continue;
            for (const auto& part : splitBar(cell)) {
                if (!inRange(part, 1, 45))
                    report.fail(t, r, column, "attribute id '" + part + "' is not in 1 to 45");
            }
        }
    };
    if (const LoadedTable* attr = tables.table("attr")) requireAttrIds(*attr, "id", false);
    if (const LoadedTable* item = tables.table("item")) requireAttrIds(*item, "attr_ids", true);
    if (const LoadedTable* t = tables.table("buff_attr")) requireAttrIds(*t, "attr_id", false);
    if (const LoadedTable* t = tables.table("auro")) requireAttrIds(*t, "attr_id", false);
    if (const LoadedTable* t = tables.table("battle_partner")) requireAttrIds(*t, "skill_attr_id", false);
    if (const LoadedTable* pa = tables.table("partner_attr")) {
        for (size_t r = 0; r < pa->rowCount(); ++r) {
            for (int color = 1; color <= 10; ++color) {
                const std::string column = "attr_color_" + std::to_string(color);
                const auto values = splitBar(pa->text(r, column));
                size_t numbers = 0;
                // has_value() adds 1 for a readable entry and 0 otherwise, so 45 entries with one
                // unreadable count as 44 and fail. Entries beyond the 45th raise no failure.
                for (const auto& v : values) numbers += number(v).has_value();
                if (numbers < 45)
                    report.fail(*pa, r, column,
                                "holds " + std::to_string(numbers) + " of 45 attribute values");
            }
        }
    }
}

// Tests the columns whose values are codes rather than ids. Whether an empty cell is accepted
// differs by column: inRange refuses it, so the optional columns are tested for empty first.
void checkCodes(const LoadedTables& tables, CheckReport& report) {
    if (const LoadedTable* shield = tables.table("buff_shield")) {
        for (size_t r = 0; r < shield->rowCount(); ++r) {
            if (!inRange(shield->text(r, "shield_type"), 1, 3))
                report.fail(*shield, r, "shield_type", "is not 1, 2 or 3");
        }
    }
    if (const LoadedTable* bs = tables.table("buff_state")) {
        for (size_t r = 0; r < bs->rowCount(); ++r) {
            for (const auto& part : splitBar(bs->text(r, "state"))) {
                if (!inRange(part, 1, 9))
                    report.fail(*bs, r, "state", "buff state '" + part + "' is not in 1 to 9");
            }
        }
    }
    if (const LoadedTable* state = tables.table("skill_state")) {
        for (size_t r = 0; r < state->rowCount(); ++r) {
            // The condition is required, whereas behavior may be empty and also allows -1.
            if (!inRange(state->text(r, "condition"), 1, 12))
                report.fail(*state, r, "condition", "is not in 1 to 12");
            const auto& behavior = state->text(r, "behavior");
            if (!behavior.empty() && !inRange(behavior, -1, 7))
                report.fail(*state, r, "behavior", "is not in -1 to 7");
        }
    }
    // Tests a list of filter codes from 0 to 5. A lone 0 is refused for target_filter only; beside
    // another code, as in "0|2", it passes, and in another column it is an ordinary code.
    auto filters = [&](const LoadedTable& t, std::string_view column, bool emptyAllowed) {
        for (size_t r = 0; r < t.rowCount(); ++r) {
            const auto& cell = t.text(r, column);
            if (cell.empty() && emptyAllowed) continue;
            if (cell == "0" && column == "target_filter")
                report.fail(t, r, column, "0 alone lets no pawn pass");
            for (const auto& part : splitBar(cell)) {
                if (!inRange(part, 0, 5))
                    report.fail(t, r, column, "filter code '" + part + "' is not in 0 to 5");
            }
        }
    };
    if (const LoadedTable* buff = tables.table("buff")) filters(*buff, "target_filter", true);
    if (const LoadedTable* auro = tables.table("auro")) filters(*auro, "target_type", false);
    if (const LoadedTable* skill = tables.table("skill")) {
        const std::set<std::string> units = {"unit", "unit_boss", "unit_nuge"};
        // The accepted codes have a gap at 5, so a set is used where the neighbouring columns get
        // by with a range.
        const std::set<long long> trajectories = {1, 2, 3, 4, 6, 7, 8, 9, 10};
        for (size_t r = 0; r < skill->rowCount(); ++r) {
            const auto& targeting = skill->text(r, "targeting");
            // A targeting code is one of these letters followed by a number: "A12" passes, "J1"
            // does not. The test for empty comes first so that targeting[0] is read only when
            // there is a character.
            const bool letter =
                !targeting.empty() && std::string("ABCDEFGHIYZ").find(targeting[0]) != std::string::npos;
            // The order matters: substr(1) throws on an empty string, and an empty cell has
            // already made letter false, so the right side is not evaluated for it.
            if (!letter || !number(targeting.substr(1)))
                report.fail(*skill, r, "targeting", "'" + targeting + "' is no targeting code");
            const auto& trajectory = skill->text(r, "trajectory");
            if (!trajectory.empty() && !trajectories.count(asId(trajectory)))
                report.fail(*skill, r, "trajectory", "is no trajectory code");
            const auto& scope = skill->text(r, "scope_type");
            if (!scope.empty() && !inRange(scope, 0, 4))
                report.fail(*skill, r, "scope_type", "is no area shape");
            const auto& ex = skill->text(r, "ex_type");
            if (!ex.empty() && !inRange(ex, 0, 46)) report.fail(*skill, r, "ex_type", "is no special effect");
            if (!inRange(skill->text(r, "attack_type"), 0, 3))
                report.fail(*skill, r, "attack_type", "is not in 0 to 3");
            // Harm and healing are built from all six coefficients; an empty one has no value.
            if (inRange(skill->text(r, "attack_type"), 1, 3)) {
                for (const char* column : {"ad", "ad_step", "ap", "ap_step", "init", "step"}) {
                    if (!number(skill->text(r, column))) report.fail(*skill, r, column, "is not a number");
                }
            }
            if (!units.count(skill->text(r, "unit_component")))
                report.fail(*skill, r, "unit_component", "is no unit class");
            if (skill->text(r, "skill_component") != "skill")
                report.fail(*skill, r, "skill_component", "is not skill");
        }
    }
    // A class given special treatment elsewhere in the rules, such as those in CLASS_SKILLS, must
    // be listed here too, or its rows would be refused.
    const std::set<std::string> classes = {"pawn",        "monster",          "boss",     "summon",
                                           "boss_fat_01", "prophesy_boss_01", "luojiesi", "nuge"};
    for (const char* name : {"battle_partner", "monster"}) {
        const LoadedTable* pawn = tables.table(name);
        if (!pawn) continue;
        for (size_t r = 0; r < pawn->rowCount(); ++r) {
            if (!classes.count(pawn->text(r, "class_name")))
                report.fail(*pawn, r, "class_name", "is no pawn class");
            // An unused slot has to be written as a number such as 0; an empty cell is reported
            // even though the reference checks would pass it.
            for (const auto& slot : SKILL_SLOTS) {
                if (!number(pawn->text(r, slot))) report.fail(*pawn, r, slot, "is not a number");
            }
        }
    }
}

// Ids are compared as whole numbers, not as text, so two spellings of the same number count as a
// repeat. The first row keeps the id and the later ones are reported.
void checkUniqueIds(const LoadedTables& tables, CheckReport& report) {
    for (const auto& name : ID_TABLES) {
        const LoadedTable* t = tables.table(name);
        if (!t) continue;
        std::set<long long> seen;
        for (size_t r = 0; r < t->rowCount(); ++r) {
            auto n = number(t->id(r));
            // The first column's name is taken from the table itself, because these tables are
            // keyed by that column whatever it is called.
            if (!n)
                report.fail(*t, r, t->data.keys.front(), "id is not a number");
            else if (!seen.insert(static_cast<long long>(*n)).second)
                report.fail(*t, r, t->data.keys.front(), "id repeats");
        }
    }
    if (const LoadedTable* look = tables.table("skill_model")) {
        // skill_model has no single key: a skill may have rows for several models, and only the
        // same skill with the same model twice is a repeat. Both cells must be readable before a
        // pair can be formed.
        std::set<std::pair<long long, long long>> seen;
        for (size_t r = 0; r < look->rowCount(); ++r) {
            auto s = number(look->text(r, "skill_id"));
            auto m = number(look->text(r, "model_id"));
            if (!s || !m)
                report.fail(*look, r, !s ? "skill_id" : "model_id", "is not a number");
            else if (!seen.insert({static_cast<long long>(*s), static_cast<long long>(*m)}).second) {
                report.fail(*look, r, "model_id", "skill and model pair repeats");
            }
        }
    }
}

void checkTranslated(const LoadedTables& tables, const std::set<std::string>& keys, CheckReport& report) {
    // The columns holding translation keys, by table. A new column of this kind is checked only
    // once it is listed here.
    const std::map<std::string, std::vector<std::string>> columns = {
        {"attr", {"name", "suffix"}},
        {"item", {"name", "desc1", "desc2"}},
        {"partner", {"name", "position", "specialty", "character", "hero_des", "treasure_desc"}},
        {"skill", {"skillname", "desc", "desc2", "desc3"}},
        {"monster", {"name", "hero_des"}},
        {"monster_boss", {"boss_name", "boss_desc", "boss_pos", "boss_dazhao"}},
    };
    for (const auto& [name, cols] : columns) {
        const LoadedTable* t = tables.table(name);
        if (!t) continue;
        for (const auto& column : cols) {
            // The battle readers take an absent column as empty cells, which need no text.
            if (t->hasColumn(column)) test::requireTranslated(keys, *t, column, report);
        }
    }
}

}  // namespace ozu::battle_data
