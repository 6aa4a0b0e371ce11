// The city's figures as a player meets them against the development server: the halos that wake
// over time, a tap on a glowing zombie with its reward in flight, a refused tap, and the wait
// before a fallen figure stands again.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/city/windows/main_building_npc_window.h"
#include "app/core/server_time.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "city_support.h"

namespace ozu::test {
namespace {

// The dev player (level 30) has the zombies of buildings 18, 21 and 24 on the map: 7, 8, 15, 16
// and 17. The shipped settings: 10 mana and 3 crystal rewards a day, at most 5 glowing, one more
// per 30 minutes, 10 minutes before a fallen figure stands again.
constexpr long long DEV_ZOMBIES[] = {7, 8, 15, 16, 17};

// The dev player made in the store, so that its fields can be set before the client logs in.
void seedDevPlayer(DevServerHost& server) {
    ClientDriver first(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(first));
}

struct CityFigures {
    MainBuildingNpcWindow* npc = nullptr;
    SelfPlayer* self = nullptr;
};

testing::AssertionResult figuresOf(ClientDriver& driver, CityFigures& out) {
    if (auto r = inCity(driver); !r) return r;
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    if (!city || !city->buildingNpc()) return testing::AssertionFailure() << "no city figures";
    out.npc = city->buildingNpc();
    out.self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!out.self) return testing::AssertionFailure() << "no player";
    return testing::AssertionSuccess();
}

long long glowing(MainBuildingNpcWindow& npc) {
    long long n = 0;
    for (const auto& [id, f] : npc.figures()) {
        const bool halo = !f.effect.empty() && f.effect.front()->isVisible();
        const bool touch = !f.layout.empty() && f.layout.front()->isEnabled();
        EXPECT_EQ(halo, f.isclick) << id;
        EXPECT_EQ(touch, f.isclick) << id;
        n += f.isclick ? 1 : 0;
    }
    return n;
}

TEST(CityFigures, EveryShownFigureOfAnOpenBuildingStandsOnItsBuildingAndTheZombiesCarryHiddenHalos) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    CityFigures c;
    ASSERT_TRUE(figuresOf(driver, c));
    // Rows 9 and 10 are not shown; every other row's building is open at level 30 but the ones
    // of functions beyond it.
    EXPECT_EQ(c.npc->figure(9), nullptr);
    EXPECT_EQ(c.npc->figure(10), nullptr);
    for (long long id : DEV_ZOMBIES) {
        auto* f = c.npc->figure(id);
        ASSERT_NE(f, nullptr) << id;
        EXPECT_TRUE(f->canclick);
        EXPECT_EQ(f->layout.size(), f->npc.size());
        EXPECT_EQ(f->effect.size(), f->npc.size());
    }
    auto* worker = c.npc->figure(1);
    ASSERT_NE(worker, nullptr);
    EXPECT_FALSE(worker->canclick);
    EXPECT_TRUE(worker->effect.empty());
    EXPECT_EQ(worker->node->getParent(), driver.findNode("my_map/build_15").get());
    EXPECT_EQ(worker->node->getPosition(), (engine::Vec2{40, -20}));
    // A walker shows exactly one pose.
    auto* walker = c.npc->figure(14);
    ASSERT_NE(walker, nullptr);
    ASSERT_EQ(walker->npc.size(), 3u);
    EXPECT_EQ(
        std::count_if(walker->npc.begin(), walker->npc.end(), [](const auto& p) { return p->isVisible(); }),
        1);
}

// The tick's target: the server's waiting count plus one per 30 minutes, never more than the
// rewards left, and never more than the free zombies.
TEST(CityFigures, HalosWakeByTheServersCountAndTheTimeSinceItsRefresh) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    CityFigures c;
    ASSERT_TRUE(figuresOf(driver, c));
    const long long now = driver.context().serverTime().getServerTime().value_or(0);
    struct Case {
        const char* what;
        long long mana, crystal, waiting, minutes, glow;
    } cases[] = {
        {"0 minutes", 0, 0, 0, 0, 0},
        {"29 minutes", 0, 0, 0, 29, 0},
        {"30 minutes", 0, 0, 0, 30, 1},
        {"2 waiting, 30 minutes", 0, 0, 2, 30, 3},
        {"a long absence: all free ones at once", 0, 0, 0, 300, 5},
        {"one reward left", 10, 2, 4, 300, 1},
        {"all rewards taken", 10, 3, 5, 300, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (long long id : DEV_ZOMBIES) c.npc->figure(id)->isclick = false;
        c.npc->refreshNpc();
        c.self->daily_mana_zombie = k.mana;
        c.self->daily_crystal_zombie = k.crystal;
        c.self->zombie_num = k.waiting;
        c.self->last_refresh_time = now - k.minutes * 60;
        c.npc->tick(now);
        EXPECT_EQ(glowing(*c.npc), k.glow);
        // Later ticks hold the count while nothing changes.
        c.npc->tick(now + 1);
        EXPECT_EQ(glowing(*c.npc), k.glow);
    }
}

