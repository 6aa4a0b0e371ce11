// The march map, the stage team window and the march battle, as the seeded player "dev" meets
// them against a development server.
#include <gtest/gtest.h>

#include "../campaign/logged_in_dev.h"
#include "app/battle/march_battle_scene.h"
#include "app/battle/world_admin.h"
#include "app/march/models/march.h"
#include "app/march/models/march_enemies.h"
#include "app/march/windows/march_team_info_window.h"
#include "app/march/windows/march_window.h"
#include "app/storage/database.h"
#include "app/storage/formation.h"
#include "app/tables/hero_table.h"
#include "app/tables/march_stage_table.h"
#include "app/team/windows/select_team_window.h"
#include "devserver/dev_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/loading_bar.h"

namespace ozu {
namespace {

// Opens the march windows and battles in a running client and checks what they show and send,
// against both the model and the server's database. A test usually sets its scene by writing the
// march row with keep() and then calling reloadMarch(), since the model learns of the change only
// from a new answer; atStage() joins the two for the map fields. The windows are then opened from
// the model's state, so the scene has to be set before they open. Battles run through WorldAdmin,
// which is reached statically and must be left before the fixture is taken down.
class MarchWindowsTest : public test::LoggedInDev {
protected:
    void TearDown() override {
        // A test that fails in the middle of a battle would otherwise leave it running while the
        // client under it is torn down.
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
        test::LoggedInDev::TearDown();
    }
    March& march() { return *dynamic_cast<March*>(driver->context().models().loadModel(ModelType::MARCH)); }
    nlohmann::json stored() {
        auto st = store().prepare("SELECT record FROM marches WHERE player_id = ?");
        st.bind(1, playerId);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nullptr;
    }
    // Only updates: with no row for the player it changes nothing. The model keeps its old state
    // until reloadMarch(), a gap that the refused restart test relies on.
    void keep(const nlohmann::json& record) {
        auto st = store().prepare("UPDATE marches SET record = ? WHERE player_id = ?");
        st.bind(1, record.dump()).bind(2, playerId);
        st.run();
    }
    // The store's march with these map fields, loaded into the model.
    void atStage(long long passed, long long done, long long resets = 1) {
        // With no row yet, a load is made first so that the server has a march to update.
        if (!stored().is_object()) reloadMarch();
        nlohmann::json record = stored();
        record["map_info"]["passed_stage"] = passed;
        record["map_info"]["stage_done"] = done;
        record["map_info"]["resets_left"] = resets;
        keep(record);
        reloadMarch();
    }
    // The assertions leave only this helper, not the test that called it.
    void reloadMarch() {
        march().loadMarch();
        ASSERT_TRUE(driver->waitForNetwork(600));
        ASSERT_TRUE(driver->frames(2));
    }
    std::shared_ptr<MarchWindow> openMap() {
        // An open map is closed first, so the window returned was built from the model as it is
        // now. The result is null if the window did not open, which callers have to check.
        windows().closeWindow("march", {}, {.skipAnimation = true});
        windows().openWindow("march");
        EXPECT_TRUE(driver->waitForWindow("march", 300));
        EXPECT_TRUE(driver->frames(3));
        return std::dynamic_pointer_cast<MarchWindow>(windows().getWindow("march"));
    }
    WindowManager& windows() { return driver->context().windowManager(); }
};

TEST_F(MarchWindowsTest, TheMapShowsTheMarchAsFarAsItHasCome) {
    struct Case {
        long long passed;
        long long done;
        int hiddenClouds;
    };
    // The expected clouds fit one for every three stages passed, at most four: 2 passed hides
    // none, 3 hides one, 12 hides four, and 15 still four.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 0, 0}, Case{3, 0, 1}, Case{12, 1, 4}, Case{15, 0, 4}}) {
        atStage(c.passed, c.done);
        auto map = openMap();
        ASSERT_TRUE(map) << c.passed;
        const int stage = static_cast<int>(c.passed) + 1;
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(map->require("cloud_" + std::to_string(n))->isVisible(), n > c.hiddenClouds)
                << "stage " << stage << " cloud " << n;
        for (int i = 1; i <= 15; ++i) {
            EXPECT_EQ(map->isGreyed(i), i < stage) << stage << ":" << i;
            EXPECT_EQ(map->isBoxOpen(i), i < stage) << stage << ":" << i;
        }
        // With 15 passed the stage is 16: every place is grey, every box is open, and neither a
        // sign nor the effect is left to show.
        const bool finished = stage > 15;
        // The two signs exclude each other: the stage sign stands while the fight is still to be
        // won, the award sign once it is won and the box is waiting.
        EXPECT_EQ(map->stageSign() != nullptr, !finished && !c.done) << stage;
        EXPECT_EQ(map->awardSign() != nullptr, !finished && c.done == 1) << stage;
        EXPECT_EQ(map->effect() && map->effect()->isVisible(), !finished) << stage;
        // Centred on the current stage (15 once all are done), unless an edge would show.
        const int centre = std::min(stage, 15);
        const float x = static_cast<float>(driver->context().tables().marchStage->place(centre)->x);
        // The offset 640 - x brings the stage's place to 640 across. A place at x = 1000 would
        // need -360, and one at x = 200 would need 440, which is cut to 0 so that the map's left
        // edge does not come into view.
        EXPECT_FLOAT_EQ(map->mapOffset(), std::clamp(640 - x, map->minOffset(), 0.0f)) << stage;
    }
}

TEST_F(MarchWindowsTest, DraggingStopsAtTheEdgesAndBoxesOutOfTurnSaySo) {
    atStage(4, 0);
    auto map = openMap();
    ASSERT_TRUE(map);
    // If the map were no wider than the view, both edges would be at 0 and the checks below would
    // prove nothing.
    ASSERT_LT(map->minOffset(), 0);
    // Both moves go far beyond the map, so only the limits can account for the offsets that
    // follow.
    map->moveMap(5000);
    EXPECT_EQ(map->mapOffset(), 0);
    map->moveMap(-9000);
    EXPECT_EQ(map->mapOffset(), map->minOffset());
    // The clouds have to travel with the map, or they would uncover the wrong stages.
    EXPECT_EQ(map->require("cloud")->getPositionX(), map->minOffset());

    struct Tap {
        int box;
        bool toast;
    };
    // Stage 5: the box of stage 5 before its fight is won, 6 of the same group, 4 finished, 7 later.
    for (const Tap& t : {Tap{5, true}, Tap{6, true}, Tap{4, false}, Tap{7, false}}) {
        // A toast left from the tap before would be read as the answer to this one.
        windows().closeWindow("toast", {}, {.skipAnimation = true});
        map->tapBox(t.box);
        EXPECT_TRUE(driver->frames(2));
        EXPECT_EQ(toastText() == tr("ESCAPE_ROUTE_GIFT_TIPS"), t.toast) << t.box;
    }
    // None of them asked the server.
    EXPECT_EQ(server.server().received(mid::MARCH_OPEN_BOX), 0);
    EXPECT_EQ(march().getCurrentStage(), 5);
}

TEST_F(MarchWindowsTest, TheTeamWindowCarriesTheWoundsAndRefusesTheDead) {
    atStage(0, 0);
    // A copy, because opening the team window reorders the player's own list; with a reference,
    // heroes[0] would no longer be the dead hero.
    const auto heroes = *self->getHeros();
    ASSERT_GE(heroes.size(), 3u);
    const HeroPtr dead = heroes[0], wounded = heroes[1];
    // The full hp comes from the battle model, which may not have been built for this hero yet.
    if (!wounded->battleModel()) wounded->buildBattleModel(driver->context().battleTables());
    const double full = wounded->getHP();
    ASSERT_GT(full, 0);
    nlohmann::json record = stored();
    // Dead by having no hp left, not by health 2, so the window has to look at both values.
    record["hero_status"]["self_list"][std::to_string(dead->getHeroID())] = {
        {"health", 1}, {"hp", 0}, {"mp", 300}};
    // Half the hp, rounded down, and 250 mp, which the card has to show as a quarter.
    record["hero_status"]["self_list"][std::to_string(wounded->getHeroID())] = {
        {"health", 1}, {"hp", std::floor(full / 2)}, {"mp", 250}};
    keep(record);
    reloadMarch();
    windows().openWindow(
        "select_team",
        {{"type", 7}, {"campaignType", 7}, {"enemyTeam", marchEnemyRecords(march().getEnemy(1))}});
    ASSERT_TRUE(driver->waitForWindow("select_team", 300));
    ASSERT_TRUE(driver->frames(5));
    auto team = std::dynamic_pointer_cast<SelectTeamWindow>(windows().getWindow("select_team"));
    ASSERT_TRUE(team);
    // The dead go behind every living hero.
    EXPECT_EQ(self->getHeros()->back(), dead);
    // Both holders contain a node called "bar", so the holder is looked up first and the bar
    // inside it. A missing bar gives -1, which none of the expected values equals.
    auto percentOf = [](const HeroStripCardPtr& card, const char* bar) {
        auto fill = std::dynamic_pointer_cast<engine::LoadingBar>(
            engine::findNodeByName(engine::findNodeByName(card, bar), "bar"));
        return fill ? fill->getPercent() : -1.0f;
    };
    HeroStripCardPtr woundedCard = team->strip()->cardOfTable(wounded->getTableID());
    ASSERT_TRUE(woundedCard);
    // The tolerance allows for the rounding down: a full hp of 101 is stored as 50 and shows 49.5
    // percent.
    EXPECT_NEAR(percentOf(woundedCard, "march_hp"), 50, 1);
    EXPECT_NEAR(percentOf(woundedCard, "march_mp"), 25, 0.01);
    // Above the bars: the star row at a quarter of the card's height less 7, the name plate at a
    // third less 3, both counted on the card.
    auto heightOnCard = [&woundedCard](const char* name) {
        engine::NodePtr holder = woundedCard->getChildByName("container");
        engine::NodePtr node = engine::findNodeByName(woundedCard, name);
        if (!holder || !node || !node->getParent()) return -1.0f;
        return holder->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition())).y;
    };
    const float cardHeight = woundedCard->getContentSize().height;
    EXPECT_NEAR(heightOnCard("star_container"), cardHeight / 4 - 7, 0.01);
    EXPECT_NEAR(heightOnCard("name_bg"), cardHeight / 3 - 3, 0.01);
    HeroStripCardPtr deadCard = team->strip()->cardOfTable(dead->getTableID());
    ASSERT_TRUE(deadCard);
    EXPECT_EQ(percentOf(deadCard, "march_hp"), 0);
    EXPECT_TRUE(deadCard->mask->isVisible());
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Label>(deadCard->textChose)->getString(), tr("ALREADY_DIE"));
    // The enemy strip shows the stage team.
    EXPECT_TRUE(team->require("recommend_team_bg")->isVisible());
    EXPECT_EQ(team->require("recommand_team_container")->getChildrenCount(),
              march().getEnemy(1)["heroes"].size());
    // A tap on the dead hero's card (the last of the five) is refused.
    windows().closeWindow("toast", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->tap("hero_list/mynode7"));
    ASSERT_TRUE(driver->frames(2));
    EXPECT_EQ(toastText(), tr("HERO_ALREADY_DIE"));
    EXPECT_TRUE(team->team().empty());
    // The same kind of tap on another card is accepted, which shows that the refusal above came
    // from the hero and not from a tap that missed.
    ASSERT_TRUE(driver->tap("hero_list/mynode4"));
    ASSERT_TRUE(driver->frames(2));
    EXPECT_EQ(team->team().size(), 1u);
    windows().closeWindow("select_team", {}, {.skipAnimation = true});
}

