// What the team window's driver tests share: the shipped scripts run through the driver, the
// development server's players and the window's texts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/driver/driver_script.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/nodes/label.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu::team_test {

inline const std::filesystem::path kSteps = std::filesystem::path(OZU_SOURCE_DIR) / "scripts/steps";

// The shipped script with its screenshots moved where the driver's go; the written pictures.
inline std::vector<std::filesystem::path> runScript(test::ClientDriver& driver, const std::string& name) {
    const char* shots = std::getenv("OZU_SCREENSHOT_DIR");
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : driver.sandbox().dir();
    nlohmann::json steps = nlohmann::json::parse(std::ifstream(kSteps / name));
    std::vector<std::filesystem::path> pictures;
    for (auto& step : steps) {
        if (!step.contains("screenshot")) continue;
        pictures.push_back(dir / std::filesystem::path(step["screenshot"].get<std::string>()).filename());
        step["screenshot"] = pictures.back().string();
    }
    const auto path = driver.sandbox().dir() / name;
    std::ofstream(path) << steps.dump(2);
    std::string error;
    const auto script = DriverScript::load(path.string(), error);
    EXPECT_TRUE(script) << error;
    if (!script) return {};
    const StepResult result = script->run(driver.screen(), nullptr);
    EXPECT_TRUE(result) << result.message;
    return result ? pictures : std::vector<std::filesystem::path>{};
}

// A brand-new account taken past the forced guide by its skip, in a client that then ends; the
// options that log the account in again.
inline test::ClientDriver::Options newAccountPastTheGuide(test::DevServerHost& server,
                                                          const std::string& account) {
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = account;
    test::ClientDriver opening(options);
    if (!opening.start()) {
        ADD_FAILURE() << "the client did not start for " << account;
        return options;
    }
    EXPECT_FALSE(runScript(opening, "guide_skip_new.json").empty());
    EXPECT_TRUE(opening.waitForNetwork(300));
    return options;
}

// The account's player in the region the login window picks, the newest.
inline long long playerOf(test::DevServerHost& server, const std::string& sid) {
    long long region = 1;
    auto regions = server.server().handle({{"mid", mid::LOAD_USER_REGIONS}, {"sid", sid}});
    for (const auto& r : regions.body["regions"]) region = std::max(region, r.value("region_id", 1LL));
    auto reply = server.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", region}});
    auto st = server.server().store().prepare("SELECT player_id FROM sessions WHERE token = ?");
    st.bind(1, reply.body.value("token", ""));
    return st.step() ? st.integer(0) : 0;
}

// Puts the stored player at that level, as a test that needs the windows of a higher level does.
inline testing::AssertionResult setStoredLevel(test::DevServerHost& server, long long player, long long lev) {
    auto p = dev::DevPlayer::load(server.server().store(), player);
    if (!p) return testing::AssertionFailure() << "no stored player " << player;
    p->set("lev", lev);
    p->save(server.server().store());
    return testing::AssertionSuccess();
}

// The player's hero ids in the store, lowest first.
inline std::vector<long long> storedHeroIds(test::DevServerHost& server, long long player) {
    std::vector<long long> ids;
    auto st = server.server().store().prepare(
        "SELECT partner_id FROM heroes WHERE player_id = ? ORDER BY partner_id");
    st.bind(1, player);
    while (st.step()) ids.push_back(st.integer(0));
    return ids;
}

inline long long count(test::DevServerHost& server, const char* sql) {
    auto st = server.server().store().prepare(sql);
    return st.step() ? st.integer(0) : -1;
}

inline void collectTexts(const engine::NodePtr& node, std::string& out) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node)) out += label->getString() + "\n";
    for (const auto& child : node->getChildren()) collectTexts(child, out);
}

inline std::string windowTexts(test::ClientDriver& driver, const std::string& name) {
    std::string out;
    if (auto w = driver.context().windowManager().getWindow(name)) collectTexts(w, out);
    return out;
}

inline SelfPlayer& selfOf(test::ClientDriver& driver) {
    return *driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

inline std::unique_ptr<test::ClientDriver> makeDriver(test::DevServerHost& server) {
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    return std::make_unique<test::ClientDriver>(options);
}

// Logged in, through the city and the map to the current stage's team window.
inline testing::AssertionResult openTeamWindow(test::ClientDriver& driver) {
    if (auto started = driver.start(); !started) return started;
    if (runScript(driver, "campaign_dev.json").size() != 3u)
        return testing::AssertionFailure() << "campaign_dev.json";
    if (auto tapped = driver.tap("map_detail/start_btn"); !tapped) return tapped;
    if (auto opened = driver.waitForWindow("select_team", 120); !opened) return opened;
    return driver.frames(10);
}

}  // namespace ozu::team_test