TEST(CityFigures, NoHaloBeforeTheServerHasSaidWhatTheDayGave) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    CityFigures c;
    ASSERT_TRUE(figuresOf(driver, c));
    c.self->zombieInfoLoaded = false;
    c.self->zombie_num = 5;
    c.npc->tick(c.self->last_refresh_time + 3600);
    EXPECT_EQ(glowing(*c.npc), 0);
}

// A tap sends the click, drops the figure, flies the reward to its counter and holds the
// counter's change back until the reward has arrived; the client then agrees with the store.
TEST(CityFigures, ATapOnAGlowingZombieBooksItsRewardAndTheCounterChangesWhenTheRewardArrives) {
    DevServerHost server;
    seedDevPlayer(server);
    setPlayerField(server, "dev", "_zombie_num", 5);
    ClientDriver driver(loginAs(server, "dev"));
    CityFigures c;
    ASSERT_TRUE(figuresOf(driver, c));
    ASSERT_TRUE(driver.frames(70));
    ASSERT_EQ(glowing(*c.npc), 5);
    // Zombie 16 stands alone at building 24; bring it into view.
    centreBuilding(driver, 24);
    ASSERT_TRUE(driver.frames(2));
    auto* f = c.npc->figure(16);
    ASSERT_TRUE(f && f->isclick);
    const long long manaBefore = c.self->mana, crystalBefore = c.self->crystal;
    ASSERT_TRUE(driver.tap("my_map/build_24/npc_16/touch_area"));
    EXPECT_FALSE(f->node->isVisible());
    EXPECT_FALSE(f->show);
    EXPECT_FALSE(f->isclick);
    ASSERT_TRUE(f->timer.has_value());
    ASSERT_TRUE(driver.waitForNetwork(600));
    auto stored = storedPlayer(server, "dev");
    ASSERT_TRUE(stored);
    const long long taken = stored->get("_daily_mana_zombie") + stored->get("_daily_crystal_zombie");
    EXPECT_EQ(taken, 1);
    const bool mana = stored->get("_daily_mana_zombie") == 1;
    EXPECT_TRUE(driver.findNode(mana ? "main_top_right/fly_mana" : "main_top_right/fly_crystal"));
    // Held back while the reward flies.
    EXPECT_EQ(c.self->mana, manaBefore);
    EXPECT_EQ(c.self->crystal, crystalBefore);
    EXPECT_EQ(c.self->daily_mana_zombie + c.self->daily_crystal_zombie, 1);
    EXPECT_EQ(c.self->zombie_num, stored->get("_zombie_num"));
    ASSERT_TRUE(driver.frames(150));
    EXPECT_FALSE(driver.findNode("main_top_right/fly_mana"));
    EXPECT_FALSE(driver.findNode("main_top_right/fly_crystal"));
    EXPECT_EQ(c.self->mana, stored->get("mana"));
    EXPECT_EQ(c.self->crystal, stored->get("crystal"));
}

// The client thinks a zombie glows, the server knows the day's rewards are gone: the figure falls
// all the same, nothing flies, and the currencies stay the store's.
TEST(CityFigures, ARefusedTapStillDropsTheFigureAndLeavesTheCurrenciesAsStored) {
    DevServerHost server;
    seedDevPlayer(server);
    setPlayerField(server, "dev", "_zombie_num", 5);
    ClientDriver driver(loginAs(server, "dev"));
    CityFigures c;
    ASSERT_TRUE(figuresOf(driver, c));
    ASSERT_TRUE(driver.frames(70));
    setPlayerField(server, "dev", "_daily_mana_zombie", 10);
    setPlayerField(server, "dev", "_daily_crystal_zombie", 3);
    centreBuilding(driver, 24);
    ASSERT_TRUE(driver.frames(2));
    auto* f = c.npc->figure(16);
    ASSERT_TRUE(f && f->isclick);
    ASSERT_TRUE(driver.tap("my_map/build_24/npc_16/touch_area"));
    ASSERT_TRUE(driver.waitForNetwork(600));
    ASSERT_TRUE(driver.frames(150));
    EXPECT_FALSE(f->node->isVisible());
    EXPECT_TRUE(f->timer.has_value());
    EXPECT_FALSE(driver.findNode("main_top_right/fly_mana"));
    EXPECT_FALSE(driver.findNode("main_top_right/fly_crystal"));
    auto stored = storedPlayer(server, "dev");
    ASSERT_TRUE(stored);
    EXPECT_EQ(c.self->mana, stored->get("mana"));
    EXPECT_EQ(c.self->crystal, stored->get("crystal"));
    EXPECT_EQ(c.self->daily_mana_zombie, 0);
}

