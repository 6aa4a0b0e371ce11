// The golden hand window on a client logged in as the seeded veteran (level 30, VIP 3) against
// the development server: single uses, continuous runs, refusals, and the amounts on both sides.
#include <atomic>
#include <chrono>
#include <deque>
#include <string>
#include <thread>

#include "app/core/text_format.h"
#include "app/net/message_ids.h"
#include "app/shop/models/golden_hand.h"
#include "app/shop/windows/golden_hand_window.h"
#include "engine/layout/layout_loader.h"
#include "shop_fixture.h"
#include "support/fake_game_server.h"
#include "support/fixed_random.h"

namespace ozu::test {
namespace {

class GoldenHandWindowTest : public ShopWindowTest {
protected:
    std::shared_ptr<GoldenHandWindow> open() {
        windows().openWindow("golden_hand");
        EXPECT_TRUE(client->waitForWindow("golden_hand"));
        EXPECT_TRUE(client->frames(15));
        return std::dynamic_pointer_cast<GoldenHandWindow>(windows().getWindow("golden_hand"));
    }
    int uses() { return host.server().received(mid::USE_GOLDEN_HAND); }
    // The amounts a use moves are the same on the client as in the store.
    testing::AssertionResult inStep() {
        return ShopWindowTest::inStep({"crystal", "mana", "buy_mana_times"});
    }
    // The continuous use's confirmation, open.
    testing::AssertionResult confirmation() {
        if (auto r = client->tap("golden_hand/c_use"); !r) return r;
        if (auto r = client->waitForWindow("ctn_gold_dia", 30); !r) return r;
        return client->frames(15);
    }
    std::string logText(int row, const char* node) {
        engine::NodePtr r = client->findNode("golden_hand/log_row_" + std::to_string(row));
        auto label = r ? std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(r, node)) : nullptr;
        return label ? label->getString() : "(none)";
    }
    bool logShown(int row, const char* node) {
        engine::NodePtr r = client->findNode("golden_hand/log_row_" + std::to_string(row));
        engine::NodePtr n = r ? engine::findNodeByName(r, node) : nullptr;
        return n && n->isVisible();
    }
};

TEST_F(GoldenHandWindowTest, OneUseIsBookedOnBothSidesAndTheNextPriceAndLogFollow) {
    auto window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(label("golden_hand", "coin_num"), "10");
    EXPECT_EQ(label("golden_hand", "food_num"), "23,000");
    EXPECT_EQ(label("golden_hand", "times_txt"), "30");
    EXPECT_FALSE(client->findNode("golden_hand/container_btm")->isVisible());

    host.server().setRandom(std::make_shared<FixedRandom>(std::deque<double>{0.5, 0.95}));
    const long long crystal = stored("crystal"), mana = stored("mana");
    ASSERT_TRUE(client->tap("golden_hand/exc_once"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(uses(), 1);
    // With the fixed draws: 23000 x 1.025 = 23575, a crit of 3.
    auto* model = context().models().load<GoldenHand>(ModelType::GOLDENHAND);
    EXPECT_EQ(model->coinNum, 23575 * 3);
    EXPECT_EQ(model->crit, 3);
    EXPECT_EQ(model->diamond, 10);
    EXPECT_EQ(stored("crystal"), crystal - 10);
    EXPECT_EQ(stored("mana"), mana + 23575 * 3);
    EXPECT_TRUE(inStep());

    EXPECT_TRUE(client->findNode("golden_hand/container_btm")->isVisible());
    EXPECT_EQ(logText(1, "consume_num"), "10");
    EXPECT_EQ(logText(1, "gain_num"), "70,725");
    EXPECT_EQ(logText(1, "crit_num"), "x3");
    EXPECT_TRUE(logShown(1, "crit_num"));
    // The next use is the second of the day.
    EXPECT_EQ(label("golden_hand", "coin_num"), "20");
    EXPECT_EQ(label("golden_hand", "food_num"), "23,920");
    EXPECT_EQ(label("golden_hand", "times_txt"), "29");
    EXPECT_TRUE(client->screenshot("golden_hand_once"));

    // No crit: the row shows none; rows are newest first.
    host.server().setRandom(std::make_shared<FixedRandom>(std::deque<double>{0.0, 0.0}));
    ASSERT_TRUE(client->tap("golden_hand/exc_once"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(logText(1, "gain_num"), "23,920");
    EXPECT_FALSE(logShown(1, "crit_num"));
    EXPECT_FALSE(logShown(1, "crit_txt"));
    EXPECT_EQ(logText(2, "gain_num"), "70,725");
    EXPECT_TRUE(inStep());
}

TEST_F(GoldenHandWindowTest, WithoutUsesLeftOrCrystalsTheUseAlertsAndSendsNothing) {
    struct Case {
        const char* what;
        long long vip, crystal;
        const char* alert;
    } cases[] = {
        // VIP 0 has one use a day, and it was made.
        {"VIP 0's second use", 0, 1000, "GOLDEN_HAND_LEFTTIMES_ZERO"},
        // The crystals are looked at first.
        {"VIP 0 without the price", 0, 19, "ZUANSHI_ABSENCE"},
        {"a crystal short at VIP 3", 3, 19, "ZUANSHI_ABSENCE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        self().vip = c.vip;
        self().crystal = c.crystal;
        self().buyManaTimes = 1;
        auto window = open();
        ASSERT_TRUE(window);
        const int before = uses();
        ASSERT_TRUE(client->tap("golden_hand/exc_once"));
        ASSERT_TRUE(client->waitForWindow("alert", 30));
        EXPECT_EQ(alertText(), tr(c.alert));
        ASSERT_TRUE(client->frames(10));
        EXPECT_EQ(uses(), before);
        // Yes leads to the recharge view.
        ASSERT_TRUE(answerAlert(true));
        ASSERT_TRUE(client->waitForWindow("vip", 60));
        windows().closeWindow("vip", {}, {.skipAnimation = true});
        windows().closeWindow("golden_hand", {}, {.skipAnimation = true});
        ASSERT_TRUE(client->waitForNetwork());
    }
}

// Crystals exactly the price are enough; the server agrees.
TEST_F(GoldenHandWindowTest, CrystalsExactlyThePriceAreEnough) {
    store("crystal", 10);
    self().crystal = 10;
    auto window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(client->tap("golden_hand/exc_once"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(uses(), 1);
    EXPECT_EQ(stored("crystal"), 0);
    EXPECT_TRUE(inStep());
    // Short of the next price now, a single use still brings no alert: only a run tells of it.
    ASSERT_TRUE(client->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("alert"));
}

TEST_F(GoldenHandWindowTest, TheConfirmationOffersTheRunAndARunTooLongOrTooDearIsRefusedWhole) {
    self().buyManaTimes = 1;
    store("buy_mana_times", 1);
    auto window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(confirmation());
    // Uses 2 to 4 cost 20 each.
    EXPECT_EQ(label("ctn_gold_dia", "ctn_use_desc"), formatText(tr("CTN_USE_GOLDHAND"), 3LL));
    EXPECT_EQ(label("ctn_gold_dia", "use_num"), "60");
    EXPECT_EQ(label("ctn_gold_dia", "gain_num"), "71,760");
    EXPECT_TRUE(client->screenshot("golden_hand_confirm"));
    ASSERT_TRUE(client->tap("ctn_gold_dia/cancel_btn"));
    ASSERT_TRUE(client->waitFor(!Condition::window("ctn_gold_dia"), 30));
    EXPECT_FALSE(window->ctnUsing());

    struct Case {
        const char* what;
        long long crystal, vip;
        const char* alert;
    } cases[] = {
        {"crystals for two of its three", 59, 3, "ZUANSHI_ABSENCE"},
        // VIP 0's one use is spent; a run is refused whole, not cut short.
        {"fewer uses left than the run", 1000, 0, "GOLDEN_HAND_LEFTTIMES_ZERO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        self().crystal = c.crystal;
        self().vip = c.vip;
        window->ctnUseGoldenHand();
        ASSERT_TRUE(client->waitForWindow("alert", 30));
        EXPECT_EQ(alertText(), tr(c.alert));
        EXPECT_FALSE(window->ctnUsing());
        ASSERT_TRUE(answerAlert(false));
        EXPECT_EQ(uses(), 0);
    }
}

// A use the server refuses ends the run: the buttons and the close button work again.
TEST_F(GoldenHandWindowTest, AFailedUseEndsTheRunAndTheWindowCanClose) {
    self().buyManaTimes = 1;
    store("buy_mana_times", 1);
    // The server knows the player at VIP 0, whose one use is spent; the client still thinks VIP 3.
    store("vip", 0);
    auto window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(confirmation());
    ASSERT_TRUE(client->tap("ctn_gold_dia/ok_btn"));
    ASSERT_TRUE(client->frames(2));
    EXPECT_TRUE(window->ctnUsing());
    // Closing during the run only says to wait.
    ASSERT_TRUE(client->tap("golden_hand/close_btn"));
    ASSERT_TRUE(client->waitForWindow("toast", 10));
    EXPECT_EQ(toastText(), tr("WAIT_GOLDHAND"));
    EXPECT_TRUE(windows().isWindowOpen("golden_hand"));

    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(30));
    EXPECT_FALSE(window->ctnUsing());
    EXPECT_EQ(uses(), 1);
    EXPECT_TRUE(window->ghandList().empty());
    EXPECT_EQ(stored("buy_mana_times"), 1);
    EXPECT_EQ(self().buyManaTimes, 1);
    ASSERT_TRUE(client->waitFor(!Condition::window("toast"), 120));
    ASSERT_TRUE(client->tap("golden_hand/close_btn"));
    ASSERT_TRUE(client->waitFor(!Condition::window("golden_hand"), 60));
}

// Answers held a second each: the run's 0.3 s ticks keep to one use on its way at a time and send
// exactly the confirmed count.
class SlowGoldenHandTest : public GoldenHandWindowTest {
protected:
    SlowGoldenHandTest() {
        front.onPath("/api", [this](const FakeGameServer::Request& r) {
            const bool slow = r.mid == mid::USE_GOLDEN_HAND;
            if (slow) {
                const int now = ++inFlight;
                int seen = mostInFlight.load();
                while (now > seen && !mostInFlight.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
            dev::DevServer::Reply reply = host.server().handle(r.payload);
            if (slow) --inFlight;
            return FakeGameServer::json(reply.body, reply.status);
        });
    }
    std::string serverUrl() override { return front.url(); }

    FakeGameServer front;
    std::atomic<int> inFlight{0}, mostInFlight{0};
};

TEST_F(SlowGoldenHandTest, ARunOfThreeSendsExactlyThreeOneAtATime) {
    auto window = open();
    ASSERT_TRUE(window);
    const long long crystal = stored("crystal");
    // The first use of the day is a run of its own; the run after it covers uses 2 to 4.
    ASSERT_TRUE(client->tap("golden_hand/exc_once"));
    ASSERT_TRUE(client->waitForNetwork(600));
    ASSERT_TRUE(client->frames(5));
    ASSERT_TRUE(confirmation());
    ASSERT_TRUE(client->tap("ctn_gold_dia/ok_btn"));
    for (int i = 0; i < 900 && window->ctnUsing(); ++i) ASSERT_TRUE(client->frames(1));
    EXPECT_FALSE(window->ctnUsing());
    ASSERT_TRUE(client->frames(60));
    EXPECT_EQ(uses(), 4);
    EXPECT_EQ(mostInFlight.load(), 1);
    EXPECT_EQ(window->ghandList().size(), 4u);
    EXPECT_EQ(stored("crystal"), crystal - 10 - 20 - 20 - 20);
    EXPECT_EQ(stored("buy_mana_times"), 4);
    EXPECT_TRUE(inStep());
    EXPECT_EQ(label("golden_hand", "times_txt"), "26");
    EXPECT_EQ(label("golden_hand", "coin_num"), "40");
}

}  // namespace
}  // namespace ozu::test