TEST_F(MarchWindowsTest, ARefusedRestartLeavesTheMarchAndTheSavedTeam) {
    atStage(2, 0, 1);
    auto map = openMap();
    ASSERT_TRUE(map);
    // The server has no restart left, though the client still counts one.
    nlohmann::json record = stored();
    record["map_info"]["resets_left"] = 0;
    keep(record);
    Formation* saved = driver->context().db().formation();
    ASSERT_TRUE(saved);
    // Two heroes are saved, and the last check expects both to be there still: the saved team may
    // be emptied only once the server has agreed.
    saved->setFormationData(7, std::string("1|2"));
    const nlohmann::json selfBefore = march().getSelfStatus();
    map->tapRestart();
    // The question appears because the client goes by its own count; the refusal comes only after
    // the answer yes.
    ASSERT_TRUE(driver->waitForWindow("alert", 60));
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForNetwork(600));
    EXPECT_TRUE(driver->frames(2));
    EXPECT_EQ(march().getCurrentStage(), 3);
    EXPECT_EQ(march().getSelfStatus(), selfBefore);
    auto kept = saved->getFormationData(7);
    ASSERT_TRUE(kept && !kept->empty());
    EXPECT_EQ(kept->front().size(), 2u);
}

TEST_F(MarchWindowsTest, ARefusedResultLeavesTheBattleTwoSecondsLater) {
    atStage(0, 0);
    const auto& heroes = *self->getHeros();
    nlohmann::json team = nlohmann::json::array();
    for (std::size_t k = 0; k < 2; ++k) team.push_back(heroes[k]->record());
    nlohmann::json enemies = marchEnemyRecords(march().getEnemy(1));
    // No fight was opened: the server refuses the result.
    auto admin = WorldAdmin::create(30002, team, enemies, nlohmann::json::object(), 7);
    admin->startRun();
    ASSERT_TRUE(driver->frames(5));
    // Moves the battle's count close to its end, so that it finishes within the 600 frames allowed
    // below and need not be fought out.
    admin->world().count = 2699;
    for (int i = 0; i < 600 && !admin->ended(); ++i) ASSERT_TRUE(driver->frames(1));
    ASSERT_TRUE(admin->ended());
    ASSERT_TRUE(driver->waitForNetwork(600));
    // The refusal has arrived but the battle is still on screen; it goes only during the 75 frames
    // that follow, with no result window opened.
    EXPECT_TRUE(WorldAdmin::running());
    ASSERT_TRUE(driver->frames(75));
    EXPECT_FALSE(WorldAdmin::running()) << "the battle is left";
    EXPECT_FALSE(windows().isWindowOpen("battle_defeat"));
    EXPECT_FALSE(windows().isWindowOpen("battle_victory"));
}

