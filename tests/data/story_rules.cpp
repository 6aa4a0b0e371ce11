/*
 * Checks that the story scripts named by battles and by a fixed list have their tables, and that
 * each script table has the right columns, sides and portraits. The two rules stand apart: the
 * first goes from the names to the tables, the second walks the numbered story tables that are
 * there, whether or not something names them. Both meet in the naming scheme, "story" and the id,
 * and write to the caller's report without stopping at the first fault.
 */
#include "story_rules.h"

#include <string>
#include <vector>

#include "app/core/cell_functions.h"

namespace ozu::story_data {

namespace {

// The scripts the guide's hosts open by id.
const long long CODE_STORIES[] = {1201, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210,
                                  1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 2018};
// Compared as text. Battle rows of this mode are passed over, because their story columns hold
// times that would be looked up as script ids.
constexpr const char* PROLOGUE_MODE = "-1";

const std::vector<std::string> SHORT_KEYS = {
    "id",     "name",         "img",       "position",        "dialog",     "time",
    "trends", "expression",   "functions", "postposition_id", "choice_txt", "precondition_id",
    "option", "option_value", "node"};

std::string tableOf(long long id) {
    return "story" + std::to_string(id);
}

// Gives the columns in order: 15 for 1205, and 17 for 10000 and 1000121, with the two reward
// columns at the end.
std::vector<std::string> keysFor(long long id) {
    std::vector<std::string> keys = SHORT_KEYS;
    if (id == 10000 || id >= 1000000) {
        keys.push_back("reward");
        keys.push_back("reward_num");
    }
    return keys;
}

}  // namespace

void checkStoriesNamed(const LoadedTables& tables, CheckReport& report) {
    for (long long id : CODE_STORIES) {
        if (!tables.table(tableOf(id)))
            report.fail("no table " + tableOf(id) + " for the script the guide opens");
    }
    const LoadedTable* battle = test::requireTable(tables, "battle", report);
    if (!battle) return;
    for (size_t row = 0; row < battle->rowCount(); ++row) {
        if (battle->text(row, "campaign_type") == PROLOGUE_MODE) continue;
        for (const char* column : {"story1_id", "story2_id"}) {
            // A cell may name several scripts between bars. An empty piece or "0" names none.
            for (const std::string& piece : split(battle->text(row, column), "|")) {
                if (piece.empty() || piece == "0") continue;
                if (!tables.table("story" + piece))
                    report.fail(*battle, row, column, "no table story" + piece);
            }
        }
    }
}

void checkStoryScripts(const LoadedTables& tables, const std::filesystem::path& res, CheckReport& report) {
    for (const auto& [name, table] : tables.tables()) {
        // A table called just "story" has 5 characters and carries no id.
        if (!name.starts_with("story") || name.size() <= 5) continue;
        const std::string digits = name.substr(5);
        // Must come before stoll, which throws on text without a leading number and would quietly
        // read "12a" as 12.
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long long id = std::stoll(digits);
        // Compares whole lists, so a changed order of columns fails as well as a missing one.
        if (table.data.keys != keysFor(id))
            report.fail(name + ": keys are not the " + std::to_string(keysFor(id).size()) +
                        " script columns");
        for (size_t row = 0; row < table.rowCount(); ++row) {
            const std::string& side = table.text(row, "position");
            if (side != "1" && side != "2")
                report.fail(table, row, "position", "\"" + side + "\" is not side 1 or 2");
            const std::string& img = table.text(row, "img");
            // An empty cell means no portrait. A path is taken relative to res.
            if (!img.empty() && !std::filesystem::exists(res / img))
                report.fail(table, row, "img", "no file res/" + img);
        }
    }
}

}  // namespace ozu::story_data
