/*
 * Checks the whole set of SQLite files behind the storage records: their creation, the upgrade of
 * older tables, clearing, and what happens when a file is damaged or cannot be opened. The tests
 * drive a Database through init and its record accessors, then look at the files through the
 * fixture's own helpers, so that memory and disk are compared separately. Calling init again
 * stands for a new start of the game: it replaces the records, and the values read afterwards come
 * from the files. Most record pointers must therefore be fetched again after each init. The
 * fixture's playerId decides whose formation and campaign values are read.
 */
#include <fstream>
#include <map>

#include "storage_fixture.h"

namespace ozu::test {
namespace {

using DatabaseTest = StorageTest;

// The tests compare these sets for equality, so an extra table fails just as a missing one does. A
// new table has to be added here, and a new one in game.db also changes the count of 19 checked in
// the quoting test.
const std::map<std::string, std::set<std::string>> kTablesByFile = {
    {"log.db", {"errorlog"}},
    {"defaults.db", {"settings"}},
    {"chat.db", {"chatMessageRecord"}},
    {"friendnew.db", {"friendMessageRecord"}},
    {"msgcntnew.db", {"friendNewMessagesCount"}},
    {"state.db", {"stateVariable"}},
    {"game.db",
     {"meta", "player", "formation", "wishitems", "storyGuideData", "mission", "xiaoZhuShou", "hero",
      "mapLevel", "viewConf", "arenaDefender", "marchEnemies", "arenaReportKeys", "peakArenaReportKeys",
      "localGuides", "activitiesIdFlag", "vipWeekRedMark", "guildWarRedPoint", "campaignAutoStatus"}},
    {"redPacketState.db", {"redPacketState"}},
};

// Accessors and openGameData answer null until init has run. The directory is checked last, so it
// also proves that none of these calls created a file on the way.
TEST_F(DatabaseTest, NoRecordBeforeInitAndNoFileOpen) {
    EXPECT_EQ(db->errorLog(), nullptr);
    EXPECT_EQ(db->redPacketState(), nullptr);
    EXPECT_EQ(db->openGameData(), nullptr);
    db->clearGameData();  // harmless before init
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(DatabaseTest, FirstStartCreatesEveryFileAndTableWithDefaults) {
    init();
    for (const auto& [file, expected] : kTablesByFile) {
        EXPECT_TRUE(std::filesystem::exists(dir / file)) << file;
        EXPECT_EQ(tables(file), expected) << file;
    }
    EXPECT_DOUBLE_EQ(db->settings()->getBattleSpeed(), 1);
    EXPECT_EQ(db->meta()->playerID, 0);
    // True although no player is stored yet and playerID is 0. The flag tells that the record
    // could be read from its table, not that somebody has logged in; with a damaged file it is
    // false.
    EXPECT_TRUE(db->meta()->loaded());
    EXPECT_EQ(db->xiaoZhuShou()->xiaoZhuShouID, 60001001);
    EXPECT_EQ(db->viewConf()->heroViewMode, 1);
    EXPECT_EQ(db->guildWarRedPoint()->getGuildWarRedPointData(), 110);
    EXPECT_TRUE(db->errorLog()->getAll().empty());
}

// A second start over good files must leave each schema as it is and bring saved progress back,
// with one exception: the march enemies belong to a single run and are emptied by init, both in
// the table and in memory.
TEST_F(DatabaseTest, SecondInitKeepsTablesMakesNewRecordsAndEmptiesMarchEnemies) {
    init();
    db->storyGuideData()->storyID = 42;
    db->storyGuideData()->persist();
    db->marchEnemies()->setMarchEnemiesData(7, {{"team_id", 1},
                                                {"team_name", "a"},
                                                {"team_level", 3},
                                                {"heroes",
                                                 {{{"partner_id", 1},
                                                   {"table_id", 2},
                                                   {"level", 3},
                                                   {"color", 4},
                                                   {"star", 5},
                                                   {"equips", ""},
                                                   {"fumo", ""}}}}});
    db->errorLog()->add("boom");
    std::map<std::string, std::string> before;
    for (const auto& [file, unused] : kTablesByFile) before[file] = schemaText(file);
    // Kept for the address comparison alone. Records are made anew by init, so a pointer taken
    // earlier must not be used afterwards.
    ErrorLog* oldLog = db->errorLog();

    init();
    for (const auto& [file, unused] : kTablesByFile) EXPECT_EQ(schemaText(file), before[file]) << file;
    EXPECT_NE(db->errorLog(), oldLog);
    // The value was persisted before the second init, so the new record finds 42 in its row
    // instead of the default 0.
    EXPECT_EQ(db->storyGuideData()->storyID, 42);
    EXPECT_EQ(count("game.db", "marchEnemies"), 0);
    EXPECT_TRUE(db->marchEnemies()->getMarchEnemiesData(7).empty());
    // The repeat filter starts empty with the new record.
    db->errorLog()->add("boom");
    EXPECT_EQ(db->errorLog()->getAll().size(), 2u);
}

// Tables as an earlier version wrote them, with a row each.
const char* kOldGameDb =
    "CREATE TABLE meta (id INT NOT NULL, regionID INT NOT NULL, regionName TEXT NOT NULL, "
    "playerID INT NOT NULL DEFAULT 0, playerName TEXT NOT NULL, PRIMARY KEY (id));"
    "INSERT INTO meta VALUES (0, 3, 'North', 300042, 'Ana');"
    "CREATE TABLE storyGuideData (id INT NOT NULL, storyID INT NOT NULL DEFAULT 0, guideID INT NOT NULL "
    "DEFAULT 0, "
    "funcIDs TEXT NOT NULL, buildIDs TEXT NOT NULL, gnfGuideIDs TEXT NOT NULL, PRIMARY KEY (id));"
    "INSERT INTO storyGuideData VALUES (0, 12, 34, '1|2', '', '-5');"
    "CREATE TABLE wishitems (id INT NOT NULL, refresh_time TEXT NOT NULL, wish_times INT NOT NULL DEFAULT 0, "
    "PRIMARY KEY (id));"
    "CREATE TABLE marchEnemies (id INT NOT NULL, team_id INT NOT NULL DEFAULT 0, team_name TEXT NOT NULL, "
    "team_avatar TEXT NOT NULL, team_level INT NOT NULL DEFAULT 0, partner_id INT NOT NULL DEFAULT 0, "
    "table_id INT NOT NULL DEFAULT 0, level INT NOT NULL DEFAULT 0, color INT NOT NULL DEFAULT 0, "
    "star INT NOT NULL DEFAULT 0, equips TEXT NOT NULL, fumo TEXT NOT NULL, PRIMARY KEY (id));";

// The files are written by plain SQL before init, so init meets tables that lack later columns. It
// has to add those columns, give the old rows usable values in them and keep what the rows already
// held.
TEST_F(DatabaseTest, OldFilesGainTheirNewColumnsAndKeepTheirRows) {
    rawExec("log.db",
            "CREATE TABLE errorlog (time INT NOT NULL DEFAULT 0, version TEXT NOT NULL, log TEXT NOT NULL);"
            "INSERT INTO errorlog VALUES (5, '1.0', 'old error');");
    // The insert leaves out several columns and relies on their defaults. The row belongs to
    // player 7 on server 3 in channel 1, which is what the query after init asks for.
    rawExec(
        "chat.db",
        "CREATE TABLE chatMessageRecord (id TEXT NOT NULL, serverID INT NOT NULL DEFAULT 0, "
        "playerID INT NOT NULL DEFAULT 0, channelID INT NOT NULL DEFAULT 0, speakerID INT NOT NULL DEFAULT "
        "0, "
        "speakerName TEXT NOT NULL, speakerLev INT NOT NULL DEFAULT 1, speakerAvatar INT NOT NULL DEFAULT 0, "
        "time INT NOT NULL DEFAULT 0, messageType INT NOT NULL DEFAULT 0, message TEXT NOT NULL, "
        "lev INT NOT NULL DEFAULT 0, PRIMARY KEY (id));"
        "INSERT INTO chatMessageRecord (id, serverID, playerID, channelID, speakerName, message) "
        "VALUES ('m1', 3, 7, 1, 'Bo', 'hi');");
    rawExec("defaults.db",
            "CREATE TABLE settings (id INT NOT NULL, battleSpeed INT NOT NULL DEFAULT 10, "
            "isAutoBattle INT NOT NULL DEFAULT 0, PRIMARY KEY (id));"
            "INSERT INTO settings VALUES (0, 15, 1);");
    rawExec("game.db", kOldGameDb);

    init();
    EXPECT_TRUE(columns("log.db", "errorlog").contains("isCrash"));
    EXPECT_TRUE(columns("log.db", "errorlog").contains("dump"));
    EXPECT_TRUE(columns("log.db", "errorlog").contains("app_v"));
    nlohmann::json logs = db->errorLog()->getAll();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["log"], "old error");
    // The old row had no such columns. After the upgrade it reads as not a crash, with empty text
    // for the app version, so callers need no special case for old entries.
    EXPECT_EQ(logs[0]["isCrash"], 0);
    EXPECT_EQ(logs[0]["app_v"], "");

    EXPECT_TRUE(columns("chat.db", "chatMessageRecord").contains("speakerFrame"));
    // The arguments run player, server, channel, while the table lists the server first. Swapping
    // the first two would find no row here.
    nlohmann::json chat = db->chatMessages()->getChatMessages(7, 3, 1);
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0]["isGM"], 0);
    EXPECT_EQ(chat[0]["message"], "hi");

