/*
 * Covers small per-player records that remember what has been seen: report keys, activity flags, a
 * weekly mark, opened red packets and the guild war step. Each test writes through the storage
 * object and reads back by the same key, then checks that neighbouring players, arenas or editions
 * are unaffected. Raw row counts show that repeated writes do not pile up rows.
 */
#include "storage_fixture.h"

namespace ozu::test {
namespace {

class SeenKeyRecordsTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        init();
    }
};

TEST_F(SeenKeyRecordsTest, ReportKeysArePerPlayerAndPerArena) {
    db->arenaReportKeys()->setArenaReportKeys(1, "k1");
    db->arenaReportKeys()->setArenaReportKeys(1, "k2");
    db->arenaReportKeys()->setArenaReportKeys(1, "k1");
    db->arenaReportKeys()->setArenaReportKeys(2, "k9");
    db->peakArenaReportKeys()->setReportKeys(1, "p1");
    // Setting k1 again moves it behind k2 and does not list it twice, so the order follows the
    // latest write of each key.
    EXPECT_EQ(db->arenaReportKeys()->getAllArenaReportKeys(1), (std::vector<std::string>{"k2", "k1"}));
    EXPECT_EQ(db->peakArenaReportKeys()->getAllReportKeys(1), std::vector<std::string>{"p1"});
    // The delete clears only player 1's arena keys. Player 2's keys and the same player's peak
    // arena keys are checked afterwards because they must survive.
    db->arenaReportKeys()->deleteAllReportKeys(1);
    EXPECT_TRUE(db->arenaReportKeys()->getAllArenaReportKeys(1).empty());
    EXPECT_EQ(db->arenaReportKeys()->getAllArenaReportKeys(2), std::vector<std::string>{"k9"});
    EXPECT_EQ(db->peakArenaReportKeys()->getAllReportKeys(1), std::vector<std::string>{"p1"});
}

TEST_F(SeenKeyRecordsTest, ActivityFlags) {
    ActivitiesIds& ids = *db->activitiesIds();
    ids.setFlagById(1, 1, "50");  // no row: nothing is made
    EXPECT_FALSE(ids.isActivityExist(1, "50"));
    EXPECT_FALSE(ids.getFlagById(1, "50").has_value());
    ids.setActivitiesIds(1, "50");
    ids.setFlagById(1, 1, "50");
    EXPECT_EQ(ids.getFlagById(1, "50"), 1);
    ids.setActivitiesIds(1, "50");  // seen again: the flag starts over
    EXPECT_EQ(ids.getFlagById(1, "50"), 0);
    ids.setActivitiesIds(1, "51");
    // The same activity id under player 2 is a row of its own, so clearing all of player 1's ids
    // must leave it.
    ids.setActivitiesIds(2, "50");
    EXPECT_EQ(ids.getAllActivitiesIds(1), (std::vector<std::string>{"50", "51"}));
    ids.deleteActivitiesId(1, "50");
    EXPECT_EQ(ids.getAllActivitiesIds(1), std::vector<std::string>{"51"});
    ids.deleteAllActivitiesIds(1);
    EXPECT_TRUE(ids.getAllActivitiesIds(1).empty());
    EXPECT_TRUE(ids.isActivityExist(2, "50"));
}

TEST_F(SeenKeyRecordsTest, VipWeekMark) {
    VipWeekRedMarkRecord& mark = *db->vipWeekRedMark();
    // Setting a flag only updates an existing row, so this call before the first add has no effect
    // and the read finds nothing.
    mark.setFlagByPlayer(1, 1, 10);
    EXPECT_FALSE(mark.getVipWeekRedMarkByPlayer(1, 10).has_value());
    mark.addVipWeekRedMarkRecord(1, 1, 10);
    // Adding the same player and week value twice must leave one row, which the raw count at the
    // end confirms.
    mark.addVipWeekRedMarkRecord(1, 1, 10);
    mark.setFlagByPlayer(0, 1, 10);
    EXPECT_EQ(mark.getVipWeekRedMarkByPlayer(1, 10), 0);
    EXPECT_FALSE(mark.getVipWeekRedMarkByPlayer(1, 11).has_value());
    EXPECT_EQ(count("game.db", "vipWeekRedMark"), 1);
}

TEST_F(SeenKeyRecordsTest, RedPacketListIsReadOncePerPlayerAndEdition) {
    RedPacketState& packets = *db->redPacketState();
    packets.add(1, 100, 3);
    // This is held by reference on purpose: the test later checks that a packet added for the same
    // player and edition shows up in it.
    const std::vector<std::int64_t>& opened = packets.getAll(1, 3);
    EXPECT_EQ(opened, std::vector<std::int64_t>{100});
    // The row is written through another connection, so the list already held in memory does not
    // learn of it. That is how the test tells a held list from a fresh read.
    rawExec("redPacketState.db", "INSERT INTO redPacketState VALUES (1, 200, 3);");
    EXPECT_EQ(packets.getAll(1, 3), std::vector<std::int64_t>{100});  // held, not read again
    packets.add(1, 300, 3);
    packets.add(1, 300, 3);
    EXPECT_EQ(opened, (std::vector<std::int64_t>{100, 300}));  // the caller's list grows with it
    // Asking for edition 4 in between makes the next call for edition 3 read the table again. Only
    // then does packet 200, inserted from outside, appear.
    EXPECT_EQ(packets.getAll(1, 4), std::vector<std::int64_t>{});
    EXPECT_EQ(packets.getAll(1, 3), (std::vector<std::int64_t>{100, 200, 300}));
    // The rows are 100, 200 and 300. Adding 300 twice made only one.
    EXPECT_EQ(count("redPacketState.db", "redPacketState"), 3);
}

TEST_F(SeenKeyRecordsTest, GuildWarStepKeepsExactlyOneRow) {
    // With nothing stored yet the step reads as 110.
    EXPECT_EQ(db->guildWarRedPoint()->getGuildWarRedPointData(), 110);
    db->guildWarRedPoint()->setGuildWarRedPointData(120);
    db->guildWarRedPoint()->setGuildWarRedPointData(130);
    // The step goes back from 130 to 120, so the last write wins and not the highest value. The
    // init that follows makes the check cover what was stored.
    db->guildWarRedPoint()->setGuildWarRedPointData(120);
    init();
    EXPECT_EQ(db->guildWarRedPoint()->getGuildWarRedPointData(), 120);
    EXPECT_EQ(count("game.db", "guildWarRedPoint"), 1);
}

}  // namespace
}  // namespace ozu::test
