// The achievement level awards against the development server: each taken once, the bag and the
// amounts following, and the award to show and to take read from the base information.
#include <gtest/gtest.h>

#include "app/model/achievement.h"
#include "app/tables/achievement_level_table.h"
#include "app/tables/app_tables.h"
#include "dev_player_fixture.h"

namespace ozu::test {
namespace {

// The seeded veteran has 260 points (level 4) and has taken level 2's award.
constexpr long long REACHED = 4;

class AchievementAwardsTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        achievements = client->models->load<Achievement>(ModelType::ACHIEVEMENT);
        ASSERT_TRUE(achievements);
        ASSERT_EQ(load(), error::OK);
    }
    error load() {
        std::optional<error> done;
        achievements->loadAchievementInfo(nlohmann::json::object(),
                                          [&](error e, const nlohmann::json&) { done = e; });
        EXPECT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
        return done.value_or(error::ERROR);
    }
    // A claim as the award window makes it: the awards into the bag, then the base information
    // loaded again. The answer.
    nlohmann::json claim(long long level) {
        std::optional<nlohmann::json> out;
        achievements->getAchievementAward({{"point_level", level}}, [&](error e, const nlohmann::json& a) {
            if (succeeded(e, a)) self->handleRewardsWithoutShow(a.value("awards", nlohmann::json::array()));
            out = a;
        });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        EXPECT_EQ(load(), error::OK);
        return out.value_or(nullptr);
    }
    long long storedItem(long long item) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, item);
        return st.step() ? st.integer(0) : 0;
    }
    long long storedAmount(const char* key) {
        auto p = dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
        return p ? p->get(key) : -1;
    }

    Achievement* achievements = nullptr;
};

TEST_F(AchievementAwardsTest, TheBaseInformationTellsWhichLevelsCanBeTaken) {
    EXPECT_EQ(achievements->baseInfo["point_level"], REACHED);
    EXPECT_EQ(achievements->baseInfo["total_points"], 260);
    EXPECT_EQ(achievements->baseInfo["rank"], 1);
    const nlohmann::json& status = achievements->baseInfo["award_status"];
    ASSERT_EQ(status.size(), 10u);
    // Level 1 has no award, level 2 was taken, 3 and 4 are reached, the rest not yet.
    EXPECT_EQ(status[0], -1);
    EXPECT_EQ(status[1], -1);
    EXPECT_EQ(status[2], 1);
    EXPECT_EQ(status[3], 1);
    EXPECT_EQ(status[4], 0);
    EXPECT_EQ(achievements->getCanAwardLev(), 3);
    EXPECT_EQ(achievements->getShowAwardLev(), 3);
}

TEST_F(AchievementAwardsTest, AnAwardIsTakenOnceAndRefusedAgainOrBeforeItsLevel) {
    const AchievementLevelTable& table = *shippedAppTables().achievementLevel;
    const long long item = static_cast<long long>(table.items(3)[0]);
    const long long num = static_cast<long long>(table.itemNums(3)[0]);
    const long long before = bag(item);
    const long long mana = self->mana;

    nlohmann::json taken = claim(3);
    ASSERT_FALSE(taken.contains("error_code")) << taken;
    EXPECT_EQ(bag(item), before + num);
    EXPECT_EQ(bag(item), storedItem(item));
    EXPECT_EQ(self->mana, storedAmount("mana"));
    EXPECT_GT(self->mana, mana);
    EXPECT_EQ(achievements->baseInfo["award_status"][2], -1);
    EXPECT_EQ(achievements->getCanAwardLev(), 4);

    struct Case {
        const char* what;
        long long level;
        long long code;
    } refused[] = {
        {"taken already", 3, 20031},
        {"not reached", 5, 20032},
        {"a level without an award", 1, 20002},
        {"no such level", 11, 20002},
    };
    for (const Case& c : refused) {
        const nlohmann::json answer = claim(c.level);
        EXPECT_EQ(answer.value("error_code", 0LL), c.code) << c.what;
        EXPECT_EQ(bag(item), before + num) << c.what;
        EXPECT_EQ(storedItem(item), before + num) << c.what;
        EXPECT_EQ(self->mana, storedAmount("mana")) << c.what;
    }
}

TEST_F(AchievementAwardsTest, OnceEveryReachedAwardIsTakenTheNextOneIsShown) {
    ASSERT_FALSE(claim(3).contains("error_code"));
    ASSERT_FALSE(claim(4).contains("error_code"));
    EXPECT_EQ(achievements->getCanAwardLev(), 0);
    EXPECT_EQ(achievements->getShowAwardLev(), 5);
}

const nlohmann::json* recordOf(const Achievement& a, long long id) {
    for (const auto& r : a.achieveList)
        if (r.value("achieve_id", 0LL) == id) return &r;
    return nullptr;
}

TEST_F(AchievementAwardsTest, RecordsFollowTheStoredStateWithEachStageFinishedOnce) {
    // The veteran: team level 30, five heroes, no stage won.
    const long long first = host.clock().now();
    struct Case {
        long long id;
        long long progress;
        std::vector<long long> times;
    };
    const Case start[] = {{1, 30, {first, first, 0}}, {2, 0, {0, 0, 0}}, {3, 5, {first, 0, 0}}};
    ASSERT_EQ(achievements->achieveList.size(), 3u);
    for (const Case& c : start) {
        SCOPED_TRACE(c.id);
        const nlohmann::json* r = recordOf(*achievements, c.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ((*r)["progress"], c.progress);
        EXPECT_EQ((*r)["complete_time"], nlohmann::json(c.times));
    }

    // The team reaches level 40 and a stage is won: those stages are finished now, the earlier
    // ones keep their time, and their points are added once.
    host.clock().advance(3600);
    const long long later = host.clock().now();
    setAmount("lev", 40);
    auto st = host.server().store().prepare(
        "INSERT INTO stages(player_id, campaign_id, star, count) VALUES(?, ?, 3, 1)");
    st.bind(1, self->playerID.value_or(0)).bind(2, 100001);
    st.run();
    ASSERT_EQ(load(), error::OK);
    EXPECT_EQ((*recordOf(*achievements, 1))["complete_time"], nlohmann::json({first, first, later}));
    EXPECT_EQ((*recordOf(*achievements, 2))["complete_time"], nlohmann::json({later, 0, 0}));
    EXPECT_EQ((*recordOf(*achievements, 2))["progress"], 1);
    EXPECT_EQ(achievements->baseInfo["total_points"], 260 + 40 + 10);
    host.clock().advance(60);
    ASSERT_EQ(load(), error::OK);
    EXPECT_EQ(achievements->baseInfo["total_points"], 310) << "a finished stage counts once";

    // A level that falls again keeps what was finished.
    setAmount("lev", 1);
    ASSERT_EQ(load(), error::OK);
    EXPECT_EQ((*recordOf(*achievements, 1))["complete_time"], nlohmann::json({first, first, later}));
    EXPECT_EQ((*recordOf(*achievements, 1))["progress"], 1);
    EXPECT_EQ(achievements->baseInfo["total_points"], 310);
}

}  // namespace
}  // namespace ozu::test
