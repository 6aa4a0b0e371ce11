/*
 * Checks what the backend does with an answer beyond handing it to the caller: it passes on the
 * extra blocks, raises events and shows errors. Hooks, listeners and the request's callback all
 * append to one list, so a test can compare the exact order in which they ran. The helper answers
 * one purchase with a given body and returns once its callback has run.
 */
#include "app/core/event_names.h"
#include "backend_fixture.h"

namespace ozu::test {
namespace {

using Answer = FakeGameServer::Answer;

class ReplyTest : public BackendTest {
protected:
    void SetUp() override {
        // The base fills in the common hooks and builds a first Backend, which is replaced below
        // once the hooks are changed.
        BackendTest::SetUp();
        hooks.onMissionEvent = [this](const nlohmann::json& block) {
            order.push_back("mission:" + block.dump());
        };
        hooks.onNewFuncOpen = [this](const nlohmann::json& ids) { order.push_back("funcs:" + ids.dump()); };
        // Replaces the base's hook, so server times land in the common list and serverTimes stays
        // empty. The cast drops the fraction for a plain text form.
        hooks.resetServerTime = [this](double t) {
            order.push_back("time:" + std::to_string(static_cast<long>(t)));
        };
        // Hands out true once and clears the flag, so one setting delays one economy event.
        hooks.takeMainCityDelay = [this] { return std::exchange(cityDelay, false); };
        hooks.restartGame = [this] { ++restarts; };
        backend = std::make_unique<Backend>(dispatcher, scheduler, ui, hooks);
        for (auto name :
             {event::ECONOMY, event::RELOAD, event::MAIN_SCENE_BUILDING_NOTIFY, event::BUY_SHOP}) {
            dispatcher.addEventListener(name, [this](Event& e) {
                std::string line = e.name + ":" + e.params.dump();
                // Written only when the event carries it: economy lines end in " news:{}" even
                // without new functions, while the others have no such part.
                if (e.extra.contains("news")) line += " news:" + e.extra["news"].dump();
                order.push_back(line);
            });
        }
    }
    // The request's lambda refers to locals of this function, so the wait below also keeps them
    // alive until it has run.
    void answerWith(const nlohmann::json& body, Backend::Callback cb = {}) {
        server.on("BUY_SHOP", [body](const auto&) { return FakeGameServer::json(body); });
        int done = 0;
        backend->request(mid::BUY_SHOP, {},
                         [&, cb](error e, const nlohmann::json& r, const nlohmann::json& u) {
                             // Recorded before the test's own callback, so its place in the list
                             // is that of the call itself.
                             order.push_back("callback");
                             ++done;
                             if (cb) cb(e, r, u);
                         });
        ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    }
    std::vector<std::string> order;
    bool cityDelay = false;
    int restarts = 0;
};

TEST_F(ReplyTest, SideBlocksAreHandedOnInTheirOrderBeforeEventAndCallback) {
    answerWith({{"pet_awake_mission_", {1}},
                {"new_mail_flag_", 1},
                {"mission_", {2}},
                {"new_funcs_", {31, 32}},
                {"server_time", 1700000000},
                {"flag_", {{"friend_list", 1}}},
                {"economy_", {{"gold", 10}}},
                {"gm_url", "http://127.0.0.1:1/gm"}});
    std::string shop = std::string(event::BUY_SHOP);
    // Seven blocks give one entry each, then come the request's own event and the callback, which
    // makes nine. "gm_url" adds no entry and is checked through GMURL.
    ASSERT_EQ(order.size(), 9u);
    // The new functions appear twice: inside the economy event as news and later through their own
    // hook.
    EXPECT_EQ(order[0], eventKey(event::ECONOMY) + R"(:{"gold":10} news:{"funcIDs":[31,32]})");
    EXPECT_EQ(order[1], eventKey(event::RELOAD) + R"(:{"friend_list":1})");
    EXPECT_EQ(order[2], "time:1700000000");
    // The "mission_" block goes before "pet_awake_mission_", though both reach the same hook.
    EXPECT_EQ(order[3], "mission:[2]");
    EXPECT_EQ(order[4], "mission:[1]");
    EXPECT_EQ(order[5], "funcs:[31,32]");
    EXPECT_EQ(order[6], eventKey(event::MAIN_SCENE_BUILDING_NOTIFY) + R"(:{"index":"mail","isShow":true})");
    // rfind with position 0 tests only the start of the line; the event's parameters aren't
    // compared.
    EXPECT_EQ(order[7].rfind(eventKey(shop) + ":", 0), 0u);
    EXPECT_EQ(order[8], "callback");
    EXPECT_EQ(backend->GMURL(), "http://127.0.0.1:1/gm");
}

TEST_F(ReplyTest, EconomyAfterAZombieTapWaitsTwoSecondsOnce) {
    cityDelay = true;
    answerWith({{"economy_", {{"gold", 1}}}});
    // The purchase event and the callback have run; the economy event is still held back.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], "callback");
    advance(1.75);
    EXPECT_EQ(order.size(), 2u);
    // 1.75 + 0.5 = 2.25 seconds, so the two-second delay has now passed.
    advance(0.5);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2], eventKey(event::ECONOMY) + R"(:{"gold":1} news:{})");
    order.clear();
    answerWith({{"economy_", {{"gold", 2}}}});
    // The hook has already given up its flag, so this economy event comes at once and first.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], eventKey(event::ECONOMY) + R"(:{"gold":2} news:{})");