TEST(CityFigures, AFallenZombieStandsAgainOnlyOnceMoreThanTenMinutesHavePassed) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    CityFigures c;
    ASSERT_TRUE(figuresOf(driver, c));
    c.self->zombie_num = 0;
    const long long t = 1767230000;
    c.self->last_refresh_time = t + 3600;
    auto* f = c.npc->figure(7);
    ASSERT_NE(f, nullptr);
    f->timer = t;
    c.npc->showOneNPC(7, false);
    c.npc->tick(t + 600);
    EXPECT_FALSE(f->node->isVisible());
    EXPECT_TRUE(f->timer.has_value());
    c.npc->tick(t + 601);
    EXPECT_TRUE(f->node->isVisible());
    EXPECT_TRUE(f->show);
    EXPECT_FALSE(f->timer.has_value());
    EXPECT_FALSE(f->isclick);
}

// The guide's and the show's calls: a death leaves `show` alone and the next showNPC brings the
// figure back; showOneNPC sets both.
TEST(CityFigures, TheGuidesAndTheShowsCallsHideAndShowFiguresWithTheirFall) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    CityFigures c;
    ASSERT_TRUE(figuresOf(driver, c));
    engine::NodePtr map = driver.findNode("my_map");
    ASSERT_TRUE(map);
    auto falls = [&map] {
        return std::count_if(map->getChildren().begin(), map->getChildren().end(),
                             [](const engine::NodePtr& n) { return n->getName() == "npc_fall"; });
    };
    for (long long id : {8, 14, 16}) c.npc->npcDead(id);
    for (long long id : {8, 14, 16}) {
        EXPECT_FALSE(c.npc->figure(id)->node->isVisible()) << id;
        EXPECT_TRUE(c.npc->figure(id)->show) << id;
    }
    EXPECT_EQ(falls(), 3);
    // An id without a figure does nothing.
    c.npc->npcDead(9);
    EXPECT_EQ(falls(), 3);
    c.npc->showNPC();
    for (long long id : {8, 14, 16}) EXPECT_TRUE(c.npc->figure(id)->node->isVisible()) << id;
    ASSERT_TRUE(driver.frames(95));
    EXPECT_EQ(falls(), 0);

    c.npc->showOneNPC(1, false);
    EXPECT_FALSE(c.npc->figure(1)->show);
    c.npc->showNPC();
    EXPECT_TRUE(c.npc->figure(1)->node->isVisible());
    EXPECT_FALSE(c.npc->figure(1)->show);
}

// The forced guide's tower attack: figures 8, 14 and 16 die a second in, all stand again at 3 s.
TEST(CityFigures, TheTowerAttackKillsItsThreeFiguresAndShowsThemAgain) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    CityFigures c;
    ASSERT_TRUE(figuresOf(driver, c));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    city->towerAttack();
    ASSERT_TRUE(driver.frames(25));
    for (long long id : {8, 14, 16}) EXPECT_TRUE(c.npc->figure(id)->node->isVisible()) << id;
    ASSERT_TRUE(driver.frames(10));
    for (long long id : {8, 14, 16}) EXPECT_FALSE(c.npc->figure(id)->node->isVisible()) << id;
    EXPECT_TRUE(c.npc->figure(7)->node->isVisible());
    ASSERT_TRUE(driver.frames(60));
    for (long long id : {8, 14, 16}) EXPECT_TRUE(c.npc->figure(id)->node->isVisible()) << id;
}

// A building built anew takes its figures with its old node: they are no longer served.
TEST(CityFigures, FiguresOfARebuiltBuildingAreSkipped) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    CityFigures c;
    ASSERT_TRUE(figuresOf(driver, c));
    auto* city = windowOf<MainBuildingWindow>(driver, "main_building_main");
    ASSERT_NE(c.npc->figure(7), nullptr);
    city->initBuildingBtn(18);
    EXPECT_EQ(c.npc->figure(7), nullptr);
    EXPECT_EQ(c.npc->figure(8), nullptr);
    c.self->daily_mana_zombie = 0;
    c.self->daily_crystal_zombie = 0;
    c.self->zombie_num = 5;
    c.npc->tick(c.self->last_refresh_time);
    EXPECT_EQ(c.npc->activeCount(), 3);
}

}  // namespace
}  // namespace ozu::test
