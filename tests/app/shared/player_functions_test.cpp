// Player ids, the resource version, the player card's tap limit, the friend-request chain and
// the account binding, on the running client against the development server.
#include "app/common/shared/player_functions.h"

#include "app/common/network/message_ids.h"
#include "app/common/shared/platform_bridge.h"
#include "app/common/ui/award_window.h"
#include "engine/io/user_default.h"
#include "engine/native/platform_info.h"
#include "engine/native/url_opener.h"
#include "shared_fixture.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Checks the shared player helpers, first as plain functions over ids, enums and platforms, then
// inside a running client whose model accesses and platform bridge are small recorders. A test
// installs its recorder, drives a helper by a tap or a direct call, runs frames, and reads both
// the recorder and the windows. The id table pins the arithmetic: 1224999 gives region 12 and
// remainder 24999, a robot, while 1225000 leaves 25000 and is none. Remainder 0, as in 100000, is
// no robot either.
TEST(PlayerIds, RegionAndRobot) {
    struct Case {
        nlohmann::json id;
        std::optional<long long> region;
        bool robot;
    };
    const Case cases[] = {
        {1224999, 12, true},
        {"1224999", 12, true},
        {1225000, 12, false},
        {100000, 1, false},
        {24999, 0, true},
        {25000, 0, false},
        {nullptr, std::nullopt, false},
        {"not a number", std::nullopt, false},
        {100001, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getPlayerRegion(c.id), c.region) << c.id.dump();
        EXPECT_EQ(checkPlayerIsRobot(c.id), c.robot) << c.id.dump();
    }
    EXPECT_EQ(getFormationType(InstanceType::INSTANCE), FormationType::INSTANCE);
    EXPECT_EQ(getFormationType(InstanceType::DUNGEON), FormationType::DUNGEON);
    EXPECT_EQ(getFormationType(static_cast<InstanceType>(7)), FormationType::ARENA);
    EXPECT_EQ(getSrcDir({PlatformId::DESKTOP}), "source");
    EXPECT_EQ(getSrcDir({PlatformId::ANDROID}), "src");
    EXPECT_EQ(getSrcDir({PlatformId::IPHONE, true}), "src64");
    EXPECT_EQ(getSrcDir({PlatformId::IPAD, false}), "src");
}

// The stored version is planted before the client starts, so a version() that read 9.9.9 back
// would differ from the package's own version and fail here.
TEST(ResourceVersion, EveryRequestCarriesThePackageVersionOnTheDesktop) {
    FakeGameServer server;
    ClientDriver::Options options;
    options.serverUrl = server.url();
    options.prepareContext = [](AppContext&) {
        engine::UserDefault::getInstance().setStringForKey("__version__", "9.9.9");
    };
    ClientDriver c(options);
    ASSERT_TRUE(c.start());
    // The first request goes out some frames after the start; stepping one frame at a time stops
    // as soon as it arrives and gives up after 300.
    for (int i = 0; i < 300 && server.requests().empty(); ++i) ASSERT_TRUE(c.frames(1));
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(version(), engine::getVersionName());
    // Requests without a v_ field are skipped, so the count makes sure the loop compared at least
    // one.
    int carried = 0;
    for (const auto& request : server.requests()) {
        if (!request.payload.is_object() || !request.payload.contains("v_")) continue;
        EXPECT_EQ(request.payload["v_"], engine::getVersionName());
        ++carried;
    }
    EXPECT_GT(carried, 0);
}

class PlayerFunctionsTest : public SharedTest {};

// Stands in for the card model with a limit of two openings. The info callback runs inside the
// call, so a tap needs no network round before its window can open.
struct Cards : PlayerCardAccess {
    bool checkCanTouch() const override { return opened < 2; }
    void getPlayerInfo(const nlohmann::json& params, bool, LoadCallback callback) override {
        asked.push_back(params);
        callback(error::OK, nlohmann::json::object());
    }
    // Closings are reported here too but do not lower the count, so closing a card never gives a
    // tap back.
    void updateTouchCount(bool isOpened) override { opened += isOpened ? 1 : 0; }
    int opened = 0;
    std::vector<nlohmann::json> asked;
};