TEST(MarchCommandoGrade, ThresholdsOfTheShippedRowGradeTheScore) {
    // Each number is the lowest score of its grade, in the order c, b, a, s, and anything below
    // the first is d. So 7559 is d and 7560 is already c, while 37799 is still a and 37800 is s.
    const std::vector<double> rates = {7560, 22680, 30240, 37800};
    struct Case {
        double score;
        const char* grade;
    };
    for (const Case& c : {Case{0, "d"}, Case{7559, "d"}, Case{7560, "c"}, Case{22680, "b"}, Case{30239, "b"},
                          Case{37799, "a"}, Case{37800, "s"}})
        EXPECT_EQ(SelectTeamWindow::commandoGrade(c.score, rates), c.grade) << c.score;
}

TEST_F(MarchWindowsTest, EnemyCellsShowWhatIsLeftOfEachHero) {
    // One hero for each state: unhurt, wounded with nothing left, and health 2 with hp still
    // stored. The team is marked as a robot's, and its heroes carry a partner_id but no table_id.
    nlohmann::json team = {
        {"name", "raiders"},
        {"level", 12},
        {"is_robot", 1},
        {"heroes",
         {{{"hero_id", 1}, {"partner_id", 10001001}, {"lev", 5}, {"star", 1}, {"color", 1}, {"health", 0}},
          {{"hero_id", 2},
           {"partner_id", 10001002},
           {"lev", 5},
           {"star", 1},
           {"color", 1},
           {"health", 1},
           {"hp", 0}},
          {{"hero_id", 3},
           {"partner_id", 10001003},
           {"lev", 5},
           {"star", 1},
           {"color", 1},
           {"health", 2},
           {"hp", 90}}}}};
    windows().openWindow("march_team_info", {{"team", team}, {"teamIdx", 3}, {"isActive", false}});
    ASSERT_TRUE(driver->waitForWindow("march_team_info", 300));
    auto info = std::dynamic_pointer_cast<MarchTeamInfoWindow>(windows().getWindow("march_team_info"));
    ASSERT_TRUE(info);
    ASSERT_EQ(info->enemies().size(), 3u);
    struct Cell {
        float percent;
        bool dead;
    };
    // The third percent is not read: that bar shows 90 out of the hero's full hp, which depends on
    // the tables and is worked out in the loop.
    const Cell cells[] = {{100, false}, {0, true}, {0, true}};
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& e = info->enemies()[k];
        // A robot's table id comes from its partner id; it fights under its hero id.
        EXPECT_EQ(e.hero->getTableID(), 10001001 + static_cast<long long>(k));
        EXPECT_EQ(e.hero->getHeroID(), static_cast<long long>(k) + 1);
        auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(engine::findNodeByName(e.cell, "bar"));
        ASSERT_TRUE(bar);
        // Past unhurt the bar shows the status hp, a dead hero's too.
        const float percent = k == 2 ? static_cast<float>(90 / e.fullHp * 100) : cells[k].percent;
        EXPECT_FLOAT_EQ(bar->getPercent(), percent) << k;
        EXPECT_EQ(engine::findNodeByName(e.cell, "dead_mark") != nullptr, cells[k].dead) << k;
    }
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Label>(info->require("number"))->getString(), "3/15");
    // The window was opened with isActive false, so the team can be looked at but not fought.
    EXPECT_FALSE(info->require("start_btn")->isVisible());
    // The model's record is left as it was.
    EXPECT_EQ(team["heroes"][0]["partner_id"], 10001001);
    EXPECT_FALSE(team["heroes"][0].contains("table_id"));
}