    EXPECT_TRUE(columns("defaults.db", "settings").contains("battleEffectOn"));
    // Speed is stored as a whole number of tenths: the 15 in the old row reads as 1.5, and the
    // column default of 10 reads as 1.
    EXPECT_DOUBLE_EQ(db->settings()->getBattleSpeed(), 1.5);
    EXPECT_EQ(db->settings()->getAutoBattle(), 1);
    EXPECT_EQ(db->settings()->getBattleEffectOn(), 1);

    EXPECT_TRUE(db->meta()->loaded());
    // The old meta table had no sid, so the existing row answers with empty text while its region
    // and player stay. Storing "acc" next shows that the added column also takes writes, which is
    // checked after the following init.
    EXPECT_EQ(db->meta()->sid, "");
    EXPECT_EQ(db->meta()->playerID, 300042);
    EXPECT_EQ(db->meta()->regionName, "North");
    db->meta()->sid = "acc";
    db->meta()->persist();

    EXPECT_EQ(db->storyGuideData()->storyID, 12);
    EXPECT_EQ(db->storyGuideData()->isolateShowID, 0);
    // Id lists are kept as text joined with a bar: '1|2' becomes {1, 2}, and the single negative
    // entry '-5' becomes {-5}.
    EXPECT_EQ(db->storyGuideData()->funcIDs, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(db->storyGuideData()->gnfGuideIDs, (std::vector<std::int64_t>{-5}));

    // The wish list's own column arrives, so its write is kept.
    db->wishItem()->setWishItems("a|b");
    // The old march table kept one hero per team; it is made again with a key per hero.
    db->marchEnemies()->setMarchEnemiesData(1, {{"team_id", 9},
                                                {"team_name", "t"},
                                                {"team_level", 1},
                                                {"heroes",
                                                 {{{"partner_id", 1},
                                                   {"table_id", 1},
                                                   {"level", 1},
                                                   {"color", 1},
                                                   {"star", 1},
                                                   {"equips", ""},
                                                   {"fumo", ""}},
                                                  {{"partner_id", 2},
                                                   {"table_id", 2},
                                                   {"level", 2},
                                                   {"color", 2},
                                                   {"star", 2},
                                                   {"equips", ""},
                                                   {"fumo", ""}}}}});
    // Both heroes are stored under the same id 1. With the old primary key on id alone, the second
    // row could not stand beside the first.
    EXPECT_EQ(count("game.db", "marchEnemies"), 2);

    // The schema is recorded after the upgrade and compared after one more init, so an upgrade
    // step that ran again on an already upgraded file would show up here.
    std::string gameSchema = schemaText("game.db"), logSchema = schemaText("log.db");
    init();
    EXPECT_EQ(schemaText("game.db"), gameSchema);
    EXPECT_EQ(schemaText("log.db"), logSchema);
    EXPECT_EQ(db->meta()->sid, "acc");
    EXPECT_EQ(db->wishItem()->getItems(), (std::vector<std::string>{"a", "b"}));
}

// The same upgrade with no rows in the tables: adding a column must depend on the table's columns
// and not on finding a row to convert.
TEST_F(DatabaseTest, EmptyOldSettingsAndStoryTablesGainTheirColumnsToo) {
    rawExec("defaults.db", "CREATE TABLE settings (id INT NOT NULL, battleSpeed INT NOT NULL DEFAULT 10);");
    rawExec("game.db",
            "CREATE TABLE storyGuideData (id INT NOT NULL, storyID INT NOT NULL DEFAULT 0, "
            "guideID INT NOT NULL DEFAULT 0, funcIDs TEXT NOT NULL, buildIDs TEXT NOT NULL, "
            "gnfGuideIDs TEXT NOT NULL, PRIMARY KEY (id));");
    init();
    EXPECT_TRUE(columns("defaults.db", "settings").contains("battleEffectOn"));
    EXPECT_TRUE(columns("game.db", "storyGuideData").contains("isolateShowID"));
    db->storyGuideData()->isolateShowID = 1;
    db->storyGuideData()->persist();
    // Reads the row back over the value in memory. Without it, the next check would merely see the
    // assignment made above and say nothing about the new column.
    db->storyGuideData()->load_();
    EXPECT_EQ(db->storyGuideData()->isolateShowID, 1);
}

// What a change of player clears (the game tables of the previous player's progress) and keeps
// (everything stored per player id, and every other file).
TEST_F(DatabaseTest, ClearGameDataClearsProgressAndKeepsPerPlayerRecords) {
    init();
    Database& d = *db;
    d.storyGuideData()->storyID = 5;
    d.storyGuideData()->persist();
    d.xiaoZhuShou()->xiaoZhuShouID = 7;
    d.xiaoZhuShou()->persist();
    d.mapLevel()->setLevel(1, 4);
    d.viewConf()->heroViewMode = 2;
    d.viewConf()->persist();
    // No columns are named, so this insert holds as long as the player table has exactly three of
    // them.
    rawExec("game.db", "INSERT INTO player VALUES (1, 'p', 1);");
    d.mission()->persist(11, 1);
    d.arenaDefender()->setArenaDefenderData({3, 7});
    d.marchEnemies()->setMarchEnemiesData(1, {{"team_id", 1},
                                              {"team_name", ""},
                                              {"team_level", 1},
                                              {"heroes",
                                               {{{"partner_id", 1},
                                                 {"table_id", 1},
                                                 {"level", 1},
                                                 {"color", 1},
                                                 {"star", 1},
                                                 {"equips", ""},
                                                 {"fumo", ""}}}}});
    d.localGuides()->setLocalGuideID(1000001, 3);
    d.guildWarRedPoint()->setGuildWarRedPointData(120);
    d.meta()->playerID = 1000001;
    d.meta()->persist();
    // No player is passed in. The record takes the current one from the fixture's playerId, unlike
    // the report keys below, which are given the id by the caller.
    d.formation()->setFormationData(1, std::vector<int>{3, 7});
    d.arenaReportKeys()->setArenaReportKeys(1000001, "r1");
    d.peakArenaReportKeys()->setReportKeys(1000001, "p1");
    d.activitiesIds()->setActivitiesIds(1000001, "88");
    d.vipWeekRedMark()->addVipWeekRedMarkRecord(1, 1000001, 10);
    d.campaignAutoStatus()->setCampaignAutoStatus(2, true);
    d.wishItem()->setWishItems("x");
    d.settings()->setBattleSpeed(1.5);
    d.errorLog()->add("e");
    d.chatMessages()->addChatMessage({{"id", "c"},
                                      {"serverID", 10},
                                      {"playerID", 1000001},
                                      {"channelID", 1},
                                      {"speakerID", 2},
                                      {"speakerName", "s"},
                                      {"time", 1},
                                      {"message", "m"}});
    d.friendMessages()->addFriendMessage({{"id", "f"},
                                          {"playerID", 1000001},
                                          {"friendID", 2},
                                          {"time", 1},
                                          {"message", "m"},
                                          {"msgType", 0},
                                          {"isOwnSend", 0}});
    d.newMessagesCount()->setCount({{"playerID", 1000001}, {"friendID", 2}, {"count", 3}});
    d.stateVariable()->setState({{"playerID", 1000001}, {"name", "n"}, {"state", "1"}});
    d.redPacketState()->add(1000001, 5, 1);

    d.clearGameData();

    // One row was stored in each listed table above, so 1 means kept and 0 means cleared. A table
    // added to the clearing, or taken out of it, needs its expected count changed here.
    struct Case {
        const char* file;
        const char* table;
        std::int64_t rows;
    };
    const Case cases[] = {
        {"game.db", "storyGuideData", 0},
        {"game.db", "xiaoZhuShou", 0},
        {"game.db", "mapLevel", 0},
        {"game.db", "viewConf", 0},
        {"game.db", "player", 0},
        {"game.db", "mission", 0},
        {"game.db", "arenaDefender", 0},
        {"game.db", "marchEnemies", 0},
        {"game.db", "localGuides", 0},
        {"game.db", "guildWarRedPoint", 0},
        {"game.db", "meta", 1},
        {"game.db", "formation", 1},
        {"game.db", "arenaReportKeys", 1},
        {"game.db", "peakArenaReportKeys", 1},
        {"game.db", "activitiesIdFlag", 1},
        {"game.db", "vipWeekRedMark", 1},
        {"game.db", "campaignAutoStatus", 1},
        {"game.db", "wishitems", 1},
        {"defaults.db", "settings", 1},
        {"log.db", "errorlog", 1},
        {"chat.db", "chatMessageRecord", 1},
        {"friendnew.db", "friendMessageRecord", 1},
        {"msgcntnew.db", "friendNewMessagesCount", 1},
        {"state.db", "stateVariable", 1},
        {"redPacketState.db", "redPacketState", 1},
    };
    // The file and table are added to the message because all cases fail on this same line.
    for (const Case& c : cases) EXPECT_EQ(count(c.file, c.table), c.rows) << c.file << " " << c.table;

    // Memory went with the rows.
    EXPECT_EQ(d.storyGuideData()->storyID, 0);
    // Records with no default to fall back on answer with an empty optional, while the others
    // return to what a first start gives: view mode 1 instead of 2, and 110 instead of 120.
    EXPECT_FALSE(d.mapLevel()->getLevel(1).has_value());
    EXPECT_EQ(d.viewConf()->heroViewMode, 1);
    EXPECT_EQ(d.xiaoZhuShou()->xiaoZhuShouID, 60001001);
    EXPECT_FALSE(d.arenaDefender()->getArenaDefenderData().has_value());
    EXPECT_EQ(d.guildWarRedPoint()->getGuildWarRedPointData(), 110);
    // The new player reads none of the old player's teams; the old player still has them.
    playerId = 2000002;
    // Changing the fixture's id is enough to hide the teams, as the lookup is made per current
    // player. Switching back finds them again, so the rows were kept and not just counted.
    EXPECT_FALSE(d.formation()->getFormationData(1).has_value());
    EXPECT_FALSE(d.campaignAutoStatus()->getCampaignAutoStatus(2));
    playerId = 1000001;
    EXPECT_TRUE(d.formation()->getFormationData(1).has_value());
    EXPECT_DOUBLE_EQ(d.settings()->getBattleSpeed(), 1.5);
}

// clean goes further than clearGameData, which leaves the settings row in place. Here the row is
// gone and the speed in memory is back at 1 without another init.
TEST_F(DatabaseTest, CleanAlsoResetsSettings) {
    init();
    db->settings()->setBattleSpeed(1.5);
    db->storyGuideData()->storyID = 3;
    db->storyGuideData()->persist();
    db->clean();
    EXPECT_EQ(count("defaults.db", "settings"), 0);
    EXPECT_DOUBLE_EQ(db->settings()->getBattleSpeed(), 1);
    EXPECT_EQ(count("game.db", "storyGuideData"), 0);
}

TEST_F(DatabaseTest, ValuesWithQuotesAndSqlRoundTripUnchanged) {
    init();
    // Holds both kinds of quote, a statement end, a comment start and both numbered and named
    // parameter marks. A value pasted into SQL text instead of being bound would break its
    // statement or change the tables.
    const std::string nasty = "it's \"x\"'); DROP TABLE meta; -- ? ?1 :a \\ %";
    db->meta()->playerName = nasty;
    db->meta()->sid = nasty;
    db->meta()->persist();
    db->stateVariable()->setState({{"playerID", 1}, {"name", nasty}, {"state", nasty}});
    db->activitiesIds()->setActivitiesIds(1, nasty);
    db->chatMessages()->addChatMessage({{"id", nasty},
                                        {"serverID", 1},
                                        {"playerID", 1},
                                        {"channelID", 1},
                                        {"speakerID", 2},
                                        {"speakerName", nasty},
                                        {"time", 1},
                                        {"message", nasty}});
    db->errorLog()->add(nasty, true, nasty);
    db->formation()->setFormationData(3, nasty);

    // New records are made here, so the comparisons below read what the files hold and not what
    // the old records remembered.
    init();
    EXPECT_EQ(db->meta()->playerName, nasty);
    EXPECT_EQ(db->meta()->sid, nasty);
    EXPECT_EQ(db->stateVariable()->getState(1, nasty), nasty);
    EXPECT_TRUE(db->activitiesIds()->isActivityExist(1, nasty));
    nlohmann::json chat = db->chatMessages()->getChatMessages(1, 1, 1);
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0]["message"], nasty);
    EXPECT_EQ(chat[0]["speakerName"], nasty);
    EXPECT_EQ(db->errorLog()->getAll()[0]["dump"], nasty);
    // The id is used in a condition this time, so the delete has to match the whole text exactly
    // to remove the row.
    db->chatMessages()->deleteChatMessage(nasty);
    EXPECT_TRUE(db->chatMessages()->getChatMessages(1, 1, 1).empty());
    // All 19 tables of game.db are still there, meta among them, so the DROP TABLE inside the text
    // was stored and not run.
    EXPECT_EQ(tables("game.db").size(), 19u);
}

