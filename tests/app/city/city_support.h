/*
 * Shared setup for the city tests: it logs a client in against a local dev server, brings it to a
 * settled city, and gives direct access to the server's store and the client's windows. A test
 * builds its driver from loginAs, then runs inCity; CityAsDevTest does both and keeps the main
 * building window at hand. Stored fields are written by account through setPlayerField and read
 * back as a whole record through storedPlayer.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/city/windows/main_building_window.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu::test {

inline test::ClientDriver::Options loginAs(const DevServerHost& server, const std::string& account) {
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = account;
    return options;
}

// Logged in, the city's windows settled, the day's sign-in closed when it is offered.
inline testing::AssertionResult inCity(ClientDriver& driver) {
    // Each step returns its own failure, so the message names the stage that broke. The sign-in
    // check comes after the waits and 45 frames, because a window that opens late would otherwise
    // be missed.
    if (auto r = driver.start(); !r) return r;
    if (auto r = driver.waitForWindow("main_bottom_main", 1800); !r) return r;
    if (auto r = driver.waitForNetwork(600); !r) return r;
    if (auto r = driver.frames(45); !r) return r;
    if (driver.context().windowManager().isWindowOpen("sign_in")) return driver.closeSignIn();
    return testing::AssertionSuccess();
}

// Gives null both when no such window exists and when it is not a W. The pointer owns nothing, so
// it must not outlive the window.
template <typename W>
W* windowOf(ClientDriver& driver, const std::string& name) {
    return dynamic_cast<W*>(driver.context().windowManager().getWindow(name).get());
}

// "dev" logged in and settled in the city, its window at hand.
class CityAsDevTest : public testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<ClientDriver>(loginAs(server, "dev"));
        ASSERT_TRUE(inCity(*driver));
        city = windowOf<MainBuildingWindow>(*driver, "main_building_main");
        ASSERT_NE(city, nullptr);
    }

    // Declared before the driver, so it is destroyed after it and the client never outlives its
    // server.
    DevServerHost server;
    std::unique_ptr<ClientDriver> driver;
    MainBuildingWindow* city = nullptr;
};

// A player field set in the store before the player logs in.
inline void setPlayerField(DevServerHost& server, const std::string& account, const std::string& path,
                           long long value) {
    auto st = server.server().store().prepare(
        "UPDATE players SET record = json_set(record, '$.' || ?, ?) WHERE player_id = "
        "(SELECT player_id FROM accounts WHERE sid = ?)");
    st.bind(1, path).bind(2, value).bind(3, account);
    st.run();
}

inline std::optional<dev::DevPlayer> storedPlayer(DevServerHost& server, const std::string& account) {
    auto st = server.server().store().prepare("SELECT player_id FROM accounts WHERE sid = ?");
    st.bind(1, account);
    if (!st.step()) return std::nullopt;
    return dev::DevPlayer::load(server.server().store(), st.integer(0));
}

// Moves the map so that the building stands in the middle of the screen.
inline void centreBuilding(ClientDriver& driver, long long id) {
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    ASSERT_NE(city, nullptr);
    engine::NodePtr button = driver.findNode("my_map/build_" + std::to_string(id));
    ASSERT_TRUE(button) << id;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 world = button->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::NodePtr map = city->require("map_size");
    // The screen is taken as 1280 by 720. A building centred at (900, 300) moves the map by (-260,
    // 60).
    city->mapTouch().reset(map->getPosition() + (engine::Vec2{640, 360} - world));
}

}  // namespace ozu::test
