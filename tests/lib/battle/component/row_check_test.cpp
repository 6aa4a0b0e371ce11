/*
 * Feeds single faulty rows to the table loader and compares the exact refusal text, which names
 * the table, the row id, the column and the offending value. Rows go into a table_fixture, refusal
 * loads them and turns a battle_error into its message, and an empty string means that the load
 * passed. A last test loads the shipped tables through the same check.
 */
#include "lib/battle/component/row_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/support/table_fixture.h"

namespace {

using namespace battle;
using battle::test::table_fixture;

// Loading goes through the check, so the refusal comes from the load itself.
std::string refusal(table_fixture& f) {
    try {
        f.load();
    } catch (const battle_error& e) {
        return e.what();
    }
    return "";
}

TEST(RowCheck, RefusesRowsNoFightCouldUse) {
    // Each case changes one cell of a copy of this row, and the unchanged row is loaded at the end
    // to show that the refusals come from that cell alone.
    const std::map<std::string, std::string> good = {
        {"id", "1"}, {"skill_component", "skill"}, {"unit_component", "unit"}, {"trajectory", "2"}};
    struct Case {
        std::string column, cell, message;
    };
    const Case cases[] = {
        {"trajectory", "5", "skill row 1, trajectory: 5"},
        {"unit_component", "nope", "skill row 1, unit_component: 'nope'"},
        {"skill_component", "buffs", "skill row 1, skill_component: 'buffs'"},
        {"ex_param", "0|3|9|1", "skill row 1, ex_param: stack trigger without positive buff ids"},
    };
    for (const auto& c : cases) {
        table_fixture f;
        auto row = good;
        row[c.column] = c.cell;
        // The stack trigger message needs ex_type 17 beside the parameters, so this case sets two
        // columns.
        if (c.column == "ex_param") row["ex_type"] = "17";
        f.rows("skill", {row});
        EXPECT_EQ(refusal(f), c.message) << c.column;
    }
    table_fixture ok;
    ok.rows("skill", {good});
    EXPECT_EQ(refusal(ok), "");

    table_fixture state;
    state.rows("skill_state", {{{"id", "4"}, {"condition", "13"}}});
    EXPECT_EQ(refusal(state), "skill_state row 4, condition: 13");

    table_fixture shield;
    shield.rows("buff", {{{"id", "5"}, {"buff_shield", "6"}}});
    // The shield row gives no type, yet the error is reported on buff row 5, which points to it;
    // the 6 closing the message is the shield's id.
    shield.rows("buff_shield", {{{"id", "6"}, {"base_hp", "10"}}});
    EXPECT_EQ(refusal(shield), "buff row 5, buff_shield: shield type error6");
}

TEST(RowCheck, ShippedTablesPass) {
    EXPECT_NO_THROW(load_checked_battle_tables(std::filesystem::path(OZU_SOURCE_DIR) / "src/data/tables"));
}

}  // namespace
