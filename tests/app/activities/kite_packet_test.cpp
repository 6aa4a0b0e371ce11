// The kite and lucky-packet models against a scripted server, with stand-in screens that record
// what the models hand them by window name.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../ui/window_fixture.h"
#include "app/activities/models/kite.h"
#include "app/activities/models/lucky_packet.h"
#include "app/activities/models/sakura.h"
#include "app/core/event_names.h"
#include "app/core/text_format.h"
#include "app/model/activities.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/festival_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/translation_table.h"
#include "app/ui/register.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// A festival screen that writes down every update it is handed.
class HostWindow : public BaseWindow, public FestivalWindowHost {
public:
    // The parameters only pass through to BaseWindow; the window manager builds this class from
    // the name registered in SetUp, so the tests never construct one themselves.
    HostWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
        : BaseWindow(manager, std::move(name), std::move(params)) {}
    // The list is static, so all HostWindows write to the same one and it outlives both window and
    // test. SetUp clears it, and tests clear it again between steps that compare the whole list.
    static std::vector<std::string>& calls() {
        static std::vector<std::string> entries;
        return entries;
    }
    // An entry reads window:operation:arguments with the arguments dumped as JSON, so relaying 2
    // to kite's updateKiteList gives "kite:updateKiteList:2". A window without a name is written
    // as "?".
    void relay(std::string_view operation, const nlohmann::json& args) override {
        calls().push_back(name().value_or("?") + ":" + std::string(operation) + ":" + args.dump());
    }
};

// The client's server time is set to this value, and the listed activities start and end around
// it, so no test depends on the real clock.
constexpr long long NOW = 1767225600;
// A refusal lives in the answer's body. The exchange itself still succeeds, so a caller's callback
// gets error::OK along with it.
const nlohmann::json REFUSAL = {{"error_code", 20002}, {"error_msg", ""}};

