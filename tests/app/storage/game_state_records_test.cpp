/*
 * Checks the small records in game.db that hold a player's progress and view choices: whether
 * their values reach the table, and whether they come back. Values are set through the record and
 * persisted, then init is called again to make new records that must read the same values from
 * disk. Some tests compare memory before and after that step, because not every write also changes
 * what the record answers at once.
 */
#include "storage_fixture.h"

namespace ozu::test {
namespace {

class GameStateRecordsTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        init();
    }
};

TEST_F(GameStateRecordsTest, StoryGuideListsRoundTripThroughTheirText) {
    StoryGuideData& story = *db->storyGuideData();
    story.storyID = 120;
    story.guideID = 7;
    story.funcIDs = {3, 7};
    story.buildIDs = {};
    story.gnfGuideIDs = {-1, 25};
    story.persist();

    // A connection of the test's own reads the stored text, so a matching mistake in writing and
    // parsing the lists could not hide here.
    auto conn = raw("game.db");
    Statement select =
        conn->prepare("SELECT funcIDs, buildIDs, gnfGuideIDs FROM storyGuideData WHERE id = 0");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnText(0), "3|7");
    EXPECT_EQ(select.columnText(1), "");
    EXPECT_EQ(select.columnText(2), "-1|25");

    // Clears the values in memory and leaves the row alone. That is why load_ can bring back 120
    // and the lists afterwards.
    story.reset();
    EXPECT_EQ(story.storyID, 0);
    EXPECT_TRUE(story.funcIDs.empty());
    story.load_();
    EXPECT_EQ(story.storyID, 120);
    EXPECT_EQ(story.guideID, 7);
    EXPECT_EQ(story.funcIDs, (std::vector<std::int64_t>{3, 7}));
    EXPECT_TRUE(story.buildIDs.empty());
    EXPECT_EQ(story.gnfGuideIDs, (std::vector<std::int64_t>{-1, 25}));
}

TEST_F(GameStateRecordsTest, MissionMarksAreReadWhenTheRecordIsMade) {
    db->mission()->persist(11, 1);
    // persist writes the row but not the marks in memory, so the answer stays 0 until init makes a
    // new record. deleteItem, by contrast, acts on both at once.
    EXPECT_EQ(db->mission()->isNew(11), 0);
    init();
    EXPECT_EQ(db->mission()->isNew(11), 1);
    db->mission()->deleteItem(11);
    EXPECT_EQ(db->mission()->isNew(11), 0);
    EXPECT_EQ(count("game.db", "mission"), 0);
}

TEST_F(GameStateRecordsTest, SmallRecordsKeepTheirRowAcrossStarts) {
    db->xiaoZhuShou()->noShowEvent = 1;
    db->xiaoZhuShou()->banners = "b1|b2";
    db->xiaoZhuShou()->persist();
    db->viewConf()->socialViewMode = 2;
    db->viewConf()->persist();
    db->mapLevel()->setLevel(4, 9);
    db->localGuides()->setLocalGuideID(1, 30);
    // The same pair is set twice on purpose: a repeat must be accepted and leave the answer at 1.
    db->localGuides()->setLocalGuideID(1, 30);
    db->wishItem()->setRefreshTime(1700000000);
    db->wishItem()->setWishItems("101|102|103");
    init();
    // This field was not set before persisting, so its default was written with the row and has to
    // come back unchanged.
    EXPECT_EQ(db->xiaoZhuShou()->xiaoZhuShouID, 60001001);
    EXPECT_EQ(db->xiaoZhuShou()->noShowEvent, 1);
    EXPECT_EQ(db->xiaoZhuShou()->banners, "b1|b2");
    EXPECT_EQ(db->viewConf()->socialViewMode, 2);
    EXPECT_EQ(db->viewConf()->heroViewMode, 1);
    EXPECT_EQ(db->mapLevel()->getLevel(4), 9);
    EXPECT_FALSE(db->mapLevel()->getLevel(5).has_value());
    EXPECT_EQ(db->localGuides()->getLocalGuideID(1, 30), 1);
    EXPECT_EQ(db->localGuides()->getLocalGuideID(2, 30), 0);
    EXPECT_EQ(db->wishItem()->refreshTime, 1700000000);
    EXPECT_EQ(db->wishItem()->getItems(), (std::vector<std::string>{"101", "102", "103"}));
}

TEST_F(GameStateRecordsTest, WishItemsWithNoTextGiveAnEmptyList) {
    // Neither a missing row nor an empty text may give a list with one empty item, which a plain
    // split at the bar would produce.
    EXPECT_TRUE(db->wishItem()->getItems().empty());
    db->wishItem()->setWishItems("");
    EXPECT_TRUE(db->wishItem()->getItems().empty());
}

}  // namespace
}  // namespace ozu::test