TEST_F(DatabaseTest, DamagedFileIsLoggedAndLeftAloneWhileTheOthersWork) {
    const std::string garbage(4096, 'z');
    // The text replaces the file before init, so the database meets content that is no SQLite file
    // at all. Its 4096 bytes are kept for the comparison at the end.
    std::ofstream(dir / "game.db", std::ios::binary) << garbage;
    // The failure is reported on standard output, which is captured so that the test can check
    // that the damaged file is named.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(db->init(dir));
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("game.db"), std::string::npos) << output;
    EXPECT_EQ(db->failedFiles(), std::vector<std::string>{"game.db"});

    // Every record exists; those of the damaged file answer with their defaults.
    ASSERT_NE(db->meta(), nullptr);
    EXPECT_FALSE(db->meta()->loaded());
    db->meta()->playerID = 5;
    // Neither this write nor the clearing below may crash or touch the file. The records simply
    // have no database behind them, and openGameData answers null.
    db->meta()->persist();
    EXPECT_FALSE(db->formation()->getFormationData(1).has_value());
    db->clearGameData();
    EXPECT_EQ(db->openGameData(), nullptr);

    // The files after it are still made and used.
    EXPECT_EQ(tables("redPacketState.db"), kTablesByFile.at("redPacketState.db"));
    db->errorLog()->add("still logging");
    EXPECT_EQ(db->errorLog()->getAll().size(), 1u);

    std::ifstream in(dir / "game.db", std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared as a bool so that a failure does not print thousands of characters. The file is
    // read in binary mode to get its bytes unchanged.
    EXPECT_TRUE(after == garbage);
}

