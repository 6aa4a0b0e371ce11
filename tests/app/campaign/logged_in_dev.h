// The seeded player "dev" logged in against a development server, with the store at hand to set
// up stage records, tickets and amounts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/helpers/shared_fixture.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"

namespace ozu::test {

// Gives tests a logged-in client and direct access to the store behind its server. A test writes
// rows with stage(), tickets() and setPlayer(), which the client does not notice by itself, then
// calls reload() to bring its models up to date, and only then opens the window under test. The
// stored values can be read back afterwards to compare both sides.
constexpr long long SWEEP_TICKET = 50001013;

class LoggedInDev : public SharedTest {
protected:
    void SetUp() override {
        SharedTest::SetUp();
        // A failed ASSERT in the base SetUp() returns only from that function, so without this
        // check the code below could use a client that never started.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(driver->waitForWindow("main_building_main", 1800));
        ASSERT_TRUE(driver->waitForNetwork(600));
        self = driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        ASSERT_TRUE(self);
        playerId = self->playerID.value_or(0);
    }
    dev::DevStore& store() { return server.server().store(); }
    // Replacing a row drops the old one whole, so columns not named here, such as is_rewarded,
    // fall back to their defaults. A dailyLimit of -1 stands for a stage without a limit, 0 for
    // one with no attempts left.
    void stage(long long id, long long star, long long dailyLimit, long long resetCount = 0) {
        auto st = store().prepare(
            "INSERT OR REPLACE INTO stages(player_id, campaign_id, star, count, daily_limit, reset_count) "
            "VALUES(?, ?, ?, 1, ?, ?)");
        st.bind(1, playerId).bind(2, id).bind(3, star).bind(4, dailyLimit).bind(5, resetCount);
        st.run();
    }
    // The old row goes first, so the bag holds exactly `num`; with 0 no row is left at all, which
    // storedTickets() also reads as 0.
    void tickets(long long num) {
        auto del = store().prepare("DELETE FROM items WHERE player_id = ? AND item_id = ?");
        del.bind(1, playerId).bind(2, SWEEP_TICKET);
        del.run();
        auto st = store().prepare("INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, playerId).bind(2, SWEEP_TICKET).bind(3, num);
        if (num > 0) st.run();
    }
    // Loads the player anew on each call, so values saved by the server or by an earlier call
    // survive. The player must already be in the store.
    void setPlayer(const char* key, long long value) {
        auto p = dev::DevPlayer::load(store(), playerId);
        p->set(key, value);
        p->save(store());
    }
    long long storedTickets() {
        auto st = store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, playerId).bind(2, SWEEP_TICKET);
        return st.step() ? st.integer(0) : 0;
    }
    // The client's stage records and bag brought up to the store.
    // The models take the answers as they take them at login (each answer's event).
    void reload() {
        Backend& backend = driver->context().backend();
        backend.request(mid::LOAD_WORLD_MAP);
        backend.request(mid::LOAD_BACKPACK);
        backend.request(mid::LOAD_PLAYER_INFO);
        EXPECT_TRUE(driver->frames(2));
        EXPECT_TRUE(driver->waitForNetwork(600));
    }
    std::string toastText() {
        WindowPtr toast = driver->context().windowManager().getWindow("toast");
        return toast ? toast->openParams().value("message", "") : "";
    }
    std::string tr(const char* key) { return driver->context().windowManager().hooks().translate(key); }

    DevServerHost& server = host;
    // A reference to the base's pointer, so it follows the client that the base puts there later.
    std::unique_ptr<ClientDriver>& driver = client;
    SelfPlayer* self = nullptr;
    // Kept apart from self->playerID, which a test may change while its store queries still need
    // the real id.
    long long playerId = 0;
};

}  // namespace ozu::test
