// The battle modes beyond the campaign: arena and peak-arena replays of a report, the world boss's
// segmented bar and its result, the new-year story flag and the healing count.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/app_context.h"
#include "app/battle/arena_battle_scene.h"
#include "app/battle/boss_battle_scene.h"
#include "app/battle/guild_battle_scene.h"
#include "app/battle/nodes/arena_view_window.h"
#include "app/battle/nodes/boss_bar_rules.h"
#include "app/battle/nodes/boss_view_window.h"
#include "app/battle/nodes/damage_roll.h"
#include "app/battle/test_battle_scene.h"
#include "app/battle/world_admin.h"
#include "app/core/script_error.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/ui/window_manager.h"
#include "battle_fixture.h"
#include "engine/io/file_utils.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/utils/random.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

constexpr int WORLD_BOSS_BATTLE = 100001;
constexpr int PEAK_BATTLE = 30005;

// The development server's team against three of its own heroes: a report the server could send.
std::string modesReport(int64_t seed) {
    const nlohmann::json team = devTeam();
    nlohmann::json rivals = nlohmann::json::array();
    for (int k = 0; k < 3; ++k) rivals.push_back(team[k]);
    // The aliasing constructor with an empty owner makes a pointer that does not own the app's
    // tables; it is valid for as long as the app keeps them.
    battle::tables_ptr tables(battle::tables_ptr(), &app().battleTables());
    battle::admin_server server(tables, 1, team, rivals, seed);
    auto result = server.run();
    EXPECT_TRUE(result);
    return result ? battle::to_json_text(result->report) : std::string();
}