// Two dispatchers are in play: uiDispatcher serves the window manager and the assets, while
// services->dispatcher carries the game events the models react to. The models reach the screens
// only through the windows pointer in their context.
class KitePacketTest : public testing::Test {
protected:
    // The order matters: tables are filled before the objects that read them, window classes are
    // registered before the manager takes them, and the window manager exists before the models'
    // context points at it.
    void SetUp() override {
        useSourceResources();
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize({1280, 720});
        for (const char* w : {"kite", "lucky_packet", "main_scene_top", "main_scene_bottom"})
            rows.push_back(windowRow(w, {{"class", "HostWindow"}}));
        // A window of a festival's name that takes no updates.
        rows.push_back(windowRow("plain", {{"class", "TestWindow"}}));
        // All window rows must be in place by now, since WindowTable is built from this parser
        // just below. A test that needs another window needs its row added above.
        tables.add("window", WINDOW_KEYS, rows);
        // Atlas and bmfont get their column names but no rows, so the asset loader has both tables
        // to look in and finds no entries there.
        tables.add("atlas", {"plist", "texture"}, {});
        tables.add("bmfont", {"name", "font_file", "image"}, {});
        windowTable = std::make_unique<WindowTable>(tables.parser());
        assets = std::make_unique<AssetLoader>(tables.parser(), &uiDispatcher);
        Features features;
        // The registered names must match the "class" values in the rows above; that is how
        // opening "kite" produces a HostWindow and "plain" a RecordingWindow.
        features.windows.add<HostWindow>("HostWindow");
        features.windows.add<RecordingWindow>("TestWindow");
        registerCommonUi(features.windows);
        registerDialogs(features);
        // The window registry is moved into the manager here, so every registration has to come
        // before this line.
        windows = std::make_unique<WindowManager>(director, *windowTable, *assets, uiDispatcher,
                                                  std::move(features.windows), WindowHooks{});
        scene = std::make_shared<BaseScene>(*windows);
        scene->init();
        director.runWithScene(scene);
        director.step(0);
        // Entries left by an earlier test in the same process would otherwise show up in this
        // one's comparisons.
        HostWindow::calls().clear();

        services = std::make_unique<ClientServices>(fake.url("/api"));
        // Set before any model is used, so that activities listed around NOW count as running.
        services->serverTime->resetServerTime(NOW);
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        // Starts the player with an empty bag, which lets tests compare item counts exactly.
        // SelfPlayer is loaded first so that it is there to take the event.
        dispatch(event::LOAD_BACKPACK, {{"list", nlohmann::json::array()}});
        ModelServices with;
        with.dispatcher = &services->dispatcher;
        with.backend = services->backend.get();
        // The models read the shipped tables, unlike the windows, which use the small fixture
        // tables. Expected names, texts and thresholds are therefore read from the shipped tables
        // too.
        with.tables = &shippedAppTables();
        with.serverTime = services->serverTime.get();
        with.windows = windows.get();
        context = std::make_unique<ModelContext>(with, *services->models);
        kite = std::make_unique<Kite>(*context);
        // Both models are built by hand instead of being loaded through services->models, so their
        // registration is called by hand as well.
        kite->onRegister();
        packet = std::make_unique<SakuraLuckyPacket>(*context);
        packet->onRegister();
    }
    // The models go first because their context holds a raw pointer to the window manager. The
    // director is reset while that manager still exists, and the remaining members follow in
    // reverse order of declaration.
    void TearDown() override {
        kite.reset();
        packet.reset();
        engine::Director::getInstance().reset();
        windows.reset();
    }
    // The zero-length step lets the director run a frame before the window is checked. A failed
    // ASSERT leaves only this helper, so the calling test carries on.
    void open(const std::string& name) {
        windows->openWindow(name);
        engine::Director::getInstance().step(0);
        ASSERT_TRUE(windows->isWindowOpen(name));
    }
    // Handlers run before this returns, so a test can check a model's state on the next line
    // unless the handler started a request; then it needs settle().
    void dispatch(std::string_view name, nlohmann::json params) {
        Event e(name, std::move(params));
        services->dispatcher.dispatchEvent(e);
    }
    // The body answers each request with this id until reply() is called again for the same id,
    // which is how one test scripts a success, a refusal and another success.
    void reply(int mid, nlohmann::json body) {
        fake.on(mid, [body = std::move(body)](const auto&) { return FakeGameServer::json(body); });
    }
    // Pumps the client until no request is in flight, so callbacks have run by the time a test
    // looks at the results.
    void settle() {
        ASSERT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }
    // The festival activities as the calendar lists them; shown ones run now.
    void listFestivals(bool kiteShown, bool packetsShown) {
        auto* activities = services->models->load<ActivitiesModel>(ModelType::ACTIVITIES);
        // Start and end surround NOW whether or not the activity is shown, so is_open alone tells
        // the two cases apart.
        auto rec = [](long long id, bool shown) {
            return nlohmann::json{{"table_id", id},
                                  {"is_open", shown ? 1 : 0},
                                  {"start_time", NOW - 100},
                                  {"end_time", NOW + 86400},
                                  {"days", 7}};
        };
        activities->onLoadActivities_({{"list",
                                        {rec(ActivitiesModel::KITE_ACTIVITY, kiteShown),
                                         rec(ActivitiesModel::SCRATCH_CARD_ACTIVITY, packetsShown)}}});
    }
    // The name self_info appears twice: the outer one is the player's record, the inner one the
    // counts left to send. Position i in both count lists belongs to kite kind i + 1.
    void kiteInfo(nlohmann::json canSend, nlohmann::json haveSend) {
        dispatch(event::LOAD_KITES_INFO,
                 {{"self_info", {{"self_info", canSend}, {"have_send", haveSend}, {"daily_grab_times", 2}}},
                  {"red_packets", {{{"id", 7}}}},
                  {"last_packets", nlohmann::json::array()}});
    }
    // Returns what the callback received, or nothing if it never ran, so comparing with error::OK
    // also proves the call back. The callback writes to a local by reference, so the request must
    // finish before this returns.
    std::optional<error> sendKite(nlohmann::json fields) {
        std::optional<error> out;
        kite->sendKite(fields, [&](error e, const nlohmann::json&) { out = e; });
        settle();
        return out;
    }
    std::string tr(const char* key) { return shippedAppTables().translation->translation(key); }
    Backpack& bag() { return *self->getBackpack(); }

    std::vector<std::vector<std::string>> rows;
    FixtureTables tables;
    EventDispatcher uiDispatcher;
    std::unique_ptr<WindowTable> windowTable;
    std::unique_ptr<AssetLoader> assets;
    std::unique_ptr<WindowManager> windows;
    std::shared_ptr<BaseScene> scene;
    // Declared before services, so the server is destroyed after the client that talks to it. In
    // the same way context, which holds raw pointers into services, is declared later and goes
    // first.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    std::unique_ptr<ModelContext> context;
    // Not owned: it points at the model that services->models loaded.
    SelfPlayer* self = nullptr;
    std::unique_ptr<Kite> kite;
    std::unique_ptr<SakuraLuckyPacket> packet;
};

