/*
 * Checks the parser under the table readers: how it loads a table by name, checks its form and
 * passes the rows one by one to a handler, and how it stops with a ScriptError that names the
 * table. Most tests feed it in-memory tables and collect what the handler sees. Two further groups
 * build real directories to check the search order of a table source, and build several readers to
 * check that a missing key column stops them. Handlers run during the parse, so rows before a bad
 * row key have already been delivered when the error comes.
 */
#include "app/tables/table_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "app/core/script_error.h"
#include "app/tables/bmfont_table.h"
#include "app/tables/map_effect_sound_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/sound_table.h"
#include "app/tables/translation_table.h"
#include "app/tables/window_table.h"
#include "engine/io/file_utils.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;
using ::testing::HasSubstr;

// Records the rows a parse delivers, each as a map from column name to cell.
struct Seen {
    std::vector<std::map<std::string, std::string>> rows;
    // The handler keeps a pointer to this object, so the object must stay in place until the parse
    // ends. The column names are copied into the handler.
    TableParser::RowHandler handler(std::vector<std::string> columns) {
        return [this, columns](const TableRow& row) {
            auto& rec = rows.emplace_back();
            for (const auto& c : columns) {
                // A column that is not found leaves no entry, so the size of a record tells how
                // many of the requested columns were there.
                if (const std::string* cell = row.find(c)) rec[c] = *cell;
            }
        };
    }
};

// Runs the given code and returns the text of its ScriptError, or an empty text if nothing was
// thrown. Any other exception passes through and fails the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "";
}

TEST(TableParser, TurnsDoubleColonsIntoLineBreaks) {
    struct Case {
        const char* cell;
        const char* seen;
    };
    // Pairs are taken from the left: in a:::b the first two colons become the break and the third
    // stays. Four colons make two breaks, and a single colon is left alone.
    const Case cases[] = {{"a::b", "a\nb"}, {"a:::b", "a\n:b"}, {"a::::b", "a\n\nb"},
                          {"::", "\n"},     {"1:1", "1:1"},     {"a:b:c", "a:b:c"},
                          {"", ""}};
    FixtureTables tables;
    std::vector<std::vector<std::string>> rows;
    for (const Case& c : cases) rows.push_back({c.cell});
    tables.add("t", {"v"}, rows);
    Seen seen;
    tables.parser().parse("t", seen.handler({"v"}));
    // The loop below indexes the rows by case number, so a wrong count has to end the test here.
    ASSERT_EQ(seen.rows.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(seen.rows[i]["v"], cases[i].seen) << cases[i].cell;
}

TEST(TableParser, KeepsCellsExactlyAndInFileOrder) {
    FixtureTables tables;
    // The JSON is written out here because the third row has more cells than there are keys.
    tables.add("misc", R"({"keys": ["key", "value"], "rows": [
        ["game_init_crystal  ", "0"],
        ["quote", "say \"hi\" | 你好"],
        ["long", "x", "extra", "cells"]
    ]})");
    Seen seen;
    tables.parser().parse("misc", seen.handler({"key", "value", "extra"}));
    ASSERT_EQ(seen.rows.size(), 3u);
    // The two trailing spaces are part of the key and must survive, as a look-up has to match
    // them.
    EXPECT_EQ(seen.rows[0]["key"], "game_init_crystal  ");
    EXPECT_EQ(seen.rows[1]["value"], "say \"hi\" | 你好");
    // Cells beyond the keys are never part of the record.
    EXPECT_EQ(seen.rows[2].size(), 2u);
    EXPECT_EQ(seen.rows[2]["key"], "long");
}