// Returns the player model by reference, so a test sets the level or the records directly; it does
// so before creating the battle that is to see them.
SelfPlayer& modesPlayer() {
    return *app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

class BattleModesTest : public testing::Test {
protected:
    void SetUp() override {
        ClientDriver::Options options;
        options.serverUrl = server.url();
        driver = std::make_unique<ClientDriver>(options);
        ASSERT_TRUE(driver->start());
        ASSERT_TRUE(driver->waitForScene("LoadingScene", 90));
    }
    // Exits a battle the test left running, then runs two frames while the driver still exists,
    // and destroys the client last.
    void TearDown() override {
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
        driver->frames(2);
        driver.reset();
    }
    // The team and the waves are null because a replay takes its fighters from the report in
    // params.
    std::shared_ptr<WorldAdmin> startReplay(int battleId, nlohmann::json params) {
        auto admin = WorldAdmin::create(battleId, nullptr, nullptr, std::move(params), 1);
        admin->startRun();
        EXPECT_TRUE(driver->frames(1));
        return admin;
    }
    // The boss enters with bossHp through hero_status, which lets the bar tests choose the number
    // of segments: 350000 gives three.
    std::shared_ptr<WorldAdmin> startBoss(double bossHp) {
        nlohmann::json params = {{"boss_index", 1},
                                 {"hero_status", {{"health", 1}, {"mp", 0}, {"hp", bossHp}}}};
        auto admin = WorldAdmin::create(WORLD_BOSS_BATTLE, devTeam(), nullptr, params, 1);
        admin->startRun();
        EXPECT_TRUE(driver->frames(1));
        return admin;
    }
    // Counts 30 frames to a second and adds one, so a wait ends just past the mark: seconds(1.5)
    // runs 46 frames.
    void seconds(double s) { driver->frames(static_cast<int>(s * 30) + 1); }
    bool runToEnd(WorldAdmin& admin) {
        for (int i = 0; i < 3000 && !admin.ended(); ++i) driver->frames(1);
        return admin.ended();
    }
    bool isOpen(const char* window) { return app().windowManager().isWindowOpen(window); }
    // The requests of the battle: the login screen's own (announcement, regions) left out.
    std::size_t battleRequests() const {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            n += r.mid != mid::LOAD_ANNOUNCE && r.mid != mid::LOAD_USER_REGIONS;
        return n;
    }

    // Declared before the driver, so it is constructed first and destroyed after it: the client
    // does not outlive the server it talks to.
    FakeGameServer server;
    std::unique_ptr<ClientDriver> driver;
};

// The segment rule: the counter and the top segment after a report, once every drained segment
// has rolled away.
TEST(BossBarSegmentsTest, AReportDrainsTheSegmentsItCrossesAndShowsWhatIsLeftOfTheLast) {
    struct Case {
        double start, hp;
        int rolls;
        int counter;
        double top;
    };
    // The upper segments hold 100000 each and the last takes the remainder, up to 150000 here.
    // 350000 splits at 250000 and 150000, so falling to 120000 crosses both: two rolls, counter 3,
    // and 120000 / 150000 = 0.8 left. Landing exactly on a split, as 250000 does, rolls the
    // emptied segment away and shows the next one full, while the last segment stays even at 0.
    const Case cases[] = {
        {350000, 320000, 0, 1, 0.7}, {350000, 240000, 1, 2, 0.9}, {350000, 120000, 2, 3, 0.8},
        {350000, 250000, 1, 2, 1.0}, {80000, 20000, 0, 1, 0.25},  {350000, 0, 2, 3, 0.0},
        {350000, 350000, 0, 1, 1.0}, {250000, 150000, 1, 2, 1.0}, {100000, 40000, 0, 1, 0.4},
    };
    for (const Case& c : cases) {
        BossBarSegments s(c.start);
        s.report(c.hp);
        int rolls = 0;
        // The cap of five rolls ends the loop if draining() stays true; the count then differs
        // from the table and the test fails.
        for (; s.draining() && rolls < 5; ++rolls) s.roll();
        EXPECT_EQ(rolls, c.rolls) << c.start << " to " << c.hp;
        if (rolls) {
            EXPECT_EQ(s.counter(), c.counter) << c.start << " to " << c.hp;
        }
        EXPECT_NEAR(s.fraction(std::min(c.hp, c.start)), c.top, 1e-9) << c.start << " to " << c.hp;
    }
    BossBarSegments big(350000);
    EXPECT_EQ(big.lastSegment(), 150000);
    EXPECT_EQ(big.atStart(), 3);
    BossBarSegments small(80000);
    EXPECT_EQ(small.lastSegment(), 80000);
    EXPECT_EQ(small.atStart(), 1);
}

// The damage counter's roll: the trailing digits that differ spin, and every sixth tick (the counter
// starting at 2) the leftmost of them stops at its final digit.
TEST(DamageRollTest, TheDifferingDigitsSpinAndStopLeftToRightEverySixthTick) {
    EXPECT_EQ(DamageRoll::getSplitNumber(42, 5), (std::vector<int>{0, 0, 0, 4, 2}));
    EXPECT_EQ(DamageRoll::getSplitNumber(0), (std::vector<int>{0}));
    DamageRoll roll;
    EXPECT_FALSE(roll.start(0, 0)) << "no damage";
    EXPECT_FALSE(roll.start(1200, 1200)) << "nothing above what shows";
    EXPECT_FALSE(roll.start(900, 1200));

    // 1200 to 1234: the difference has two digits, so three positions would roll, less the
    // hundreds, which both share.
    ASSERT_TRUE(roll.start(1234, 1200));
    EXPECT_EQ(roll.rolling(), 2);
    EXPECT_EQ(roll.text(), "1200");
    // Both digits climb by one a tick, so tick 4 shows 44. At tick 5 the tens stop at 3 while the
    // units go on to 5, and at tick 10 the units wrap round to 0. Tick 11 comes six after the
    // first stop and sets the units to 4.
    const std::pair<int, std::string> ticks[] = {{1, "1211"}, {4, "1244"}, {5, "1235"}, {10, "1230"}};
    int done = 0;
    for (int t = 1; t <= 11; ++t) {
        const bool over = roll.tick();
        for (const auto& [at, text] : ticks) {
            if (at == t) {
                EXPECT_EQ(roll.text(), text) << t;
            }
        }
        if (over && !done) done = t;
    }
    EXPECT_EQ(done, 11);
    EXPECT_EQ(roll.text(), "1234");

    // From nothing every digit rolls, one stopping each sixth tick.
    ASSERT_TRUE(roll.start(350, 0));
    EXPECT_EQ(roll.rolling(), 3);
    int t = 0;
    while (!roll.tick() && t < 100) ++t;
    // t counts the ticks before the last, so t + 1 is the tick that ended the roll: three digits
    // stop at ticks 5, 11 and 17.
    EXPECT_EQ(t + 1, 17);
    EXPECT_EQ(roll.text(), "350");
}

TEST(CureCountTest, OnlyHealingAboveTheStartingHpCounts) {
    struct Case {
        std::vector<double> reports;
        double cure;
    };
    // Rises above the starting hp add up: 10002000, down to 10001000 and back counts 2000 + 1000 =
    // 3000. A climb from below counts from the start, so 9990000 to 10000400 gives 400. In the
    // last row the dip below the start does not lower the mark: 10001000 is still under the
    // earlier 10002000 and adds nothing.
    const Case cases[] = {
        {{10001500}, 1500},
        {{10001500, 10002500}, 2500},
        {{9990000, 10000400}, 400},
        {{9990000, 9995000, 10000000}, 0},
        {{10002000, 10001000, 10002000}, 3000},
        {{10002000, 9000000, 10001000}, 2000},
    };
    for (const Case& c : cases) {
        CureCount count(10000000);
        for (double hp : c.reports) count.report(hp);
        EXPECT_EQ(count.cure(), c.cure) << testing::PrintToString(c.reports);
    }
}

TEST(NewYearStoryTest, TheSeventhDaySendsTheFlagWhetherOrNotTheStoryPlays) {
    struct Case {
        long long flag, day;
        double roll;
        int sent;
        bool plays;
    };
    // In these rows the flag sent is 1 if it was already set or the day is 7. The story itself
    // needs the flag unset, day 7 and a roll below the rate of 0.5, so a roll of 0.9 sends the
    // flag without playing.
    const Case cases[] = {
        {0, 7, 0.1, 1, true},  {0, 7, 0.9, 1, false}, {1, 7, 0.1, 1, false},
        {0, 6, 0.1, 0, false}, {1, 3, 0.1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewYearBattleScene::storyFlagToSend(c.flag, c.day), c.sent) << c.flag << " day " << c.day;
        EXPECT_EQ(NewYearBattleScene::playsStory(c.flag, c.day, c.roll, 0.5), c.plays)
            << c.flag << " day " << c.day << " roll " << c.roll;
    }
}

// On day 7 a story that plays comes before the result window, which opens only once the story has
// closed; with the record's flag already set no story plays and the result comes 2 s after the answer.
TEST_F(BattleModesTest, TheSeventhDayStoryComesBeforeTheNewYearResult) {
    constexpr int NEW_YEAR_BATTLE = 101001;
    server.on(mid::NEW_YEAR_FIGHT_RESULT, [](const FakeGameServer::Request&) {
        return FakeGameServer::json({{"award", nlohmann::json::array()},
                                     {"self_rank_info", {{"my_rank", 1}, {"my_score", 10}}},
                                     {"rank_tips", nlohmann::json::object()}});
    });
    // A seed whose first draw falls below the shipped rate of 0.5: the story plays.
    std::uint64_t below = 1;
    while (battle::Random(below).uniform() >= 0.5) ++below;
    struct Case {
        long long flag;
        bool story;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.flag);
        modesPlayer().newYearMonsterInfos_ = {{"self_info", {{"story_flag", c.flag}, {"day_count", 7}}}};
        // Both cases use one server, so the requests already counted for the first are left out of
        // the second.
        const std::size_t sentBefore = server.requestsFor(mid::NEW_YEAR_FIGHT_RESULT).size();
        auto admin =
            WorldAdmin::create(NEW_YEAR_BATTLE, devTeam(), nullptr, {{"auros", nlohmann::json::array()}}, 1);
        admin->startRun();
        ASSERT_TRUE(driver->frames(1));
        ASSERT_NE(dynamic_cast<NewYearBattleScene*>(admin->scene()), nullptr);
        // Reseeded right before sendResult(), because a draw in between would use up the low value
        // that makes the story play.
        app().random().reseed(below);
        admin->scene()->sendResult();
        for (int i = 0; i < 300 && server.requestsFor(mid::NEW_YEAR_FIGHT_RESULT).size() == sentBefore; ++i)
            driver->frames(1);
        const auto sent = server.requestsFor(mid::NEW_YEAR_FIGHT_RESULT);
        ASSERT_EQ(sent.size(), sentBefore + 1);
        EXPECT_EQ(sent.back().payload.value("story_flag", -1), 1);
        // Passes the 2 s wait after the answer, so by now the story or, without one, the result
        // window must be open.
        seconds(2.5);
        EXPECT_EQ(isOpen("story"), c.story);
        if (c.story) {
            seconds(3);
            EXPECT_FALSE(isOpen("new_year_boss_end")) << "not while the story runs";
            app().windowManager().closeWindow("story");
            for (int i = 0; i < 60 && !isOpen("new_year_boss_end"); ++i) driver->frames(1);
        }
        EXPECT_TRUE(isOpen("new_year_boss_end"));
        EXPECT_FALSE(isOpen("story"));
        // The window and the battle are removed so that the second case does not find them still
        // there.
        app().windowManager().closeWindow("new_year_boss_end", {}, {.skipAnimation = true});
        if (WorldAdmin* running = WorldAdmin::running()) running->exit();
        ASSERT_TRUE(driver->frames(5));
    }
}

