// The campaign map's award box, stage links from other windows and the super map, against a
// development server as the player "dev" meets them.
#include <gtest/gtest.h>

#include <cmath>

#include "app/campaign/windows/campaign_map_window.h"
#include "app/campaign/windows/map_detail_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/installed_pictures.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/ui/hero_animation.h"
#include "engine/nodes/panel.h"
#include "logged_in_dev.h"

namespace ozu {
namespace {

constexpr long long LAST_STAGE = 100018;  // chapter 1's award box stands on it
constexpr long long KEY_BEFORE = 100016;  // the last key stage before it

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class CampaignMapTest : public test::LoggedInDev {
protected:
    std::shared_ptr<CampaignMapWindow> openMap(nlohmann::json params = nlohmann::json::object(),
                                               std::function<void()> prepare = {}) {
        WindowManager& windows = driver->context().windowManager();
        if (windows.isWindowOpen("campaign_map")) windows.closeWindow("campaign_map");
        EXPECT_TRUE(driver->frames(5));
        reload();
        if (prepare) prepare();
        windows.openWindow("campaign_map", params);
        EXPECT_TRUE(driver->frames(10));
        return std::dynamic_pointer_cast<CampaignMapWindow>(windows.getWindow("campaign_map"));
    }
    // Every normal stage of chapter 1 before `upTo` won with three stars, and `upTo` the current one.
    void passChapterOneUpTo(long long upTo) {
        for (long long id = 100001; id < upTo; ++id) stage(id, 3, -1);
        setPlayer("normal_campaign_id", upTo);
    }
    engine::Vec2 routePoint(long long id) {
        const CampaignTable& t = *driver->context().tables().campaign;
        const float h = static_cast<float>(driver->context().tables().chapter->imageHeight(1));
        return {static_cast<float>(t.x(id).value_or(0)), h - static_cast<float>(t.y(id).value_or(0))};
    }
};

TEST_F(CampaignMapTest, TheAwardBoxStepsAsideOnceTheKeyStageBeforeItIsPassedAndPaysOnce) {
    auto map = openMap();
    ASSERT_TRUE(map);
    engine::NodePtr box = driver->findNode("route/award_box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getPosition(), routePoint(LAST_STAGE))
        << "nothing passed: the box waits on the last stage";
    EXPECT_TRUE(map->boxAwardNotShow());

    passChapterOneUpTo(KEY_BEFORE + 1);
    map = openMap();
    box = driver->findNode("route/award_box");
    ASSERT_TRUE(box);
    // Chapter 1's box side is 1: a hundred to the left of the last stage.
    EXPECT_EQ(box->getPosition(), (routePoint(LAST_STAGE) - engine::Vec2{100, 0}));
    EXPECT_FALSE(map->boxAwardNotShow());
    EXPECT_TRUE(driver->findNode("route/line1")) << "the passed stretch has its lines";

    // Not claimable yet: its stage is not won, so nothing is asked of the server.
    map->openAwardBox(LAST_STAGE);
    ASSERT_TRUE(driver->frames(10));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("award"));

    // The whole chapter won: the last stage is the current one, passed.
    passChapterOneUpTo(LAST_STAGE);
    stage(LAST_STAGE, 3, -1);
    map = openMap();
    ASSERT_TRUE(driver->findNode("route/award_box/open_effect")) << "a claimable box glows";
    ASSERT_TRUE(driver->tap("route/award_box"));
    ASSERT_TRUE(driver->frames(2));
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->waitForWindow("award", 60));
    EXPECT_FALSE(driver->findNode("route/award_box"));
    EXPECT_EQ(self->worldMaps_->at(LAST_STAGE).isRewarded, 1);
    auto st = store().prepare("SELECT is_rewarded FROM stages WHERE player_id = ? AND campaign_id = ?");
    st.bind(1, playerId).bind(2, LAST_STAGE);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 1);
}