// A reader's look-ups follow the row before where they can; one that asks in another order, asks
// for a column the table lacks, or asks by a name built anew at each turn still gets its own cell.
TEST(TableParser, ColumnsAskedInChangingOrdersGiveTheirOwnCells) {
    FixtureTables tables;
    // The column name a appears twice, and the later one counts, so the expected cells are the z
    // values and not the x values.
    tables.add(
        "t", {"id", "a", "b", "a"},
        {{"1", "x1", "y1", "z1"}, {"2", "x2", "y2", "z2"}, {"3", "x3", "y3", "z3"}, {"4", "x4", "y4", "z4"}});
    std::vector<std::string> seen;
    tables.parser().parse("t", [&](const TableRow& row) {
        const int64_t id = row.key("id");
        std::string line = std::to_string(id);
        // Even rows ask for b before a, so the order of look-ups changes from each row to the
        // next.
        if (id % 2 == 0) line += " b=" + row.text("b");
        line += " a=" + row.text("a");
        line += row.has("c") ? " c" : " no-c";
        // Only the third row asks for id again at this point, which makes the number of look-ups
        // differ as well.
        if (id == 3) line += " id=" + row.text("id");
        // The same buffer holds another name at each turn.
        std::string name;
        for (const char* n : {"b", "id"}) {
            // The address of the name stays the same while its content changes. A look-up that
            // recognised a column by address alone would return the cell of the previous name.
            name = n;
            line += " " + name + "=" + row.text(name);
        }
        seen.push_back(line);
    });
    EXPECT_THAT(seen, ::testing::ElementsAre("1 a=z1 no-c b=y1 id=1", "2 b=y2 a=z2 no-c b=y2 id=2",
                                             "3 a=z3 no-c id=3 b=y3 id=3", "4 b=y4 a=z4 no-c b=y4 id=4"));
}

TEST(TableParser, ReadsANumberCellAsItsText) {
    FixtureTables tables;
    // These cells are bare JSON numbers, not strings; the handler still gets text.
    tables.add("skill", R"({"keys": ["id", "get_mp"], "rows": [["1", 23], ["2", -0.5]]})");
    Seen seen;
    tables.parser().parse("skill", seen.handler({"get_mp"}));
    ASSERT_EQ(seen.rows.size(), 2u);
    EXPECT_EQ(seen.rows[0]["get_mp"], "23");
    EXPECT_EQ(seen.rows[1]["get_mp"], "-0.5");
}

TEST(TableParser, LaterOfTwoEqualKeysWins) {
    FixtureTables tables;
    tables.add("t", {"id", "v", "v"}, {{"1", "first", "second"}});
    Seen seen;
    tables.parser().parse("t", seen.handler({"v"}));
    EXPECT_EQ(seen.rows.at(0)["v"], "second");
}

TEST(TableParser, KeysLineMayBeData) {
    FixtureTables tables;
    // The keys line here looks like one more row of data. It is still taken as column names, so
    // 100 is a valid name to ask for.
    tables.add("translation_prefix", {"attr", "100"}, {{"avatar", "101"}});
    Seen seen;
    tables.parser().parse("translation_prefix", seen.handler({"attr", "100"}));
    EXPECT_EQ(seen.rows.at(0)["attr"], "avatar");
    EXPECT_EQ(seen.rows.at(0)["100"], "101");
}

TEST(TableParser, WithoutHandlerLoadsNothing) {
    FixtureTables tables;
    tables.add("t", {"id"}, {{"1"}});
    tables.parser().parse("t", nullptr);
    // Even a name without a table raises no error, because nothing is looked up when there is no
    // handler.
    tables.parser().parse("missing", nullptr);
    EXPECT_EQ(*tables.loads, 0);
}

