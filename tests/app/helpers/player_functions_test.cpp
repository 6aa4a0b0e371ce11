// Player ids, the resource version, the player card's tap limit, the friend-request chain and
// the account binding, on the running client against the development server.
#include "app/helpers/player_functions.h"

#include "app/dialogs/award_window.h"
#include "app/helpers/platform_bridge.h"
#include "app/net/message_ids.h"
#include "engine/io/user_default.h"
#include "engine/native/platform_info.h"
#include "engine/native/url_opener.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "shared_fixture.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// The region is the id divided by 100000, and the remainder decides on a robot: 1 to 24999 is one,
// 0 and 25000 upward are not. So 1224999 is region 12 with remainder 24999, a robot, and 1225000
// is not. Ids may be strings; null or text that is no number has no region and is no robot.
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
        {124999, 1, true},
        {125000, 1, false},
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
    // The second field picks the 64-bit directory; on the iPad without it the plain one is used.
    EXPECT_EQ(getSrcDir({PlatformId::IPHONE, true}), "src64");
    EXPECT_EQ(getSrcDir({PlatformId::IPAD, false}), "src");
}

// A row counts once the intimacy reaches its first value, and the highest such row gives the
// factor. Intimacy 150 reaches the row of 100, so 100 becomes 120 with a share of 20. A teacher
// without a player id or without an intimacy adds nothing, nor does an intimacy below the first
// row.
TEST(StudentExp, TheTeacherAddsByTheHighestRowTheIntimacyReaches) {
    const std::vector<TeacherExpRow> rows{{0, 1.1}, {100, 1.2}, {500, 1.5}};
    auto teacher = [](nlohmann::json intimacy) {
        return nlohmann::json{{"id", {{"player_id", 1200001}}}, {"intimacy", intimacy}};
    };
    struct Case {
        nlohmann::json teacher;
        double exp, gained, share;
    };
    // The last row shows that only the total is made whole: 10.5 times 1.2 is 12.6 and is given as
    // 13, while the share stays at the unrounded 2.1.
    const Case cases[] = {
        {nullptr, 100, 100, 0},
        {{{"intimacy", 300}}, 100, 100, 0},
        {{{"id", {{"player_id", nullptr}}}, {"intimacy", 300}}, 100, 100, 0},
        {{{"id", {{"player_id", 1200001}}}}, 100, 100, 0},
        {teacher(-1), 100, 100, 0},
        {teacher(0), 100, 110, 10},
        {teacher(150), 100, 120, 20},
        {teacher("500"), 100, 150, 50},
        {teacher(9999), 100, 150, 50},
        {teacher(150), 10.5, 13, 10.5 * 0.2},
    };
    for (const Case& c : cases) {
        const StudentExp got = getStudentExp(c.exp, c.teacher, rows);
        EXPECT_DOUBLE_EQ(got.gained, c.gained) << c.teacher.dump() << " " << c.exp;
        EXPECT_NEAR(got.teacherShare, c.share, 1e-9) << c.teacher.dump() << " " << c.exp;
    }
    // An empty table has no row to reach, so the experience comes back unchanged.
    EXPECT_DOUBLE_EQ(getStudentExp(100, teacher(150), {}).gained, 100);
}

TEST(ResourceVersion, EveryRequestCarriesThePackageVersionOnTheDesktop) {
    FakeGameServer server;
    ClientDriver::Options options;
    options.serverUrl = server.url();
    // A different version is stored before the client starts, so the test can tell which one is
    // sent: the requests must carry the package's version and not 9.9.9.
    options.prepareContext = [](AppContext&) {
        engine::UserDefault::getInstance().setStringForKey("__version__", "9.9.9");
    };
    ClientDriver c(options);
    ASSERT_TRUE(c.start());
    // Runs frames one at a time until the first request arrives, giving up after 300 so that a
    // silent client fails instead of hanging.
    for (int i = 0; i < 300 && server.requests().empty(); ++i) ASSERT_TRUE(c.frames(1));
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(version(), engine::getVersionName());
    int carried = 0;
    for (const auto& request : server.requests()) {
        if (!request.payload.is_object() || !request.payload.contains("v_")) continue;
        EXPECT_EQ(request.payload["v_"], engine::getVersionName());
        ++carried;
    }
    // Requests without v_ are skipped above, so without this check the loop could pass having
    // compared nothing.
    EXPECT_GT(carried, 0);
}