    // A deferred event whose connection has gone is dropped.
    cityDelay = true;
    order.clear();
    answerWith({{"economy_", {{"gold", 3}}}});
    backend.reset();
    // Three seconds are more than the delay, so a surviving timer would have added a third entry.
    advance(3);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(ReplyTest, ErrorPresentationFollowsTheCallback) {
    struct Case {
        nlohmann::json answer;
        std::vector<std::string> toasts;
        bool alert;
    };
    // An empty message shows the code's own text as a toast, or nothing if the code has none. A
    // missing message shows nothing, and a message from the server opens an alert.
    std::vector<Case> cases = {
        {{{"error_code", 1001}, {"error_msg", ""}}, {"Not enough gold"}, false},
        {{{"error_code", 4}, {"error_msg", ""}}, {}, false},
        {{{"error_code", 1001}}, {}, false},
        {{{"error_code", 1001}, {"error_msg", "Account banned"}}, {}, true},
    };
    for (auto& c : cases) {
        ui.toasts.clear();
        ui.alert.reset();
        answerWith(c.answer, [&](error e, const nlohmann::json&, const nlohmann::json&) {
            // err speaks for the exchange, not for the game's answer: a refused operation still
            // arrives as OK with an error_code in the body.
            EXPECT_EQ(e, error::OK);
            // The callback's own toast is replaced by the presentation after it.
            EXPECT_TRUE(ui.toasts.empty());
        });
        EXPECT_EQ(ui.toasts, c.toasts) << c.answer.dump();
        EXPECT_EQ(ui.alert.has_value(), c.alert) << c.answer.dump();
    }
    // Alerts are cleared at the start of a pass, so the one from the last case is still open here.
    EXPECT_EQ(ui.alert->lines, std::vector<std::string>{"Account banned"});
    EXPECT_EQ(ui.alert->type, AlertType::CONFIRM);
    ui.answer(true);
    EXPECT_EQ(restarts, 1);

    // Without a callback, nothing is shown.
    ui.toasts.clear();
    server.on("SELL_ITEM", [](const auto&) {
        return FakeGameServer::json({{"error_code", 1001}, {"error_msg", ""}});
    });
    backend->request(mid::SELL_ITEM, {});
    // There is no callback to count, so the removed overlay and the recorded request show that the
    // exchange is over.
    ASSERT_TRUE(pumpUntil([&] { return ui.loading == 0 && !server.requestsFor(mid::SELL_ITEM).empty(); }));
    // Leaves time for a late toast, so the empty list below means something.
    settle();
    EXPECT_TRUE(ui.toasts.empty());
}

TEST_F(ReplyTest, GameMasterAddressIsKeptOnlyWhereGameMasterOperationsExist) {
    hooks.allowGameMaster = false;
    // Built again so that the changed permission takes effect.
    backend = std::make_unique<Backend>(dispatcher, scheduler, ui, hooks);
    answerWith({{"gm_url", server.url("/gm")}});
    EXPECT_EQ(backend->GMURL(), "");
    Reply r;
    backend->request(36864, {{"num", 1}}, r.callback());
    settle();
    // Looked up by message id and not by path, so this also rules out the operation falling back
    // to the ordinary address.
    EXPECT_TRUE(server.requestsFor(36864).empty());
    EXPECT_EQ(r.calls, 0);
}

}  // namespace
}  // namespace ozu::test