// Each kind's state comes from two counts. In the first row kind 1 has none left and none sent,
// kind 2 has two left and none sent, kind 3 has one left after three sent. The total adds up only
// the sent counts, 0 + 0 + 3 = 3, and one kind with kites left is enough for something to send.
TEST_F(KitePacketTest, OwnStatesFollowWhatIsLeftAndWhatWasSent) {
    struct Case {
        nlohmann::json canSend, haveSend, states;
        long long total;
        bool toSend;
    } cases[] = {
        {{0, 2, 1}, {0, 0, 3}, {Kite::INITIAL, Kite::FIRST_CAN_SEND, Kite::CAN_SEND_AGIN}, 3, true},
        {{0, 0, 0}, {3, 0, 0}, {Kite::GO_TO_CHARGE, Kite::INITIAL, Kite::INITIAL}, 3, false},
        // A negative count is read as spent; a missing sent count as none.
        {{-1, 4}, {0}, {Kite::GO_TO_CHARGE, Kite::FIRST_CAN_SEND, Kite::INITIAL}, 0, true},
        {{0, 0, 0}, {0, 0, 0}, {Kite::INITIAL, Kite::INITIAL, Kite::INITIAL}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canSend.dump() + " " + c.haveSend.dump());
        kiteInfo(c.canSend, c.haveSend);
        EXPECT_EQ(kite->getSelfState(), c.states);
        EXPECT_EQ(kite->totalSend(), c.total);
        EXPECT_EQ(kite->isHaveKitesToSend(), c.toSend);
    }
    EXPECT_EQ(kite->getKiteList(), nlohmann::json::parse(R"([{"id":7}])"));
    EXPECT_EQ(kite->dailyGrabTimes(), 2);

    // An info answer without its own record, or a refusal, leaves the state as it was.
    kiteInfo({2, 0, 0}, {1, 0, 0});
    // The empty red_packets list is there to be noticed: if the answer were taken in part, the
    // list checked below would have lost its entry 7.
    dispatch(event::LOAD_KITES_INFO, {{"red_packets", nlohmann::json::array()}});
    dispatch(event::LOAD_KITES_INFO, REFUSAL);
    EXPECT_EQ(kite->getCanSendNum(), nlohmann::json({2, 0, 0}));
    EXPECT_EQ(kite->getKiteList(), nlohmann::json::parse(R"([{"id":7}])"));
}

TEST_F(KitePacketTest, SendingKitesSetsTheBagCountAndTheLastOneTakesTheEntryOut) {
    kiteInfo({3, 0, 0}, {0, 0, 0});
    // The bag starts with the same three kites that the info answer allows, so both counts can be
    // followed together: 3, then 1, then none.
    bag().addItemsByID(Kite::kiteItemIDList[0], 3);
    reply(mid::SEND_KITES, {{"id", 1}, {"num", 2}});
    ASSERT_EQ(sendKite({{"id", 1}, {"num", 2}}), error::OK);
    EXPECT_EQ(kite->getCanSendNum(), nlohmann::json({1, 0, 0}));
    EXPECT_EQ(kite->getHaveSend(), nlohmann::json({2, 0, 0}));
    EXPECT_EQ(kite->getSelfState()[0], Kite::CAN_SEND_AGIN);
    // The kites were added through kiteItemIDList and are read back by literal id, which also pins
    // the list's first entry.
    EXPECT_EQ(bag().getItemNumByID(50001091), 1);

    // A refusal changes nothing, yet the caller hears of it.
    reply(mid::SEND_KITES, REFUSAL);
    // error::OK here means only that an answer arrived; the refusal is in its error_code, and the
    // counts checked below show that the model heeded it.
    ASSERT_EQ(sendKite({{"id", 1}, {"num", 1}}), error::OK);
    EXPECT_EQ(kite->getCanSendNum(), nlohmann::json({1, 0, 0}));
    EXPECT_EQ(bag().getItemNumByID(50001091), 1);

    reply(mid::SEND_KITES, {{"id", 1}, {"num", 1}});
    ASSERT_EQ(sendKite({{"id", 1}, {"num", 1}}), error::OK);
    // Nothing left and three sent gives GO_TO_CHARGE, where nothing left and nothing sent would
    // give INITIAL.
    EXPECT_EQ(kite->getSelfState()[0], Kite::GO_TO_CHARGE);
    EXPECT_EQ(bag().getItemByID(50001091), nullptr) << "the spent kites leave the bag";

    // A kind the lists do not count changes nothing and still calls back.
    reply(mid::SEND_KITES, {{"id", 4}, {"num", 1}});
    // The lists hold three kinds, so kind 4 has no position in them and must not be used as an
    // index.
    ASSERT_EQ(sendKite({{"id", 4}, {"num", 1}}), error::OK);
    EXPECT_EQ(kite->getHaveSend(), nlohmann::json({3, 0, 0}));
}