TEST_F(PlayerFunctionsTest, AThirdCardTapShowsTheToastAndSendsNothing) {
    standIn({"PersonDisplayWindow"});
    auto cards = std::make_shared<Cards>();
    setModelAccess(ModelType::PERSON_DISPLAY, cards);
    auto avatar = engine::Node::create();
    avatar->setContentSize({80, 80});
    avatar->setPosition(600, 300);
    engine::Director::getInstance().getRunningScene()->addChild(avatar, 30000);
    setPlayerAvatarTouch(avatar, {{"player_id", 2012345}, {"player_name", "other"}});
    // Each round closes the card of the round before. For the third tap this also means that an
    // open person_display could only come from that tap.
    for (int i = 0; i < 3; ++i) {
        windows().closeWindow("person_display", {}, {.skipAnimation = true});
        // The point is the avatar's corner at 600,300 plus half its size of 80 each way.
        ASSERT_TRUE(client->tap(engine::Vec2{640, 340}));
        ASSERT_TRUE(client->frames(2));
    }
    ASSERT_EQ(cards->asked.size(), 2u);
    EXPECT_EQ(cards->asked[0]["to_player_id"], 2012345);
    // 2012345 leaves 12345 within its region, which is in the robot range.
    EXPECT_EQ(cards->asked[0]["isRobot"], true);
    EXPECT_FALSE(windows().isWindowOpen("person_display"));
    EXPECT_EQ(toastText(), tr("PERSON_NOT_TOUCH_MORE"));
}

