/*
 * Checks how the client starts: the namespace fill with its steps and errors, the screen set-up,
 * the random seeds, the hand-over to the login scene and the reporting of crash dumps. Most tests
 * share a fixture with a new app context over a sandbox and the shipped scripts. Some run only the
 * fill and build the game object themselves; others call startGame and then step the director,
 * because the login scene enters and opens the databases on a frame. The director is shared by the
 * whole process, so its settings carry over between contexts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/core/event_dispatcher.h"
#include "app/core/script_error.h"
#include "app/game.h"
#include "app/namespace_fill.h"
#include "app/net/crash_reports.h"
#include "app/scenes/loading_scene.h"
#include "app/storage/database.h"
#include "app/tables/translation_table.h"
#include "app/tables/window_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/loading_proxy.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/io/file_utils.h"
#include "engine/native/engine_notification_center.h"
#include "engine/scene/director.h"
#include "lib/battle/component/row_check.h"
#include "lib/battle/utils/random.h"
#include "support/startup_fixture.h"

namespace ozu {
namespace {

// Members are built in this order and destroyed in reverse, so the context is torn down while the
// sandbox still exists. The constructor body runs after all of them and sets the script path
// before a test starts the fill.
class GameTest : public testing::Test {
protected:
    GameTest() { context.startup().scriptSearchPaths = {test::shippedScripts().string() + "/"}; }

    test::StartupSandbox box;
    AppContext context;
    AppInstall install{context};
};

TEST_F(GameTest, FillRunsItsStepsInOrderOnce) {
    // Before the fill tr has no function bound and throws; the last checks show the same call
    // working afterwards.
    EXPECT_THROW(tr("OK"), ScriptError);
    std::vector<std::string> seen;
    NamespaceFill::run(context, [&](std::string_view step) { seen.emplace_back(step); });
    const std::vector<std::string> expected = {"features",
                                               "local database",
                                               "battle tables",
                                               "data tables",
                                               "event dispatcher",
                                               "asset loader",
                                               "window manager",
                                               "server clock",
                                               "loading proxy",
                                               "server connection",
                                               "model registry",
                                               "translation function",
                                               "script-error handler",
                                               "error-log uploader"};
    EXPECT_EQ(seen, expected);
    // A second run on the same context reports no step, so seen keeps its fourteen names.
    NamespaceFill::run(context, [&](std::string_view step) { seen.emplace_back(step); });
    EXPECT_EQ(seen.size(), expected.size());

    // The translation function is bound: a key the table lacks gives nothing, or the colon alone.
    std::string colon = context.tables().translation->translation("COLON");
    ASSERT_FALSE(colon.empty());
    EXPECT_EQ(tr("NO_SUCH_KEY_AT_ALL"), "");
    EXPECT_EQ(tr("NO_SUCH_KEY_AT_ALL", true), colon);
    EXPECT_EQ(tr("OK", true), tr("OK") + colon);
}

TEST_F(GameTest, AFailingStepStopsTheFill) {
    // The fill finds no tables under this path. The failing step is the last name seen, so a name
    // is reported before its step runs; the script-error handler comes ten steps later and is not
    // set yet.
    context.startup().scriptSearchPaths = {(box.dir() / "empty").string() + "/"};
    std::vector<std::string> seen;
    EXPECT_THROW(NamespaceFill::run(context, [&](std::string_view s) { seen.emplace_back(s); }), ScriptError);
    EXPECT_EQ(seen, (std::vector<std::string>{"features", "local database", "battle tables"}));
    EXPECT_FALSE(context.hasErrorHandler());
}

// The battle tables are checked beside the rest of start-up: a bad one no longer stops the fill at
// its step, but it still stops start-up before the first frame, and a battle screen asking for
// the tables gets the same error.
TEST_F(GameTest, ABadBattleTableStopsStartUpOnceItsCheckEnds) {
    box.write("update/data/tables/buff.json", R"({"keys": ["id"], "rows": [["not a number"]]})");
    // The sandbox comes first, so its buff.json is found before the shipped one, while the other
    // tables still come from the shipped scripts.
    context.startup().scriptSearchPaths = {(box.dir() / "update").string() + "/",
                                           test::shippedScripts().string() + "/"};
    // Gives false when the call throws nothing, and lets an error other than ScriptError through
    // to fail the test.
    auto failsOnTheBuffTable = [](auto&& call) {
        try {
            call();
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("battle tables: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("buff"), std::string::npos) << e.what();
            return true;
        }
        return false;
    };
    EXPECT_TRUE(failsOnTheBuffTable([&] { context.startGame(); }));
    // Asked twice, because the error must come back on each call and not be used up by the first.
    EXPECT_TRUE(failsOnTheBuffTable([&] { context.battleTables(); }));
    EXPECT_TRUE(failsOnTheBuffTable([&] { context.battleTables(); }));
}

// The fill stops at once on a missing battle table by the names it knows; every table the battle
// library reads must be among them.
TEST_F(GameTest, TheFillKnowsEveryBattleTable) {
    const std::filesystem::path only = box.dir() / "only";
    std::filesystem::create_directories(only);
    // The check works both ways: a listed name without a shipped file makes copy_file throw, and a
    // table the library reads but the list lacks is missing from this directory and makes the load
    // throw.
    for (std::string_view name : NamespaceFill::battleTableNames()) {
        const std::string leaf = std::string(name) + ".json";
        std::filesystem::copy_file(test::shippedScripts() / "data" / "tables" / leaf, only / leaf);
    }
    EXPECT_NO_THROW(battle::load_checked_battle_tables(battle::table_source(only)));
}

TEST_F(GameTest, ScreenFitsTheDesignByTheScreenShape) {
    NamespaceFill::run(context);
    Game game(context);
    struct Case {
        float w, h;
        float visibleW, visibleH;
    };
    // 16:9 is not narrow; 4:3 shows more height; a wider screen shows more width.
    const Case cases[] = {{1280, 720, 1280, 720},
                          {1920, 1080, 1280, 720},
                          {1024, 768, 1280, 960},
                          {2165, 1000, 720 * 2.165f, 720}};
    engine::Director& director = engine::Director::getInstance();
    // At 1024 by 768 the width stays 1280 and the height becomes 1280 * 768 / 1024 = 960; at 2165
    // by 1000 the height stays 720 and the width becomes 720 * 2.165 = 1558.8. The frame size is
    // set first, since setupScreen works from it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        director.setFrameSize({c.w, c.h});
        game.setupScreen();
        EXPECT_NEAR(director.getVisibleSize().width, c.visibleW, 0.5);
        EXPECT_NEAR(director.getVisibleSize().height, c.visibleH, 0.5);
    }
    EXPECT_EQ(context.startup().STAGE_WIDTH, 1280);
    EXPECT_EQ(context.startup().STAGE_HEIGHT, 720);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 30);
    EXPECT_DOUBLE_EQ(context.startup().contentScaleFactor, 1.0);
}

// The game object seeds the client's generator with the wall time; loading the battle tables in
// the fill seeds it again from the processor clock, so that seed is the one in force afterwards.
TEST_F(GameTest, TheGeneratorIsSeededByTheGameAndAgainByTheBattleTables) {
    // Fixed clocks make both seeds known, and their different values tell which one is in force.
    // They must be in place before the game object is built, because its constructor already
    // seeds.
    SeedSource seeds;
    seeds.wallSeconds = [] { return std::uint64_t{1700000000}; };
    seeds.processClock = [] { return std::uint64_t{4242}; };
    context.setSeedSource(seeds);
    auto firstDraws = [](std::uint64_t seed) {
        battle::Random r(seed);
        return std::vector<std::uint64_t>{r.next(), r.next(), r.next()};
    };
    auto draws = [&] {
        // A braced list is evaluated from left to right, so the draws keep their order. Each draw
        // moves the generator on, so the comparison holds only straight after a new seed.
        return std::vector<std::uint64_t>{context.random().next(), context.random().next(),
                                          context.random().next()};
    };

    auto game = std::make_unique<Game>(context);
    EXPECT_EQ(draws(), firstDraws(1700000000));
    game.reset();

    context.startGame();
    // This also shows that startGame draws no number after the second seed.
    EXPECT_EQ(draws(), firstDraws(4242));
}

TEST_F(GameTest, FrameStatisticsShowOnlyOnDebugBuilds) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        Platform platform;
        platform.debug = debug;
        AppContext own(platform);
        AppInstall ownInstall(own);
        own.startup().scriptSearchPaths = context.startup().scriptSearchPaths;
        // The opposite of the expected value is set first, so startGame has to switch the display
        // in both directions; otherwise a setting left from earlier could pass.
        engine::Director::getInstance().setDisplayStats(!debug);
        own.startGame();
        EXPECT_EQ(engine::Director::getInstance().isDisplayStats(), debug);
    }
}

TEST_F(GameTest, RunHandsOverToTheLoginSceneWhichOpensTheDatabases) {
    context.startGame();
    engine::Director& director = engine::Director::getInstance();
    // The login scene enters on this first frame, not inside startGame.
    director.step(1.0f / 30);
    auto scene = std::dynamic_pointer_cast<LoadingScene>(director.getRunningScene());
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->isChangeAccount());
    EXPECT_TRUE(scene->databasesOpened());
    EXPECT_NE(context.db().errorLog(), nullptr);
}

// The shipped window table, the common dialog classes and the login scene's layers fit together.
TEST_F(GameTest, TheCommonDialogsOpenOverTheLoginScene) {
    context.startGame();
    engine::Director& director = engine::Director::getInstance();
    director.step(1.0f / 30);
    auto scene = director.getRunningScene();
    ASSERT_TRUE(std::dynamic_pointer_cast<LoadingScene>(scene));

    WindowManager& windows = context.windowManager();
    ToastWindow::open(windows, tr("OK"));
    AlertWindow::open(windows, AlertType::CONFIRM, {tr("OK")});
    context.loadingProxy().addLoading();
    for (int i = 0; i < 30; ++i) director.step(1.0f / 30);
    for (const char* name : {"toast", "alert", "loading"}) {
        SCOPED_TRACE(name);
        WindowPtr window = windows.getWindow(name);
        ASSERT_TRUE(window);
        // Climbing to the topmost parent shows that the window hangs in the running scene and not
        // in a detached tree.
        const engine::Node* node = window.get();
        while (node->getParent()) node = node->getParent();
        EXPECT_EQ(node, scene.get());
    }
}

// No control opens nothing: the started client has a class, built or the stand-in, for every row.
TEST_F(GameTest, EveryWindowRowOfTheStartedClientHasAClass) {
    context.startGame();
    WindowManager& windows = context.windowManager();
    // The rows come from the window table itself, so one added there without a registered class
    // fails here under its own name.
    for (const std::string& row : windows.windows().windowNames())
        EXPECT_TRUE(windows.classes().find(windows.windows().className(row).value_or(""))) << row;
}

TEST_F(GameTest, BackgroundAndForegroundAreRelayedOnTheDispatcher) {
    context.startGame();
    std::vector<std::string> events;
    for (auto name : {APP_ENTER_BACKGROUND_EVENT, APP_ENTER_FOREGROUND_EVENT}) {
        context.dispatcher().addEventListener(name, [&](Event& e) { events.push_back(e.name); });
    }
    engine::Director::getInstance().enterBackground();
    engine::Director::getInstance().enterForeground();
    // Comparing the whole list checks the order and also that each change is relayed just once.
    EXPECT_EQ(events, (std::vector<std::string>{"APP_ENTER_BACKGROUND_EVENT", "APP_ENTER_FOREGROUND_EVENT"}));
}

// A dump left by an earlier run becomes two rows once the login scene has opened the databases: the
// handler's own log, then the native traceback with the crash flag and the dump path.
TEST_F(GameTest, ACrashDumpLeavesTwoErrorLogRowsOnceTheDatabasesExist) {
    // The dump has to lie in the support directory under a crash name, and be there before
    // startGame, as the login scene looks for it on entry.
    std::string support = engine::FileUtils::getInstance().getSupportPath();
    std::string dump = support + "crash-1-2.dmp";
    ASSERT_TRUE(engine::FileUtils::getInstance().writeFile(dump, "fatal signal 11\n#0 frame\n"));

    context.startGame();
    engine::Director& director = engine::Director::getInstance();
    director.step(1.0f / 30);  // the login scene enters and posts the dump
    director.step(1.0f / 30);  // the notice is handled
    nlohmann::json rows = context.db().errorLog()->getAll();
    ASSERT_EQ(rows.size(), 2u) << rows.dump();
    EXPECT_NE(rows[0]["log"].get<std::string>().find("game crash"), std::string::npos);
    EXPECT_EQ(rows[0]["isCrash"], 0);
    EXPECT_EQ(rows[1]["log"], "fatal signal 11\n#0 frame\n");
    EXPECT_EQ(rows[1]["isCrash"], 1);
    EXPECT_EQ(rows[1]["dump"], dump);
    EXPECT_TRUE(std::filesystem::exists(dump + ".reported"));

    // A native error report is one plain row.
    engine::EngineNotificationCenter::get().post(engine::EngineNotificationType::ERROR_REPORT,
                                                 {{"traceback", "native error"}});
    // The posted notice is handled on the next step, so the row cannot be read before it.
    director.step(1.0f / 30);
    rows = context.db().errorLog()->getAll();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]["log"], "native error");
    EXPECT_EQ(rows[2]["isCrash"], 0);
    EXPECT_EQ(rows[2]["dump"], "");

    // Reported once: neither this process nor a later start posts it again.
    std::set<std::string> fresh;
    // The context's set covers this process. The empty set stands for a new start, where only the
    // .reported file beside the dump can hold it back.
    EXPECT_EQ(postUnreportedCrashes(context.postedCrashDumps()), 0);
    EXPECT_EQ(postUnreportedCrashes(fresh), 0);
}

TEST_F(GameTest, ACrashBeforeTheDatabasesOpenIsOnlyPrintedAndComesBackLater) {
    std::string dump = engine::FileUtils::getInstance().getSupportPath() + "crash-3-4.dmp";
    ASSERT_TRUE(engine::FileUtils::getInstance().writeFile(dump, "fatal signal 6\n"));
    NamespaceFill::run(context);
    Game game(context);
    // Only the fill has run, so no login scene has opened the databases. The handler must then
    // leave the dump unmarked, since the marker would keep a later start from posting it; the last
    // check, with a new set, finds it again.
    game.handleEngineNotification(engine::EngineNotificationType::CRASH,
                                  {{"traceback", "fatal signal 6\n"}, {"dump_file", dump}});
    EXPECT_EQ(context.db().errorLog(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dump + ".reported"));
    std::set<std::string> posted;
    EXPECT_EQ(postUnreportedCrashes(posted), 1);
}

TEST(CrashMarker, OnlyDumpsInTheSupportDirectoryAreMarked) {
    test::StartupSandbox box;
    std::string support = engine::FileUtils::getInstance().getSupportPath();
    std::string inside = support + "crash-5-6.dmp";
    engine::FileUtils::getInstance().writeFile(inside, "x");
    // The name fits a dump, so the directory alone is the reason for refusing this one.
    std::string outside = box.write("elsewhere/crash-7-8.dmp", "x").string();
    EXPECT_TRUE(markCrashReported(inside));
    EXPECT_FALSE(markCrashReported(outside));
    // This path begins with the support directory as text but leaves it through "..", so matching
    // the beginning is not enough.
    EXPECT_FALSE(markCrashReported(support + "../" + "crash-7-8.dmp"));
    EXPECT_FALSE(markCrashReported(support + "notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(outside + ".reported"));
}

}  // namespace
}  // namespace ozu
