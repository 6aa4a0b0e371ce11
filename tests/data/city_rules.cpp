/*
 * Checks the building and mission tables against each other and gathers the broken cells in a
 * report instead of stopping at the first. A rule fetches its tables, skips the work that depends
 * on an absent one, then looks at columns and ids and finally at single cells row by row. The
 * rules only read the loaded tables and share nothing but constants and small helpers, so they can
 * run in any order. Cells stay text until a comparison needs a number, which is why ids and sets
 * of ids are strings throughout.
 */
#include "city_rules.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/core/cell_functions.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/mission_ids.h"
#include "app/core/enums/mission_type.h"
#include "app/core/enums/task_req.h"

namespace ozu::city_data {
namespace {

// The last id that building_function must reach. Adding a building means raising this together
// with the table.
constexpr int BUILDINGS = 24;
// Every level table must run from 1 to exactly this level, the farm and the city hall as well as
// the tables that no screen reads.
constexpr int LEVELS = 30;
// The radar's own rule differs from its function's in the shipped data.
constexpr const char* RULE_EXCEPTION = "15";
// The first number of a go_id cell that leads to the campaign. The second number is then the
// stage, as in 11|100001.
constexpr int GO_CAMPAIGN = 11;

// A requirement as the readers take it: levels of kinds 1, 6 and 7 compare alike.
std::pair<double, double> requirement(const std::string& cell) {
    std::vector<double> n = splitToNumber(cell, "|");
    // A cell with fewer than two numbers becomes {0, 0}, so two such cells compare as equal.
    // checkBuildingRegistry therefore tests the count of numbers separately.
    if (n.size() < 2) return {0, 0};
    // For example, 6|12 and 1|12 both give {1, 12}, while 2|100099 keeps its kind and gives {2,
    // 100099}.
    const double kind = (n[0] == 6 || n[0] == 7) ? 1 : n[0];
    return {kind, n[1]};
}

// The buildings whose tap on the city map opens a screen.
const std::set<std::string> WITH_SCREEN = [] {
    // A lambda called on the spot fills the set, so the set itself can be const. The ids are kept
    // as text to match the id cells without parsing.
    std::set<std::string> out;
    for (BuildingType t :
         {BuildingType::TOWER, BuildingType::CITY_HALL, BuildingType::GUILD, BuildingType::ACTIVITIES,
          BuildingType::FUMO, BuildingType::SUMMON, BuildingType::TRASHER, BuildingType::SINCITY,
          BuildingType::ARENA, BuildingType::SHOP, BuildingType::CAMPAIGN, BuildingType::BLACK_SHOP,
          BuildingType::MARCH})
        out.insert(std::to_string(wire(t)));
    return out;
}();

std::string whole(double n) {
    // std::to_string on the double itself would give 100099.000000, which matches no campaign_id.
    // The cast drops the fraction and gives 100099.
    return std::to_string(static_cast<long long>(n));
}

// A building with a screen opens at a player level the campaign's stages are built for, or at one
// of its stages: a rule beyond them shuts the screen for every player.
void checkReachable(const LoadedTable& b, size_t r, const LoadedTable& campaign, CheckReport& report) {
    // Stages whose open_lv is not a number count as 0 and cannot raise the limit.
    double highest = 0;
    for (size_t s = 0; s < campaign.rowCount(); ++s)
        highest = std::max(highest, parseNumber(campaign.text(s, "open_lv")).value_or(0));
    // requirement has already turned kinds 6 and 7 into 1, so they are held to the same highest
    // level. Kinds other than 1 and 2 pass without a check.
    const auto [kind, value] = requirement(b.text(r, "level"));
    // The highest level itself is still allowed: with stages up to 77, a screen opening at 77
    // passes and one opening at 99 is reported.
    if (kind == 1 && value > highest) {
        report.fail(b, r, "level",
                    "opens at level " + whole(value) + ", beyond the stages' highest, " + whole(highest));
    } else if (kind == 2 && !campaign.values("campaign_id").count(whole(value))) {
        report.fail(b, r, "level", "opens at stage " + whole(value) + ", which is not a stage");
    }
}

std::set<std::string> keysOf(const LoadedTables& tables) {
    const LoadedTable* tr = tables.table("translation_zh_tw");
    // Without the translation table the set is empty and no lookup succeeds, so
    // checkBuildingRegistry then reports the name of each building except 23 instead of skipping
    // the check.
    return tr ? tr->values("name") : std::set<std::string>{};
}

// Both ends are included: range(3, 5) gives the texts 3, 4 and 5. If first is above last, the set
// is empty.
std::set<std::string> range(int first, int last) {
    std::set<std::string> out;
    for (int i = first; i <= last; ++i) out.insert(std::to_string(i));
    return out;
}

}  // namespace

void checkBuildingRegistry(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* b = test::requireTable(tables, "building_function", report);
    const LoadedTable* function = test::requireTable(tables, "function", report);
    const LoadedTable* campaign = test::requireTable(tables, "campaign", report);
    // All three tables are fetched before this test, so one run reports each of them that is
    // missing.
    if (!b || !function || !campaign) return;
    test::requireKeys(*b,
                      {"id", "name", "building_misc", "upgrade_misc", "max_level", "func_id", "title",
                       "is_show", "x", "y", "level", "show_lev", "rx", "ry"},
                      report);
    test::requireNumbered(*b, "id", 1, report, BUILDINGS);
    const std::set<std::string> keys = keysOf(tables);
    test::requireGeneratedKeys(keys, *b, "building_misc", "115b", "id", report);
    // The usual key is the prefix followed by the row's id, such as 115c8 for row 8. Row 23 is
    // excepted because it shares the text of row 22.
    test::requireGeneratedKeys(keys, *b, "upgrade_misc", "115c", "id", report, {{"23", "115c22"}});
    std::map<std::string, std::string> rules;
    // Maps each function to its opening rule, so the pass over the buildings below can look it up
    // directly. If an id occurs twice, the later row counts.
    for (size_t r = 0; r < function->rowCount(); ++r) rules[function->id(r)] = function->text(r, "level");
    // Only the odd numbers are rings, so a show_lev of 4 is refused although it lies between 1 and
    // 11.
    const std::set<std::string> rings = {"1", "3", "5", "7", "9", "11"};
    for (size_t r = 0; r < b->rowCount(); ++r) {
        const std::string& id = b->id(r);
        // The name has to be this row's own key: building 5 must hold 115a5, and 115a6 fails even
        // if the translation table has a text for it.
        const std::string& name = b->text(r, "name");
        // Building 23 has no name: its plate stays hidden.
        if (id == "23" ? !name.empty() : (name != "115a" + id || !keys.count(name)))
            report.fail(*b, r, "name", "\"" + name + "\" is not this building's name key");
        const std::string& func = b->text(r, "func_id");
        // A single blank counts as empty. Such a building has no function and so no rule to
        // repeat.
        if (!func.empty() && func != " ") {
            auto rule = rules.find(func);
            if (rule == rules.end()) {
                report.fail(*b, r, "func_id", "\"" + func + "\" is not an id of function");
            } else if (id != RULE_EXCEPTION &&
                       requirement(rule->second) != requirement(b->text(r, "level"))) {
                // Both cells went through requirement first, so 1|12 against 6|12 is no difference
                // and does not get here.
                report.fail(*b, r, "level",
                            "\"" + b->text(r, "level") + "\" differs from function " + func + "'s \"" +
                                rule->second + "\"");
            }
        }
        // A short cell is reported here because requirement would turn it into {0, 0} without a
        // word. Only a rule with both numbers goes on to checkReachable, and only for a building
        // with a screen.
        if (splitToNumber(b->text(r, "level"), "|").size() < 2)
            report.fail(*b, r, "level", "not a kind and a value");
        else if (WITH_SCREEN.count(id))
            checkReachable(*b, r, *campaign, report);
        if (!rings.count(b->text(r, "show_lev"))) report.fail(*b, r, "show_lev", "not a ring 1 to 11");
        const std::string& max = b->text(r, "max_level");
        // max_level may be left empty, but whatever stands there must be a number.
        if (!max.empty() && !parseNumber(max)) report.fail(*b, r, "max_level", "not a number");
        for (const char* column : {"is_show", "x", "y"}) {
            if (!parseNumber(b->text(r, column))) report.fail(*b, r, column, "not a number");
        }
    }
}

void checkBuildingFigures(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* b = test::requireTable(tables, "building_function", report);
    const LoadedTable* plates = test::requireTable(tables, "building_name_pos", report);
    const LoadedTable* npc = test::requireTable(tables, "building_npc", report);
    const LoadedTable* sound = test::requireTable(tables, "sound", report);
    if (!b || !plates || !npc || !sound) return;
    test::requireKeys(*plates, {"id", "name", "x", "y", "attention_x", "attention_y"}, report);
    test::requireUniqueKeys(*plates, "id", report);
    // The reference is checked in one direction only: a plate needs a building, while a building
    // without a plate is not reported.
    test::requireReferences(*plates, "id", test::CellForm::SINGLE, *b, "id", report);
    test::requireKeys(
        *npc,
        {"id", "json", "atlas", "type", "walk_animations", "walk_duration", "stay_animations",
         "stay_duration", "scale", "building_id", "x", "y", "is_show", "dis_time", "if_click", "click_sound"},
        report);
    test::requireUniqueKeys(*npc, "id", report);
    test::requireReferences(*npc, "building_id", test::CellForm::SINGLE, *b, "id", report);
    // Sounds are looked up by the key column, since a figure holds the name of its sound and not a
    // number.
    test::requireReferences(*npc, "click_sound", test::CellForm::SINGLE, *sound, "key", report);
    for (size_t r = 0; r < npc->rowCount(); ++r) {
        const std::string& type = npc->text(r, "type");
        if (type != "1" && type != "2") report.fail(*npc, r, "type", "not 1 (standing) or 2 (walking)");
        // Only walkers that are shown go on. A standing figure has no waypoints, and the lists of
        // a hidden walker may be uneven.
        if (type != "2" || npc->text(r, "is_show") != "1") continue;
        // The x list sets the number of waypoints and the other columns are measured against it.
        // If x has two entries and walk_duration holds just 43, the row is reported with 1 entries
        // for 2 waypoints.
        const size_t points = split(npc->text(r, "x"), "|").size();
        for (const char* column : {"json", "atlas", "walk_animations", "walk_duration", "stay_animations",
                                   "stay_duration", "scale", "y"}) {
            const size_t n = split(npc->text(r, column), "|").size();
            if (n != points) {
                report.fail(
                    *npc, r, column,
                    "holds " + std::to_string(n) + " entries for " + std::to_string(points) + " waypoints");
            }
        }
    }
}

void checkBuildingLevels(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* b = test::requireTable(tables, "building_function", report);
    // The type_request cells of all level tables are looked up in this table.
    if (!b) return;
    const std::vector<std::pair<const char*, std::vector<std::string>>> levelTables = {
        {"building_farm",
         {"id", "desc", "resources_id", "resources_num", "time", "type_request", "function_request_level",
          "survivor_limit", "produce"}},
        {"building_government",
         {"id", "desc", "resources_id", "resources_num", "time", "type_request", "function_request_level"}},
        // The level tables no screen reads follow the same form.
        {"building_blackshop",
         {"id", "desc", "exchange_num", "study_speed", "resources_id", "resources_num", "time",
          "type_request", "function_request_level"}},
        {"building_factory",
         {"id", "desc", "make_speed", "resources_id", "resources_num", "time", "type_request",
          "function_request_level", "make_item"}},
        {"building_institute",
         {"id", "desc", "study_speed", "resources_id", "resources_num", "time", "type_request",
          "function_request_level"}},
        {"building_logging_camp",
         {"id", "desc", "resources_id", "resources_num", "time", "type_request", "function_request_level",
          "survivor_limit", "produce"}},
        {"building_survivor_camp",
         {"id", "desc", "survivor_num", "resources_id", "resources_num", "time", "type_request",
          "function_request_level"}},
    };
    for (const auto& [name, keys] : levelTables) {
        const LoadedTable* t = test::requireTable(tables, name, report);
        // requireTable has already noted the absence, so the loop only has to move on and still
        // checks the other tables.
        if (!t) continue;
        test::requireKeys(*t, keys, report);
        test::requireNumbered(*t, "id", 1, report, LEVELS);
        test::requireParallel(*t, "resources_id", "resources_num", report);
        // The lists are paired by position: in 12|40 with 4|4 each building on the left goes with
        // the level at the same place on the right. Lists of different length would leave an entry
        // without its partner.
        test::requireParallel(*t, "type_request", "function_request_level", report);
        test::requireReferences(*t, "type_request", test::CellForm::BAR_LIST, *b, "id", report);
        test::requireRising(*t, "time", report);
    }
    // For the research tables only the columns are checked, not the rows. The names are compared
    // letter for letter, so they stand here exactly as the tables spell them.
    const std::vector<std::pair<const char*, std::vector<std::string>>> research = {
        {"building_study", {"id", "name", "book_id"}},
        {"building_study_book", {"id", "name", "skill_id"}},
        {"building_study_dis",
         {"id", "name", "desc", "after_id", "last_techology", "after_technology", "cost_res_type",
          "cost_res_num", "time", "building_attr_type", "building_attr_num", "attr_type", "attr_num", "x",
          "y", "icon"}},
        {"building_study_skill", {"id", "technology_id"}},
    };
    for (const auto& [name, keys] : research) {
        if (const LoadedTable* t = test::requireTable(tables, name, report))
            test::requireKeys(*t, keys, report);
    }
    // This uses table instead of requireTable because the loop above has already reported the city
    // hall table if it is absent, and a second report would say nothing new.
    if (const LoadedTable* hall = tables.table("building_government")) {
        test::requireGeneratedKeys(keysOf(tables), *hall, "desc", "121a", "id", report);
    }
}

void checkMissions(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* m = test::requireTable(tables, "mission", report);
    const LoadedTable* item = test::requireTable(tables, "item", report);
    if (!m || !item) return;
    test::requireKeys(
        *m, {"id",           "name",     "desc",        "medal",      "type",       "req",     "task_id",
             "next_task_id", "task_req", "task_num",    "money",      "march_coin", "diamond", "soul",
             "exp",          "badge",    "award_id",    "num",        "go_id",      "icon",    "display",
             "vip",          "ex_badge", "random_base", "inscription"},
        report);
    test::requireUniqueKeys(*m, "id", report);
    const std::set<std::string> keys = keysOf(tables);
    test::requireGeneratedKeys(keys, *m, "name", "127a", "id", report);
    test::requireGeneratedKeys(keys, *m, "desc", "127b", "id", report);

    std::set<std::string> ids = m->values("id");
    // Each id from the first to the last enumerator needs a row, including numbers in between. The
    // two MISSION ids lie apart from that run and are added singly.
    std::set<std::string> members =
        range(wire(MissionIDs::DAILY::FRIEND_GIFT), wire(MissionIDs::DAILY::TREASURE));
    members.insert(std::to_string(wire(MissionIDs::MISSION::PLAYER_LEVEL)));
    members.insert(std::to_string(wire(MissionIDs::MISSION::PLAYER_LEVEL_BIG)));
    for (const std::string& id : members) {
        if (!ids.count(id)) report.fail("mission: no row for the mission enumeration's id " + id);
    }

    const std::set<std::string> items = item->values("id");
    // The campaign is optional here: its absence is not reported, and the checks on stages are
    // skipped instead.
    const LoadedTable* campaign = tables.table("campaign");
    const std::set<std::string> stages = campaign ? campaign->values("campaign_id") : std::set<std::string>{};
    const std::string span = std::to_string(wire(TaskReq::TIME_SPAN));
    const std::string daily = std::to_string(wire(MissionType::DAILY)),
                      main = std::to_string(wire(MissionType::MAIN));
    // Ids of the time-span rows met so far. The first such row has no predecessor to ask for,
    // which is why an empty set passes; after that the check depends on the rows standing in
    // rising order of id.
    std::set<double> spansSeen;
    const std::string stageCount = std::to_string(wire(TaskReq::STAGE_COUNT));
    // Collects the stages that have a clear-stage mission during the pass over the rows, for the
    // comparison with the boss stages afterwards.
    std::set<std::string> cleared;
    for (size_t r = 0; r < m->rowCount(); ++r) {
        const std::string& type = m->text(r, "type");
        if (type != daily && type != main) report.fail(*m, r, "type", "\"" + type + "\" is not 1 or 2");

        const std::string& award = m->text(r, "award_id");
        const std::vector<std::string> pair = split(award, "|");
        // 1|120 is accepted and 2|120 is not, because only the kind 1 may stand in front of an
        // amount. Any other award must be 0 or the id of an item.
        const bool energy = pair.size() == 2 && pair[0] == "1" && parseNumber(pair[1]);
        if (award != "0" && !energy && !items.count(award))
            report.fail(*m, r, "award_id", "\"" + award + "\" is neither 0, an item nor 1|n");

        std::optional<double> id = parseNumber(m->id(r));
        if (m->text(r, "task_req") == span && id) {
            // The opening must lie before the closing, and 86400, the end of the day, is still a
            // valid closing. So 43200|64800 passes while 72000|64800 is reported.
            std::vector<double> window = splitToNumber(m->text(r, "task_num"), "|");
            if (window.size() != 2 || window[0] >= window[1] || window[1] > 86400)
                report.fail(*m, r, "task_num", "not an opening and a later closing second of the day");
            // The meal's announcement window opens where the meal one id lower opens.
            if (!spansSeen.empty() && !spansSeen.count(*id - 1))
                report.fail(*m, r, "id",
                            "time-span row without the time-span row of id " +
                                std::to_string(int64_t(*id - 1)) + " before it");
            // The id is noted even if the row has just failed, so one gap is reported once:
            // without 10012 the row 10013 fails, but a row 10014 would find 10013 again.
            spansSeen.insert(*id);
        }

        const std::vector<double> go = splitToNumber(m->text(r, "go_id"), "|");
        if (go.size() >= 2 && go[0] == GO_CAMPAIGN && campaign &&
            !stages.count(std::to_string(int64_t(go[1])))) {
            report.fail(*m, r, "go_id",
                        "stage " + std::to_string(int64_t(go[1])) + " is not a campaign_id of campaign");
        }
        if (campaign && m->text(r, "task_req") == stageCount) {
            const std::vector<double> target = splitToNumber(m->text(r, "task_num"), "|");
            const std::string stage = target.empty() ? "" : std::to_string(int64_t(target[0]));
            if (target.size() != 2 || !stages.count(stage)) {
                report.fail(*m, r, "task_num",
                            "\"" + m->text(r, "task_num") + "\" is not a stage and a count");
                // Without a readable stage there is no target for the go button to match, and the
                // stage must not count as cleared.
                continue;
            }
            // This stands before the check of the go button, so a wrong button does not also make
            // the boss stage look as if it had no mission.
            cleared.insert(stage);
            if (go.size() != 2 || go[0] != GO_CAMPAIGN || go[1] != target[0])
                report.fail(*m, r, "go_id", "the go button must lead to stage " + stage);
        }
    }
    // Main missions follow the campaign: every boss stage of a chapter has its clear-stage mission.
    if (!campaign) return;
    const std::string boss = "2";  // the campaign_type of a chapter's boss stages
    // Boss stages whose chapter is 0 or not a number are left out of the comparison.
    for (size_t r = 0; r < campaign->rowCount(); ++r) {
        if (campaign->text(r, "campaign_type") == boss &&
            parseNumber(campaign->text(r, "chapter")).value_or(0) > 0 && !cleared.count(campaign->id(r))) {
            report.fail(*campaign, r, "campaign_id", "a boss stage without a clear-stage mission");
        }
    }
}

void checkMissionChests(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* gift = tables.table("gift");
    struct Chests {
        const char* table;
        int count;
        int medalStep;
        // The first two keys are id and medal, and each one after them names a gift. The loop over
        // the gift columns starts at index 2 and relies on this order.
        std::vector<std::string> keys;
    };
    const Chests chests[] = {
        {"mission_reward_daily", 5, 30, {"id", "medal", "gift_exp", "gift_march_coin"}},
        {"mission_reward_week", 2, 500, {"id", "medal", "gift"}},
    };
    for (const Chests& c : chests) {
        const LoadedTable* t = test::requireTable(tables, c.table, report);
        if (!t) continue;
        test::requireKeys(*t, c.keys, report);
        test::requireNumbered(*t, "id", 1, report, c.count);
        for (size_t r = 0; r < t->rowCount(); ++r) {
            // The threshold is the row's position times the step: 30, 60, 90, 120 and 150 for the
            // daily chests, 500 and 1000 for the weekly ones. The cells are compared as text, so
            // 30.0 would not pass for 30.
            if (t->text(r, "medal") != std::to_string(c.medalStep * int(r + 1)))
                report.fail(*t, r, "medal",
                            "the window's threshold is " + std::to_string(c.medalStep * int(r + 1)));
        }
        // Gifts are checked once the gift table ships.
        if (!gift) continue;
        for (size_t k = 2; k < c.keys.size(); ++k) {
            test::requireReferences(*t, c.keys[k], test::CellForm::SINGLE, *gift, "id", report);
        }
    }
}

}  // namespace ozu::city_data