TEST_F(MarchWindowsTest, TheStartNeedsAHeroWhoseHealthLetsItFight) {
    atStage(0, 0);
    const auto& heroes = *self->getHeros();
    nlohmann::json record = stored();
    struct Case {
        std::vector<nlohmann::json> statuses;
        bool refused;
    };
    // Five statuses are given, one for each of the player's heroes. A hero left without an entry
    // would count as unhurt and let the start through, and the first case would no longer be
    // refused.
    const std::vector<Case> cases = {
        {{{{"health", 2}}, {{"health", 2}}, {{"health", 2}}, {{"health", 2}}, {{"health", 2}}}, true},
        // Wounded with nothing left still counts at the start button.
        {{{{"health", 2}}, {{"health", 1}, {"hp", 0}}, {{"health", 2}}, {{"health", 2}}, {{"health", 2}}},
         false},
    };
    for (const Case& c : cases) {
        nlohmann::json self_list = nlohmann::json::object();
        for (std::size_t k = 0; k < heroes.size() && k < c.statuses.size(); ++k)
            self_list[std::to_string(heroes[k]->getHeroID())] = c.statuses[k];
        // The whole list is replaced, so no status from the case before remains in the reused
        // record.
        record["hero_status"]["self_list"] = self_list;
        keep(record);
        reloadMarch();
        windows().closeWindow("toast", {}, {.skipAnimation = true});
        windows().openWindow("march_team_info",
                             {{"team", march().getEnemy(1)}, {"teamIdx", 1}, {"isActive", true}});
        ASSERT_TRUE(driver->waitForWindow("march_team_info", 300));
        auto info = std::dynamic_pointer_cast<MarchTeamInfoWindow>(windows().getWindow("march_team_info"));
        ASSERT_TRUE(info);
        info->start();
        EXPECT_TRUE(driver->frames(2));
        EXPECT_EQ(toastText() == tr("NO_ONE_ALIVE"), c.refused);
        // A refused start leaves the window open behind its toast, while an accepted one closes
        // it.
        EXPECT_EQ(windows().isWindowOpen("march_team_info"), c.refused);
        windows().closeWindow("march_team_info", {}, {.skipAnimation = true});
        // An accepted start may have opened the team window, which must not stay for the next
        // case.
        windows().closeWindow("select_team", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->waitForNetwork(600));
    }
}

