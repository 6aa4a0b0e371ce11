// The quarantine room on the client logged in as the seeded veteran (who owns the doctor): the
// room at its end, three cures and the release from the chat bar's button, and a load that fails.
#include <gtest/gtest.h>

#include <atomic>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/subscription.h"
#include "app/enchant/windows/isolate_room_window.h"
#include "app/model/isolate_room.h"
#include "app/net/message_ids.h"
#include "app/player/player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/isolate_button_host.h"
#include "engine/nodes/button.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// In the order the cures use them: the cure that leads to stage n takes the item at n - 1.
constexpr long long WINDOW_CURE_ITEMS[] = {50001031, 50001032, 50001033};
constexpr long long WINDOW_INFECTED = 10001006;

// The tests set the room's age and stage, then read the outcome from the window's state, the
// client's model and the server's store, which have to agree.
class IsolateRoomWindowTest : public PlayerWindowTest {
protected:
    IsolateRoom& room() { return *context().models().load<IsolateRoom>(ModelType::ISOLATE_ROOM); }
    // The same room in the store and in the client's model.
    void startRoom(long long secondsAgo, long long stage = 0) {
        // Counted back from the server's clock, so secondsAgo is the room's age: 3600 is a room
        // one hour old.
        const long long start = host.clock().now() - secondsAgo;
        store("_isolate_start", start);
        store("_isolate_stage", stage);
        room().populateInfo({{"start_time", start}, {"stage", stage}, {"is_released", 0}});
    }
    void give(long long item, long long num) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, self().playerID.value_or(0)).bind(2, item).bind(3, num);
        st.run();
        // The bag is zeroed first so that num is the whole amount held; give(item, 0) leaves none
        // on either side.
        self().getBackpack()->setItemNumByID(item, 0);
        self().getBackpack()->addItem(BagEntry::of(item, num));
    }
    std::shared_ptr<IsolateRoomWindow> open() {
        windows().openWindow("isolate_room", nlohmann::json::object());
        EXPECT_TRUE(client->waitForWindow("isolate_room", 120));
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->frames(5));
        return std::dynamic_pointer_cast<IsolateRoomWindow>(windows().getWindow("isolate_room"));
    }
    // A node counts as shown only if it and every parent up to the root are visible. A path that
    // finds nothing skips the loop and gives false, so a false result means hidden or absent.
    bool shown(const std::string& path) {
        engine::NodePtr n = client->findNode(path);
        for (engine::Node* at = n.get(); at; at = at->getParent())
            if (!at->isVisible()) return false;
        return n != nullptr;
    }
};

TEST_F(IsolateRoomWindowTest, AtTheEndOfTheTimeTheRoomIsDeadAndNothingCounts) {
    // 259200 seconds are three days of 86400, the room's whole time, so the limit itself already
    // counts as dead.
    startRoom(259200);
    // The room ran at the login; the bar applies its rule again to the room as it stands now.
    if (auto bar = std::dynamic_pointer_cast<IsolateButtonHost>(windows().getWindow("chat_out_window")))
        bar->isolateButtonShow();
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->state(), IsolateState::DEAD);
    // At the limit each part of the countdown is zero.
    EXPECT_EQ(label("isolate_room", "count_down"), "00" + tr("UNIT_DAY") + "00:00:00");
    EXPECT_TRUE(shown("isolate_room/dead_bg"));
    EXPECT_TRUE(client->findNode("isolate_room/figure_dead"));
    EXPECT_FALSE(shown("isolate_room/cure_btn"));
    // The chat bar offers no room whose time is over.
    EXPECT_FALSE(shown("chat_out_window/isolate_button"));
}

