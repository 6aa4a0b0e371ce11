// The app's parser and the battle library's row reader read the same files; these are the
// differences they must keep, and nothing else may differ.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/core/script_error.h"
#include "app/tables/table_parser.h"
#include "lib/battle/tables/table.h"

namespace ozu {
namespace {

namespace fs = std::filesystem;

// Each test writes a table once and reads that one file through both readers. The app's source
// takes the root and the battle source takes the data/tables folder below it.
class TwoReaders : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        root_ = fs::temp_directory_path() / ("ozu_two_readers_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "data/tables");
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a reader opens it.
        std::ofstream(root_ / "data/tables" / (name + ".json")) << text;
    }
    TableParser app() const { return TableParser(TableSource::fromDirectories({root_})); }
    battle::table_source battle() const { return battle::table_source(root_ / "data/tables"); }

    fs::path root_;
};

TEST_F(TwoReaders, OnlyTheAppTurnsDoubleColonsIntoLineBreaks) {
    // Besides the double colon, the row holds a bare number, padded text and a fifth cell with no
    // key; the readers must agree on the rest.
    write("skill", R"({"keys": ["id", "desc", "get_mp", "name"], "rows": [
        ["1", "a::b", 23, "  x  ", "extra"]
    ]})");
    std::map<std::string, std::string> seenByApp;
    app().parse("skill", [&](const TableRow& row) {
        for (const char* c : {"id", "desc", "get_mp", "name"}) seenByApp[c] = row.text(c);
    });
    std::map<std::string, battle::cell_text> seenByBattle;
    battle().parseRow("skill", [&](const battle::table_row& row) {
        for (const char* c : {"id", "desc", "get_mp", "name"}) seenByBattle[c] = row[c];
    });
    EXPECT_EQ(seenByApp["desc"], "a\nb");
    EXPECT_EQ(seenByBattle["desc"], "a::b");
    for (const char* c : {"id", "get_mp", "name"}) EXPECT_EQ(seenByBattle[c], seenByApp[c]) << c;
}

TEST_F(TwoReaders, ShortRowStopsTheAppButLeavesBattleCellsAbsent) {
    write("buff", R"({"keys": ["id", "time", "desc"], "rows": [["7", "30"]]})");
    // Starts with a value so that the check below also fails if the row callback never runs.
    battle::cell_text desc = "unset";
    battle().parseRow("buff", [&](const battle::table_row& row) { desc = row["desc"]; });
    EXPECT_FALSE(desc.has_value());
    EXPECT_THROW(app().parse("buff", [](const TableRow&) {}), ScriptError);
}

}  // namespace
}  // namespace ozu
