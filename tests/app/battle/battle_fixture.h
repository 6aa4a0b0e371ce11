#pragma once

#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/battle/battle_scene.h"
#include "app/battle/world_admin.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu::test {

// The first campaign battle and the development server's "dev" team.
inline constexpr int FIRST_BATTLE = 110001;
nlohmann::json devTeam();

// A client on its login scene, ready to start battles.
class BattleFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the first campaign battle at the seed and pushes its scene (one frame runs).
    std::shared_ptr<WorldAdmin> start(int64_t seed, double speed = 1);
    // Runs frames until the running battle ends; false when it had not after the limit.
    bool runToEnd(WorldAdmin& admin, int limit = 3000);
    // The battle's scene, built but with both handlers stopped: the world stands still while a test
    // moves its frame count by hand.
    BattleScene& standingScene(WorldAdmin& admin);
    // Leaves the running battle and lets the scene go.
    void leave(WorldAdmin& admin);

    std::unique_ptr<ClientDriver> driver;
};

// A client logged in as "dev" on a development server, ready to fight the first stage.
class DevBattleFixture : public testing::Test {
protected:
    static constexpr long long STAGE_1 = 100001;
    static constexpr long long STAGE_2 = 100002;
    static constexpr int SECOND_BATTLE = 110002;

    void SetUp() override;
    void TearDown() override;
    // A stage's battle (the first by default), opened on the server as the team selection does (one
    // frame runs); the dev player's five heroes unless a team is given.
    std::shared_ptr<WorldAdmin> startStage(bool autoPlay, long long stage = STAGE_1,
                                           int battle = FIRST_BATTLE,
                                           const nlohmann::json& team = nlohmann::json());
    bool runToEnd(WorldAdmin& admin);
    int wave(WorldAdmin& admin);

    DevServerHost server;
    std::unique_ptr<ClientDriver> driver;
};

}  // namespace ozu::test
