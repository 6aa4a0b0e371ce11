#include <gtest/gtest.h>

#include "app/tables/window_table.h"
#include "support/table_fixture.h"
#include "window_rows.h"

namespace ozu {
namespace {

using test::windowRow;
using test::windowTables;
using Names = std::vector<std::string>;

TEST(WindowTable, NameWithoutRowGivesDefaults) {
    WindowTable table(windowTables({windowRow("a")}).parser());
    EXPECT_FALSE(table.hasWindow("missing"));
    EXPECT_EQ(table.windowType("missing"), 0);
    EXPECT_TRUE(table.openAnimations("missing").empty());
    EXPECT_TRUE(table.closeAnimations("missing").empty());
    EXPECT_TRUE(table.showBackground("missing"));
    EXPECT_FALSE(table.showFunction("missing"));
    EXPECT_FALSE(table.className("missing"));
    EXPECT_FALSE(table.resource("missing"));
    EXPECT_FALSE(table.priority("missing"));
    EXPECT_FALSE(table.hideNames("missing"));
    EXPECT_FALSE(table.hideTouch("missing"));
    EXPECT_FALSE(table.offset("missing"));
}

TEST(WindowTable, ReadsCellsOfARow) {
    WindowTable table(windowTables({windowRow("tip", {{"class", "TipWindow"},
                                                      {"res", "windows/tip.csb"},
                                                      {"type", "3"},
                                                      {"layout", "4"},
                                                      {"off_x", "-12"},
                                                      {"off_y", "7.5"},
                                                      {"priority", "2"},
                                                      {"show_background", "0"},
                                                      {"hide_touch", "1"}})})
                          .parser());
    EXPECT_TRUE(table.hasWindow("tip"));
    EXPECT_EQ(table.className("tip"), "TipWindow");
    EXPECT_EQ(table.resource("tip"), "windows/tip.csb");
    EXPECT_EQ(table.windowType("tip"), 3);
    EXPECT_EQ(table.layoutType("tip"), "4");
    EXPECT_EQ(layoutCode(table.layoutType("tip")), 4);
    EXPECT_EQ(table.offset("tip")->x, -12);
    EXPECT_EQ(table.offset("tip")->y, 7.5);
    EXPECT_EQ(table.priority("tip"), 2);
    EXPECT_FALSE(table.showBackground("tip"));
    EXPECT_EQ(table.hideTouch("tip"), 1);
    EXPECT_EQ(table.hideBgEffect("tip"), 0);
}

TEST(WindowTable, NameListsKeepEmptyPartsAndSideBySideMayBeAbsent) {
    WindowTable table(
        windowTables({windowRow("plain"),
                      windowRow("rules", {{"hide", "a|b"}, {"except", "x||y"}, {"side_by_side", "p"}})})
            .parser());
    EXPECT_EQ(table.hideNames("plain"), Names{""});
    EXPECT_EQ(table.showNames("plain"), Names{""});
    EXPECT_EQ(table.exceptNames("plain"), Names{""});
    EXPECT_FALSE(table.sideBySideNames("plain"));
    EXPECT_EQ(table.hideNames("rules"), (Names{"a", "b"}));
    EXPECT_EQ(table.exceptNames("rules"), (Names{"x", "", "y"}));
    EXPECT_EQ(table.sideBySideNames("rules"), Names{"p"});
}

TEST(WindowTable, AnimationCodes) {
    struct Case {
        const char* cell;
        std::vector<int> codes;
    };
    for (const Case& c : {Case{"", {}}, Case{"0", {0}}, Case{"5", {5}}, Case{"1|3", {1, 3}},
                          Case{" 12, -4;x7", {12, -4, 7}}}) {
        EXPECT_EQ(parseAnimationCodes(c.cell), c.codes) << c.cell;
    }
}

TEST(WindowTable, ChildrenInRowOrderAndUnparentedUnderEmptyName) {
    WindowTable table(windowTables({windowRow("guild_main"), windowRow("m1", {{"dependency", "guild_main"}}),
                                    windowRow("other"), windowRow("m2", {{"dependency", "guild_main"}}),
                                    windowRow("m3", {{"dependency", "guild_main"}})})
                          .parser());
    EXPECT_EQ(table.childWindowNames("guild_main"), (Names{"m1", "m2", "m3"}));
    EXPECT_EQ(table.childWindowNames(""), (Names{"guild_main", "other"}));
    EXPECT_FALSE(table.childWindowNames("m1"));
    EXPECT_EQ(table.dependency("m2"), "guild_main");
}

TEST(WindowTable, FunctionPageDefaults) {
    WindowTable table(
        windowTables(
            {windowRow("hero_main", {{"show_function", "1"}, {"hide", "main_bottom_main|main_top_right"}}),
             windowRow("keeps_left", {{"show_function", "1"}, {"show", "main_top_left"}}),
             windowRow("page", {{"show_function", "1"}})})
            .parser());
    EXPECT_TRUE(table.showFunction("hero_main"));
    EXPECT_EQ(table.hideNames("hero_main"),
              (Names{"main_bottom_main", "main_top_right", "main_building_main", "main_top_left"}));
    EXPECT_EQ(table.showNames("hero_main"), Names{""});
    EXPECT_EQ(table.showNames("keeps_left"), (Names{"main_top_left", "main_top_right", "main_bottom_main"}));
    EXPECT_EQ(table.hideNames("keeps_left"), (Names{"", "main_building_main"}));
    EXPECT_EQ(table.showNames("page"), (Names{"", "main_top_right", "main_bottom_main"}));
    EXPECT_EQ(table.hideNames("page"), (Names{"", "main_building_main", "main_top_left"}));
}

TEST(WindowTable, ShippedTableHasTheCoreRows) {
    WindowTable table(test::shippedTables());
    EXPECT_EQ(table.className("alert"), "AlertWindow");
    EXPECT_EQ(table.windowType("alert"), 6);
    EXPECT_EQ(table.openAnimations("alert"), std::vector<int>{5});
    EXPECT_EQ(table.windowType("toast"), 4);
    EXPECT_EQ(layoutCode(table.layoutType("toast")), 4);
    EXPECT_TRUE(table.showFunction("hero_main"));
    EXPECT_EQ(table.hideNames("hero_main")->size(), 4u);
}

}  // namespace
}  // namespace ozu