TEST_F(BattleModesTest, AnArenaReplayShowsTheArenaButtonsSendsNothingAndOpensItsResult) {
    modesPlayer().lev = 60;
    auto admin =
        startReplay(ArenaBattleScene::ARENA_BATTLE, {{"report", modesReport(3)}, {"view_record", true}});
    auto* scene = dynamic_cast<ArenaBattleScene*>(admin->scene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->battleId(), ArenaBattleScene::ARENA_BATTLE);
    auto* hud = dynamic_cast<ArenaViewWindow*>(scene->window());
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->autoButton());
    EXPECT_TRUE(hud->autoButton()->isVisible());
    EXPECT_TRUE(hud->autoButton()->isBright());
    EXPECT_FALSE(hud->speedButton());
    EXPECT_FALSE(hud->findLayoutNode("speed_btn")->isVisible());
    // A tap explains the automatic fight and leaves the button on.
    ASSERT_TRUE(driver->tap("auto_btn"));
    EXPECT_TRUE(hud->autoButton()->isBright());
    EXPECT_TRUE(isOpen("toast"));
    const auto before = battleRequests();
    ASSERT_TRUE(runToEnd(*admin));
    // Read at the end of the fight, since it decides which of the two result windows is expected:
    // a count above 0 means victory.
    const int stars = scene->star();
    // The result opens between about 1.5 s and 2.5 s after the end: the first check must find
    // neither window, the second the right one.
    seconds(1.5);
    EXPECT_FALSE(isOpen("battle_victory") || isOpen("battle_defeat"));
    seconds(1);
    EXPECT_TRUE(isOpen(stars > 0 ? "battle_victory" : "battle_defeat"));
    EXPECT_EQ(battleRequests(), before);
}

