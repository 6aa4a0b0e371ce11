/*
 * Checks how the misc reader turns a row's value into a number, a text or a list, as the row's
 * parse code directs, and how it answers typed look-ups. makeTable builds the reader from literal
 * rows, and the rows are read during that call, so a bad code throws from inside it. The tests go
 * from the stored forms to exact key matching, repeated keys and codes that stop the read.
 */
#include "app/tables/misc_table.h"

#include <gtest/gtest.h>

#include "app/core/script_error.h"
#include "support/table_fixture.h"

namespace ozu {
namespace {

using test::FixtureTables;

MiscTable makeTable(const std::vector<std::vector<std::string>>& rows) {
    FixtureTables tables;
    tables.add("misc", {"key", "value", "desc", "parse"}, rows);
    return MiscTable(tables.parser());
}

TEST(MiscTable, StoresEachValueByItsParseCode) {
    MiscTable misc = makeTable({
        {"fps", "30", "frames", "1"},
        {"midas_float_up", "0.05", "NA", "1"},
        {"not_a_number", "abc", "", "1"},
        {"web_api_url", "http://127.0.0.1:10000/api/v1", "", "2"},
        {"midas_crit_rate", "8000|1000|x", "", "3"},
        {"game_init_first_partner", "10001018:1:1   ", "", "3"},
        {"names", "a||b", "", "4"},
        {"empty_names", "", "", "4"},
        {"custom", "whatever", "", "5"},
        {"code_as_fraction", "7", "", "1.0"},
    });
    EXPECT_EQ(misc.getNumber("fps"), 30);
    EXPECT_EQ(misc.getNumber("midas_float_up"), 0.05);
    // Under code 1, text that is no number leaves the key without a value.
    EXPECT_EQ(misc.getValue("not_a_number"), nullptr);
    ASSERT_NE(misc.getText("web_api_url"), nullptr);
    EXPECT_EQ(*misc.getText("web_api_url"), "http://127.0.0.1:10000/api/v1");
    // A piece that is no number is dropped: 8000|1000|x keeps two entries.
    EXPECT_EQ(*misc.getNumbers("midas_crit_rate"), (std::vector<double>{8000, 1000}));
    // As a whole, 10001018:1:1 is no number, so code 3 yields a list that exists but is empty, not
    // a null.
    ASSERT_NE(misc.getNumbers("game_init_first_partner"), nullptr);
    EXPECT_TRUE(misc.getNumbers("game_init_first_partner")->empty());
    // Text lists keep the empty piece between two bars, yet an empty cell gives no pieces at all,
    // not one empty text.
    EXPECT_EQ(*misc.getTexts("names"), (std::vector<std::string>{"a", "", "b"}));
    ASSERT_NE(misc.getTexts("empty_names"), nullptr);
    EXPECT_TRUE(misc.getTexts("empty_names")->empty());
    EXPECT_EQ(misc.getValue("custom"), nullptr);
    // The parse code is read as a number, so 1.0 counts as 1.
    EXPECT_EQ(misc.getNumber("code_as_fraction"), 7);
    // A typed view of another form is nothing, not a conversion.
    EXPECT_EQ(misc.getText("fps"), nullptr);
}

TEST(MiscTable, KeysMatchExactly) {
    MiscTable misc = makeTable({{"game_init_crystal  ", "0", "", "1"}});
    EXPECT_EQ(misc.getNumber("game_init_crystal  "), 0);
    EXPECT_EQ(misc.getValue("game_init_crystal"), nullptr);
    EXPECT_EQ(misc.getValue("game_init_crystal "), nullptr);
}

TEST(MiscTable, LaterRowsReplaceButCodeFiveKeepsTheEarlierValue) {
    MiscTable misc = makeTable({{"a", "1", "", "1"},
                                {"a", "2", "", "1"},
                                {"b", "1", "", "1"},
                                {"b", "x", "", "5"},
                                {"c", "1", "", "1"},
                                {"c", "oops", "", "1"}});
    EXPECT_EQ(misc.getNumber("a"), 2);
    EXPECT_EQ(misc.getNumber("b"), 1);
    // The later row for c fails to convert and takes the earlier 1 away with it, while code 5
    // leaves the 1 of b in place.
    EXPECT_EQ(misc.getValue("c"), nullptr);
}

TEST(MiscTable, ParseCodeOutsideOneToFiveStops) {
    // Being between 1 and 5 is not enough: 1.5 is refused too, as are empty, blank and worded
    // codes.
    for (const char* code : {"0", "6", "1.5", "", " ", "two", "-1"}) {
        try {
            // The valid first row shows that the message names the key and value of the row at
            // fault.
            makeTable({{"fps", "30", "", "1"}, {"bad_key", "the value", "", code}});
            ADD_FAILURE() << "no error for code \"" << code << '"';
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), "misc table parse type error with key: bad_key , value: the value")
                << code;
        }
    }
}

}  // namespace
}  // namespace ozu
