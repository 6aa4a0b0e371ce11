// The achievements' stages, the list kept without hidden ones and the notices that move a record up.
#include <gtest/gtest.h>

#include "app/model/achievement.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

nlohmann::json record(long long id, nlohmann::json times) {
    return {{"achieve_id", id}, {"complete_time", std::move(times)}, {"progress", 0}};
}

std::vector<long long> ids(const nlohmann::json& list) {
    std::vector<long long> out;
    for (const auto& r : list) out.push_back(r["achieve_id"]);
    return out;
}

TEST(AchievementStagesTest, TheLatestStageIsTheLastOneWithATime) {
    struct Case {
        nlohmann::json times;
        long long latest;
    };
    const Case cases[] = {
        {{1700000000, 0, 0}, 1},      {{0, 0, 0}, 0},         {{0, 1700000000, 0}, 2}, {{5, 6, 7}, 3},
        {nlohmann::json::array(), 0}, {{"1700000000", 0}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Achievement::getLatestIndex(c.times), c.latest) << c.times;
}

class AchievementTest : public testing::Test {
protected:
    void SetUp() override {
        achievements = client.models->load<Achievement>(ModelType::ACHIEVEMENT);
        ASSERT_TRUE(achievements);
    }
    ClientServices client{"http://127.0.0.1:9/api"};
    Achievement* achievements = nullptr;
};

TEST_F(AchievementTest, HiddenOnesGoAndUnfinishedOnesAreListed) {
    achievements->hidden = {2, 4};
    achievements->achieveList = {record(1, {9, 0}), record(2, {0}), record(3, {0, 0}), record(4, {0}),
                                 record(5, {0, 8})};
    achievements->deleteHideAchievements();
    achievements->initialUnfinishList();
    EXPECT_EQ(ids(achievements->achieveList), (std::vector<long long>{1, 3, 5}));
    EXPECT_EQ(ids(achievements->unfinishList), (std::vector<long long>{3}));
    EXPECT_EQ(achievements->getLatestIndexById(5), 2);
    EXPECT_FALSE(achievements->getLatestIndexById(2));
}

TEST_F(AchievementTest, ANoticeMovesItsRecordToTheFrontAndUpdatesTheBase) {
    achievements->achieveList = {record(1, {0}), record(2, {0}), record(3, {0}), record(4, {0}),
                                 record(5, {0})};
    achievements->baseInfo = {{"point_level", 1}, {"total_points", 10}, {"rank", 99}};
    achievements->initialUnfinishList();
    achievements->handleNewAchievementNotice({{"achieve_id", 4},
                                              {"complete_time", {1700000000}},
                                              {"progress", 3},
                                              {"point_level", 2},
                                              {"total_points", 30},
                                              {"rank", 50}});
    EXPECT_EQ(ids(achievements->achieveList), (std::vector<long long>{4, 1, 2, 3, 5}));
    EXPECT_EQ(ids(achievements->unfinishList), (std::vector<long long>{1, 2, 3, 5}));
    EXPECT_EQ(achievements->getLatestIndexById(4), 1);
    EXPECT_EQ(achievements->baseInfo["rank"], 50);
    EXPECT_TRUE(achievements->isHasNewNotice);

    // One not in the list changes the base only.
    achievements->handleNewAchievementNotice(
        {{"achieve_id", 77}, {"point_level", 3}, {"total_points", 40}, {"rank", 7}});
    EXPECT_EQ(ids(achievements->achieveList), (std::vector<long long>{4, 1, 2, 3, 5}));
    EXPECT_EQ(achievements->baseInfo["point_level"], 3);
}

}  // namespace
}  // namespace ozu::test
