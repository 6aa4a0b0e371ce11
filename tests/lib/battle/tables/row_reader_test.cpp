// The battle library's row reader: what a table file's text becomes as cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/support/table_fixture.h"
#include "lib/battle/tables/table.h"

namespace {

using battle::cell_text;
using battle::table_row;
using battle::test::table_fixture;

// The cells of one column, row by row, as the reader hands them over.
std::vector<cell_text> column(table_fixture& f, const std::string& text, const std::string& key) {
    f.write("model", text);
    std::vector<cell_text> out;
    battle::table_source(f.dir()).parseRow("model", [&](const table_row& r) { out.push_back(r[key]); });
    return out;
}

std::string error(table_fixture& f, const std::string& text) {
    f.write("model", text);
    try {
        battle::table_source(f.dir()).parseRow("model", [](const table_row&) {});
    } catch (const battle::battle_error& e) {
        return e.what();
    }
    return "";
}

TEST(RowReader, TextsKeepEveryCharacterAndEscapesDecode) {
    table_fixture f;
    const auto cells = column(
        f,
        R"({"keys": ["a"], "rows": [["x::y | z"], ["\"q\"\\\/\n\t"], ["\u6230\u9b25"], ["\ud83d\ude00"], [""]]})",
        "a");
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(*cells[0], "x::y | z");
    EXPECT_EQ(*cells[1], "\"q\"\\/\n\t");
    EXPECT_EQ(*cells[2], "戰鬥");
    EXPECT_EQ(*cells[3], "\xF0\x9F\x98\x80");
    EXPECT_EQ(*cells[4], "");
}

TEST(RowReader, NumberCellsReadBackAsTheNumberTheyHold) {
    table_fixture f;
    const auto cells = column(
        f, R"({"keys": ["a"], "rows": [[7], [-12], [0.5], [1e3], [-0], [18446744073709551615], [2.5E-1]]})",
        "a");
    const std::vector<std::string> expected = {"7",   "-12", "0.5", "1000", "0", "18446744073709551615",
                                               "0.25"};
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(*cells[i], expected[i]) << i;
}

// Cells that are not as stored (escapes, rewritten numbers) among plain ones in one row, long
// enough that the row's decoded text has to grow while the row is read.
TEST(RowReader, DecodedCellsOfARowAllKeepTheirText) {
    table_fixture f;
    std::string keys, cells;
    std::vector<std::string> want;
    for (int i = 0; i < 24; ++i) {
        const std::string n = std::to_string(i);
        keys += (i ? ", \"c" : "\"c") + n + "\"";
        std::string cell;
        switch (i % 4) {
            case 0:
                cell = "\"" + std::string(40, 'a' + i % 26) + "\\n" + n + "\"";
                want.push_back(std::string(40, 'a' + i % 26) + "\n" + n);
                break;
            case 1:
                cell = "\"plain " + n + "\"";
                want.push_back("plain " + n);
                break;
            case 2:
                cell = "0.1";
                want.push_back("0.10000000000000001");
                break;
            default:
                cell = n + "e2";
                want.push_back(std::to_string(i * 100));
        }
        cells += (i ? ", " : "") + cell;
    }
    f.write("model", "{\"keys\": [" + keys + "], \"rows\": [[" + cells + "], [" + cells + "]]}");
    int rows = 0;
    battle::table_source(f.dir()).parseRow("model", [&](const table_row& r) {
        ++rows;
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(cell_text(r["c" + std::to_string(i)]), want[i]) << i;
    });
    EXPECT_EQ(rows, 2);
}

// Column names that share starts, ends or lengths each find their own column; names the
// table lacks find nothing.
TEST(RowReader, EveryColumnNameFindsItsOwnColumn) {
    table_fixture f;
    std::vector<std::string> names = {"",
                                      "a",
                                      "ab",
                                      "abc",
                                      "abcd",
                                      "abce",
                                      "bbcd",
                                      "abcdefg",
                                      "abcdefgh",
                                      "abcdefgi",
                                      "strength_star1",
                                      "strength_star2",
                                      "intellect_star1",
                                      "a_long_column_name_x_end",
                                      "a_long_column_name_y_end"};
    for (int i = 0; i < 60; ++i) names.push_back("interval" + std::to_string(i));
    std::string keys, cells;
    for (size_t i = 0; i < names.size(); ++i) {
        keys += (i ? ", \"" : "\"") + names[i] + "\"";
        cells += (i ? ", \"" : "\"") + names[i] + "!\"";
    }
    f.write("model", "{\"keys\": [" + keys + "], \"rows\": [[" + cells + "]]}");
    battle::table_source(f.dir()).parseRow("model", [&](const table_row& r) {
        for (const auto& n : names) EXPECT_EQ(cell_text(r[n]), n + "!") << "'" << n << "'";
        for (const char* missing :
             {"b", "abcdef", "abcdefgj", "interval60", "strength_star", "a_long_column_name_z_end"})
            EXPECT_FALSE(r[missing].has_value()) << missing;
    });
}

TEST(RowReader, ShortRowsAndLongRows) {
    table_fixture f;
    // Cells beyond the keys are not looked at; a short row's missing cells are absent.
    auto b = column(f, R"({"keys": ["a", "b"], "rows": [["1", "2", "x", 4.5], ["3"]]})", "b");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(*b[0], "2");
    EXPECT_FALSE(b[1].has_value());
    // A repeated key names its later column.
    auto a = column(f, R"({"keys": ["a", "a"], "rows": [["first", "second"]]})", "a");
    EXPECT_EQ(*a.at(0), "second");
}

