/*
 * Checks how friend messages, unread counts and chat lines are stored and read back through a
 * freshly initialised database. Rows go in as JSON objects and come back as JSON or plain numbers,
 * so the tests see only what the storage calls return, plus a raw row count where an empty table
 * must be proved. They pin which fields a row needs, the order in which rows come back, and which
 * rows a delete or a limit leaves alone.
 */
#include "storage_fixture.h"

namespace ozu::test {
namespace {

class MessageRecordsTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        init();
    }
    // Writes n messages between player 1 and one friend with rising times, so the number in the
    // text gives the age: m1 at 1001 is the oldest. The friend is part of the id, which keeps the
    // rows of two friends from clashing.
    void addFriendMessages(std::int64_t friendID, int n) {
        for (int i = 1; i <= n; ++i) {
            db->friendMessages()->addFriendMessage(
                {{"id", "f" + std::to_string(friendID) + "-" + std::to_string(i)},
                 {"playerID", 1},
                 {"friendID", friendID},
                 {"time", 1000 + i},
                 {"message", "m" + std::to_string(i)},
                 {"msgType", 1},
                 {"isOwnSend", i % 2}});
        }
    }
    // Reduces player 1's conversation with one friend to its texts, at most n of them, in the
    // order the storage returns them.
    std::vector<std::string> messages(std::int64_t friendID, std::int64_t n) {
        std::vector<std::string> out;
        for (const auto& row : db->friendMessages()->getFriendMessages(1, friendID, n))
            out.push_back(row["message"]);
        return out;
    }
};

TEST_F(MessageRecordsTest, NewestFriendMessagesComeOldestFirst) {
    addFriendMessages(7, 30);
    addFriendMessages(8, 5);
    // The limit picks the newest rows, yet they are returned in ascending time. With 30 stored and
    // 20 asked for, m1 to m10 drop out and the list runs from m11 to m30.
    std::vector<std::string> newest = messages(7, 20);
    ASSERT_EQ(newest.size(), 20u);
    EXPECT_EQ(newest.front(), "m11");
    EXPECT_EQ(newest.back(), "m30");
    EXPECT_EQ(messages(8, 20), (std::vector<std::string>{"m1", "m2", "m3", "m4", "m5"}));
}

TEST_F(MessageRecordsTest, OverLimitDeletesKeepTheNewestOfThePairOnly) {
    addFriendMessages(7, 12);
    addFriendMessages(8, 8);
    // Friend 7 has 12 rows against a limit of 10, so m1 and m2 go and m3 becomes the oldest.
    // Friend 8 has 8 rows and loses none.
    db->friendMessages()->deleteRecordsIfOverlimit(1, 7, 10);
    db->friendMessages()->deleteRecordsIfOverlimit(1, 8, 10);
    EXPECT_EQ(messages(7, 100).size(), 10u);
    EXPECT_EQ(messages(7, 100).front(), "m3");
    EXPECT_EQ(messages(8, 100).size(), 8u);
    // A limit of -1 clears the whole conversation, unlike the limit of 10 just before, which left
    // these 8 rows alone.
    db->friendMessages()->deleteRecordsIfOverlimit(1, 8, -1);
    EXPECT_TRUE(messages(8, 100).empty());
    // Friend 8 is already empty, so removing the ten rows left for friend 7 must bring the count
    // of the whole table to zero.
    db->friendMessages()->deleteFriendMessage(1, 7);
    EXPECT_EQ(count("friendnew.db", "friendMessageRecord"), 0);
}