TEST_F(BattleModesTest, TheArenaPauseWaitsTwentySecondsBelowLevelFiftyInALiveFight) {
    struct Case {
        long long level;
        bool record;
        bool atOnce;
    };
    const std::string report = modesReport(3);
    // Level 49 in a live fight waits, level 50 does not, and a viewed record shows the button at
    // once even at level 10.
    for (const Case& c : {Case{49, false, false}, Case{50, false, true}, Case{10, true, true}}) {
        modesPlayer().lev = c.level;
        nlohmann::json params = {{"report", report}};
        if (c.record) params["view_record"] = true;
        auto admin = startReplay(ArenaBattleScene::ARENA_BATTLE, params);
        auto* hud = dynamic_cast<ViewWindow*>(admin->scene()->window());
        ASSERT_NE(hud, nullptr);
        auto pause = hud->findLayoutNode("pause_btn");
        EXPECT_EQ(pause->isVisible(), c.atOnce) << "level " << c.level;
        EXPECT_EQ(static_cast<bool>(hud->pauseButton()), c.atOnce) << "level " << c.level;
        if (!c.atOnce) {
            // Probes both sides of the 20 s: still hidden after about 19, shown after about 20.5.
            seconds(19);
            EXPECT_FALSE(pause->isVisible());
            seconds(1.5);
            EXPECT_TRUE(pause->isVisible());
            EXPECT_TRUE(hud->pauseButton());
        }
        admin->exit();
        driver->frames(2);
    }
}