TEST_F(CampaignMapTest, AStageLinkAheadOfTheProgressOpensTheCurrentStageInstead) {
    auto map = openMap();
    ASSERT_TRUE(map);
    WindowManager& windows = driver->context().windowManager();
    // A super stage while the super map is locked: nothing at all.
    ASSERT_TRUE(map->superCampaignLocked());
    map->goToCampaign(100019);
    ASSERT_TRUE(driver->frames(5));
    EXPECT_FALSE(windows.isWindowOpen("toast"));
    EXPECT_FALSE(windows.isWindowOpen("map_detail"));

    map->goToCampaign(100010);
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(toastText(), tr("CAMPAIGN_LOCKED") + "," + tr("NEED_COMPLETE_PRE_CAMPAIGN"));
    auto detail = std::dynamic_pointer_cast<MapDetailWindow>(windows.getWindow("map_detail"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->campaignId(), 100001);

    // An id that is no number leads nowhere.
    windows.closeWindow("map_detail");
    ASSERT_TRUE(driver->frames(5));
    map->goToCampaign("stage");
    ASSERT_TRUE(driver->frames(5));
    EXPECT_FALSE(windows.isWindowOpen("map_detail"));
}

TEST_F(CampaignMapTest, TheSuperMapShowsTheSuperBossOnItsKeyStageAndRefusesChaptersAhead) {
    passChapterOneUpTo(100019);
    setPlayer("normal_chapter_id", 2);
    setPlayer("normal_campaign_id", 200001);
    setPlayer("super_chapter_id", 1);
    setPlayer("super_campaign_id", 100019);
    auto map = openMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->currentChapter(), 2);
    // The shipped function table opens the super map at a level far above the cap.
    EXPECT_TRUE(map->superCampaignLocked());
    self->lev = 1000;
    ASSERT_FALSE(map->superCampaignLocked());

    // Inside chapter 2 the super map, whose current chapter is 1, is refused.
    ASSERT_TRUE(driver->tap("campaign_map/super_btn"));
    ASSERT_TRUE(driver->frames(3));
    EXPECT_EQ(toastText(), tr("COUPLE_SUPER_CAMPAIGN_LOCKED"));
    EXPECT_EQ(map->campaignType(), CampaignType::NORMAL);

    map = openMap({{"campaign_type", wire(CampaignType::SUPER)}}, [this] { self->lev = 1000; });
    ASSERT_TRUE(map);
    EXPECT_EQ(map->campaignType(), CampaignType::SUPER);
    EXPECT_EQ(map->currentChapter(), 1);
    ASSERT_FALSE(map->unpassedNodes().empty());
    // The boss waits on the normal key stage 100001 for its super stage.
    EXPECT_EQ(map->unpassedNodes().front()->getTag(), 100019);
    EXPECT_EQ(map->unpassedNodes().front()->getPosition(), routePoint(100001));
    EXPECT_TRUE(map->require("super_btn_choose")->isVisible());
    // The normal key stages passed are drawn as dots only until the first super stage not won.
    EXPECT_TRUE(map->passedNodes().empty());
}

// A super boss beaten: the stretch after it reaches back to the small stages behind the next key
// stage, shown piece by piece, and the figure passes over each of them without stopping, to stand
// before the next boss.
TEST_F(CampaignMapTest, AfterASuperBossTheFigurePassesOverTheSmallStagesToTheNextBoss) {
    passChapterOneUpTo(100019);
    setPlayer("normal_chapter_id", 2);
    setPlayer("normal_campaign_id", 200001);
    setPlayer("super_chapter_id", 1);
    setPlayer("super_campaign_id", 100019);
    stage(100019, 0, 3);
    auto map = openMap({{"campaign_type", wire(CampaignType::SUPER)}}, [this] { self->lev = 1000; });
    ASSERT_TRUE(map);
    ASSERT_EQ(map->campaignType(), CampaignType::SUPER);
    map->enterCampaign(100019);
    ASSERT_TRUE(driver->waitForWindow("map_detail", 30));
    driver->context().windowManager().closeWindow("map_detail", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(2));

    // The fight won: the next super stage is current.
    stage(100019, 3, 2);
    stage(100020, 0, 3);
    setPlayer("super_campaign_id", 100020);
    reload();
    self->lev = 1000;
    map->onRestorShow();
    ASSERT_TRUE(driver->frames(300));
    std::vector<int> passed, unpassed;
    for (const auto& node : map->passedNodes()) passed.push_back(node->getTag());
    for (const auto& node : map->unpassedNodes()) unpassed.push_back(node->getTag());
    EXPECT_EQ(passed, (std::vector<int>{100019, 100002, 100003}));
    EXPECT_EQ(unpassed, (std::vector<int>{100020}));
    ASSERT_TRUE(map->figure());
    // Before the key stage 100004, on the side the route comes from.
    EXPECT_EQ(map->figure()->getPosition(), (routePoint(100004) - engine::Vec2{50, 0}));
    EXPECT_TRUE(map->figure()->getChildByName("top_arrow")->isVisible()) << "it has stopped";
}