// The relay by window name: an open host gets the call, no open window (or one that takes no
// updates) is skipped.
TEST_F(KitePacketTest, BroadcastsReachOnlyTheOpenScreenOrTheBannerAndNeverTheState) {
    kiteInfo({1, 0, 0}, {0, 0, 0});
    const nlohmann::json before = kite->getKiteList();
    // The player name contains a format specifier on purpose. If the finished banner were
    // formatted again, the %s inside the name would be replaced or would fail.
    const nlohmann::json sent = {{"msg", {{"player_name", "A%sB"}, {"id", 2}}}};

    dispatch(event::BROCAST_SEND_KITES, sent);
    dispatch(event::BROCAST_FINISH_KITES, sent);
    EXPECT_TRUE(HostWindow::calls().empty()) << "nothing open: nothing to tell";

    open("main_scene_top");
    // The kite screen is still closed, so the news goes to the top bar: the banner first, then the
    // red mark.
    dispatch(event::BROCAST_SEND_KITES, sent);
    const std::string banner =
        formatText(tr("KITE_BROCAST"), std::string("A%sB"), shippedAppTables().kite->name(2));
    EXPECT_NE(banner.find("A%sB"), std::string::npos) << "the name is put in as it stands";
    EXPECT_EQ(HostWindow::calls(),
              (std::vector<std::string>{
                  "main_scene_top:showBroadcast:" + nlohmann::json({{"msg", banner}, {"time", 7}}).dump(),
                  "main_scene_top:showKiteRedMark:true"}));

    // Without a message there is no banner, only the mark.
    HostWindow::calls().clear();
    dispatch(event::BROCAST_SEND_KITES, {{"player_id", 3}});
    EXPECT_EQ(HostWindow::calls(), std::vector<std::string>{"main_scene_top:showKiteRedMark:true"});

    HostWindow::calls().clear();
    open("kite");
    dispatch(event::BROCAST_SEND_KITES, sent);
    // The top bar is still open, yet it gets nothing while the kite screen is there to take the
    // news. A finished packet produces two calls, so two events make three entries.
    dispatch(event::BROCAST_FINISH_KITES, sent);
    EXPECT_EQ(HostWindow::calls(), (std::vector<std::string>{"kite:updateKiteList:" + sent.dump(),
                                                             "kite:packetFinishRefresh:" + sent.dump(),
                                                             "kite:updateKiteList:" + sent.dump()}));
    EXPECT_EQ(kite->getKiteList(), before);

    // The lucky-packet banner: the name, then the text, with nothing between.
    HostWindow::calls().clear();
    // The kite screen being open does not matter here: the lucky_packet window is closed, so this
    // broadcast falls back to the top bar's banner.
    dispatch(event::BROCAST_SEND_GIFT_PACKETS, {{"msg", {{"player_name", "A"}}}});
    EXPECT_EQ(HostWindow::calls(),
              (std::vector<std::string>{
                  "main_scene_top:showBroadcast:" +
                      nlohmann::json({{"msg", "A" + tr("PACKET_BROCAST")}, {"time", 7}}).dump(),
                  "main_scene_top:showPacketRedMark:true"}));
}

// Any festival model's relay, as the screens see it.
class RelayProbe : public FestivalModel {
public:
    using FestivalModel::FestivalModel;
    using FestivalModel::relay;
};

TEST_F(KitePacketTest, ARelayReachesAnOpenHostAndIsSkippedOtherwise) {
    // The probe is never registered, so it hears no events and the only entries come from the
    // direct calls below.
    RelayProbe probe(*context);
    EXPECT_FALSE(probe.relay("kite", "updateKiteList", 1)) << "not open";
    open("plain");
    EXPECT_FALSE(probe.relay("plain", "updateKiteList", 1)) << "open, but takes no updates";
    open("kite");
    EXPECT_TRUE(probe.relay("kite", "updateKiteList", 2));
    // The list was not cleared since SetUp, so a single entry also shows that the two skipped
    // relays left nothing behind.
    EXPECT_EQ(HostWindow::calls(), std::vector<std::string>{"kite:updateKiteList:2"});
}

