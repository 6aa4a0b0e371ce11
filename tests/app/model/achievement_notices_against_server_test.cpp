// A stage finished by a request, against the development server: a player on a chat socket hears
// of it at once and the model follows the store; one away hears of it once, at the next login.
#include "app/model/achievement.h"
#include "dev_player_fixture.h"

namespace ozu::test {
namespace {

constexpr long long FIRST_STAGE = 100001;
// Stages won: its first stage is one won stage.
constexpr long long STAGES_WON_ACHIEVEMENT = 2;

class AchievementNoticesTest : public DevPlayerTest {
protected:
    void winFirstStage() {
        ASSERT_EQ(send(mid::FIGHT, {{"campaign_id", FIRST_STAGE}, {"formation", teamText()}})
                      .value("error_code", 0LL),
                  0);
        const nlohmann::json result =
            send(mid::FIGHT_RESULT, {{"campaign_id", FIRST_STAGE}, {"star", 3}, {"formation", teamText()}});
        ASSERT_EQ(result.value("error_code", 0LL), 0) << result.dump();
    }
    std::vector<long long> waitingOffline() {
        auto st = host.server().store().prepare(
            "SELECT achieve_id FROM achievement_offline WHERE player_id = ? ORDER BY achieve_id");
        st.bind(1, self->playerID.value_or(0));
        std::vector<long long> ids;
        while (st.step()) ids.push_back(st.integer(0));
        return ids;
    }
    // The server's own answer, next to which the model must stand.
    nlohmann::json storedInfo() { return send(mid::LOAD_ACHIEVEMENT_INFO, nlohmann::json::object()); }
    void loadList(Achievement& a) {
        std::optional<error> done;
        a.loadAchievementInfo(nlohmann::json::object(), [&](error e, const nlohmann::json&) { done = e; });
        ASSERT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
        ASSERT_EQ(*done, error::OK);
    }
};

TEST_F(AchievementNoticesTest, APlayerAwayHearsOfAFinishedStageOnceAtTheNextLogin) {
    winFirstStage();
    EXPECT_EQ(waitingOffline(), (std::vector<long long>{STAGES_WON_ACHIEVEMENT}));
    // Further requests that finish nothing add nothing.
    send(mid::LOAD_ACHIEVEMENT_INFO, nlohmann::json::object());
    EXPECT_EQ(waitingOffline(), (std::vector<long long>{STAGES_WON_ACHIEVEMENT}));

    ASSERT_TRUE(client->login("dev").is_object());
    EXPECT_EQ(self->newAchievementIds, (std::vector<long long>{STAGES_WON_ACHIEVEMENT}));
    EXPECT_TRUE(waitingOffline().empty());
    self->newAchievementIds.clear();
    ASSERT_TRUE(client->login("dev").is_object());
    EXPECT_TRUE(self->newAchievementIds.empty());
}

TEST_F(AchievementNoticesTest, APlayerOnlineGetsTheNoticeAndTheModelEqualsTheStore) {
    auto* achievements = client->models->load<Achievement>(ModelType::ACHIEVEMENT);
    ASSERT_TRUE(achievements);
    loadList(*achievements);
    const long long playerId = self->playerID.value_or(0);
    client->models->loadModel(ModelType::MESSAGE_MANAGER);
    ASSERT_TRUE(client->pumpUntil([&] { return host.server().roomSockets(playerId) > 0; }));
    ASSERT_TRUE(client->pumpUntil([&] { return client->backend->liveRequests() == 0; }));
    const long long pointsBefore = achievements->baseInfo.value("total_points", 0LL);

    winFirstStage();
    ASSERT_TRUE(client->pumpUntil([&] { return achievements->isHasNewNotice; }));
    EXPECT_TRUE(waitingOffline().empty()) << "told once, by the notice";
    EXPECT_EQ(self->newAchievementIds, (std::vector<long long>{STAGES_WON_ACHIEVEMENT}));

    const nlohmann::json stored = storedInfo();
    ASSERT_FALSE(achievements->achieveList.empty());
    const nlohmann::json& front = achievements->achieveList.front();
    EXPECT_EQ(front["achieve_id"], STAGES_WON_ACHIEVEMENT) << "the record told of moves to the front";
    for (const nlohmann::json& record : stored["achieve_list"]) {
        if (record["achieve_id"] != STAGES_WON_ACHIEVEMENT) continue;
        EXPECT_EQ(front["complete_time"], record["complete_time"]);
        EXPECT_EQ(front["progress"], record["progress"]);
    }
    for (const char* key : {"point_level", "total_points", "rank"})
        EXPECT_EQ(achievements->baseInfo[key], stored["base_info"][key]) << key;
    EXPECT_GT(achievements->baseInfo.value("total_points", 0LL), pointsBefore);
    EXPECT_EQ(achievements->getLatestIndexById(STAGES_WON_ACHIEVEMENT), 1);
}

}  // namespace
}  // namespace ozu::test