// Each line runs from its stage to the next, whether the route climbs or falls there: one corner of
// its picture sits on its stage and the opposite corner on the next one.
TEST_F(CampaignMapTest, RouteLinesJoinTheirTwoStagesUpAndDown) {
    passChapterOneUpTo(100018);
    auto map = openMap();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->currentChapter(), 1);
    int climbing = 0, falling = 0;
    for (long long index = 1; index <= 17; ++index) {
        SCOPED_TRACE("line " + std::to_string(index));
        engine::NodePtr line = driver->findNode("route/line" + std::to_string(index));
        ASSERT_TRUE(line);
        const engine::Vec2 from = routePoint(100000 + index), to = routePoint(100001 + index);
        (to.y > from.y ? climbing : falling)++;
        const engine::Size size = line->getContentSize();
        const engine::Vec2 anchor = line->getAnchorPoint();
        const engine::Vec2 origin =
            line->getPosition() - engine::Vec2{anchor.x * size.width, anchor.y * size.height};
        // The corner on the stage, and the one across from it.
        const engine::Vec2 near = origin + engine::Vec2{anchor.x * size.width, anchor.y * size.height};
        const engine::Vec2 far =
            origin + engine::Vec2{(1 - anchor.x) * size.width, (1 - anchor.y) * size.height};
        EXPECT_LE(distance(near, from), 1.0f);
        EXPECT_LE(distance(far, to), 8.0f);
    }
    EXPECT_GT(climbing, 0);
    EXPECT_GT(falling, 0);
}

// The boss and the party stand on the route as character models: the model's own scale times 0.6,
// looping "wait3"; the boss faces the way the route comes in, on its stage.
TEST_F(CampaignMapTest, TheBossAndThePartyStandOnTheRouteAsCharacterModels) {
    passChapterOneUpTo(100004);
    auto map = openMap();
    ASSERT_TRUE(map);
    ASSERT_FALSE(map->unpassedNodes().empty());
    engine::NodePtr boss = map->unpassedNodes().back();
    ASSERT_EQ(boss->getTag(), 100004);
    const AppTables& tables = driver->context().tables();
    struct Case {
        const char* what;
        engine::NodePtr holder;
        int model;
    };
    const std::vector<double>& monsters = tables.campaign->monsterDisplay(100004);
    ASSERT_FALSE(monsters.empty());
    const std::optional<int> bossModel = tables.hero->modelID(static_cast<int>(monsters.back()));
    ASSERT_TRUE(bossModel);
    for (const Case& c : {Case{"boss", boss, *bossModel}, Case{"party", map->figure(), 10001018}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.holder);
        auto model = std::dynamic_pointer_cast<HeroAnimation>(c.holder->getChildByName("model"));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->modelId(), c.model);
        EXPECT_EQ(model->getCurrentAnimation().value_or(""), "wait3");
        EXPECT_NEAR(model->skeleton()->getBonePosition("Phead").y,
                    tables.model->modelScale(c.model) * 0.6 *
                        HeroAnimation::create(std::nullopt, c.model, 1, installedPictureSources())
                            ->skeleton()
                            ->getBonePosition("Phead")
                            .y,
                    0.01);
        EXPECT_EQ(model->getPosition(), (engine::Vec2{0, 0})) << "on its stage";
    }
    auto bossModelNode = std::dynamic_pointer_cast<HeroAnimation>(boss->getChildByName("model"));
    EXPECT_TRUE(bossModelNode->isFlippedX()) << "the route comes to 100004 from the left";
    EXPECT_EQ(boss->getPosition(), routePoint(100004));
}

// The head monsters' models are fetched before a chapter's route is drawn: the key stages' on the
// normal map. While they are still coming the chapter is not entered.
TEST_F(CampaignMapTest, AChapterIsEnteredOnceItsBossesModelsArePresent) {
    struct Downloads : AssetDownload {
        using AssetDownload::preloadCharacters;
        void downloadRes(const std::vector<std::string>&, Finished done) override {
            if (done) done(true);
        }
        void preloadCharacters(const std::vector<long long>& ids, Finished done) override {
            asked.push_back(ids);
            held = std::move(done);
        }
        std::vector<std::vector<long long>> asked;
        Finished held;
    };
    auto downloads = std::make_shared<Downloads>();
    setAssetDownload(downloads);
    auto map = openMap();
    ASSERT_TRUE(map);
    ASSERT_EQ(downloads->asked.size(), 1u);
    std::vector<long long> heads;
    const AppTables& tables = driver->context().tables();
    for (double stage : tables.chapter->normal(1))
        if (tables.campaign->campaignType(static_cast<int64_t>(stage)) >= 2)
            heads.push_back(
                static_cast<long long>(tables.campaign->monsterDisplay(static_cast<int64_t>(stage)).back()));
    ASSERT_FALSE(heads.empty());
    EXPECT_EQ(downloads->asked.front(), heads);
    EXPECT_FALSE(map->isInChapter()) << "the models are still coming";
    EXPECT_FALSE(driver->findNode("route"));
    auto done = std::move(downloads->held);
    ASSERT_TRUE(done);
    done(true);
    ASSERT_TRUE(driver->frames(2));
    EXPECT_TRUE(map->isInChapter());
    EXPECT_EQ(map->currentChapter(), 1);
    EXPECT_TRUE(driver->findNode("route/boss_node"));
}