TEST_F(KitePacketTest, ARechargeAddsTheBonusKitesOfEachReachedThresholdAndReloads) {
    const KiteTable& kites = *shippedAppTables().kite;
    // The scripted reload grants no kites, so a gain in the bag can come only from the recharge
    // handler.
    reply(mid::LOAD_KITES_INFO, {{"self_info", {{"self_info", {0, 0, 0}}, {"have_send", {0, 0, 0}}}}});
    struct Case {
        bool shown;
        long long delta;
        std::vector<long long> added;
    } cases[] = {
        {false, 100000, {0, 0, 0}},
        {true, kites.amount(1) - 1, {0, 0, 0}},
        {true, kites.amount(1), {kites.activityAmount(1), 0, 0}},
        {true, kites.amount(2), {kites.activityAmount(1), kites.activityAmount(2), 0}},
    };
    // Thresholds add up: a recharge of amount(2) brings the bonuses of kinds 1 and 2 together. One
    // short of amount(1) brings none but still reloads, while a hidden activity does neither,
    // however large the recharge.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        listFestivals(c.shown, false);
        std::vector<long long> before;
        // The bag and the request log carry over from case to case, so both are measured as
        // differences.
        for (long long item : Kite::kiteItemIDList) before.push_back(bag().getItemNumByID(item));
        const std::size_t reloads = fake.requestsFor(mid::LOAD_KITES_INFO).size();
        dispatch(event::RECHARGE, {{"params", {{"delta", c.delta}}}});
        settle();
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(bag().getItemNumByID(Kite::kiteItemIDList[i]) - before[i], c.added[i])
                << "kind " << i + 1;
        EXPECT_EQ(fake.requestsFor(mid::LOAD_KITES_INFO).size() - reloads, c.shown ? 1u : 0u);
    }

    // The open screen redraws its side list once the reload is over, refused or not.
    open("kite");
    reply(mid::LOAD_KITES_INFO, REFUSAL);
    const nlohmann::json notice = {{"params", {{"delta", 1}}}};
    // The kite activity is still shown from the last case, so this recharge does start a reload,
    // this time a refused one.
    dispatch(event::RECHARGE, notice);
    EXPECT_TRUE(HostWindow::calls().empty()) << "not before the answer";
    settle();
    // The screen is handed the original recharge notice, not the answer to the reload.
    EXPECT_EQ(HostWindow::calls(), std::vector<std::string>{"kite:updateRightList:" + notice.dump()});
}

TEST_F(KitePacketTest, ALuckyPacketRechargeReloadsOnlyWhileItsActivityIsShownAndAddsNothing) {
    reply(mid::LOAD_GIFT_PACKETS_INFO, {{"self_info", {{"can_send", 1}}}, {"red_packets", {{{"id", 1}}}}});
    const std::size_t items = bag().getItems().size();
    for (bool shown : {false, true}) {
        // Both models hear the same recharge event. The kite activity stays hidden so that its
        // bonus cannot change the bag this test compares.
        listFestivals(false, shown);
        dispatch(event::RECHARGE, {{"params", {{"delta", 5000}}}});
        settle();
        // Requests are counted from the start of the test: none after the hidden pass, one in
        // total after the shown one.
        EXPECT_EQ(fake.requestsFor(mid::LOAD_GIFT_PACKETS_INFO).size(), shown ? 1u : 0u);
    }
    EXPECT_EQ(bag().getItems().size(), items);
    EXPECT_EQ(packet->getSelfState(), nlohmann::json({{"can_send", 1}}));
    EXPECT_EQ(packet->getSakuraLuckyPacketList().size(), 1u);
    // Absent lists read as empty.
    EXPECT_EQ(packet->getLastPacketList(), nlohmann::json::array());
}