class PlayerFunctionsTest : public SharedTest {};

// Allows taps until two cards have been opened. The answer is given inside the call itself, so no
// network wait is needed, and the params are kept for the test to read.
struct Cards : PlayerCardAccess {
    bool checkCanTouch() const override { return opened < 2; }
    void getPlayerInfo(const nlohmann::json& params, bool, LoadCallback callback) override {
        asked.push_back(params);
        callback(error::OK, nlohmann::json::object());
    }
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
    // The high order places the avatar above the scene's other children, so that the tap at (640,
    // 340), inside its 80 by 80 box, lands on it.
    engine::Director::getInstance().getRunningScene()->addChild(avatar, 30000);
    setPlayerAvatarTouch(avatar, {{"player_id", 2012345}, {"player_name", "other"}});
    for (int i = 0; i < 3; ++i) {
        // Closed before each tap, so a card from the round before neither covers the avatar nor
        // makes the last check find an open window.
        windows().closeWindow("person_display", {}, {.skipAnimation = true});
        ASSERT_TRUE(client->tap(engine::Vec2{640, 340}));
        ASSERT_TRUE(client->frames(2));
    }
    ASSERT_EQ(cards->asked.size(), 2u);
    EXPECT_EQ(cards->asked[0]["to_player_id"], 2012345);
    // The remainder of 2012345 by 100000 is 12345, which is below 25000, so the id counts as a
    // robot's.
    EXPECT_EQ(cards->asked[0]["isRobot"], true);
    EXPECT_FALSE(windows().isWindowOpen("person_display"));
    EXPECT_EQ(toastText(), tr("PERSON_NOT_TOUCH_MORE"));
}