TEST_F(MarchWindowsTest, ARestartNeedsAResetAndEmptiesTheSavedTeam) {
    // With no reset left the client refuses by itself: a toast, no question, and a row equal to
    // the one read before.
    atStage(2, 0, 0);
    auto map = openMap();
    ASSERT_TRUE(map);
    const nlohmann::json before = stored();
    map->tapRestart();
    EXPECT_TRUE(driver->frames(2));
    EXPECT_EQ(toastText(), tr("MARCH_RESET_ALL_USED"));
    EXPECT_FALSE(windows().isWindowOpen("alert"));
    EXPECT_EQ(stored(), before);

    atStage(2, 0, 1);
    // The map is opened again because the one above was built before the reload.
    map = openMap();
    Formation* record = driver->context().db().formation();
    ASSERT_TRUE(record);
    // Something has to be saved first, or finding the team empty at the end would prove nothing.
    record->setFormationData(7, std::string("1|2"));
    map->tapRestart();
    ASSERT_TRUE(driver->waitForWindow("alert", 60));
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForNetwork(600));
    EXPECT_TRUE(driver->frames(2));
    EXPECT_EQ(stored()["map_info"]["resets_left"], 0);
    EXPECT_EQ(march().getCurrentStage(), 1);
    EXPECT_EQ(march().resetsLeft(), 0);
    auto saved = record->getFormationData(7);
    // An emptied team may read back as no value, as no groups or as an empty first group; all
    // three are accepted.
    EXPECT_TRUE(!saved || saved->empty() || saved->front().empty());
    // The open map must have redrawn itself: stage 1 is no longer grey and its stage sign is back.
    EXPECT_TRUE(map->isGreyed(1) == false && map->stageSign());
}

