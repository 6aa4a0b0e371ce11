/*
 * Checks the achievement tables and writes what it finds into the caller's report instead of
 * stopping at the first fault. Each rule fetches its tables, gives up early if one is absent, lets
 * the shared require functions judge keys, numbering and pairing, and then looks at single cells
 * itself. Row numbers are counted from 0 here, while the reported text counts from 1.
 */
#include "achievement_rules.h"

#include <set>
#include <string>
#include <vector>

#include "app/core/cell_functions.h"

namespace ozu::achievement_data {

namespace {

const char* TABLE = "achievement_level";
// Award ids that are accepted without a row in the item table. They are compared as text, so the
// cell must match exactly.
const std::set<std::string> CURRENCIES = {"-1", "-2"};

}  // namespace

void checkLevels(const LoadedTables& tables, CheckReport& report) {
    const test::LoadedTable* levels = test::requireTable(tables, TABLE, report);
    if (!levels) return;
    test::requireKeys(*levels, {"point_level", "points", "items", "item_nums"}, report);
    test::requireFullRows(*levels, report);
    test::requireNumbered(*levels, "point_level", 1, report);
    test::requireRising(*levels, "points", report);
    // The row count is tested first because an empty table has no row 0 to read. The comparison is
    // on text, so "0.0" or an empty cell fails too.
    if (levels->rowCount() > 0 && levels->text(0, "points") != "0")
        report.fail(*levels, 0, "points", "the first level needs no points");
}

void checkAwards(const LoadedTables& tables, CheckReport& report) {
    const test::LoadedTable* levels = test::requireTable(tables, TABLE, report);
    const test::LoadedTable* items = test::requireTable(tables, "item", report);
    // Both tables are fetched before this return, so one run can report both as absent.
    if (!levels || !items) return;
    const std::set<std::string> itemIds = items->values("id");
    test::requireParallel(*levels, "items", "item_nums", report);
    bool anyAward = false;
    for (size_t r = 0; r < levels->rowCount(); ++r) {
        const std::vector<std::string> ids = split(levels->text(r, "items"), "|");
        // A level without ids gives no award. Its counts are not looked at in this loop; the
        // pairing check above covers them.
        if (ids.empty()) continue;
        if (r == 0)
            report.fail(*levels, r, "items", "the first level is reached at once and carries no award");
        for (const std::string& id : ids) {
            if (!itemIds.count(id) && !CURRENCIES.count(id))
                report.fail(*levels, r, "items", id + " is neither an item nor a currency");
        }
        // front() is valid because empty lists were skipped above. Currencies are negative, so
        // "-1|40001001" fails here although both ids are known; a first id that is no number
        // counts as 0 and fails as well.
        if (parseNumber(ids.front()).value_or(0) <= 0)
            report.fail(*levels, r, "items", "the award must start with an item, or it can never be taken");
        for (const std::string& num : split(levels->text(r, "item_nums"), "|")) {
            // The search for a dot turns away "2.5", which would otherwise pass as a positive
            // number, and also "3.0".
            if (parseNumber(num).value_or(0) <= 0 || num.find('.') != std::string::npos)
                report.fail(*levels, r, "item_nums", "\"" + num + "\" is not a positive whole count");
        }
        anyAward = true;
    }
    if (!anyAward) report.fail(*levels, 0, "items", "no level carries an award");
}

void checkAchievements(const LoadedTables& tables, CheckReport& report) {
    const test::LoadedTable* list = test::requireTable(tables, "achievement", report);
    if (!list) return;
    test::requireKeys(*list, {"id", "name", "desc", "kind", "targets", "points", "is_hide"}, report);
    test::requireFullRows(*list, report);
    test::requireNumbered(*list, "id", 1, report);
    test::requireTranslated(tables, *list, "name", report);
    test::requireTranslated(tables, *list, "desc", report);
    test::requireParallel(*list, "targets", "points", report);
    auto whole = [](const std::string& cell) {
        return parseNumber(cell).value_or(0) > 0 && cell.find('.') == std::string::npos;
    };
    for (size_t r = 0; r < list->rowCount(); ++r) {
        const std::string& kind = list->text(r, "kind");
        if (kind != "1" && kind != "2" && kind != "3")
            report.fail(*list, r, "kind", "\"" + kind + "\" is not a kind the server judges");
        const std::string& hide = list->text(r, "is_hide");
        if (hide != "0" && hide != "1") report.fail(*list, r, "is_hide", "\"" + hide + "\" is not 0 or 1");
        // Starts again at 0 for each achievement, so the first target only has to be positive.
        double previous = 0;
        const std::vector<std::string> targets = split(list->text(r, "targets"), "|");
        if (targets.empty()) report.fail(*list, r, "targets", "no stage");
        for (const std::string& t : targets) {
            if (!whole(t) || parseNumber(t).value_or(0) <= previous) {
                report.fail(*list, r, "targets",
                            "\"" + t + "\" is not a whole target above the stage before");
                // Stops at the first bad target, as the later ones have no sound value to be
                // compared with: "10|5|40" reports 5 and leaves 40 unjudged. Points need no order,
                // so the loop below reports each bad one.
                break;
            }
            previous = parseNumber(t).value_or(0);
        }
        for (const std::string& p : split(list->text(r, "points"), "|")) {
            if (!whole(p)) report.fail(*list, r, "points", "\"" + p + "\" is not a positive whole count");
        }
    }
}

}  // namespace ozu::achievement_data
