// A stage finished by a request, against the development server: the player hears of it once, at
// the next login.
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
};

TEST_F(AchievementNoticesTest, AFinishedStageIsToldOnceAtTheNextLogin) {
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

}  // namespace
}  // namespace ozu::test
