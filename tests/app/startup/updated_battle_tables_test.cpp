#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/app_context.h"
#include "app/namespace_fill.h"
#include "lib/battle/tables/battle_tables.h"
#include "support/startup_fixture.h"

namespace ozu {
namespace {

nlohmann::json shippedTable(const std::string& name) {
    std::ifstream in(test::shippedScripts() / "data" / "tables" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Sets a column of a table's first row (a whole number) and returns that row's id.
int changeFirstRow(nlohmann::json& table, const std::string& column, double value) {
    const nlohmann::json& keys = table["keys"];
    nlohmann::json& row = table["rows"][0];
    // Cells are kept as the tables keep them: texts stay texts.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == column)
            row[i] = row[i].is_string() ? nlohmann::json(std::to_string(int(value))) : nlohmann::json(value);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "id")
            return row[i].is_string() ? std::stoi(row[i].get<std::string>()) : row[i].get<int>();
    }
    return 0;
}

// The table an update carries wins, and every table it lacks still comes from the package.
TEST(UpdatedBattleTablesTest, AnUpdateMayCarryAnyOneBattleTable) {
    struct Case {
        std::string table;
        std::function<double(const battle::battle_tables&, int)> updated;
        std::function<size_t(const battle::battle_tables&)> packagedRows;
        std::string packagedTable;
    };
    const Case cases[] = {
        {"battle_partner", [](const battle::battle_tables& t, int id) { return t.partner.row(id).distance; },
         [](const battle::battle_tables& t) { return t.skill.rows().size(); }, "skill"},
        {"skill", [](const battle::battle_tables& t, int id) { return t.skill.row(id).distance; },
         [](const battle::battle_tables& t) { return t.partner.rows().size(); }, "battle_partner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        test::StartupSandbox caseBox;
        AppContext caseContext;
        AppInstall caseInstall{caseContext};
        nlohmann::json table = shippedTable(c.table);
        const int id = changeFirstRow(table, "distance", 777);
        caseBox.write("update/data/tables/" + c.table + ".json", table.dump());
        caseContext.startup().scriptSearchPaths = {(caseBox.dir() / "update").string() + "/",
                                                   test::shippedScripts().string() + "/"};

        ASSERT_NO_THROW(NamespaceFill::run(caseContext));
        const battle::battle_tables& tables = caseContext.battleTables();
        EXPECT_EQ(c.updated(tables, id), 777);
        EXPECT_EQ(c.packagedRows(tables), shippedTable(c.packagedTable)["rows"].size());
    }
}

// A broken table in the update stops start-up instead of quietly falling back to the package: the
// fill's check, which runs beside the rest of start-up, fails.
TEST(UpdatedBattleTablesTest, ABrokenUpdatedTableStopsTheFill) {
    test::StartupSandbox box;
    AppContext context;
    AppInstall install{context};
    box.write("update/data/tables/skill.json", "{\"keys\": [\"id\"], \"rows\": [[");
    context.startup().scriptSearchPaths = {(box.dir() / "update").string() + "/",
                                           test::shippedScripts().string() + "/"};
    EXPECT_ANY_THROW({
        NamespaceFill::run(context);
        context.awaitBattleTablesCheck();
    });
}

}  // namespace
}  // namespace ozu
