// Arena, peak-arena and world-boss records against the development server: what the store holds
// (nothing for a player who never fought), and the world boss tries bought by the VIP table.
#include <gtest/gtest.h>

#include "dev_player_fixture.h"

namespace ozu::test {
namespace {

using RecordsAgainstServerTest = DevPlayerTest;

TEST_F(RecordsAgainstServerTest, AFighterOfNothingHasEmptyRecordsFromTheLoginOn) {
    // A new account: the seasoned "dev" starts with a fight of each kind.
    nlohmann::json login = client->login("newcomer");
    for (int mid : {mid::LOAD_ARENA_FIGHT_RECORDS, mid::PEAK_RECORDS}) {
        EXPECT_EQ(login["detail"][std::to_string(mid)],
                  (nlohmann::json{{"records", nlohmann::json::array()}}));
        EXPECT_EQ(send(mid, nlohmann::json::object())["records"], nlohmann::json::array());
    }
    self->arenaRedMarkEnable = true;
    self->loadArenaReports();
    client->pumpUntil([&] { return client->backend->liveRequests() == 0; });
    EXPECT_FALSE(self->arenaRedMarkEnable);
    EXPECT_TRUE(self->newReportKeyTable.empty());
    EXPECT_EQ(wait([&](auto cb) { self->loadPeakArenaReports(cb); }), error::OK);
    EXPECT_FALSE(self->peakArenaRedMarkEnable);
}

TEST_F(RecordsAgainstServerTest, TheDaysBossesAndTheTriesTheVipLevelBuys) {
    // The login's trial answer already names the day's bosses.
    EXPECT_EQ(self->worldBossInfos_.size(), 2u);
    self->worldBossInfos_.clear();
    bool loaded = false;
    self->getWorldBossInfo([&] { loaded = true; });
    ASSERT_TRUE(client->pumpUntil([&] { return loaded; }));
    ASSERT_EQ(self->worldBossInfos_.size(), 2u);
    for (long long index : {1LL, 2LL}) {
        const nlohmann::json& boss = self->worldBossInfos_[index];
        EXPECT_EQ(boss["boss_index"], index);
        EXPECT_GT(boss.value("total_hp", 0LL), 0);
        EXPECT_EQ(boss["hp"], boss["total_hp"]) << "nobody fought it";
        EXPECT_EQ(boss["challenge_times"], 10);
        EXPECT_EQ(boss["buy_times"], 0);
    }

    // VIP 3 buys two tries a day, at the refresh table's boss prices.
    const long long crystal = self->crystal;
    for (long long n = 1; n <= 2; ++n) {
        EXPECT_EQ(wait([&](auto cb) { self->buyWorldBossTime(1, cb); }), error::OK);
        EXPECT_EQ(self->worldBossInfos_[1]["buy_times"], n);
        EXPECT_EQ(self->worldBossInfos_[1]["challenge_times"], 10 + n);
    }
    const auto price = [&](long long n) {
        return static_cast<long long>(
            host.server().tables().table("refresh_cost").number(n, "buy_boss_cost").value());
    };
    EXPECT_EQ(self->crystal, crystal - price(1) - price(2));
    EXPECT_EQ(wait([&](auto cb) { self->buyWorldBossTime(1, cb); }), error::ERROR);
    EXPECT_EQ(self->worldBossInfos_[1]["buy_times"], 2);
    EXPECT_EQ(wait([&](auto cb) { self->buyWorldBossTime(3, cb); }), error::ERROR) << "no third boss today";
    setAmount("crystal", 0);
    EXPECT_EQ(wait([&](auto cb) { self->buyWorldBossTime(2, cb); }), error::ERROR);
    EXPECT_EQ(send(mid::WORLD_BOSS_GET_INFO, nlohmann::json::object())["self_info"]["2"]["buy_times"], 0);

    // No fight was opened, so no result is taken.
    EXPECT_EQ(
        send(mid::WORLD_BOSS_FIGHT_RESULT, {{"boss_index", 1}, {"damage", 5000}}).value("error_code", 0LL),
        37602);
    EXPECT_EQ(send(mid::WORLD_BOSS_GET_INFO, nlohmann::json::object())["boss_infos"]["1"]["hp"],
              self->worldBossInfos_[1]["total_hp"]);
}

}  // namespace
}  // namespace ozu::test
