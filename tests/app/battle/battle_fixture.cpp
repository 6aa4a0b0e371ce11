/*
 * Starts a client, opens battles on it and advances them frame by frame, so a test decides when
 * time passes. The client has to be up before a battle is created, and each teardown exits the
 * battle WorldAdmin reports as running before the client is destroyed. One fixture waits at the
 * login scene and creates its battle directly; the other enters the city on a development server
 * and first asks it to open the stage, handing the answer's items to the battle. Waiting loops
 * carry a frame limit, so a stuck battle fails a test instead of blocking it.
 */
#include "battle_fixture.h"

#include "app/app_context.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "engine/scene/director.h"
#include "lib/battle/entity/model_admin_normal.h"

namespace ozu::test {

nlohmann::json devTeam() {
    // The development server's seeded veteran: the first five heroes, level 30, their base star.
    const std::pair<int, int> heroes[] = {
        {10001001, 3}, {10001002, 3}, {10001003, 3}, {10001004, 2}, {10001005, 3}};
    nlohmann::json team = nlohmann::json::array();
    // Ids run from 1 in table order, so startStage() turns this team into the formation
    // "1|2|3|4|5|".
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
    // The battle goes first because leave() still needs the driver to run frames.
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

void DevBattleFixture::SetUp() {
    ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    driver = std::make_unique<ClientDriver>(options);
    ASSERT_TRUE(driver->startInCity());
}

void DevBattleFixture::TearDown() {
    if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
    driver.reset();
}

std::shared_ptr<WorldAdmin> DevBattleFixture::startStage(bool autoPlay, long long stage, int battle,
                                                         const nlohmann::json& team) {
    // A null team means the default; an empty array is not null, so it is used as given and yields
    // an empty formation.
    const nlohmann::json heroes = team.is_null() ? devTeam() : team;
    std::string formation;
    for (const auto& hero : heroes) formation += std::to_string(hero["partner_id"].get<int>()) + "|";
    nlohmann::json items;
    bool answered = false;
    driver->context().backend().request(mid::FIGHT, {{"campaign_id", stage}, {"formation", formation}},
                                        [&](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                            EXPECT_TRUE(succeeded(err, answer)) << answer.dump();
                                            items = answer.value("items", nlohmann::json::array());
                                            answered = true;
                                        });
    // The answer arrives through the callback while frames run, so the items are known before
    // create() takes them.
    for (int i = 0; i < 300 && !answered; ++i) driver->frames(1);
    EXPECT_TRUE(answered);
    auto admin = WorldAdmin::create(battle, heroes, nullptr,
                                    {{"items", items}, {"campaign_id", stage}, {"campaign_type", 1}}, 1);
    if (autoPlay) admin->world().auto_mp = 1;
    admin->startRun();
    driver->frames(1);
    return admin;
}

bool DevBattleFixture::runToEnd(WorldAdmin& admin) {
    for (int i = 0; i < 3000 && !admin.ended(); ++i) driver->frames(1);
    return admin.ended();
}

int DevBattleFixture::wave(WorldAdmin& admin) {
    // The cast is unchecked, so the battle's world must be a model_admin_normal.
    return static_cast<battle::model_admin_normal&>(admin.world()).now_wave();
}

}  // namespace ozu::test
