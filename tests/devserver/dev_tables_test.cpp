// The development server's table reader: cells as text, rows by their first cell, and what it
// refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/dev_tables.h"
#include "support/startup_fixture.h"

namespace ozu::test {
namespace {

// A temporary folder for the table files, removed afterwards.
class DevTableReadTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& text) {
        return sandbox_.write(name + ".json", text);
    }

    StartupSandbox sandbox_;
};

TEST_F(DevTableReadTest, CellsStayTextRowsGoByTheirFirstCellAndTheLaterOfTwoWins) {
    const dev::DevTable t = dev::DevTable::load(write("t",
                                                      R"({"keys": ["id", "name", "count"],
            "rows": [["1", "one", "3"],
                     ["2", "two", 7, 2.5, true, null, [1, "a"]],
                     ["4", "four", 2.5],
                     [3, "an id that is no text"],
                     [],
                     "no list",
                     ["1", "again", "4"]]})"));
    EXPECT_EQ(t.ids(), (std::vector<std::string>{"1", "2", "4"}));
    EXPECT_EQ(t.text("1", "name"), "again");
    EXPECT_EQ(t.number("1", "count"), 4.0);
    EXPECT_EQ(t.text("2", "name"), "two");
    // A number cell reads as the JSON library writes it, so its number is read back.
    EXPECT_EQ(t.text("2", "count"), "7");
    EXPECT_EQ(t.number(2, "count"), 7.0);
    EXPECT_EQ(t.text("4", "count"), "2.5");
    EXPECT_FALSE(t.text("2", "missing"));
    EXPECT_FALSE(t.has("3"));

    const dev::DevTable escaped =
        dev::DevTable::load(write("e", R"({"keys": ["id", "v"], "rows": [["x", "caf\u00e9 \"q\""]]})"));
    EXPECT_EQ(escaped.text("x", "v"), "caf\xc3\xa9 \"q\"");
}

TEST_F(DevTableReadTest, AMissingFileIsAnEmptyTableAndAMalformedOneIsRefused) {
    EXPECT_TRUE(dev::DevTable::load(sandbox_.dir() / "absent.json").empty());
    const char* malformed[] = {
        R"({"keys": ["id"], "rows": [["1"]])",    // cut short
        R"({"rows": [["1"]]})",                   // no keys
        R"({"keys": ["id"]})",                    // no rows
        R"({"keys": "id", "rows": [["1"]]})",     // keys not a list
        R"({"keys": ["id", 2], "rows": []})",     // a key that is no text
        R"({"keys": ["id"], "rows": {"1": 1}})",  // rows not a list
        R"(["keys", "rows"])",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        EXPECT_THROW(dev::DevTable::load(write("bad", text)), std::runtime_error);
    }
}

}  // namespace
}  // namespace ozu::test
