// The campaign map's award box, stage links from other windows and the super map, against a
// development server as the player "dev" meets them.
#include <gtest/gtest.h>

#include "app/app_tables.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/campaign/windows/map_detail_window.h"
#include "app/common/enum_value.h"
#include "logged_in_dev.h"

namespace ozu {
namespace {

constexpr long long LAST_STAGE = 100018;  // chapter 1's award box stands on it
constexpr long long KEY_BEFORE = 100016;  // the last key stage before it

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
    ASSERT_TRUE(driver->findNode("route/award_box"));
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

}  // namespace
}  // namespace ozu