TEST_F(IsolateRoomWindowTest, TheChatBarOpensTheRoomAndThreeCuresLeadToTheRelease) {
    startRoom(3600);
    for (long long item : WINDOW_CURE_ITEMS) give(item, 1);
    // The room was changed behind the bar's back, so the bar is told to look at it again before
    // its button is checked.
    if (auto bar = std::dynamic_pointer_cast<IsolateButtonHost>(windows().getWindow("chat_out_window")))
        bar->isolateButtonShow();
    ASSERT_TRUE(client->frames(2));
    EXPECT_TRUE(shown("chat_out_window/isolate_button"));
    // Three days less one hour leave 2 days and 23 hours; what follows the hour is not compared.
    EXPECT_NE(label("chat_out_window", "time_left").find("02" + tr("UNIT_DAY") + "23:"), std::string::npos);
    ASSERT_TRUE(client->tap("chat_out_window/isolate_button"));
    ASSERT_TRUE(client->waitForWindow("isolate_room", 120));
    ASSERT_TRUE(client->frames(5));
    auto w = std::dynamic_pointer_cast<IsolateRoomWindow>(windows().getWindow("isolate_room"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->state(), IsolateState::CURING);
    for (int stage = 1; stage <= 3; ++stage) {
        ASSERT_TRUE(client->tap("isolate_room/cure_btn"));
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(client->frames(3));
        // Each cure has to show in three places: the client's model, the server's record and the
        // bag, where the single item of that stage is gone.
        EXPECT_EQ(room().getCureProgress(), stage);
        EXPECT_EQ(stored("_isolate_stage"), stage);
        EXPECT_EQ(self().getBackpack()->getItemNumByID(WINDOW_CURE_ITEMS[stage - 1]), 0);
    }
    // After the third cure the same button carries the release, so the next tap on it frees the
    // hero instead of curing.
    EXPECT_EQ(w->require<engine::Button>("cure_btn")->getTitleText(), tr("ISOLATE_ROOM_DESC15"));
    EXPECT_TRUE(shown("isolate_room/stage_mark_2"));
    // Taken before the release, which has to add exactly one hero.
    const std::size_t heroes = self().getHeros()->size();
    ASSERT_TRUE(client->tap("isolate_room/cure_btn"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->waitForWindow("summon_hero", 120));
    EXPECT_EQ(w->state(), IsolateState::RELEASE);
    EXPECT_EQ(self().getHeros()->size(), heroes + 1);
    EXPECT_TRUE(self().getHeroByTableID(WINDOW_INFECTED));
    // The test does not refresh the bar here, so the release itself has to take the button away.
    EXPECT_FALSE(shown("chat_out_window/isolate_button"));
}

TEST_F(IsolateRoomWindowTest, ACureItemNotHeldIsToldAndNothingIsSent) {
    startRoom(3600);
    // None held in the store or in the bag, so the first cure has nothing to use.
    give(WINDOW_CURE_ITEMS[0], 0);
    auto w = open();
    ASSERT_TRUE(w);
    // Noted before the tap: an unchanged count proves that the client stopped the cure by itself.
    const int cures = host.server().received(mid::ISOLATE_ROOM_CURE);
    w->tapCureButton();
    ASSERT_TRUE(client->waitForWindow("toast", 30));
    EXPECT_EQ(toastText(), tr("ISOLATE_ROOM_DESC17"));
    EXPECT_EQ(host.server().received(mid::ISOLATE_ROOM_CURE), cures);
}

// The room's record is kept out of the login and its own request fails until the test lets it.
class FailingRoomTest : public IsolateRoomWindowTest {
protected:
    // The handler is set in the constructor, so it is in place before SetUp runs. Requests go
    // through the front server to the development server's handle(), except those answered here.
    FailingRoomTest() {
        front.onPath("/api", [this](const FakeGameServer::Request& r) {
            if (r.mid == mid::ISOLATE_ROOM_INFO && failing)
                return FakeGameServer::json({{"error_code", 20001}});
            dev::DevServer::Reply reply = host.server().handle(r.payload);
            // Not every reply need have an object under detail, and erasing a key from anything
            // else would throw. The room's record is keyed by its message id as text.
            if (reply.body.is_object() && reply.body.contains("detail") && reply.body["detail"].is_object())
                reply.body["detail"].erase(std::to_string(mid::ISOLATE_ROOM_INFO));
            return FakeGameServer::json(reply.body, reply.status);
        });
    }
    // Points the client at the front server instead of the development server behind it.
    std::string serverUrl() override { return front.url(); }

    FakeGameServer front;
    // Atomic because the handler may read it on another thread while the test writes it.
    std::atomic<bool> failing{true};
};

TEST_F(FailingRoomTest, AFailedLoadOffersARetryInsteadOfADeadRoom) {
    // Only the store is written. startRoom() would also fill the client's model, and the room
    // would then count as loaded.
    store("_isolate_start", host.clock().now() - 60);
    ASSERT_FALSE(room().isLoaded());
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->loadFailed());
    EXPECT_TRUE(shown("isolate_room/load_error"));
    EXPECT_FALSE(shown("isolate_room/dead_bg"));
    EXPECT_FALSE(shown("isolate_room/cure_panel"));
    EXPECT_FALSE(shown("isolate_room/summon_panel"));
    // Must be cleared before the retry is tapped, as that tap sends the request again.
    failing = false;
    ASSERT_TRUE(client->tap("isolate_room/retry_btn"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(3));
    EXPECT_FALSE(w->loadFailed());
    EXPECT_FALSE(shown("isolate_room/load_error"));
    // The room is one minute old and uncured, so the state now comes from the loaded record.
    EXPECT_EQ(w->state(), IsolateState::CURING);
}

// The server refuses the doctor's summon with a code: its message is all the player sees, the
// window's own "too little mana" is kept for a request that did not come back.
class RefusedSummonTest : public IsolateRoomWindowTest {
protected:
    RefusedSummonTest() {
        front.onPath("/api", [this](const FakeGameServer::Request& r) {
            // Only the summon is refused, with an error code and an empty message; other requests
            // pass through unchanged.
            if (r.mid == mid::STONE_SUMMON_HERO)
                return FakeGameServer::json({{"error_code", 20001}, {"error_msg", ""}});
            dev::DevServer::Reply reply = host.server().handle(r.payload);
            return FakeGameServer::json(reply.body, reply.status);
        });
    }
    std::string serverUrl() override { return front.url(); }

    FakeGameServer front;
};

TEST_F(RefusedSummonTest, ARefusedDoctorSummonShowsOnlyTheServersMessage) {
    startRoom(3600);
    const AppTables& tables = context().tables();
    const long long doctor =
        static_cast<long long>(tables.misc->getNumber("isolate_room_doctor").value_or(0));
    std::vector<HeroPtr>& heroes = *self().getHeros();
    // The doctor leaves only the client's live list, which is enough for the window to offer the
    // summon (UNCALL).
    std::erase_if(heroes, [&](const HeroPtr& h) { return h->getTableID() == doctor; });
    const auto stone = static_cast<long long>(tables.hero->stoneID(static_cast<int>(doctor)));
    // Stones and mana are raised in the client alone: its own checks then pass and the request
    // really goes out to be refused.
    self().getBackpack()->addItem(BagEntry::of(stone, 1000));
    self().mana = 100'000'000;
    auto w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->state(), IsolateState::UNCALL);
    std::vector<std::string> toasts;
    // Records each toast as it opens, since waiting for a toast window would not tell one from
    // two. It has to be in place before the tap, and toasts is declared first so that it outlives
    // the subscription.
    Subscription seen(context().dispatcher(), event::WINDOW_DID_OPEN, [&](Event& e) {
        if (e.windowName != "toast") return;
        if (WindowPtr t = windows().getWindow("toast"))
            toasts.push_back(t->openParams().value("message", ""));
    });
    w->tapSummonPanel();
    ASSERT_TRUE(client->waitForWindow("alert", 30));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->waitForWindow("toast", 30));
    ASSERT_TRUE(client->frames(5));
    // A toast added by the window itself would make this two.
    ASSERT_EQ(toasts.size(), 1u) << testing::PrintToString(toasts);
    EXPECT_NE(toasts.front(), tr("MANA_NEEDED"));
    // The refusal leaves the room as it was, with the doctor still to be summoned.
    EXPECT_EQ(w->state(), IsolateState::UNCALL);
    EXPECT_FALSE(windows().isWindowOpen("summon_hero"));
}

}  // namespace
}  // namespace ozu::test