TEST_F(KitePacketTest, MessagesThatSendNothingOfTheCallersSendNothing) {
    reply(mid::LOAD_KITE_KING_INFO, {{"list", nlohmann::json::array()}});
    reply(mid::LOAD_GIFT_PACKETS_LOG, {{"logs", nlohmann::json::array()}});
    // The caller passes a page to all three calls, but only loadPacketRecord may send it on; the
    // other two drop it.
    kite->getElectionList({{"page", 2}}, {});
    packet->loadGrabRecord({{"page", 2}}, {});
    packet->loadPacketRecord({{"page", 3}}, {});
    settle();
    EXPECT_FALSE(fake.requestsFor(mid::LOAD_KITE_KING_INFO).back().payload.contains("page"));
    const auto logs = fake.requestsFor(mid::LOAD_GIFT_PACKETS_LOG);
    ASSERT_EQ(logs.size(), 2u);
    // The two may arrive in either order: the grab record's carries no page, the packet record's 3.
    std::multiset<int> pages;
    // A request without a page counts as 0. The multiset ignores order but keeps duplicates, so
    // two requests that both lacked a page would give {0, 0} and fail.
    for (const auto& r : logs) pages.insert(r.payload.value("page", 0));
    EXPECT_EQ(pages, (std::multiset<int>{0, 3}));
}

// Every picture under a node, by name; a missing one or an empty one is listed as bad.
void collectPictures(const engine::NodePtr& node, std::vector<std::string>& bad, int& seen) {
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node)) {
        ++seen;
        const auto texture = sprite->getTexture();
        // The texture is checked for null before its size is read. A bad picture still counts as
        // seen, because the counter has already gone up.
        if (sprite->isPlaceholder() || !texture || texture->width() <= 0 || texture->height() <= 0)
            bad.push_back(node->getName());
    }
    // The same list and counter go down the tree, so the caller must start seen at zero and gets
    // totals for the whole subtree.
    for (const engine::NodePtr& child : node->getChildren()) collectPictures(child, bad, seen);
}

std::string textOf(const engine::NodePtr& root, const char* name) {
    // A missing node and a node that is no label both end as a null pointer here, and the caller
    // then sees "(no label)" in the failed comparison instead of a crash.
    auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name));
    return label ? label->getString() : "(no label)";
}

TEST_F(KitePacketTest, TheMaterialCellShowsTheCountHeldAndCoversWhatIsNotHeld) {
    Sakura sakura(*context);
    constexpr long long WATER = 50001001;
    // The passes build on each other: the bag is empty at first, and the second pass adds two. The
    // cell is created after the change, so each pass checks a fresh cell against the current
    // count.
    for (long long held : {0, 2}) {
        SCOPED_TRACE(held);
        if (held) bag().addItemsByID(WATER, held);
        engine::NodePtr cell = sakura.createMaterialsItemContent(WATER);
        ASSERT_TRUE(cell);
        engine::NodePtr source = cell->getChildByName("source");
        ASSERT_TRUE(source);
        // The outer cell must take the container's size, since whoever lays out cells goes by the
        // outer node.
        engine::NodePtr container = engine::findNodeByName(source, "container");
        EXPECT_EQ(cell->getContentSize().width, container->getContentSize().width);
        EXPECT_EQ(cell->getContentSize().height, container->getContentSize().height);
        // The cover shows only at a count of zero; with two held it must be hidden.
        EXPECT_EQ(engine::findNodeByName(source, "cover")->isVisible(), held == 0);
        EXPECT_EQ(textOf(source, "own_num_txt"), std::to_string(held));
        EXPECT_EQ(textOf(source, "name_txt"), shippedAppTables().item->name(WATER));
        EXPECT_EQ(textOf(source, "own_text"), tr("HAS_TRANS") + ":");
        auto own = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(source, "own_num_txt"));
        EXPECT_EQ(own->getOutlineColor().r, 108);
        EXPECT_EQ(own->getOutlineColor().b, 187);
        // The outline colour checked above is visible only if the outline has a width.
        EXPECT_GT(own->getOutlineWidth(), 0);
        std::vector<std::string> bad;
        int seen = 0;
        collectPictures(cell, bad, seen);
        EXPECT_GE(seen, 3) << "background, cover and the icon's pictures";
        EXPECT_TRUE(bad.empty()) << testing::PrintToString(bad);
    }
}

TEST_F(KitePacketTest, HidingTheBarsTouchesOnlyOpenOnes) {
    Sakura sakura(*context);
    // With neither bar open the call must pass quietly and must not open one.
    sakura.hideWindows();
    EXPECT_FALSE(windows->isWindowOpen("main_scene_top"));
    open("main_scene_top");
    open("main_scene_bottom");
    sakura.hideWindows();
    // The bars are hidden, not closed: getWindow still finds them, and only their visibility has
    // changed.
    EXPECT_FALSE(windows->getWindow("main_scene_top")->isVisible());
    EXPECT_FALSE(windows->getWindow("main_scene_bottom")->isVisible());
}

}  // namespace
}  // namespace ozu::test
