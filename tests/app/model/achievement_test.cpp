// The achievements' stages, the list kept without hidden ones and the notices that move a record up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/model/achievement.h"
#include "app/tables/achievement_level_table.h"
#include "app/tables/achievement_table.h"
#include "app/tables/app_tables.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"
#include "support/dev_client.h"
#include "support/table_fixture.h"

namespace ozu::test {
namespace {

// Makes one achievement record as the list holds it. Each entry of times belongs to one stage and
// 0 means not finished, so {9, 0} is a record whose first stage is done and whose second is open.
// The array is moved into the record.
nlohmann::json record(long long id, nlohmann::json times) {
    return {{"achieve_id", id}, {"complete_time", std::move(times)}, {"progress", 0}};
}

// Keeps the list's order, so comparing the result checks positions as well as membership. Each
// record must carry achieve_id, because the key is read without a fallback.
std::vector<long long> ids(const nlohmann::json& list) {
    std::vector<long long> out;
    for (const auto& r : list) out.push_back(r["achieve_id"]);
    return out;
}

// The index counts from 1, and 0 means no stage has a time. It is the position of the last time,
// not the number of times: {0, 1700000000, 0} gives 2 although only one stage is finished.
TEST(AchievementStagesTest, TheLatestStageIsTheLastOneWithATime) {
    struct Case {
        nlohmann::json times;
        long long latest;
    };
    // An empty array gives 0 like an all-zero one, and a time written as a string counts like a
    // number.
    const Case cases[] = {
        {{1700000000, 0, 0}, 1},      {{0, 0, 0}, 0},         {{0, 1700000000, 0}, 2}, {{5, 6, 7}, 3},
        {nlohmann::json::array(), 0}, {{"1700000000", 0}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Achievement::getLatestIndex(c.times), c.latest) << c.times;
}

// Achievements 2 and 4 are hidden; 5 is not in the table and stays.
std::unique_ptr<AppTables> tablesHiding() {
    FixtureTables t;
    // The empty is_hide of achievement 3 must read as not hidden: the list test expects it to
    // stay.
    t.add("achievement", {"id", "name", "desc", "kind", "targets", "points", "is_hide"},
          {{"1", "A", "a", "1", "1", "1", "0"},
           {"2", "B", "b", "1", "1", "1", "1"},
           {"3", "C", "c", "1", "1", "1", ""},
           {"4", "D", "d", "1", "1", "1", "1"}});
    auto tables = std::make_unique<AppTables>();
    tables->achievement = std::make_unique<AchievementTable>(t.parser());
    return tables;
}

class AchievementTest : public testing::Test {
protected:
    void SetUp() override {
        achievements = client.models->load<Achievement>(ModelType::ACHIEVEMENT);
        ASSERT_TRUE(achievements);
    }
    // Declared before client, which receives the raw pointer: members are destroyed in reverse
    // order, so the tables outlive the services using them.
    std::unique_ptr<AppTables> tables = tablesHiding();
    // The tests call the model directly and wait for no answer, so nothing has to listen at this
    // address.
    ClientServices client{"http://127.0.0.1:9/api", nullptr, tables.get()};
    Achievement* achievements = nullptr;
};

TEST_F(AchievementTest, HiddenOnesGoAndUnfinishedOnesAreListed) {
    achievements->achieveList = {record(1, {9, 0}), record(2, {0}), record(3, {0, 0}), record(4, {0}),
                                 record(5, {0, 8})};
    achievements->deleteHideAchievements();
    // Runs after the hidden records are gone, so that 2 and 4 cannot be listed. A record counts as
    // unfinished only while no stage has a time: 1 with {9, 0} stays out, 3 with {0, 0} goes in.
    achievements->initialUnfinishList();
    EXPECT_EQ(ids(achievements->achieveList), (std::vector<long long>{1, 3, 5}));
    EXPECT_EQ(ids(achievements->unfinishList), (std::vector<long long>{3}));
    EXPECT_EQ(achievements->getLatestIndexById(5), 2);
    // Record 2 was removed as hidden, so looking it up finds nothing.
    EXPECT_FALSE(achievements->getLatestIndexById(2));
}

TEST_F(AchievementTest, ANoticeMovesItsRecordToTheFrontAndUpdatesTheBase) {
    achievements->achieveList = {record(1, {0}), record(2, {0}), record(3, {0}), record(4, {0}),
                                 record(5, {0})};
    achievements->baseInfo = {{"point_level", 1}, {"total_points", 10}, {"rank", 99}};
    // The hidden records are not deleted in this test, so 4 is still there for the notice to move.
    achievements->initialUnfinishList();
    // Record 4 leaves its place and goes to the front while the others keep their order. Its new
    // time gives it a finished stage, which also takes it off the unfinished list.
    achievements->handleNewAchievementNotice({{"achieve_id", 4},
                                              {"complete_time", {1700000000}},
                                              {"progress", 3},
                                              {"point_level", 2},
                                              {"total_points", 30},
                                              {"rank", 50}});
    EXPECT_EQ(ids(achievements->achieveList), (std::vector<long long>{4, 1, 2, 3, 5}));
    EXPECT_EQ(ids(achievements->unfinishList), (std::vector<long long>{1, 2, 3, 5}));
    EXPECT_EQ(achievements->getLatestIndexById(4), 1);
    // The rank is overwritten from the notice, 99 becoming 50.
    EXPECT_EQ(achievements->baseInfo["rank"], 50);
    EXPECT_TRUE(achievements->isHasNewNotice);

    // One not in the list changes the base only.
    achievements->handleNewAchievementNotice(
        {{"achieve_id", 77}, {"point_level", 3}, {"total_points", 40}, {"rank", 7}});
    // No record is created for 77, and the earlier order stands.
    EXPECT_EQ(ids(achievements->achieveList), (std::vector<long long>{4, 1, 2, 3, 5}));
    EXPECT_EQ(achievements->baseInfo["point_level"], 3);
}

// Levels 2 and 4 carry item awards, level 3 only crystals, level 5 none; levels above `topLevel`
// lose their award.
class AchievementLevelsTest : public testing::Test {
protected:
    // May be called repeatedly in one test: each call replaces the tables, the services and the
    // model pointer, so a base information set earlier has to be set again.
    void build(int topLevel) {
        FixtureTables t;
        t.add("translation_zh_tw", {"name", "translation"}, {{"WILL_GET", "可領取"}});
        // items and item_nums are parallel lists split by a bar: level 2 gives 5 of item 40001001
        // and 50 of -1, the crystals.
        t.add("achievement_level", {"point_level", "points", "items", "item_nums"},
              {{"1", "0", "", ""},
               {"2", "50", "40001001|-1", "5|50"},
               {"3", "120", topLevel >= 3 ? "-1" : "", topLevel >= 3 ? "100" : ""},
               {"4", "220", topLevel >= 4 ? "50001001" : "", topLevel >= 4 ? "3" : ""},
               {"5", "350", "", ""}});
        TableParser parser = t.parser();
        tables = std::make_unique<AppTables>();
        tables->translation = std::make_unique<TranslationTable>(parser);
        tables->achievementLevel = std::make_unique<AchievementLevelTable>(parser);
        client = std::make_unique<ClientServices>("http://127.0.0.1:9/api", nullptr, tables.get());
        achievements = client->models->load<Achievement>(ModelType::ACHIEVEMENT);
    }
    std::unique_ptr<AppTables> tables;
    std::unique_ptr<ClientServices> client;
    Achievement* achievements = nullptr;
};

// award_status starts at level 1, so {1, -1, 0, 1} says level 2 is passed over, 3 is not ready and
// 4 can be taken. The award to show is the first from level 2 up that is not -1, here 3, or the
// top award when none is left. The one to take needs status 1, a reached level and an item award,
// here 4; otherwise it is 0.
TEST_F(AchievementLevelsTest, TheAwardToShowAndTheAwardToTake) {
    struct Case {
        const char* what;
        int topLevel;
        nlohmann::json base;
        std::optional<long long> show;
        long long take;
    } cases[] = {
        {"level 4 can be taken", 4, {{"point_level", 4}, {"award_status", {1, -1, 0, 1}}}, 3, 4},
        {"level 2 is the top award", 2, {{"point_level", 4}, {"award_status", {1, -1, 0, 1}}}, 2, 0},
        {"level 1 is never considered", 4, {{"point_level", 4}, {"award_status", {1, -1, -1, -1}}}, 4, 0},
        {"only crystals at level 3", 4, {{"point_level", 3}, {"award_status", {1, -1, 1, 0}}}, 3, 0},
        {"nothing reached beyond the point level",
         4,
         {{"point_level", 1}, {"award_status", {1, 1, 1, 1}}},
         2,
         0},
        {"every level passed over but the top",
         4,
         {{"point_level", 5}, {"award_status", {-1, -1, -1, -1, -1}}},
         4,
         0},
        {"no base information", 4, nlohmann::json::object(), std::nullopt, 0},
    };
    for (const Case& c : cases) {
        build(c.topLevel);
        achievements->baseInfo = c.base;
        EXPECT_EQ(achievements->getShowAwardLev(), c.show) << c.what;
        EXPECT_EQ(achievements->getCanAwardLev(), c.take) << c.what;
    }
}

TEST_F(AchievementLevelsTest, TheFinishedDateHasTwoDigitMonthsAndDaysAndNoSpace) {
    build(4);
    const char* zone = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text getenv returned. Afterwards zone only
    // tells whether the variable was set.
    const std::string saved = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed TZ.
    tzset();
    EXPECT_EQ(achievements->createFinishedTimeString(1767571200), "2026.01.05可領取");  // 5 January 2026
    // The last second of 2026 in UTC; a zone east of it would already show 2027.
    EXPECT_EQ(achievements->createFinishedTimeString(1798761599), "2026.12.31可領取");
    // An unset TZ and an empty one mean different zones, so the variable is removed again if it
    // was absent. The checks above are EXPECTs, which let a failing test still reach this
    // restoring step.
    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace ozu::test