TEST_F(BattleModesTest, APeakReplayThatRunsOutOfTimeIsJudgedByItsLivingPawnsAndTheirHarm) {
    auto admin = startReplay(PEAK_BATTLE, {{"report", modesReport(3)}, {"view_record", true}});
    ASSERT_NE(dynamic_cast<SuperArenaBattleScene*>(admin->scene()), nullptr);
    ASSERT_NE(dynamic_cast<SuperArenaViewWindow*>(admin->scene()->window()), nullptr);
    // With the battle stopped, no frame alters the living pawns or the harm that the cases below
    // write by hand.
    admin->stop();
    auto& w = admin->world();
    const std::vector<int> side1(w.c.pawn_entity_1.begin(), w.c.pawn_entity_1.end());
    const std::vector<int> side2(w.c.pawn_entity_2.begin(), w.c.pawn_entity_2.end());
    ASSERT_GE(side1.size(), 3u);
    ASSERT_GE(side2.size(), 3u);
    struct Case {
        int living1, living2;
        double harm1, harm2;
        int star;
    };
    // More living pawns win whatever the harm: 3 against 2 takes the star with 10 harm against
    // 5000. With equal numbers the larger harm wins, and a full tie gives star 0, so side 1 must
    // be strictly ahead.
    const Case cases[] = {{3, 2, 10, 5000, 1},
                          {2, 3, 5000, 10, 0},
                          {2, 2, 600, 500, 1},
                          {2, 2, 500, 600, 0},
                          {2, 2, 500, 500, 0}};
    for (const Case& c : cases) {
        w.c.alive_pawn.clear();
        for (int k = 0; k < 5 && k < static_cast<int>(side1.size()); ++k) w.o.harm[side1[k]] = 0;
        for (int k = 0; k < 5 && k < static_cast<int>(side2.size()); ++k) w.o.harm[side2[k]] = 0;
        for (int k = 0; k < c.living1; ++k) w.c.alive_pawn.push_back(side1[k]);
        for (int k = 0; k < c.living2; ++k) w.c.alive_pawn.push_back(side2[k]);
        w.o.harm[side1[0]] = c.harm1;
        w.o.harm[side2[0]] = c.harm2;
        // Harm of a pawn already dead does not count.
        w.o.harm[side2.back()] = c.living2 < static_cast<int>(side2.size()) ? 1e9 : w.o.harm[side2.back()];
        // Puts the frame count where the replay is out of time, the condition under which star()
        // judges by these figures.
        w.count = 2700;
        EXPECT_EQ(admin->scene()->star(), c.star)
            << c.living1 << " against " << c.living2 << ", harm " << c.harm1 << " against " << c.harm2;
    }
}

TEST_F(BattleModesTest, AReportTheReplayRefusesStartsNoBattleAndSaysWhy) {
    // The three reports fail at different depths: text that does not parse, an empty list of
    // models, and a model with a single field. Each is a JSON string holding the text, since this
    // constructor does not parse.
    for (const nlohmann::json& report :
         {nlohmann::json("{not json"), nlohmann::json("{\"model\": []}"),
          nlohmann::json("{\"config\": {}, \"model\": [{\"table_id\": 1}]}")}) {
        try {
            WorldAdmin::create(ArenaBattleScene::ARENA_BATTLE, nullptr, nullptr, {{"report", report}}, 1);
            ADD_FAILURE() << "started with " << report.dump();
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("battle 30001: "), std::string::npos) << e.what();
        }
        // A refused create() must not leave its battle registered as running.
        EXPECT_EQ(WorldAdmin::running(), nullptr);
    }
}

TEST_F(BattleModesTest, TheBossBarRollsThroughTheSegmentsAHitCrosses) {
    auto admin = startBoss(350000);
    auto* hud = dynamic_cast<BossViewWindow*>(admin->scene()->window());
    ASSERT_NE(hud, nullptr);
    // Stopping the battle keeps the fight from changing the boss's hp between steps, while frames
    // still run the bar's animation.
    admin->stop();
    const int boss = hud->bossPawn();
    ASSERT_GT(boss, 0);
    auto& w = admin->world();
    ASSERT_EQ(w.c.pawn_entity[boss]->init_hp, 350000);
    EXPECT_EQ(hud->counterText(), "x1");
    struct Step {
        double hp;
        std::string counter;
        float top;
        bool beneath;
    };
    // The steps build on each other: 350000 falls to 320000, 240000 and 120000. At 240000, 90000
    // of the middle 100000 are left, shown as 90; at 120000, 80 percent of the last 150000 are
    // left, with no bar beneath because no segment follows.
    for (const Step& s :
         {Step{320000, "x1", 70, true}, Step{240000, "x2", 90, true}, Step{120000, "x3", 80, false}}) {
        w.c.hp[boss] = s.hp;
        hud->setPawnHPProgress(boss);
        seconds(4);
        const auto& bars = hud->segmentBars();
        EXPECT_EQ(hud->counterText(), s.counter) << s.hp;
        EXPECT_NEAR(bars.back()->getPercentage(), s.top, 0.01) << s.hp;
        EXPECT_NEAR(hud->trailBar()->getPercentage(), s.top, 0.01) << s.hp;
        EXPECT_TRUE(bars.back()->isVisible());
        EXPECT_EQ(bars[bars.size() - 2]->isVisible(), s.beneath) << s.hp;
    }
    // The damage counter rolls to the damage given, which it then shows; no battle drives it.
    auto damage = std::dynamic_pointer_cast<engine::Label>(hud->findLayoutNode("damage_text"));
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->getString(), "");
    hud->setDamageText(230000);
    seconds(4);
    EXPECT_EQ(damage->getString(), "230000");
    EXPECT_EQ(hud->showDamage(), 230000);
}

