// The forced guide's steps on the victory and team windows, against the development server: where
// the overlay's hole lies, and where the guide moves on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "app/app_context.h"
#include "app/battle/windows/battle_win_window.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/guide/windows/guide_window.h"
#include "app/helpers/guide_functions.h"
#include "app/model/guide_checks.h"
#include "app/model/hero.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/new_guide_table.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/base_scene.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/director.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/guide_step.h"
#include "support/screen_box.h"

namespace ozu::test {
namespace {

// Keeps where the hole was cut; touches pass to what lies below.
struct RecordingOverlay : BaseWindow, GuideOverlay {
    static constexpr std::array<std::string_view, 0> REQUIRED_NODES{};
    using BaseWindow::BaseWindow;
    // The overlay's layout covers the stage; this stand-in lets every touch through.
    void init() override {
        BaseWindow::init();
        engine::Director::getInstance().getTouchDispatcher().removeListenersForNode(this);
    }
    void setCallback(std::function<void()>) override {}
    void addNode() override {}
    void setStencil(float w, float h, float x, float y, GuideHand side, const nlohmann::json&) override {
        hole = {w, h, x, y};
        hand = side;
    }
    std::array<float, 4> hole{};
    GuideHand hand = GuideHand::BOTTOM;
};

class GuideStepsTest : public testing::Test {
protected:
    void SetUp() override {
        ClientDriver::Options options;
        options.serverUrl = server.url();
        options.loginAccount = "dev";
        driver = std::make_unique<ClientDriver>(options);
        ASSERT_TRUE(driver->startInCity());
        ASSERT_TRUE(driver->frames(30));
        windows().classes().add<RecordingOverlay>("GuideWindow");
    }

