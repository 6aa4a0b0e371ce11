// The mission book opened from the city's bottom bar, against the development server.
#include <algorithm>

#include "app/core/enum_value.h"
#include "app/core/enums/mission_ids.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/mission.h"
#include "app/net/message_ids.h"
#include "app/player/windows/mission_window.h"
#include "engine/nodes/scroll_view.h"
#include "player_fixture.h"

namespace ozu::test {
namespace {

class MissionWindowTest : public PlayerWindowTest {
protected:
    std::shared_ptr<MissionWindow> open() {
        EXPECT_TRUE(client->tap("main_bottom_main/task_btn"));
        EXPECT_TRUE(client->waitForWindow("mission_window"));
        EXPECT_TRUE(client->frames(20));
        return std::dynamic_pointer_cast<MissionWindow>(windows().getWindow("mission_window"));
    }
    Mission& mission() { return *context().models().load<Mission>(ModelType::MISSION); }
    int sent(int id) { return host.server().received(id); }
};

TEST_F(MissionWindowTest, TheBottomBarOpensTheBookOnTheMainTabUpToLevelThirty) {
    ASSERT_EQ(self().lev, 30);
    auto window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentTab(), MissionWindow::MAIN_TAB);
    EXPECT_TRUE(client->expect(Condition::visible("main_container")));
    EXPECT_FALSE(client->expect(Condition::visible("daily_container")));
    EXPECT_FALSE(window->mainList().empty());
    // The floating chat bar would lie over the book's lower left.
    EXPECT_FALSE(client->expect(Condition::visible("chat_out_window")));
    // The week's caption stands clear of its first chest.
    auto span = [&](const char* name) {
        engine::NodePtr n = client->findNode(name);
        EXPECT_TRUE(n) << name;
        if (!n) return std::pair<engine::Vec2, engine::Vec2>{};
        const engine::Size s = n->getContentSize();
        return std::pair{n->convertToWorldSpace({0, 0}), n->convertToWorldSpace({s.width, s.height})};
    };
    const auto [captionLow, captionHigh] = span("mission_window/week_active_text");
    const auto [chestLow, chestHigh] = span("mission_window/active_box_1");
    const bool apart = captionHigh.x <= chestLow.x || chestHigh.x <= captionLow.x ||
                       captionHigh.y <= chestLow.y || chestHigh.y <= captionLow.y;
    EXPECT_TRUE(apart) << "caption " << captionLow.y << ".." << captionHigh.y << ", chest " << chestLow.y
                       << ".." << chestHigh.y;
    EXPECT_TRUE(client->screenshot("mission_main"));
    ASSERT_TRUE(client->tap("mission_window/daily_btn"));
    EXPECT_EQ(window->currentTab(), MissionWindow::DAILY_TAB);
    EXPECT_TRUE(client->expect(Condition::visible("daily_container")));
    // Two missions to a row, the last row holding one when the count is odd.
    const std::size_t rows = (window->dailyList().size() + 1) / 2;
    EXPECT_TRUE(client->findNode("daily_row_" + std::to_string(rows)));
    EXPECT_FALSE(client->findNode("daily_row_" + std::to_string(rows + 1)));
    EXPECT_TRUE(client->screenshot("mission_daily"));

    // A player past level thirty starts on the daily tab.
    windows().closeWindow("mission_window");
    ASSERT_TRUE(client->frames(20));
    EXPECT_TRUE(client->expect(Condition::visible("chat_out_window")));
    self().lev = 31;
    window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentTab(), MissionWindow::DAILY_TAB);
}