// One type serves all three lists of the chain: friends, requests sent and requests received. It
// does not add a requested player to ids, so the same request can be made again later in the test.
struct Players : FriendRequestAccess {
    void loadList(LoadCallback callback) override { callback(error::OK, nlohmann::json::object()); }
    std::size_t playerCount() const override { return ids.size(); }
    bool hasPlayer(long long id) const override { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    std::optional<long long> limit() const override { return cap; }
    void requestFriend(const nlohmann::json& params, LoadCallback callback) override {
        sent.push_back(params);
        // The error is OK even when the answer holds an error_code, so requestFriend has to look
        // into the answer itself to notice a refusal.
        callback(error::OK, answer);
    }
    std::vector<long long> ids;
    std::optional<long long> cap;
    std::vector<nlohmann::json> sent;
    nlohmann::json answer = nlohmann::json::object();
};

// The lists are filled and emptied in the order the checks run: friend limit, already a friend,
// already sent, already received, then the request. Each step clears the previous obstacle, so the
// alert names the next one.
TEST_F(PlayerFunctionsTest, TheFriendRequestChainStopsAtTheFirstRefusal) {
    auto friends = std::make_shared<Players>();
    auto sent = std::make_shared<Players>();
    auto received = std::make_shared<Players>();
    setModelAccess(ModelType::FRIENDS, friends);
    setModelAccess(ModelType::SEND_REQUEST_PLAYERS, sent);
    setModelAccess(ModelType::GET_REQUEST_PLAYERS, received);
    const long long other = 2012345;
    auto outcome = [&] {
        // An alert left from the previous call would otherwise be read as this call's outcome.
        windows().closeWindow("alert", {}, {.skipAnimation = true});
        requestFriend(other);
        EXPECT_TRUE(client->frames(20));
        return alertText();
    };
    // Beyond the limit (a limit lowered since) is full too.
    friends->ids = {1, 2, 3};
    friends->cap = 2;
    EXPECT_EQ(outcome(), tr("SELF_FRIEND_FULL"));
    friends->cap = 50;
    friends->ids.push_back(other);
    EXPECT_EQ(outcome(), tr("ALREADY_BE_FRIEND"));
    friends->ids.pop_back();
    sent->ids = {other};
    EXPECT_EQ(outcome(), tr("ALREADY_SEND_FRIEND_REQUEST"));
    sent->ids.clear();
    received->ids = {other};
    EXPECT_EQ(outcome(), tr("ALREADY_GET_FRIEND_REQUEST"));
    // The request goes out through the SEND_REQUEST_PLAYERS model, so its record shows that none
    // of the four refusals above sent anything.
    EXPECT_TRUE(sent->sent.empty());
    received->ids.clear();
    EXPECT_EQ(outcome(), tr("REQUEST_FRIEND_COMPLETE"));
    ASSERT_EQ(sent->sent.size(), 1u);
    EXPECT_EQ(sent->sent[0], (nlohmann::json{{"player_id", other}}));
    // A refusal is not reported as sent.
    sent->answer = {{"error_code", 20002}};
    EXPECT_NE(outcome(), tr("REQUEST_FRIEND_COMPLETE"));
}

// Keeps the callbacks instead of running them, so the test decides when the platform reports
// success and how often. The bound state is answered at once from a text the test sets.
struct Platform : PlatformBridge {
    void binding(bool, std::function<void()> onSuccess,
                 std::function<void(const std::string&)> onMessage) override {
        success = std::move(onSuccess);
        message = std::move(onMessage);
    }
    void getBinded(std::function<void(const std::string&)> answer) override { answer(state); }
    std::function<void()> success;
    std::function<void(const std::string&)> message;
    std::string state;
};

TEST_F(PlayerFunctionsTest, ABindingIsConfirmedOnceAndRewardedOnce) {
    auto platform = std::make_shared<Platform>();
    setPlatformBridge(platform);
    EXPECT_EQ(getChannel(), 0);
    // Taken before the binding, as the reward is checked against the difference.
    const long long crystals = self().crystal;
    binding(true);
    ASSERT_TRUE(platform->success);
    platform->message("");
    ASSERT_TRUE(client->frames(2));
    EXPECT_FALSE(windows().isWindowOpen("toast"));
    // The platform reports success twice: one confirmation goes out.
    platform->success();
    platform->success();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    // Both reports came before the network was run, and the second was swallowed.
    EXPECT_EQ(host.server().received(mid::BIND_SUCCESS), 1);
    EXPECT_TRUE(self().hasBinded);
    auto award = std::dynamic_pointer_cast<AwardWindow>(windows().getWindow("award"));
    ASSERT_TRUE(award);
    ASSERT_EQ(award->records().size(), 1u);
    EXPECT_EQ(award->records()[0]["table_id"], -1);
    EXPECT_GT(award->records()[0]["crystal"].get<double>(), 0);
    // The player's balance must rise by exactly the amount the award window shows.
    EXPECT_EQ(self().crystal,
              crystals + static_cast<long long>(award->records()[0]["crystal"].get<double>()));
    windows().closeWindow("award", {}, {.skipAnimation = true});

    // The server refuses a second binding: no award opens.
    platform->success();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    // A success reported after the first confirmation was answered does go out again, so it is the
    // server's refusal that prevents a second reward.
    EXPECT_EQ(host.server().received(mid::BIND_SUCCESS), 2);
    EXPECT_FALSE(windows().isWindowOpen("award"));

    for (const char* text : {"0", "", "true"}) {
        // Set to true each time, so that only getBinded() can have cleared it. Even the text
        // "true" counts as not bound; "1" is the form that sets the flag.
        self().hasBinded = true;
        platform->state = text;
        getBinded();
        EXPECT_FALSE(self().hasBinded) << text;
    }
    platform->state = "1";
    getBinded();
    EXPECT_TRUE(self().hasBinded);
}

TEST_F(PlayerFunctionsTest, ClientValuesAreStoredAndTheFanPageOpens) {
    saveClientData("tutorial_hint", 3);
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(host.server().received(mid::SAVE_CLIENT_DATA), 1);
    // The list may already hold addresses opened earlier, so only its growth is checked.
    const std::size_t before = engine::openedURLs().size();
    FBDianZan();
    ASSERT_EQ(engine::openedURLs().size(), before + 1);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(engine::openedURLs().back().rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace ozu::test