    WindowManager& windows() { return driver->context().windowManager(); }
    StoryData& story() {
        return driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->storyData();
    }
    // The guide standing at the step, on the server too, as a login at that step followed by a jump
    // to it leaves it.
    void guideAt(GuideVersionB step) {
        guideAtId(wire(step));
        ASSERT_EQ(story().getGuideID(), wire(step));
    }
    void guideAtId(long long step) {
        auto st =
            server.server().store().prepare("UPDATE players SET record = json_set(record, '$.guide_id', ?)");
        st.bind(1, step);
        st.step();
        // A first version's step is taken as a login brings it: shifted to the second's.
        if (step < 300000)
            story().onDataFromBackend({{"guide_id", step}});
        else
            ASSERT_TRUE(standAtGuideStep(story(), step));
    }
    std::shared_ptr<RecordingOverlay> overlay() {
        return std::dynamic_pointer_cast<RecordingOverlay>(windows().getWindow("guide"));
    }
    // The hole's centre in stage coordinates.
    engine::Vec2 holeCentre() {
        auto o = overlay();
        return o ? o->convertToWorldSpace({o->hole[2], o->hole[3]}) : engine::Vec2{-1, -1};
    }
    engine::Vec2 worldCentre(const engine::NodePtr& node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    void hideShelter() {
        if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
            scene->hideGuildShelterLayer();
    }

    DevServerHost server;
    std::unique_ptr<ClientDriver> driver;
};

TEST_F(GuideStepsTest, TheVictoryWindowPointsAtItsWayOutAfterTheGuidesCampaignBattles) {
    struct Case {
        const char* what;
        std::optional<GuideVersionB> step;
        bool pointed;
    } cases[] = {
        {"the first battle's end", GuideVersionB::FIRST_CAMPAIGN_END, true},
        {"the fifth battle's end", GuideVersionB::FIVE_CAMPAIGN_END, true},
        {"a step in the first battle", GuideVersionB::FIRST_CAMPAIGN_STORY, false},
        {"past the guide", std::nullopt, false},
    };
    for (const Case& c : cases) {
        if (c.step) {
            guideAt(*c.step);
        } else {
            story().onDataFromBackend({{"guide_id", *driver->context().tables().newGuide->getLastID()}});
        }
        const long long before = story().getGuideID();
        auto win = windows().openWindow("battle_victory", {{"star", 3}, {"campaignId", 100001}});
        ASSERT_TRUE(win) << c.what;
        // The panels move in after the star clip; the pointer comes once they stand.
        ASSERT_TRUE(driver->frames(240)) << c.what;
        ASSERT_EQ(windows().isWindowOpen("guide"), c.pointed) << c.what;
        if (c.pointed) {
            const engine::NodePtr confirm = win->require("confirm_btn");
            EXPECT_EQ(holeCentre(), worldCentre(confirm)) << c.what;
            EXPECT_FLOAT_EQ(overlay()->hole[0], confirm->getContentSize().width) << c.what;
            EXPECT_EQ(overlay()->hand, GuideHand::TOP) << c.what;
        }
        // The window only points; the level-up after it moves the guide on.
        EXPECT_EQ(story().getGuideID(), before) << c.what;
        windows().closeWindow("guide", {}, {.skipAnimation = true});
        windows().closeWindow("battle_victory", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(5));
    }
}

TEST_F(GuideStepsTest, TheFirstStagesTeamIsPickedCardByCardAndThenTheStartIsPointedAt) {
    guideAt(GuideVersionB::FIRST_CAMPAIGN_CARD_ENTER);
    auto window = std::dynamic_pointer_cast<SelectTeamWindow>(
        windows().openWindow("select_team", {{"campaignID", 100001}}));
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver->frames(20));
    hideShelter();
    const GuideVersionB steps[] = {GuideVersionB::FIRST_CAMPAIGN_CARD_1, GuideVersionB::FIRST_CAMPAIGN_CARD_2,
                                   GuideVersionB::FIRST_CAMPAIGN_CARD_3};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(story().getGuideID(), wire(steps[k]));
        // The first three cards of the strip in turn, each under a hole of 90 by 180.
        const HeroStripCardPtr card = window->strip()->cardAt(3 + static_cast<int>(k));
        ASSERT_TRUE(card && card->data);
        EXPECT_EQ(holeCentre(), worldCentre(card)) << k;
        EXPECT_EQ(overlay()->hole[0], 90);
        EXPECT_EQ(overlay()->hole[1], 180);
        // A tap in the hole puts the card's hero into the team.
        ASSERT_TRUE(driver->tap(holeCentre()));
        ASSERT_TRUE(driver->frames(10));
        ASSERT_EQ(window->team().size(), k + 1);
        EXPECT_NE(std::find(window->team().begin(), window->team().end(), card->data), window->team().end());
    }
    EXPECT_EQ(story().getGuideID(), wire(GuideVersionB::FIRST_CAMPAIGN_BATTLE));
    // Over the start button itself, wherever the layout puts it.
    EXPECT_EQ(holeCentre(), worldCentre(window->require("btn_start")));
    EXPECT_EQ(overlay()->hole[0], window->require("btn_start")->getContentSize().width);
    ASSERT_TRUE(driver->waitForNetwork());
    auto st = server.server().store().prepare("SELECT json_extract(record, '$.guide_id') FROM players");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), wire(GuideVersionB::FIRST_CAMPAIGN_BATTLE));
}

TEST_F(GuideStepsTest, LaterTeamStepsPointAtTheStartAndOutsideTheGuideNothingHappens) {
    guideAt(GuideVersionB::THIRD_CAMPAIGN_CARD_ENTER);
    WindowPtr later = windows().openWindow("select_team", {{"campaignID", 100003}});
    ASSERT_TRUE(later);
    ASSERT_TRUE(driver->frames(20));
    EXPECT_EQ(story().getGuideID(), wire(GuideVersionB::THIRD_CAMPAIGN_BATTLE));
    EXPECT_EQ(holeCentre(), worldCentre(engine::findNodeByName(later, "btn_start")));
    windows().closeWindow("guide", {}, {.skipAnimation = true});
    windows().closeWindow("select_team", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(10));

    // Past the guide: no overlay, the strip scrolls, and the progress stays.
    const long long last = *driver->context().tables().newGuide->getLastID();
    story().onDataFromBackend({{"guide_id", last}});
    auto window = std::dynamic_pointer_cast<SelectTeamWindow>(
        windows().openWindow("select_team", {{"campaignID", 100001}}));
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("guide"));
    ASSERT_TRUE(driver->tap(worldCentre(window->strip()->cardAt(3))));
    ASSERT_TRUE(driver->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("guide"));
    EXPECT_EQ(story().getGuideID(), last);
}

