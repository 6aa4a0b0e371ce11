// A won fight that crosses a player level, against the development server: the store raises the
// level and grants the energy, and the client's record, the level-up window and a fresh login agree.
#include "app/model/self_player.h"
#include "app/tables/player_table.h"
#include "dev_player_fixture.h"
#include "devserver/dev_rules.h"

namespace ozu::test {
namespace {

constexpr long long LEVEL_STAGE_1 = 100001;

class LevelUpAgainstServerTest : public DevPlayerTest {
protected:
    std::optional<dev::DevPlayer> stored() {
        return dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
    }
    // The record as the client keeps it, next to the store's.
    void expectRecordEqualsStore(SelfPlayer& player, const std::string& when) {
        auto p = stored();
        ASSERT_TRUE(p);
        const dev::DevRules& rules = host.server().rules();
        EXPECT_EQ(player.lev, p->get("lev")) << when;
        EXPECT_EQ(player.exp, p->get("exp")) << when;
        EXPECT_EQ(player.getEnergy(), p->get("energy")) << when;
        EXPECT_EQ(player.getEnergyLimit(), rules.energyCap(p->get("lev"))) << when;
        const auto heroCap = host.server().tables().table("player").number(p->get("lev"), "hero_lev");
        EXPECT_EQ(player.heroLevelCap(), static_cast<int>(heroCap.value_or(-1))) << when;
    }
    void winAcrossALevel(bool freshLogin);
};

TEST_F(LevelUpAgainstServerTest, AWinThatCrossesALevelRaisesItInTheStoreWithItsEnergy) {
    // At the dev player's level, and at a new player's, where the level's energy is exactly what
    // the stage took, so the store's energy ends where it began.
    auto p = stored();
    ASSERT_TRUE(p);
    const long long devLevel = p->get("lev");
    for (const long long at : {1LL, devLevel}) {
        SCOPED_TRACE(at);
        setAmount("lev", at);
        self->lev = at;
        // The fresh login at the end takes the session over, so it comes last.
        winAcrossALevel(at == devLevel);
        if (HasFatalFailure()) return;
    }
}

void LevelUpAgainstServerTest::winAcrossALevel(bool freshLogin) {
    auto p = stored();
    ASSERT_TRUE(p);
    const long long lev = p->get("lev");
    const dev::DevRules& rules = host.server().rules();
    ASSERT_TRUE(rules.totalExp(lev));
    // One point short of the level: the stage's experience takes it over.
    setAmount("exp", *rules.totalExp(lev) - 1);
    const long long energy = p->get("energy");
    const long long cost = static_cast<long long>(
        host.server().tables().table("campaign").number(LEVEL_STAGE_1, "energy_cost").value_or(0));
    const long long award = static_cast<long long>(
        host.server().tables().table("player").number(lev, "award_energy").value_or(0));
    ASSERT_GT(award, 0);

    ASSERT_EQ(send(mid::FIGHT, {{"campaign_id", LEVEL_STAGE_1}, {"formation", teamText()}})
                  .value("error_code", 0LL),
              0);
    const nlohmann::json result =
        send(mid::FIGHT_RESULT, {{"campaign_id", LEVEL_STAGE_1}, {"star", 3}, {"formation", teamText()}});
    ASSERT_EQ(result.value("error_code", 0LL), 0) << result.dump();

    p = stored();
    EXPECT_EQ(p->get("lev"), lev + 1);
    EXPECT_EQ(p->get("energy"), energy - cost + award);
    expectRecordEqualsStore(*self, "after the win");

    // The window waits for the city; it promises what the store holds.
    ASSERT_TRUE(self->levupWinSaveDatas);
    const nlohmann::json& vals = self->levupWinSaveDatas->vals;
    EXPECT_EQ(vals["oldLev"], lev);
    EXPECT_EQ(vals["newLev"], lev + 1);
    EXPECT_EQ(vals["newEnergy"], p->get("energy"));
    EXPECT_EQ(vals["oldEnergy"], p->get("energy") - award);

    self->levupWinSaveDatas.reset();
    if (!freshLogin) return;
    // A later login reads the same.
    ClientServices again(host.url());
    SelfPlayer* fresh = again.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(again.login("dev").is_object());
    expectRecordEqualsStore(*fresh, "after a fresh login");
}

TEST_F(LevelUpAgainstServerTest, TheLevelStopsAtThePlayersCap) {
    auto p = stored();
    ASSERT_TRUE(p);
    const long long lev = p->get("lev");
    setAmount("max_lev", lev);
    setAmount("exp", host.server().rules().totalExp(lev + 3).value_or(0));
    ASSERT_EQ(send(mid::FIGHT, {{"campaign_id", LEVEL_STAGE_1}, {"formation", teamText()}})
                  .value("error_code", 0LL),
              0);
    send(mid::FIGHT_RESULT, {{"campaign_id", LEVEL_STAGE_1}, {"star", 3}, {"formation", teamText()}});
    EXPECT_EQ(stored()->get("lev"), lev);
}

}  // namespace
}  // namespace ozu::test