TEST_F(MissionWindowTest, ChestsShakeOnceReachedShowTheirAwardsWhileHeldAndClaimOnATap) {
    auto window = open();
    ASSERT_TRUE(window);
    Mission& m = mission();
    m.dayHuoyue = 65;
    m.dayAward = std::vector<long long>{1, 0, 0, 0, 0};
    m.DispatchChanges();
    ASSERT_TRUE(client->frames(10));
    EXPECT_TRUE(client->expect(Condition::visible("box_open_1")));
    EXPECT_FALSE(client->expect(Condition::visible("box_close_1")));
    EXPECT_TRUE(window->isShaking("box_close_2"));
    EXPECT_TRUE(client->findNode("box_close_2/texiao1")) << "the waiting glow";
    for (const char* still : {"box_close_3", "box_close_4", "box_close_5"})
        EXPECT_FALSE(window->isShaking(still));
    EXPECT_NEAR(window->progressPercent(), 65.0 / 150 * 100, 0.1);

    // Held, a chest not yet reached shows what it holds; released, nothing is sent.
    const int chestsBefore = sent(mid::GET_DAY_HUOYUE_AWARD);
    press("mission_window/box_close_3");
    ASSERT_TRUE(client->frames(2));
    EXPECT_TRUE(client->findNode("mission_award_tip"));
    EXPECT_TRUE(client->screenshot("mission_chest_tip"));
    release();
    ASSERT_TRUE(client->frames(2));
    EXPECT_FALSE(client->findNode("mission_award_tip"));
    EXPECT_EQ(sent(mid::GET_DAY_HUOYUE_AWARD), chestsBefore);

    // A reached chest is claimed; this server holds no points, so it refuses and the chest stays shut.
    ASSERT_TRUE(client->tap("mission_window/box_close_2"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(sent(mid::GET_DAY_HUOYUE_AWARD), chestsBefore + 1);
    EXPECT_TRUE(client->findNode("box_close_2/texiao2")) << "the opening effect plays at once";
    EXPECT_FALSE(client->findNode("box_close_2/texiao1"));
    EXPECT_EQ((*m.dayAward)[1], 0);
    EXPECT_FALSE(windows().isWindowOpen("award"));
}

TEST_F(MissionWindowTest, ADailyCellLeadsToItsFeatureUnlessTheFingerDragged) {
    auto window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(client->tap("mission_window/daily_btn"));
    const std::string energy = "daily_cell_" + std::to_string(wire(MissionIDs::DAILY::GET_ENERGY));
    ASSERT_TRUE(client->findNode(energy)) << "the energy mission is on the list";
    // Its row scrolled to the top of the list.
    const auto& ids = window->dailyList();
    const auto at = std::find(ids.begin(), ids.end(), wire(MissionIDs::DAILY::GET_ENERGY)) - ids.begin();
    auto list = std::dynamic_pointer_cast<engine::ScrollView>(client->findNode("daily_container"));
    list->jumpToTop();
    list->scrollBy({0, 120.0f * static_cast<float>(at / 2)});
    ASSERT_TRUE(client->frames(5));
    ASSERT_TRUE(client->drag("mission_window/" + energy, {0, 30}));
    ASSERT_TRUE(client->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("buy_power")) << "a drag chooses nothing";
    ASSERT_TRUE(client->waitFor(Condition::visible("mission_window/" + energy), 60));
    ASSERT_TRUE(client->tap("mission_window/" + energy));
    ASSERT_TRUE(client->waitForWindow("buy_power", 30))
        << "the energy check runs, and lets the purchase open";
}

TEST_F(MissionWindowTest, AMissionsStageOpensTheCampaignMapAndThatStagesDetail) {
    auto window = open();
    ASSERT_TRUE(window);
    window->enterCampaign({{"campaign_id", 100001}});
    ASSERT_TRUE(client->waitForWindow("campaign_map", 300));
    ASSERT_TRUE(client->waitForWindow("map_detail", 300)) << "the map walks on into the stage";
    EXPECT_FALSE(window->isEnterCampaign());
}

TEST_F(MissionWindowTest, AFailedWorldMapLoadLeavesTheCampaignJumpFreeToTryAgain) {
    auto window = open();
    ASSERT_TRUE(window);
    // A new game day makes the world map load again; another login of the same account ends this
    // client's session, so that load fails.
    Event day(event::ECONOMY, {{"daily_updates", {{"updates", nlohmann::json::object()}}}});
    context().dispatcher().dispatchEvent(day);
    ClientServices other(host.url());
    ASSERT_TRUE(other.login("dev", wholeNumber(self().region).value_or(1)).is_object());
    const int loads = sent(mid::LOAD_WORLD_MAP);
    window->onClickDailyMission(false, wire(MissionIDs::DAILY::CAMPAIGN_COUNT));
    EXPECT_TRUE(window->isEnterCampaign());
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(sent(mid::LOAD_WORLD_MAP), loads + 1);
    EXPECT_FALSE(windows().isWindowOpen("campaign_map"));
    EXPECT_FALSE(window->isEnterCampaign());
}

// The march mission's jump loads the march and opens its map.
TEST_F(MissionWindowTest, TheMarchMissionOpensTheMarchMap) {
    auto window = open();
    ASSERT_TRUE(window);
    const int loadsBefore = sent(mid::LOAD_MARCH);
    window->onClickDailyMission(false, wire(MissionIDs::DAILY::MARCH_COUNT));
    ASSERT_TRUE(client->waitForWindow("march", 120));
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(standInOpen("march"));
    EXPECT_EQ(sent(mid::LOAD_MARCH) - loadsBefore, 1);
    windows().closeWindow("march", {}, {.skipAnimation = true});
}

// The features these missions lead to are built later: each jump opens the feature's stand-in,
// and nothing goes to the server on the way but what the jump loads first where it can.
TEST_F(MissionWindowTest, JumpsLoadWhatTheirScreensShowFirst) {
    auto window = open();
    ASSERT_TRUE(window);
    using D = MissionIDs::DAILY;
    // The friend-gift jump loads the friends and opens the friends window on them.
    const int friendLoads = sent(mid::LOAD_FRIENDS);
    window->onClickDailyMission(false, wire(D::FRIEND_GIFT));
    ASSERT_TRUE(client->waitForWindow("social_system", 120));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_FALSE(standInOpen("social_system"));
    EXPECT_EQ(sent(mid::LOAD_FRIENDS) - friendLoads, 1);
    windows().closeWindow("social_system", {}, {.skipAnimation = true});
    // The arena's jump loads the arena and opens its screen with the answer.
    const int arenaLoads = sent(mid::LOAD_ARENA);
    window->onClickDailyMission(false, wire(D::ARENA_BATTLE_COUNT));
    ASSERT_TRUE(client->waitForWindow("exercise_window", 120));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_FALSE(standInOpen("exercise_window"));
    EXPECT_EQ(sent(mid::LOAD_ARENA) - arenaLoads, 1);
    EXPECT_TRUE(windows().getWindow("exercise_window")->openParams()["response"].contains("base_info"));
    windows().closeWindow("exercise_window", {}, {.skipAnimation = true});
    // The enchanting jump opens the workshop itself, which asks for the day's quick enchants.
    const int dayLoads = sent(mid::DAILY_CONSUNME_LOAD);
    window->onClickDailyMission(false, wire(D::RUNE_POWERUP));
    ASSERT_TRUE(client->waitForWindow("fumo", 120));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_FALSE(standInOpen("fumo"));
    EXPECT_EQ(sent(mid::DAILY_CONSUNME_LOAD) - dayLoads, 1);
    windows().closeWindow("fumo", {}, {.skipAnimation = true});
    // The mercenaries' jump loads the guild first; without a guild there are none to hire.
    const int guildLoads = sent(mid::LOAD_TEAM_BY_ID);
    window->onClickDailyMission(false, wire(D::MERCENARY));
    ASSERT_TRUE(client->frames(2));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(20));
    EXPECT_EQ(sent(mid::LOAD_TEAM_BY_ID), guildLoads + 1);
    EXPECT_FALSE(windows().isWindowOpen("guild_main"));
    EXPECT_FALSE(windows().isWindowOpen("guild_create"));
    // The skill-up mission leads to the hero roster, a screen of its own.
    window->onClickDailyMission(false, wire(D::SKILL_UP_COUNT));
    ASSERT_TRUE(client->waitForWindow("hero_collect", 120));
    EXPECT_FALSE(standInOpen("hero_collect"));
}

// The golden hand opens at once; the VIP window's recharge view after the charge records came.
TEST_F(MissionWindowTest, TheGoldenHandAndCrystalMissionsOpenTheirWindows) {
    auto window = open();
    ASSERT_TRUE(window);
    using D = MissionIDs::DAILY;
    const int before = host.server().receivedAll();
    window->onClickDailyMission(false, wire(D::CRYSTAL_TO_GOLD));
    ASSERT_TRUE(client->waitForWindow("golden_hand", 60));
    EXPECT_FALSE(standInOpen("golden_hand"));
    EXPECT_EQ(host.server().receivedAll(), before);
    windows().closeWindow("golden_hand", {}, {.skipAnimation = true});

    const int loads = sent(mid::QUERY_CHARGE_DATA);
    window->onClickDailyMission(false, wire(D::GET_CRYSTAL));
    ASSERT_TRUE(client->waitForWindow("vip", 120));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_FALSE(standInOpen("vip"));
    EXPECT_EQ(sent(mid::QUERY_CHARGE_DATA), loads + 1);
    EXPECT_EQ(host.server().receivedAll(), before + 1);
}

}  // namespace
}  // namespace ozu::test