// The map's steps of the guide in force; a step reached under the first version resumes on the
// second's id, as the server's record brings it.
TEST_F(GuideStepsTest, TheCampaignMapPointsAtTheSixthStageAndAFirstVersionStepResumes) {
    struct Case {
        const char* what;
        long long step;
        long long after;  // the guide's step once the map has placed its hand
    } cases[] = {
        {"the sixth stage, second version only", 300181, 300182},
        {"the fifth stage reached under the first version", 200160, 300161},
    };
    for (const Case& c : cases) {
        guideAtId(c.step);
        auto map = std::dynamic_pointer_cast<CampaignMapWindow>(
            windows().openWindow("campaign_map", nlohmann::json::object()));
        ASSERT_TRUE(map) << c.what;
        ASSERT_TRUE(driver->frames(10)) << c.what;
        ASSERT_TRUE(windows().isWindowOpen("guide")) << c.what;
        // Over the figure, which stands on the stage the player goes on to.
        ASSERT_TRUE(map->figure()) << c.what;
        EXPECT_EQ(holeCentre(), map->figure()->getParent()->convertToWorldSpace(map->figure()->getPosition()))
            << c.what;
        EXPECT_EQ(overlay()->hole[0], 100) << c.what;
        EXPECT_EQ(overlay()->hole[1], 160) << c.what;
        EXPECT_EQ(story().getGuideID(), c.after) << c.what;
        windows().closeWindow("guide", {}, {.skipAnimation = true});
        windows().closeWindow("campaign_map", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(5));
    }
}

// The tip of the item sources stands beside the list, clear of its rows (the first is the hole's).
TEST_F(GuideStepsTest, TheSourcesTipLeavesTheSourceRowsAndTheHoleClear) {
    SelfPlayer& self = *driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(self.getHeros() && !self.getHeros()->empty());
    const nlohmann::json compose = {{"item", {{"table_id", 20001010}}},
                                    {"hero", self.getHeros()->front()->getHeroID()},
                                    {"equipIndex", 4},
                                    {"collected", false}};
    // The real overlay, which places the tip.
    windows().classes().add<GuideWindow>("GuideWindow");
    guideAt(GuideVersionB::CLICK_GET_WAY);
    WindowPtr window = windows().openWindow("hero_equip_compose", compose);
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(20));
    // The hand is on the button first; its tap opens the sources and the hand moves to the first.
    ASSERT_TRUE(driver->tap("hero_equip_compose/main_btn"));
    ASSERT_TRUE(driver->waitForNetwork());
    // The tip slides in before it stands.
    ASSERT_TRUE(driver->frames(90));
    auto guide = std::dynamic_pointer_cast<GuideWindow>(windows().getWindow("guide"));
    ASSERT_TRUE(guide);
    ASSERT_TRUE(guide->hasTip());
    engine::NodePtr bubble = engine::findNodeByName(guide->tip(), "new_tip_bg");
    ASSERT_TRUE(bubble);
    const engine::Rect tip = screenBox(*bubble);
    int rows = 0;
    for (int r = 1; r <= 4; ++r)
        if (engine::NodePtr row = engine::findNodeByName(window, "way_row_" + std::to_string(r))) {
            ++rows;
            EXPECT_FALSE(tip.intersectsRect(screenBox(*row))) << "row " << r;
        }
    EXPECT_GE(rows, 2);
    EXPECT_TRUE(driver->screenshot("guide_sources_tip"));
    windows().closeWindow("guide", {}, {.skipAnimation = true});
    windows().closeWindow("hero_equip_compose", {}, {.skipAnimation = true});
}

