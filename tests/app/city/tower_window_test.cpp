// The watchtower's repair dialog of the forced guide against a development server: what it shows
// by the opener's word, where its one button leads, and its guide steps.
#include <gtest/gtest.h>

#include "app/city/windows/tower_window.h"
#include "app/helpers/shared_fixture.h"
#include "app/model/self_player.h"
#include "devserver/dev_player.h"
#include "engine/layout/layout_loader.h"

namespace ozu::test {
namespace {

class TowerWindowTest : public SharedTest {
protected:
    long long storedGuide() {
        return dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0))->get("guide_id");
    }
    std::shared_ptr<TowerWindow> openTower(nlohmann::json params) {
        windows().openWindow("tower", std::move(params));
        EXPECT_TRUE(client->waitForWindow("tower", 60));
        EXPECT_TRUE(client->frames(20));
        return std::dynamic_pointer_cast<TowerWindow>(windows().getWindow("tower"));
    }
    std::string towerLabel(const char* name) {
        return textBelow(engine::findNodeByName(windows().getWindow("tower"), name));
    }
};

TEST_F(TowerWindowTest, ShowsTheItemByTheOpenersWordAlone) {
    struct Case {
        nlohmann::json params;
        const char* has;
        const char* caption;
    };
    const Case cases[] = {{nlohmann::json::object(), "0/1", "FIX_COLLECT"},
                          {{{"can_fix", false}}, "0/1", "FIX_COLLECT"},
                          {{{"can_fix", "yes"}}, "0/1", "FIX_COLLECT"},
                          {{{"can_fix", true}}, "1/1", "FIX"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.dump());
        ASSERT_TRUE(openTower(c.params));
        EXPECT_EQ(towerLabel("has"), c.has);
        EXPECT_EQ(towerLabel("button_label"), tr(c.caption));
        EXPECT_EQ(towerLabel("title"), tr("FIX_ITEM"));
        EXPECT_FALSE(
            engine::findNodeByName(windows().getWindow("tower"), "item_container")->getChildren().empty());
        EXPECT_FALSE(windows().isWindowOpen("guide")) << "no hand outside the guide";
        windows().closeWindow("tower", {}, {.skipAnimation = true});
        ASSERT_TRUE(client->frames(5));
    }
}

TEST_F(TowerWindowTest, CollectLeadsIntoTheCampaignOrOnlyClosesOverAnOpenMap) {
    ASSERT_TRUE(openTower(nlohmann::json::object()));
    ASSERT_TRUE(client->tap("tower/ok_button"));
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("tower"));
    ASSERT_TRUE(client->waitForWindow("campaign_map", 300));
    ASSERT_TRUE(client->waitForNetwork());
    WindowPtr map = windows().getWindow("campaign_map");

    ASSERT_TRUE(openTower(nlohmann::json::object()));
    ASSERT_TRUE(client->tap("tower/ok_button"));
    ASSERT_TRUE(client->frames(60));
    EXPECT_FALSE(windows().isWindowOpen("tower"));
    EXPECT_EQ(windows().getWindow("campaign_map"), map) << "the open map is left as it is";
}

TEST_F(TowerWindowTest, TheGuidePassesThroughTheDialogTwiceAndTheRepairHandsOverToTheCity) {
    // The first visit, without the item: the guide moves to the campaign's step, the hand on collect.
    forcedGuideAt(300136);
    ASSERT_TRUE(openTower(nlohmann::json::object()));
    EXPECT_EQ(self().storyData().getGuideID(), 300137);
    EXPECT_TRUE(windows().isWindowOpen("guide"));
    windows().closeWindow("tower", {}, {.skipAnimation = true});
    windows().closeWindow("guide", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(storedGuide(), 300137);

    // Back with the item after the third stage: the award shows it, and no hand waits under it.
    forcedGuideAt(300142);
    ASSERT_TRUE(openTower({{"can_fix", true}}));
    ASSERT_TRUE(windows().isWindowOpen("award"));
    EXPECT_FALSE(windows().isWindowOpen("guide"));
    const nlohmann::json awards =
        windows().getWindow("award")->openParams().value("awards", nlohmann::json());
    EXPECT_EQ(awards, nlohmann::json::parse(R"([{"table_id": 20001017, "item_num": 1}])"));
    windows().closeWindow("award", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(self().storyData().getGuideID(), 300143) << "the award's close moves the guide on";
    EXPECT_TRUE(windows().isWindowOpen("guide")) << "the hand on the repair button";

    // The repair, tapped through the hole: the guide moves to the end of the repair and the city
    // plays it on the tower.
    ASSERT_TRUE(client->frames(30));
    ASSERT_TRUE(client->tap("tower/ok_button"));
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("tower"));
    EXPECT_EQ(self().storyData().getGuideID(), 300144);
    EXPECT_TRUE(engine::findNodeByName(windows().getWindow("main_building_main"), "fix_tower_effect"));
    // The dialog's close gives the bars back before the repair hides them, not after.
    EXPECT_FALSE(windows().getWindow("main_bottom_main")->isVisible());
    EXPECT_FALSE(windows().getWindow("main_top_right")->isVisible());
    // The map zooms onto the tower wherever its layout puts it.
    ASSERT_TRUE(client->frames(20));
    auto tower = engine::findNodeByName(windows().getWindow("main_building_main"), "build_24");
    ASSERT_TRUE(tower);
    const engine::Vec2 at = tower->getParent()->convertToWorldSpace(tower->getPosition());
    EXPECT_NEAR(at.x, 640, 2);
    EXPECT_NEAR(at.y, 360, 2);
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(storedGuide(), 300144);
}

}  // namespace
}  // namespace ozu::test