TEST_F(BattleModesTest, TheHealingBarsFillOneBarPerTwoThousandHealed) {
    auto admin = startBoss(350000);
    admin->stop();
    // The healing window is created by hand on a stopped boss battle and added to the scene, so
    // that its animations run with the frames.
    auto hud = CureViewWindow::create(*admin->scene());
    admin->scene()->shakeNode()->addChild(hud, 11);
    auto& w = admin->world();
    const int friendly = w.c.alive_pawn_1.back();
    const double start = w.c.pawn_entity[friendly]->init_hp;
    w.c.hp[friendly] = start + 1500;
    hud->setPawnHPProgress(friendly);
    seconds(2);
    EXPECT_NEAR(hud->cureBar(1)->getPercentage(), 75, 0.01);
    w.c.hp[friendly] = start + 2500;
    hud->setPawnHPProgress(friendly);
    seconds(3);
    // Healing is measured from the starting hp, so the second report makes 2500 in all, not 1500 +
    // 2500. The first bar is full at 2000 and the remaining 500 fill a quarter of the second.
    EXPECT_EQ(hud->cure(), 2500);
    EXPECT_EQ(hud->cureIndex(), 2);
    EXPECT_EQ(hud->counterText(), "x2");
    EXPECT_NEAR(hud->cureBar(1)->getPercentage(), 100, 0.01);
    EXPECT_NEAR(hud->cureBar(2)->getPercentage(), 25, 0.01);
}

TEST_F(BattleModesTest, ARefusedWorldBossResultLeavesTwoSecondsLaterAndMergesNothing) {
    // The refusal also carries hp 1 and challenge_times 0, values that differ from the stored
    // record, so a merge would be noticed.
    server.on(mid::WORLD_BOSS_FIGHT_RESULT, [](const FakeGameServer::Request&) {
        return FakeGameServer::json({{"error_code", 37601},
                                     {"error_msg", ""},
                                     {"boss_info", {{"boss_index", 1}, {"hp", 1}}},
                                     {"self_info", {{"1", {{"challenge_times", 0}}}}}});
    });
    SelfPlayer& self = modesPlayer();
    self.worldBossInfos_[1] = {{"boss_index", 1}, {"hp", 350000}, {"challenge_times", 3}};
    const auto records = self.worldBossInfos_;
    auto admin = startBoss(350000);
    admin->scene()->sendResult();
    for (int i = 0; i < 300 && server.requestsFor(mid::WORLD_BOSS_FIGHT_RESULT).empty(); ++i)
        driver->frames(1);
    const auto sent = server.requestsFor(mid::WORLD_BOSS_FIGHT_RESULT);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload.value("boss_index", 0), 1);
    EXPECT_TRUE(sent[0].payload.contains("damage"));
    EXPECT_TRUE(sent[0].payload.contains("formation"));
    // One second after the request the battle still stands; after about 2.5 s it has exited,
    // without a result window.
    seconds(1);
    EXPECT_NE(WorldAdmin::running(), nullptr);
    seconds(1.5);
    EXPECT_EQ(WorldAdmin::running(), nullptr);
    EXPECT_FALSE(isOpen("world_boss_end"));
    EXPECT_EQ(self.worldBossInfos_, records);
}

