// A story script read by line id: where it starts, which of a repeated id stands, and the values
// an empty cell reads as.
#include "app/tables/story_data_table.h"

#include <gtest/gtest.h>

#include "support/table_fixture.h"

namespace ozu::test {
namespace {

TEST(StoryDataTable, ScriptsStartAtTheirSmallestLineAndTheLaterOfARepeatedIdStands) {
    const TableParser parser = shippedTables();
    const StoryDataTable choice(parser, 10001);
    EXPECT_EQ(choice.startIndex(), 1000101);
    EXPECT_EQ(choice.getDialogNum(), 13);
    ASSERT_TRUE(choice.text(1000104));
    EXPECT_EQ(*choice.text(1000104), "讓我想想……");

    const StoryDataTable run(parser, 10000);
    EXPECT_EQ(run.startIndex(), 1000101);
    EXPECT_TRUE(run.hasStoryID(1000108));
    // The next run starts at the next hundred: a player stops at the gap.
    EXPECT_FALSE(run.hasStoryID(1000109));

    const StoryDataTable own(parser, 4000404);
    EXPECT_EQ(own.startIndex(), 4000404);
    EXPECT_TRUE(own.hasStoryID(4000412));

    const StoryDataTable newYear(parser, 2018);
    EXPECT_EQ(newYear.time(5), 5);
    EXPECT_EQ(newYear.position(1), 2);
}

TEST(StoryDataTable, EmptyCellsAndMissingLinesReadAsTheirDefaults) {
    const TableParser parser = shippedTables();
    const StoryDataTable tap(parser, 1204);
    // The last line of 1204 leaves its time empty: it waits for a tap.
    EXPECT_EQ(tap.time(2), -1);
    EXPECT_EQ(tap.time(99), -1);
    EXPECT_EQ(tap.trends(99), 0);
    EXPECT_EQ(tap.functions(99), 0);
    EXPECT_EQ(tap.name(99), nullptr);
    EXPECT_FALSE(tap.position(99).has_value());
    // No script carries a sound column.
    EXPECT_EQ(tap.sound(1), nullptr);

    const StoryDataTable missing(parser, 1299);
    EXPECT_EQ(missing.startIndex(), 0);
    EXPECT_EQ(missing.getDialogNum(), 0);
    EXPECT_FALSE(missing.hasStoryID(0));
    EXPECT_EQ(StoryDataTable::tableName(1201), "story1201");
}

}  // namespace
}  // namespace ozu::test