// Here the start of the file is intact and one block further in is spoiled, so the damage has to
// be found by looking at the contents, and before anything is written.
TEST_F(DatabaseTest, FileDamagedInsideIsNotWrittenTo) {
    init();
    // The Database is destroyed first, so the file is filled and overwritten from outside with no
    // record still working on it.
    db.reset();
    // Makes 400 rows with keys of 100 characters, about 40,000 bytes of text, so that the file has
    // blocks well behind its first ones.
    rawExec("game.db",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO arenaReportKeys SELECT 1, printf('%0100d', i) FROM n;");
    std::string bytes;
    {
        std::ifstream in(dir / "game.db", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 8u * 4096);
    // Overwrites bytes 20480 to 24575, the sixth block of 4096. The size check above makes sure
    // that this range lies inside the file.
    for (std::size_t i = 5 * 4096; i < 6 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
    std::ofstream(dir / "game.db", std::ios::binary | std::ios::trunc) << bytes;

    db = std::make_unique<Database>(hooks);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(db->init(dir));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(db->failedFiles(), std::vector<std::string>{"game.db"});
    // Both calls would change a healthy file. The byte comparison below shows that they left this
    // one as it was.
    db->meta()->persist();
    db->clearGameData();
    std::ifstream in(dir / "game.db", std::ios::binary);
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) == bytes);
}

TEST_F(DatabaseTest, FileThatCannotBeOpenedFailsOnlyItself) {
    // A directory with the file's name makes opening fail, which is a different case from a file
    // that opens and turns out to be damaged.
    std::filesystem::create_directory(dir / "chat.db");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(db->init(dir));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(db->failedFiles(), std::vector<std::string>{"chat.db"});
    db->chatMessages()->addChatMessage({{"id", "c"},
                                        {"serverID", 1},
                                        {"playerID", 1},
                                        {"channelID", 1},
                                        {"speakerID", 2},
                                        {"speakerName", "s"},
                                        {"time", 1},
                                        {"message", "m"}});
    // The message above was dropped without an error, and reading gives an empty list. The other
    // files are unaffected, as the full table set of game.db shows.
    EXPECT_TRUE(db->chatMessages()->getChatMessages(1, 1, 1).empty());
    EXPECT_EQ(tables("game.db"), kTablesByFile.at("game.db"));
}

// While a handle is open, the opener keeps returning the same one. After closeFiles, a record can
// still write without a new init, because the file is opened again when needed.
TEST_F(DatabaseTest, ClosedHandleIsOpenedAgainByItsOpener) {
    init();
    SqliteDb* before = db->openGameData();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(db->openGameData(), before);
    db->closeFiles();
    db->mapLevel()->setLevel(3, 9);
    // Checked for null and not against the earlier pointer, as a new handle may happen to get the
    // same address.
    EXPECT_NE(db->openGameData(), nullptr);
    EXPECT_EQ(count("game.db", "mapLevel"), 1);
}

}  // namespace
}  // namespace ozu::test