TEST_F(MarchWindowsTest, ABattleThatRunsOutOfTimeReportsEveryoneAtZeroAndIsLost) {
    atStage(0, 0);
    const auto& heroes = *self->getHeros();
    std::string formation;
    nlohmann::json team = nlohmann::json::array();
    for (std::size_t k = 0; k < 3; ++k) {
        formation += (k ? "|" : "") + std::to_string(heroes[k]->getHeroID());
        // A copy of the hero's record, so the status added for the battle stays out of the hero
        // itself. Health 0 sends all three in unhurt, and any death found later comes from this
        // battle.
        nlohmann::json params = heroes[k]->record();
        params["hero_status"] = {{"health", 0}};
        team.push_back(params);
    }
    nlohmann::json enemies = nlohmann::json::array();
    for (const auto& record : marchEnemyRecords(march().getEnemy(1))) enemies.push_back(record);
    bool started = false;
    // The fight has to be opened on the server first; without that the result would be refused and
    // no defeat window would appear.
    driver->context().backend().request(
        mid::MARCH_START_FIGHT, {{"campaign_type", 7}, {"formation", formation}},
        [&](error, const nlohmann::json&, const nlohmann::json&) { started = true; });
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(started);
    auto admin = WorldAdmin::create(30002, team, enemies, nlohmann::json::object(), 7);
    auto* scene = dynamic_cast<MarchBattleScene*>(admin->scene());
    ASSERT_TRUE(scene);
    admin->startRun();
    ASSERT_TRUE(driver->frames(5));
    // Puts the count just before the time limit, so the battle ends by time and not by one side
    // falling.
    admin->world().count = 2699;
    for (int i = 0; i < 600 && !admin->ended(); ++i) ASSERT_TRUE(driver->frames(1));
    ASSERT_TRUE(admin->ended());
    const nlohmann::json sent = scene->sentResult();
    // The report says win although everyone on both sides stands at zero. The defeat window and
    // the stage_done of 0 below show that it still counts as a loss.
    EXPECT_EQ(sent["win"], true);
    ASSERT_EQ(sent["hero_status"].size(), 3u);
    // Every hero of both sides has to be in the report, including those whom the short battle
    // never touched.
    ASSERT_EQ(sent["enemy_status"].size(), enemies.size());
    for (const char* side : {"hero_status", "enemy_status"})
        for (const auto& entry : sent[side]) {
            EXPECT_EQ(entry["hp"], 0) << side;
            EXPECT_EQ(entry["mp"], 0) << side;
        }
    EXPECT_EQ(sent["hero_status"][0]["player_id"], playerId);
    ASSERT_TRUE(driver->waitForWindow("battle_defeat", 400));
    // The server took it as the loss it is.
    EXPECT_EQ(stored()["map_info"]["stage_done"], 0);
    // The heroes went in unhurt, so the model can know of this death only through the reported
    // result.
    EXPECT_TRUE(march().selfStatusOf(heroes[0]->getHeroID()).isDead());
}

}  // namespace
}  // namespace ozu