TEST(TableParser, EmptyRowsCallNothingAndEachParseReloads) {
    FixtureTables tables;
    // A table without rows is valid, unlike one without a rows member.
    tables.add("t", R"({"keys": ["id"], "rows": []})");
    int calls = 0;
    TableParser parser = tables.parser();
    parser.parse("t", [&](const TableRow&) { ++calls; });
    // The name may carry the .json ending and still reaches the same table. The second load shows
    // that the parser keeps no copy between calls.
    parser.parse("t.json", [&](const TableRow&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(*tables.loads, 2);
}

TEST(TableParser, ShortRowStopsNamingTableRowAndColumn) {
    FixtureTables tables;
    tables.add("window", {"win_name", "class", "res"}, {{"a", "A", "a.csb"}, {"b", "B"}});
    // The handler asks for nothing, so it is the parser itself that notices the short row. Rows
    // are counted from 1 in the message.
    std::string error = errorOf([&] { tables.parser().parse("window", [](const TableRow&) {}); });
    EXPECT_THAT(error, HasSubstr("\"window\""));
    EXPECT_THAT(error, HasSubstr("row 2"));
    EXPECT_THAT(error, HasSubstr("column res"));
}

TEST(TableParser, FilesThatAreNoTableStopNamingTheTable) {
    // Each text breaks one rule of the expected form, an object with keys first, then rows, and
    // nothing else. Cells may be strings or numbers, but not null, booleans, lists or objects.
    const char* bad[] = {
        "",                                            // empty
        "{\"keys\": [\"a\"], \"rows\": [[\"1\"]",      // cut off
        R"({"keys": ["a"], "rows": [[null]]})",        // null cell
        R"({"keys": ["a"], "rows": [[true]]})",        // bool cell
        R"({"keys": ["a"], "rows": [[["x"]]]})",       // nested list
        R"({"keys": ["a"], "rows": [[{"x": "1"}]]})",  // object cell
        R"({"keys": [1.5, null], "rows": []})",        // bad key
        R"({"rows": [], "keys": ["a"]})",              // wrong order
        R"({"keys": ["a"]})",                          // no rows
        R"({"keys": ["a"], "rows": [], "x": 1})",      // unknown member
        R"({"keys": ["a"], "rows": []} [])",           // trailing text
        R"(["a"])",                                    // not an object
    };
    for (const char* text : bad) {
        // Each text gets its own set of tables, so the name broken can be used again.
        FixtureTables tables;
        tables.add("broken", text);
        std::string error = errorOf([&] { tables.parser().parse("broken", [](const TableRow&) {}); });
        EXPECT_THAT(error, HasSubstr("data table \"broken\"")) << text;
    }
}

TEST(TableParser, MissingTableStopsNamingIt) {
    FixtureTables tables;
    // The whole message is compared, so any change to its wording shows here.
    EXPECT_EQ(errorOf([&] { tables.parser().parse("new_guide0", [](const TableRow&) {}); }),
              "data table \"new_guide0\": not found");
}

TEST(TableParser, RowKeyMustBeAWholeNumber) {
    FixtureTables tables;
    // Spaces around the number are accepted, so the second key reads as 7, while a letter in front
    // is refused.
    tables.add("message", {"id"}, {{"10001"}, {" 7 "}, {"x1"}});
    std::vector<int64_t> keys;
    std::string error = errorOf([&] {
        tables.parser().parse("message", [&](const TableRow& row) { keys.push_back(row.key("id")); });
    });
    // The two good rows were handed over before the third one threw; a reader that fails midway
    // has already seen part of its table.
    EXPECT_EQ(keys, (std::vector<int64_t>{10001, 7}));
    EXPECT_THAT(error, HasSubstr("row 3, column id"));
}

// A reader keyed by a text column would file every row under "" if the column were missing.
TEST(TableParser, ATextKeyedTableWithoutItsKeyColumnStops) {
    // One reader to try: its table, the key column it needs, its other columns, and a function
    // that builds the reader and discards it.
    struct c {
        std::string table, key;
        std::vector<std::string> others;
        std::function<void(const TableParser&)> read;
    };
    const std::vector<c> cases = {
        {"window", "win_name", {"class", "res"}, [](const TableParser& p) { WindowTable t(p); }},
        {"sound", "key", {"sound", "desc"}, [](const TableParser& p) { SoundTable t(p); }},
        {"bmfont", "name", {"font_file", "image"}, [](const TableParser& p) { BMFontTable t(p); }},
        {"misc", "key", {"value", "parse"}, [](const TableParser& p) { MiscTable t(p); }},
        {"translation_zh_tw", "name", {"translation"}, [](const TableParser& p) { TranslationTable t(p); }},
        {"map_effect_sound", "map", {"sound"}, [](const TableParser& p) { MapEffectSoundTable t(p); }},
    };
    for (const auto& k : cases) {
        // One filler has to suit each table. The cell 2 works as ordinary text and also as a parse
        // code, which misc accepts only from 1 to 5.
        std::vector<std::string> keys = k.others, row(k.others.size() + 1, "2");
        FixtureTables good, misspelt;
        // The key column goes first so that keys.front() below is the name to misspell.
        keys.insert(keys.begin(), k.key);
        good.add(k.table, keys, {row});
        // With the right spelling the same row must load, which leaves the column name as the only
        // cause of the error below.
        EXPECT_EQ(errorOf([&] { k.read(good.parser()); }), "") << k.table;
        // One added letter is enough, since column names must match exactly.
        keys.front() = k.key + "s";
        misspelt.add(k.table, keys, {row});
        EXPECT_EQ(errorOf([&] { k.read(misspelt.parser()); }),
                  "data table \"" + k.table + "\" has no key column " + k.key);
    }
}

TEST(TableSource, FirstSearchPathWinsAndNamesStayInside) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time from sharing a directory.
    fs::path base = fs::temp_directory_path() / ("ozu_tables_" + std::to_string(::getpid()));
    fs::create_directories(base / "update/data/tables");
    fs::create_directories(base / "package/data/tables");
    std::ofstream(base / "update/data/tables/sound.json") << R"({"keys": ["key"], "rows": [["updated"]]})";
    std::ofstream(base / "package/data/tables/sound.json") << R"({"keys": ["key"], "rows": [["packaged"]]})";
    // This table exists only in the second directory, so finding it needs the search to go on
    // after the first one fails.
    std::ofstream(base / "package/data/tables/atlas.json") << R"({"keys": ["key"], "rows": [["only"]]})";

    // The order of the list is the priority: a table under update hides the one of the same name
    // under package.
    TableParser parser(TableSource::fromDirectories({base / "update", base / "package"}));
    std::vector<std::string> seen;
    auto take = [&](const TableRow& row) { seen.push_back(row.text("key")); };
    parser.parse("sound", take);
    parser.parse("atlas", take);
    EXPECT_EQ(seen, (std::vector<std::string>{"updated", "only"}));
    // Parent steps, absolute paths, slashes of either kind and the empty name are refused as
    // names. The expected wording differs from the not-found error, so a mere failure to find the
    // file would not pass.
    for (const char* name : {"../package/data/tables/sound", "/etc/passwd", "a/b", "a\\b", ""}) {
        EXPECT_THAT(errorOf([&] { parser.parse(name, take); }), HasSubstr("not a table name")) << name;
    }
    fs::remove_all(base);
}

TEST(TableSource, EngineSearchPathsFindTheUpdatedTableFirst) {
    namespace fs = std::filesystem;
    fs::path base = fs::temp_directory_path() / ("ozu_tables_fu_" + std::to_string(::getpid()));
    fs::create_directories(base / "update/data/tables");
    fs::create_directories(base / "package/data/tables");
    std::ofstream(base / "update/data/tables/misc.json") << R"({"keys": ["key"], "rows": [["updated"]]})";
    std::ofstream(base / "package/data/tables/misc.json") << R"({"keys": ["key"], "rows": [["packaged"]]})";

    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The paths are given to the engine with a slash at the end, unlike the directories in the
    // test above.
    files.setSearchPaths({(base / "update").string() + "/", (base / "package").string() + "/"});
    TableParser parser(TableSource::fromFileUtils(files));
    std::vector<std::string> seen;
    parser.parse("misc", [&](const TableRow& row) { seen.push_back(row.text("key")); });
    // The error is stored now and compared after the cleanup, because the search paths must still
    // be set when it is raised.
    std::string missing = errorOf([&] { parser.parse("sound", [](const TableRow&) {}); });
    // The file utilities are shared with other tests in the process, so the paths are reset before
    // their directories are removed. Doing both ahead of the checks leaves nothing behind when a
    // check fails.
    files.reset();
    fs::remove_all(base);

    EXPECT_EQ(seen, (std::vector<std::string>{"updated"}));
    EXPECT_EQ(missing, "data table \"sound\": not found");
}

}  // namespace
}  // namespace ozu