// Every step that points at a control puts its hole over that control as the layout places it: a
// tap in the hole's middle lands on it. (The team window's cards and start, the victory window and
// the chapter map's figure are checked above, the big-skill prompt's with the tutorial battle; the
// battles' other holes are followed by the whole guide's run, which stops if a tap misses.)
TEST_F(GuideStepsTest, EachStepsHoleContainsTheMiddleOfItsControl) {
    SelfPlayer& self = *driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(self.getHeros() && !self.getHeros()->empty());
    const HeroPtr hero = self.getHeros()->front();
    const nlohmann::json heroMain = {{"heros", {hero->getHeroID()}}, {"current", 1}};
    const nlohmann::json compose = {{"item", {{"table_id", 20001010}}},
                                    {"hero", hero->getHeroID()},
                                    {"equipIndex", 4},
                                    {"collected", false}};
    struct Case {
        GuideVersionB step;
        const char* window;
        nlohmann::json params;
        // The control under the hole, by its path in the window; or a card of the roster by place.
        const char* control;
    } cases[] = {
        {GuideVersionB::CLICK_HERO_BUTTON, "main_bottom_main", nullptr, "hero_btn"},
        {GuideVersionB::CLICK_FIRST_HERO, "hero_main", heroMain, "advance_btn"},
        {GuideVersionB::CLICK_ONE_EQUIP, "hero_main", heroMain, "item_4"},
        {GuideVersionB::CLICK_ADVANCE, "hero_main", heroMain, "advance_btn"},
        {GuideVersionB::CLICK_YALUN_2, "hero_main", heroMain, "lev_up_btn"},
        {GuideVersionB::CLICK_SKILL, "hero_main", heroMain, "skill_btn"},
        {GuideVersionB::CLOSE_HERO_MAIN, "hero_main", heroMain, "close"},
        {GuideVersionB::CLICK_GET_WAY, "hero_equip_compose", compose, "main_btn"},
        {GuideVersionB::FIRST_CAMPAIGN, "map_detail", {{"campaignID", 100001}}, "start_btn"},
        {GuideVersionB::LEVEL_UP_4, "map_detail", {{"campaignID", 100004}}, "close"},
        {GuideVersionB::CLICK_HERO_BUTTON_2, "hero_collect", nullptr, "card_row_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window + std::string(" at ") + std::to_string(wire(c.step)));
        guideAt(c.step);
        const bool bar = std::string(c.window) == "main_bottom_main";
        WindowPtr window =
            bar ? windows().getWindow(c.window)
                : windows().openWindow(c.window, c.params.is_null() ? nlohmann::json::object() : c.params);
        ASSERT_TRUE(window);
        ASSERT_TRUE(driver->waitForNetwork());
        ASSERT_TRUE(driver->frames(20));
        if (bar) dynamic_cast<GuideStepHost&>(*window).checkGuide();
        ASSERT_TRUE(driver->frames(2));
        ASSERT_TRUE(overlay());
        engine::NodePtr control;
        if (std::string(c.control) == "card_row_1") {
            // The roster's hole is a place of the screen: over the first card of the list.
            control = engine::findNodeByName(
                window, "hero_card_" + std::to_string(self.getHeros()->front()->getTableID()));
        } else {
            control = window->require(c.control);
        }
        ASSERT_TRUE(control);
        const engine::Vec2 middle = worldCentre(control);
        const auto& h = overlay()->hole;
        const engine::Vec2 at = holeCentre();
        EXPECT_LT(std::abs(middle.x - at.x), h[0] / 2)
            << "hole at " << at.x << "," << at.y << ", control at " << middle.x << "," << middle.y;
        EXPECT_LT(std::abs(middle.y - at.y), h[1] / 2)
            << "hole at " << at.x << "," << at.y << ", control at " << middle.x << "," << middle.y;
        windows().closeWindow("guide", {}, {.skipAnimation = true});
        if (!bar) windows().closeWindow(c.window, {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(5));
    }
}

}  // namespace
}  // namespace ozu::test