TEST_F(BattleModesTest, AnAcceptedWorldBossResultMergesTheRecordsAndOpensTheEndAtOnce) {
    // The answer has no error_code. The boss's hp comes under boss_info and the attempts under
    // self_info, keyed by the boss index as text; both must end up in the one record of boss 1.
    server.on(mid::WORLD_BOSS_FIGHT_RESULT, [](const FakeGameServer::Request&) {
        return FakeGameServer::json({{"boss_info", {{"boss_index", 1}, {"hp", 250000}}},
                                     {"self_info", {{"1", {{"challenge_times", 2}}}}}});
    });
    SelfPlayer& self = modesPlayer();
    self.worldBossInfos_[1] = {{"boss_index", 1}, {"hp", 350000}, {"challenge_times", 3}};
    auto admin = startBoss(350000);
    admin->scene()->sendResult();
    for (int i = 0; i < 300 && !isOpen("world_boss_end"); ++i) driver->frames(1);
    EXPECT_TRUE(isOpen("world_boss_end"));
    EXPECT_EQ(self.worldBossInfos_[1].value("hp", 0), 250000);
    EXPECT_EQ(self.worldBossInfos_[1].value("challenge_times", 0), 2);
    EXPECT_NE(WorldAdmin::running(), nullptr);
}

// The guild copy's report as the server checks it: the fought wave as it stands, but a monster
// healed past what it entered with reports only that, or the server refuses the whole fight.
TEST_F(BattleModesTest, AGuildCopyReportsNoMonsterAboveWhatItEnteredWith) {
    // Wave 1 is beaten with hp 0, wave 2 is the one fought, and wave 3 is untouched and names no
    // hp.
    const nlohmann::json waves = {{{{"table_id", 70719022}, {"health", 2}, {"hp", 0}}},
                                  {{{"table_id", 70719004}, {"health", 1}, {"hp", 2772}},
                                   {{"table_id", 70719007}, {"health", 1}, {"hp", 3198}}},
                                  {{{"table_id", 80719015}, {"health", 0}}}};
    auto admin = WorldAdmin::create(700030, devTeam(), waves, {{"index", 2}}, 1);
    admin->startRun();
    ASSERT_TRUE(driver->frames(1));
    auto* scene = dynamic_cast<GuildBattleScene*>(admin->scene());
    ASSERT_NE(scene, nullptr);
    battle::model_admin& w = admin->world();
    // Side 2 holds the fought wave. One monster is set to 3272, above the 2772 it entered with,
    // the other to 3000, below its 3198, so the first must be cut back and the second reported as
    // it stands.
    for (int id : w.c.pawn_entity_2) {
        const int table = w.model_of(id)->getTableID();
        if (table == 70719004) w.c.hp[id] = 2772 + 500;  // healed by a partner
        if (table == 70719007) w.c.hp[id] = 3000;
    }
    std::map<int, long long> hp;
    std::map<int, int> wave;
    for (const auto& entry : scene->getMonsterStatus()) {
        // A missing hp reads as -1, which no check accepts. A monster missing altogether would
        // read as 0 from the map, the very hp expected of the beaten one; its wave check, which
        // wants 1, catches that.
        hp[entry.value("hero_id", 0)] = entry.value("hp", -1LL);
        wave[entry.value("hero_id", 0)] = entry.value("index", 0);
    }
    EXPECT_EQ(hp[70719022], 0);
    EXPECT_EQ(hp[70719004], 2772);
    EXPECT_EQ(hp[70719007], 3000);
    // The untouched monster was given no hp, yet the report must hold an amount above 0 for it.
    EXPECT_GT(hp[80719015], 0);
    EXPECT_EQ(wave[70719022], 1);
    EXPECT_EQ(wave[70719004], 2);
    EXPECT_EQ(wave[80719015], 3);
}

}  // namespace
}  // namespace ozu::test