TEST_F(PlayerFunctionsTest, AMissionLeadsToItsFarthestStageWithThreeStars) {
    // A mission of the shipped table with one stage leads there as it stands.
    EXPECT_EQ(getMissionGoIDs(20003), 100001);
    // A mission the table does not hold leads to stage 0, the same answer as an empty list below.
    EXPECT_EQ(getMissionGoIDs(987654321), 0);

    SelfPlayer& p = self();
    // Stage 100003 is the farthest one reached. Stages 100004 and 100005 have three stars here but
    // lie beyond it, so a case can show that stars alone are not enough.
    p.farthestAwakeCampaignID = 100003;
    p.worldMaps_ = std::map<long long, StageRecord>{};
    for (auto [stage, stars] : std::vector<std::pair<long long, long long>>{
             {100001, 3}, {100002, 3}, {100003, 2}, {100004, 3}, {100005, 3}}) {
        StageRecord record;
        record.star = stars;
        (*p.worldMaps_)[stage] = record;
    }
    struct Case {
        std::vector<double> goTo;
        long long stage;
    };
    // The first entry is the starting answer, and a later one replaces it only if it has three
    // stars, has been reached and is a higher stage. In the first case 100001 gives way to 100002,
    // then 100003 fails on its stars and 100004 on being reached. A start that does not qualify
    // itself, such as 100005, still stands when nothing better follows.
    const Case cases[] = {
        {{100001, 100002, 100003, 100004}, 100002},  // 100003 lacks a star, 100004 is not reached
        {{100002, 100001}, 100002},                  // never back to an earlier stage
        {{100005, 100001}, 100005},                  // the first entry when none qualifies
        {{100009, 100010}, 100009},                  // no records count as no stars
        {{100004}, 100004},
        {{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(getMissionGoIDs(c.goTo, p), c.stage) << c.goTo.size();
}

TEST_F(PlayerFunctionsTest, TheStudentExpAsksTheSocialModel) {
    struct Social : TeacherAccess {
        nlohmann::json teacherRecord() const override {
            return {{"id", {{"player_id", 1200001}}}, {"intimacy", 200}};
        }
        std::vector<TeacherExpRow> teacherExpRows() const override { return {{0, 1}, {100, 1.3}}; }
        void getStartTeacherInfo(const Event&) override {}
    };
    // Taken before the social model is set, so there is no teacher to add anything and 50 stays
    // 50.
    EXPECT_DOUBLE_EQ(getStudentExp(50).gained, 50);
    setModelAccess(ModelType::SOCIAL_SYSTEM, std::make_shared<Social>());
    const StudentExp got = getStudentExp(50);
    // Intimacy 200 reaches the row of 100 with factor 1.3, so 50 becomes 65, of which 15 is the
    // teacher's share.
    EXPECT_DOUBLE_EQ(got.gained, 65);
    EXPECT_DOUBLE_EQ(got.teacherShare, 15);
}

TEST_F(PlayerFunctionsTest, TheConquerBadgeStandsInForTheLevelBackground) {
    auto holder = engine::Node::create();
    auto background = engine::Sprite::create();
    background->setPosition(100, 40);
    auto label = engine::Label::createWithSystemFont("1", "", 20);
    label->setPosition(90, 30);
    holder->addChild(background);
    holder->addChild(label);

    // A null level means no badge: the background stays visible and nothing is added to the
    // holder.
    setConquerLev(nullptr, label, background);
    EXPECT_TRUE(background->isVisible());
    EXPECT_FALSE(holder->getChildByName("conquer_lev_bg"));

    // The badge stands at the background's position plus the offset, (100, 40) + (10, 5) = (110,
    // 45). The false flag leaves the label where it was.
    setConquerLev(7, label, background, engine::Vec2{10, 5}, false, 0.8f);
    engine::NodePtr badge = holder->getChildByName("conquer_lev_bg");
    ASSERT_TRUE(badge);
    EXPECT_FALSE(background->isVisible());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "7");
    EXPECT_EQ(badge->getPosition(), (engine::Vec2{110, 45}));
    EXPECT_EQ(label->getPosition(), (engine::Vec2{90, 30}));
    // One order below the label, so that the number is drawn over the badge.
    EXPECT_EQ(badge->getLocalZOrder(), 9);
    EXPECT_EQ(label->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(badge->getScaleX(), 0.8f);

    // Again on the same background: the one badge, the label moved with it this time.
    setConquerLev("8", label, background, engine::Vec2{-4, 0}, true);
    EXPECT_EQ(holder->getChildByName("conquer_lev_bg"), badge);
    // Background, label and the one badge; a fourth child would mean that the second call had
    // added another badge.
    EXPECT_EQ(holder->getChildren().size(), 3u);
    EXPECT_EQ(label->getString(), "8");
    EXPECT_EQ(badge->getPosition(), (engine::Vec2{96, 40}));
    EXPECT_EQ(label->getPosition(), (engine::Vec2{96, 40}));
    // A badge of another name is another badge.
    setConquerLev(9, label, background, std::nullopt, false, std::nullopt, "other_badge");
    EXPECT_EQ(holder->getChildren().size(), 4u);
}

TEST_F(PlayerFunctionsTest, ACardOpenedAtOnceLeavesThePraiseWindowOpen) {
    standIn({"PersonDisplayWindow", "PersonPraiseWindow"});
    auto cards = std::make_shared<Cards>();
    setModelAccess(ModelType::PERSON_DISPLAY, cards);
    const nlohmann::json other{{"player_id", 2030000}};
    windows().openWindow("person_praise");
    // Called directly, without an avatar being tapped. That is the difference this test is about:
    // the card opens, but the praise window below stays.
    playerAvatarTouchEvent(other);
    ASSERT_EQ(cards->asked.size(), 1u);
    // Here the remainder of the id is 30000, above the robot range, so isRobot is false. The given
    // player record is passed along whole as player_info.
    EXPECT_EQ(cards->asked[0],
              (nlohmann::json{
                  {"to_player_id", 2030000}, {"sub_type", 1}, {"isRobot", false}, {"player_info", other}}));
    EXPECT_TRUE(windows().isWindowOpen("person_display"));
    EXPECT_TRUE(windows().isWindowOpen("person_praise"));
    // A card opened from a tap on an avatar closes it.
    auto avatar = engine::Node::create();
    avatar->setContentSize({80, 80});
    avatar->setPosition(600, 300);
    engine::Director::getInstance().getRunningScene()->addChild(avatar, 30000);
    setPlayerAvatarTouch(avatar, other);
    ASSERT_TRUE(client->tap(engine::Vec2{640, 340}));
    ASSERT_TRUE(client->frames(20));
    // Both ways of opening count towards the limit of two: the direct call was the first and this
    // tap the second, which was still allowed because only one card had been opened.
    EXPECT_EQ(cards->opened, 2);
    EXPECT_FALSE(windows().isWindowOpen("person_praise"));
    EXPECT_TRUE(windows().isWindowOpen("person_display"));
}

// One class serves for the friends, the requests sent and the requests received; each test object
// gets its own ids, cap and answer. Callbacks run inside the call, so the chain from list to list
// finishes without any network.
struct Players : FriendRequestAccess {
    void loadList(LoadCallback callback) override { callback(error::OK, nlohmann::json::object()); }
    std::size_t playerCount() const override { return ids.size(); }
    bool hasPlayer(long long id) const override { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    std::optional<long long> limit() const override { return cap; }
    void requestFriend(const nlohmann::json& params, LoadCallback callback) override {
        sent.push_back(params);
        callback(error::OK, answer);
    }
    std::vector<long long> ids;
    std::optional<long long> cap;
    std::vector<nlohmann::json> sent;
    nlohmann::json answer = nlohmann::json::object();
};

// The checks run in a fixed order: own list full, already a friend, already asked, already asked
// by the other. Each part clears the obstacle before it, so that the next one is reached, and only
// when none is left does a request go out.
TEST_F(PlayerFunctionsTest, TheFriendRequestChainStopsAtTheFirstRefusal) {
    auto friends = std::make_shared<Players>();
    auto sent = std::make_shared<Players>();
    auto received = std::make_shared<Players>();
    setModelAccess(ModelType::FRIENDS, friends);
    setModelAccess(ModelType::SEND_REQUEST_PLAYERS, sent);
    setModelAccess(ModelType::GET_REQUEST_PLAYERS, received);
    const long long other = 2012345;
    auto outcome = [&] {
        // The alert of the call before is closed first, otherwise its text could be read as the
        // answer to this one.
        windows().closeWindow("alert", {}, {.skipAnimation = true});
        requestFriend(other);
        EXPECT_TRUE(client->frames(20));
        return alertText();
    };
    // Beyond the limit (a limit lowered since) is full too.
    friends->ids = {1, 2, 3};
    friends->cap = 2;
    EXPECT_EQ(outcome(), tr("SELF_FRIEND_FULL"));
    // With the cap raised to 50 the list is no longer full, so the check for an existing friend is
    // the one that answers.
    friends->cap = 50;
    friends->ids.push_back(other);
    EXPECT_EQ(outcome(), tr("ALREADY_BE_FRIEND"));
    friends->ids.pop_back();
    sent->ids = {other};
    EXPECT_EQ(outcome(), tr("ALREADY_SEND_FRIEND_REQUEST"));
    sent->ids.clear();
    received->ids = {other};
    EXPECT_EQ(outcome(), tr("ALREADY_GET_FRIEND_REQUEST"));
    // Four refusals have passed by now, and none of them may have sent a request.
    EXPECT_TRUE(sent->sent.empty());
    received->ids.clear();
    EXPECT_EQ(outcome(), tr("REQUEST_FRIEND_COMPLETE"));
    ASSERT_EQ(sent->sent.size(), 1u);
    EXPECT_EQ(sent->sent[0], (nlohmann::json{{"player_id", other}}));
    // A refusal is not reported as sent.
    sent->answer = {{"error_code", 20002}};
    // The callback still reports error::OK and the refusal stands only in the answer's error_code,
    // so the answer has to be read before the success text is shown.
    EXPECT_NE(outcome(), tr("REQUEST_FRIEND_COMPLETE"));
}

// Keeps the callbacks handed to binding instead of running them, so the test decides when the
// platform answers and how often. The other calls answer at once.
struct Platform : PlatformBridge {
    void binding(bool, std::function<void()> onSuccess,
                 std::function<void(const std::string&)> onMessage) override {
        success = std::move(onSuccess);
        message = std::move(onMessage);
    }
    void getBinded(std::function<void(const std::string&)> answer) override { answer(state); }
    void pickupGallery(int purpose, std::function<void(const std::string&)> callback) override {
        picked.push_back(purpose);
        callback("gallery");
    }
    void takePhoto(int purpose, std::function<void(const std::string&)> callback) override {
        // Stored negative to tell a photo from a gallery pick in the one list; purpose 1 is kept
        // as -1.
        picked.push_back(-purpose);
        callback("photo");
    }
    std::vector<int> picked;
    std::function<void()> success;
    std::function<void(const std::string&)> message;
    std::string state;
};

TEST_F(PlayerFunctionsTest, ABindingIsConfirmedOnceAndRewardedOnce) {
    auto platform = std::make_shared<Platform>();
    setPlatformBridge(platform);
    EXPECT_EQ(getChannel(), 0);
    // Taken before the binding, because the reward is checked as a rise over this balance.
    const long long crystals = self().crystal;
    binding(true);
    ASSERT_TRUE(platform->success);
    // An empty message is not shown: no toast may open for it.
    platform->message("");
    ASSERT_TRUE(client->frames(2));
    EXPECT_FALSE(windows().isWindowOpen("toast"));
    // The platform reports success twice: one confirmation goes out.
    platform->success();
    platform->success();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(host.server().received(mid::BIND_SUCCESS), 1);
    EXPECT_TRUE(self().hasBinded);
    auto award = std::dynamic_pointer_cast<AwardWindow>(windows().getWindow("award"));
    ASSERT_TRUE(award);
    ASSERT_EQ(award->records().size(), 1u);
    // The reward comes as a currency record with table_id -1, and its crystal value must be
    // exactly what the player's balance gained.
    EXPECT_EQ(award->records()[0]["table_id"], -1);
    EXPECT_GT(award->records()[0]["crystal"].get<double>(), 0);
    EXPECT_EQ(self().crystal,
              crystals + static_cast<long long>(award->records()[0]["crystal"].get<double>()));
    // Must be closed here, or the check after the refused binding would find this award still
    // open.
    windows().closeWindow("award", {}, {.skipAnimation = true});

    // The server refuses a second binding: no award opens.
    platform->success();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    // Once the first confirmation has been answered, a new success sends another one, so the count
    // goes to 2. The doubled report is held back only while the first is on its way.
    EXPECT_EQ(host.server().received(mid::BIND_SUCCESS), 2);
    EXPECT_FALSE(windows().isWindowOpen("award"));

    for (const char* text : {"0", "", "true"}) {
        // Set to true before each text, so that the false seen afterwards can only come from the
        // answer. Even the word "true" does not count as bound; "1" does.
        self().hasBinded = true;
        platform->state = text;
        getBinded();
        EXPECT_FALSE(self().hasBinded) << text;
    }
    platform->state = "1";
    getBinded();
    EXPECT_TRUE(self().hasBinded);

    // Pictures are asked for the avatar (purpose 1) and the answer reaches the caller.
    std::vector<std::string> got;
    sdkPickupGallery([&](const std::string& s) { got.push_back(s); });
    sdkTakePhoto([&](const std::string& s) { got.push_back(s); });
    // One gallery pick and one photo, both with purpose 1, in the order of the calls.
    EXPECT_EQ(platform->picked, (std::vector<int>{1, -1}));
    EXPECT_EQ(got, (std::vector<std::string>{"gallery", "photo"}));
}

TEST(BindingState, TheCityAsksThePlatformOnEntry) {
    struct Bound : PlatformBridge {
        void getBinded(std::function<void(const std::string&)> answer) override {
            ++asked;
            answer("1");
        }
        int asked = 0;
    };
    auto platform = std::make_shared<Bound>();
    // Set before the client starts, since the question is asked on the way into the city and the
    // test makes no call for it.
    setPlatformBridge(platform);
    DevServerHost host;
    ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    {
        // The client lives in a block of its own, so it is gone before the bridge is taken away at
        // the end. The host is declared outside and outlives it.
        ClientDriver client(options);
        ASSERT_TRUE(client.start());
        ASSERT_TRUE(client.waitForScene("MainScene"));
        EXPECT_EQ(platform->asked, 1);
        EXPECT_TRUE(client.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->hasBinded);
    }
    setPlatformBridge(nullptr);
}

TEST_F(PlayerFunctionsTest, ClientValuesAreStoredAndTheFanPageOpens) {
    saveClientData("tutorial_hint", 3);
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(host.server().received(mid::SAVE_CLIENT_DATA), 1);
    // The list of opened addresses may already hold entries, so only the growth by one is checked.
    // That assertion also makes sure that back() has an element to return.
    const std::size_t before = engine::openedURLs().size();
    FBDianZan();
    ASSERT_EQ(engine::openedURLs().size(), before + 1);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the address begins with the scheme.
    EXPECT_EQ(engine::openedURLs().back().rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace ozu::test