// On the overview the current chapter's title carries the mark of the kind on show; the others
// are plain.
TEST_F(CampaignMapTest, TheCurrentChaptersTitleCarriesTheKindsMark) {
    setPlayer("normal_chapter_id", 2);
    setPlayer("normal_campaign_id", 200001);
    auto map = openMap();
    ASSERT_TRUE(map);
    ASSERT_TRUE(driver->tap("campaign_map/close_chapter"));
    ASSERT_TRUE(driver->frames(10));
    ASSERT_FALSE(map->isInChapter());
    struct Case {
        int chapter;
        bool shown, current;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        engine::NodePtr title = driver->findNode("map/title" + std::to_string(c.chapter));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->isVisible(), c.shown);
        EXPECT_EQ(title->getChildByName("current_node")->isVisible(), c.current);
        EXPECT_EQ(title->getChildByName("normal_node")->isVisible(), !c.current);
        engine::NodePtr marks = title->getChildByName("current_node");
        EXPECT_TRUE(marks->getChildByName("normal_icon")->isVisible());
        EXPECT_FALSE(marks->getChildByName("super_icon")->isVisible());
    }
}

// The city's chat bar would draw over the map and its stage details: it goes while the map is open.
TEST_F(CampaignMapTest, TheChatBarHidesWhileTheMapIsOpen) {
    WindowManager& windows = driver->context().windowManager();
    WindowPtr chat = windows.getWindow("chat_out_window");
    ASSERT_TRUE(chat);
    ASSERT_TRUE(chat->isVisible());
    ASSERT_TRUE(openMap());
    EXPECT_FALSE(chat->isVisible());
    windows.closeWindow("campaign_map");
    ASSERT_TRUE(driver->frames(5));
    EXPECT_TRUE(chat->isVisible());
}

// The top bar shows the energy with its icon and a plus button, as the city's bar does.
TEST_F(CampaignMapTest, TheEnergyReadsWithItsIconAndPlus) {
    ASSERT_TRUE(openMap());
    EXPECT_TRUE(driver->expect(Condition::visible("campaign_map/power_icon")));
    EXPECT_TRUE(driver->expect(Condition::visible("campaign_map/power_add_btn/power_add_img")));
    auto add = std::dynamic_pointer_cast<engine::Panel>(driver->findNode("campaign_map/power_add_btn"));
    ASSERT_TRUE(add);
    EXPECT_TRUE(!add->getBackGroundColor() || add->getBackGroundColor()->a == 0)
        << "no plain square under the plus";
    EXPECT_TRUE(driver->screenshot("campaign_map_energy"));
}

// The "+" of the energy is one of the clicks a sampled player's report counts.
TEST_F(CampaignMapTest, TheEnergyPlusCountsInTheClickSample) {
    ASSERT_TRUE(openMap());
    self->playerID = 101;
    self->lev = 5;
    self->buttonClickInfos.reset();
    ASSERT_TRUE(driver->tap("campaign_map/power_add_btn"));
    ASSERT_TRUE(driver->frames(3));
    ASSERT_TRUE(self->buttonClickInfos);
    EXPECT_EQ(*self->buttonClickInfos, std::vector<long long>{wire(ButtonFunctionId::TILI)});
    self->playerID = playerId;
}

// Without a guild model the guild kind stays shut, and the tap says so.
TEST_F(CampaignMapTest, TheGuildKindWithoutAGuildIsRefusedWithAToast) {
    auto map = openMap();
    ASSERT_TRUE(map);
    ASSERT_TRUE(driver->tap("campaign_map/guild_btn"));
    ASSERT_TRUE(driver->frames(3));
    EXPECT_EQ(toastText(), tr("CAMPAIGN_LOCKED"));
    EXPECT_EQ(map->campaignType(), CampaignType::NORMAL);
    EXPECT_TRUE(map->require("normal_btn_choose")->isVisible());
}

}  // namespace
}  // namespace ozu
