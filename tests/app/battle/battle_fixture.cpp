#include "battle_fixture.h"

#include "engine/scene/director.h"

namespace ozu::test {

nlohmann::json devTeam() {
    // The development server's seeded veteran: the first five heroes, level 30, their base star.
    const std::pair<int, int> heroes[] = {
        {10001001, 3}, {10001002, 3}, {10001003, 3}, {10001004, 2}, {10001005, 3}};
    nlohmann::json team = nlohmann::json::array();
    int partner = 1;
    for (const auto& [table, star] : heroes)
        team.push_back({{"partner_id", partner++},
                        {"table_id", table},
                        {"star", star},
                        {"lev", 30},
                        {"color", 3},
                        {"exp", 0},
                        {"equips", nlohmann::json::array()},
                        {"skills", nlohmann::json::array()}});
    return team;
}

void BattleFixture::SetUp() {
    driver = std::make_unique<ClientDriver>();
    ASSERT_TRUE(driver->start());
    ASSERT_TRUE(driver->waitForScene("LoadingScene", 90));
}

void BattleFixture::TearDown() {
    if (WorldAdmin* admin = WorldAdmin::running()) leave(*admin);
    driver.reset();
}

std::shared_ptr<WorldAdmin> BattleFixture::start(int64_t seed, double speed) {
    auto admin = WorldAdmin::create(FIRST_BATTLE, devTeam(), nullptr, nullptr, seed);
    if (speed != 1) admin->setGameSpeed(speed, false);
    admin->startRun();
    EXPECT_TRUE(driver->frames(1));
    return admin;
}

bool BattleFixture::runToEnd(WorldAdmin& admin, int limit) {
    for (int i = 0; i < limit && !admin.ended(); ++i) driver->frames(1);
    return admin.ended();
}

BattleScene& BattleFixture::standingScene(WorldAdmin& admin) {
    admin.stop();
    return *admin.scene();
}

void BattleFixture::leave(WorldAdmin& admin) {
    admin.exit();
    driver->frames(2);
}

}  // namespace ozu::test
