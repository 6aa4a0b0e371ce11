/*
 * Gives a test a player model whose record arrives by a dispatched event instead of a login, with
 * a fake server behind it and a database in a new temporary folder. The services hold a plain
 * pointer to the database, so it is opened before them and released after them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/storage/database.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {

// The player model of player 9 at level 30 against a fake server, with local records in a
// temporary folder.
class LocalPlayerTest : public testing::Test {
protected:
    static constexpr long long PLAYER = 9;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ozu-player-XXXXXX").string();
        // mkdtemp replaces the X's inside the string, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        StorageHooks hooks;
        hooks.selfPlayerId = [] { return std::optional<std::int64_t>(PLAYER); };
        db = std::make_unique<Database>(hooks);
        ASSERT_TRUE(db->init(dir));
        services = std::make_unique<ClientServices>(fake.url("/api"), db.get());
        // The model is loaded before the event is sent, since a model not yet made could not hear
        // it.
        self();
        Event record(event::PLAYER_INFO, {{"player_id", PLAYER}, {"lev", 30}});
        services->dispatcher.dispatchEvent(record);
    }
    void TearDown() override {
        services.reset();
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    SelfPlayer& self() { return *services->models->load<SelfPlayer>(ModelType::SELF_PLAYER); }
    void pump() {
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }

    std::filesystem::path dir;
    std::unique_ptr<Database> db;
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
};

}  // namespace ozu::test