TEST_F(MessageRecordsTest, FriendMessageNeedsEveryFieldButZeroIsAValue) {
    nlohmann::json msg = {{"id", "a"},       {"playerID", 1}, {"friendID", 2}, {"time", 5},
                          {"message", "hi"}, {"msgType", 0},  {"isOwnSend", 0}};
    db->friendMessages()->addFriendMessage(msg);
    // The copy gets its own id so that only the absent isOwnSend can be the cause of its refusal.
    // The first message carries 0 in both msgType and isOwnSend and is kept, so presence is what
    // counts and not truth.
    nlohmann::json missing = msg;
    missing["id"] = "b";
    missing.erase("isOwnSend");
    db->friendMessages()->addFriendMessage(missing);
    nlohmann::json rows = db->friendMessages()->getFriendMessages(1, 2, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["isOwnSend"], 0);
    EXPECT_EQ(rows[0]["id"], "a");
}

TEST_F(MessageRecordsTest, UnreadCountsStayOneRowPerPair) {
    FriendNewMessagesCount& counts = *db->newMessagesCount();
    nlohmann::json one = {{"playerID", 1}, {"friendID", 2}, {"count", 1}};
    counts.increaseCount(one);
    EXPECT_EQ(counts.getCount(1, 2), 1);
    for (int i = 0; i < 3; ++i) counts.increaseCount(one);
    EXPECT_EQ(counts.getCount(1, 2), 4);
    // Setting zero keeps the row. getCount also gives 0 for a pair without a row, so the size of
    // getAllCounts is what tells the two apart below.
    counts.setCount({{"playerID", 1}, {"friendID", 2}, {"count", 0}});
    EXPECT_EQ(counts.getCount(1, 2), 0);
    counts.setCount({{"playerID", 1}, {"friendID", 3}});  // no count: nothing
    EXPECT_EQ(counts.getAllCounts().size(), 1u);
    // The same friend under another player is a separate pair. Its first increase creates the row
    // with the given count, here 2, and deleting the pair (1, 2) must not touch it.
    counts.increaseCount({{"playerID", 9}, {"friendID", 2}, {"count", 2}});
    EXPECT_EQ(counts.getAllCounts().size(), 2u);
    counts.deleteCount(1, 2);
    EXPECT_EQ(counts.getCount(1, 2), 0);
    EXPECT_EQ(counts.getCount(9, 2), 2);
}

TEST_F(MessageRecordsTest, ChatLinesNeedTheirKeyFieldsAndTakeDefaultsForTheRest) {
    nlohmann::json line = {{"id", "c1"},     {"serverID", 3},       {"playerID", 1}, {"channelID", 2},
                           {"speakerID", 9}, {"speakerName", "Bo"}, {"time", 100},   {"message", "hello"}};
    db->chatMessages()->addChatMessage(line);
    nlohmann::json noName = line;
    noName["id"] = "c2";
    noName.erase("speakerName");
    db->chatMessages()->addChatMessage(noName);
    nlohmann::json full = line;
    full.update({{"id", "c3"}, {"speakerLev", 40}, {"speakerFrame", 6}, {"isGM", 1}, {"messageType", 2}});
    db->chatMessages()->addChatMessage(full);
    db->chatMessages()->addChatMessage(line);  // the id exists: refused
    nlohmann::json other = line;
    other.update({{"id", "c4"}, {"serverID", 4}});
    db->chatMessages()->addChatMessage(other);

    // The arguments are player 1, server 3 and channel 2. Of the five writes c2 lacks a speaker
    // name, the second c1 is refused and c4 belongs to server 4, which leaves c1 and c3.
    nlohmann::json rows = db->chatMessages()->getChatMessages(1, 3, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["id"], "c1");
    // The line c1 gave no levels or GM mark, so these are the defaults: lev is 0 while speakerLev
    // starts at 1.
    EXPECT_EQ(rows[0]["lev"], 0);
    EXPECT_EQ(rows[0]["speakerLev"], 1);
    EXPECT_EQ(rows[0]["isGM"], 0);
    EXPECT_EQ(rows[1]["id"], "c3");
    EXPECT_EQ(rows[1]["speakerFrame"], 6);
    EXPECT_EQ(rows[1]["isGM"], 1);
}

}  // namespace
}  // namespace ozu::test