TEST(RowReader, MalformedFilesStopWithTheirPath) {
    table_fixture f;
    for (const char* text :
         {"{not json", R"({"keys": ["a"]})", R"({"keys": ["a"], "rows": [[null]]})",
          R"({"keys": ["a"], "rows": [["x"]]} trailing)", R"({"keys": [1], "rows": []})",
          R"({"keys": ["a"], "rows": [["\u12"]]})", R"({"keys": ["a"], "rows": [["\x"]]})",
          R"({"rows": [[null]], "keys": ["a"]})", "{\"keys\": [\"a\"], \"rows\": [[\"bad\x01\"]]}",
          // Exactly the members keys and rows, in this order; cells beyond the keys are cells too.
          R"({"rows": [["1"]], "keys": ["a"]})", R"({"keys": ["a"], "rows": [], "extra": 1})",
          R"({"extra": 1, "keys": ["a"], "rows": []})", R"({"keys": ["a"], "keys": ["a"], "rows": []})",
          R"({"keys": ["a"], "rows": [["1", null]]})", R"({"keys": ["a"], "rows": [["1", [[["2"]]]]]})",
          R"({"keys": [], "rows": [[{"x": 1}]]})", R"({"rows": [], "keys": []})",
          R"({"key": ["a"], "row": [["1"]]})"}) {
        const std::string e = error(f, text);
        EXPECT_NE(e.find("malformed data table"), std::string::npos) << text;
        EXPECT_NE(e.find("model.json"), std::string::npos) << text;
    }
}

// What reading a text gives: every row's cells under the keys, and the error it stopped at.
struct read_out {
    std::vector<std::string> rows;
    std::string error;
};

read_out read_run(battle::table_run& run) {
    read_out out;
    try {
        run.parse([&](const table_row& r) {
            std::string cells;
            for (const char* k : {"a", "b"}) cells += r[k] ? "[" + std::string(*r[k]) + "]" : "-";
            // The reader's own error, as a reader raises one for a bad cell.
            if (r["a"] && *r["a"] == "bad") throw battle::battle_error("bad row " + cells);
            out.rows.push_back(cells);
        });
    } catch (const battle::battle_error& e) {
        out.error = e.what();
    }
    return out;
}

read_out joined(const std::vector<read_out>& runs) {
    read_out all;
    for (const auto& r : runs) {
        all.rows.insert(all.rows.end(), r.rows.begin(), r.rows.end());
        all.error = r.error;
    }
    return all;
}

// A text read in runs cut anywhere, also inside a row, a text or the keys, gives the rows and
// the first error that one run gives.
TEST(RowReader, RunsCutAnywhereReadAsOneRun) {
    const std::string where = "t.json";
    const char* texts[] = {
        R"({"keys": ["a", "b"], "rows": [["1", "2"], ["3"], ["x],[y", 4.5],  ["5", "6", "7"],
                              [ "\u0041" , "8" ]]})",
        R"({"keys": ["a", "b"], "rows": [["1"], ["bad"], ["2"], ["bad", "again"]]})",
        R"({"keys": ["a", "b"], "rows": [["1"], ["2"], [null], ["bad"]]})",
        R"({"keys": ["a", "b"], "rows": [["1"], ["2"], ["3"]]} trailing)",
        R"({"keys": ["a", "b"], "rows": [["1"], ["2"],, ["3"]]})",
        R"({"keys": ["a", "b"], "rows": [["1"], ["2"], ["3"])",
        R"({"keys": ["a", "b"], "rows": [["1"], ["2], ["3"]]})",
        R"({"keys": ["a", "b"], "rows": []})",
        R"({"keys": ["a", "b"], "rows": [["only"]]})",
    };
    for (const std::string text : texts) {
        std::vector<battle::table_run> one = {battle::table_run(text, where, 0, std::string::npos)};
        const read_out want = read_run(one[0]);
        for (size_t cut = 1; cut < text.size(); ++cut) {
            const read_out got = joined(battle::read_runs_at<read_out>(text, where, {cut}, read_run));
            EXPECT_EQ(got.rows, want.rows) << text << " cut at " << cut;
            EXPECT_EQ(got.error, want.error) << text << " cut at " << cut;
        }
        for (size_t runs : {2, 3, 4, 8}) {
            const auto cuts = battle::guess_row_cuts(text, runs);
            const read_out got = joined(battle::read_runs_at<read_out>(text, where, cuts, read_run));
            EXPECT_EQ(got.rows, want.rows) << text << " in " << runs;
            EXPECT_EQ(got.error, want.error) << text << " in " << runs;
        }
    }
}

// The guesses are row starts in a table with many rows, so the runs share the rows.
TEST(RowReader, GuessedCutsAreRowStarts) {
    std::string text = "{\"keys\": [\"a\"], \"rows\": [";
    for (int i = 0; i < 200; ++i) text += (i ? ",\n  [\"" : "[\"") + std::to_string(i) + "\"]";
    text += "]}";
    const auto cuts = battle::guess_row_cuts(text, 4);
    ASSERT_EQ(cuts.size(), 3u);
    for (size_t k = 0; k < cuts.size(); ++k) {
        EXPECT_EQ(text[cuts[k]], '[');
        EXPECT_NEAR(double(cuts[k]), double(text.size() * (k + 1) / 4), 16.0);
    }
    const auto runs = battle::read_runs_at<read_out>(text, "t.json", cuts, read_run);
    ASSERT_EQ(runs.size(), 4u);
    for (const auto& r : runs) EXPECT_GT(r.rows.size(), 40u);
    EXPECT_EQ(joined(runs).rows.size(), 200u);
}

}  // namespace