namespace ozu::test {
namespace {

TEST_F(BattleModesTest, TheTestDuelIsWrittenOutReplayedOnTheArenaMapAndLeavesWithoutAResult) {
    const std::string report =
        engine::FileUtils::getInstance().getWritablePath() + TestBattleScene::REPORT_PATH;
    // Removes a file from an earlier run, so that the one found below was written by this battle.
    std::filesystem::remove(report);
    auto admin = WorldAdmin::create(30003, nullptr, nullptr, -2, 1);
    admin->startRun();
    ASSERT_TRUE(driver->frames(1));
    auto* scene = dynamic_cast<TestBattleScene*>(admin->scene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->battleId(), 30001);
    EXPECT_TRUE(admin->loadHeroId().empty()) << "the developer duel preloads nothing";
    EXPECT_TRUE(scene->map());
    EXPECT_FALSE(scene->viewMap());
    std::ifstream written(report);
    ASSERT_TRUE(written) << report;
    // Exceptions are off in this parse: bad text gives a discarded value, which the is_object()
    // check rejects.
    const nlohmann::json decoded = nlohmann::json::parse(written, nullptr, false);
    ASSERT_TRUE(decoded.is_object());
    ASSERT_EQ(decoded["model"].size(), 2u);
    EXPECT_EQ(decoded["model"][0].value("table_id", 0), 10001047);
    EXPECT_EQ(decoded["model"][1].value("table_id", 0), 10001025);
    // No call here exits the battle, so it has to leave by itself within 3000 frames.
    for (int i = 0; i < 3000 && WorldAdmin::running(); ++i) driver->frames(1);
    EXPECT_EQ(WorldAdmin::running(), nullptr);
    // Three seconds is longer than the delay after which the arena replay opens its result, so a
    // late window would show.
    driver->frames(90);
    EXPECT_FALSE(isOpen("battle_victory") || isOpen("battle_defeat"));
}

TEST_F(BattleModesTest, TheDeveloperBatchFightsEveryOrderedPairAndStopsAtAReportThatCannotBeWritten) {
    const battle::tables_ptr tables(battle::tables_ptr(), &app().battleTables());
    std::vector<nlohmann::json> reports;
    // Takes each report as the batch produces it; returning true tells the batch to go on.
    auto keep = [&](const std::string& text) {
        reports.push_back(nlohmann::json::parse(text, nullptr, false));
        EXPECT_FALSE(reports.back().is_discarded()) << text.substr(0, 300);
        return true;
    };
    // Three partners give 3 x 3 = 9 ordered pairs, a partner paired with itself included.
    ASSERT_EQ(WorldAdmin::runBatchTest(tables, 3, 1767225600123ULL, keep), 9);
    ASSERT_EQ(reports.size(), 9u);
    for (std::size_t n = 0; n < reports.size(); ++n) {
        SCOPED_TRACE(n);
        const nlohmann::json& models = reports[n]["model"];
        ASSERT_EQ(models.size(), 10u);
        // Pair (i, k) stands on side 1 with three others; all ten are of the first three partners,
        // made from the batch's template.
        std::multiset<int> side1;
        for (const nlohmann::json& m : models) {
            EXPECT_GE(m.value("table_id", 0), 10001001);
            EXPECT_LE(m.value("table_id", 0), 10001003);
            EXPECT_EQ(m.value("lev", 0), 25);
            EXPECT_EQ(m.value("color", 0), 10);
            if (m.value("team_type", 0) == 1) side1.insert(m.value("table_id", 0));
        }
        ASSERT_EQ(side1.size(), 5u);
        // The first of the pair changes every three reports and the second with each one: n = 5
        // gives i = 10001002 and k = 10001003. A pair of equals needs two of the same partner, and
        // the drawn company may add more.
        const int i = 10001001 + static_cast<int>(n / 3), k = 10001001 + static_cast<int>(n % 3);
        EXPECT_GE(side1.count(i), i == k ? 2u : 1u);
        EXPECT_GE(side1.count(k), 1u);
    }
    // The same clock draws the same company.
    std::vector<nlohmann::json> again;
    WorldAdmin::runBatchTest(tables, 3, 1767225600123ULL, [&](const std::string& text) {
        again.push_back(nlohmann::json::parse(text, nullptr, false));
        return true;
    });
    ASSERT_EQ(again.size(), reports.size());
    for (std::size_t n = 0; n < again.size(); ++n)
        for (std::size_t m = 0; m < 10; ++m)
            EXPECT_EQ(again[n]["model"][m]["table_id"], reports[n]["model"][m]["table_id"]);
    int writes = 0;
    // The writer returns false on its first call, as 1 > 5 is not true, so the batch must throw
    // after one report and not try the next.
    EXPECT_THROW(WorldAdmin::runBatchTest(tables, 3, 1, [&](const std::string&) { return ++writes > 5; }),
                 ScriptError);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(WorldAdmin::running(), nullptr);
}

}  // namespace
}  // namespace ozu::test
