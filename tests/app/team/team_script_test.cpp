// The team window on the road to a battle, against a development server: the shipped script from the
// city to a started battle, and the refusals before and at the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/select_team_type.h"
#include "app/driver/driver_script.h"
#include "app/net/message_ids.h"
#include "app/storage/database.h"
#include "app/storage/formation.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/nodes/label.h"
#include "engine/render/texture.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

TEST(TeamScript, ThreeHeroesChosenOnTheTeamWindowGoIntoTheFightAndAreRemembered) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->start());
    const auto pictures = runScript(*driver, "team_dev.json");
    ASSERT_EQ(pictures.size(), 6u);
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    // The server opened the fight for the first stage with the three heroes in spot order, and the
    // client remembers the same team under the stage's campaign type.
    auto st = server.server().store().prepare("SELECT campaign_id, formation FROM fight_sessions");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 100001);
    const std::string formation = st.text(1);
    EXPECT_EQ(std::count(formation.begin(), formation.end(), '|'), 2) << formation;
    auto remembered = driver->context().db().formation()->getFormationData(1);
    ASSERT_TRUE(remembered);
    ASSERT_EQ(remembered->size(), 1u);
    std::string local;
    for (auto id : remembered->front()) local += (local.empty() ? "" : "|") + std::to_string(id);
    EXPECT_EQ(local, formation);
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("select_team"));
    // The battle would outlive the client and keep the next one from starting.
    ASSERT_TRUE(WorldAdmin::running());
    WorldAdmin::running()->exit();
}

long long storedStar(test::DevServerHost& server, long long player, long long stage) {
    auto st =
        server.server().store().prepare("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?");
    st.bind(1, player).bind(2, stage);
    return st.step() ? st.integer(0) : -1;
}

// The whole road, run as a player would: the stage is won, the victory confirmed and the map's
// figure walks on to the next stage; a second run against the same server fights from there.
TEST(TeamScript, TheRoadFromTheCityWinsTheCurrentStageAndTheFigureWalksOnToTheNext) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    struct Run {
        const char* script;
        long long fought, next;
    };
    for (const Run run :
         {Run{"road_dev.json", 100001, 100002}, Run{"road_stage2_dev.json", 100002, 100003}}) {
        SCOPED_TRACE(run.script);
        auto driver = makeDriver(server);
        ASSERT_TRUE(driver->start());
        const auto pictures = runScript(*driver, run.script);
        ASSERT_EQ(pictures.size(), 9u);
        for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

        EXPECT_GT(storedStar(server, dev, run.fought), 0);
        auto p = dev::DevPlayer::load(server.server().store(), dev);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->get("normal_campaign_id"), run.next);
        // The figure stands on the next stage's dot, the won stage is among the passed ones.
        auto map = std::dynamic_pointer_cast<CampaignMapWindow>(
            driver->context().windowManager().getWindow("campaign_map"));
        ASSERT_TRUE(map);
        EXPECT_EQ(map->currentStage(), run.next);
        ASSERT_TRUE(map->figure());
        auto dot = driver->findNode("route/dot_" + std::to_string(run.next));
        ASSERT_TRUE(dot);
        EXPECT_EQ(map->figure()->getPosition(), dot->getPosition());
        EXPECT_TRUE(driver->findNode("route/dot_" + std::to_string(run.fought)));
    }
}

const std::vector<HeroPtr>& teamOf(test::ClientDriver& driver) {
    static const std::vector<HeroPtr> none;
    auto window = std::dynamic_pointer_cast<SelectTeamWindow>(
        driver.context().windowManager().getWindow("select_team"));
    return window ? window->team() : none;
}

// The strip's heroes by hero-table id, slots 3 to 10.
std::vector<long long> stripTables(const SelectTeamWindow& window) {
    std::vector<long long> ids;
    for (int slot = 3; slot <= 10; ++slot)
        if (auto card = window.strip()->cardAt(slot); card && card->data)
            ids.push_back(card->data->getTableID());
    return ids;
}

TEST(TeamScript, TheRowFilterShowsOneRowWithoutTouchingTheTeamWhileTheChatBarStaysAway) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(openTeamWindow(*driver));
    WindowManager& windows = driver->context().windowManager();
    auto chat = windows.getWindow("chat_out_window");
    ASSERT_TRUE(chat);
    EXPECT_FALSE(chat->isVisible()) << "the chat bar would lie over the hero strip";
    auto window = std::dynamic_pointer_cast<SelectTeamWindow>(windows.getWindow("select_team"));
    ASSERT_TRUE(window);
    const std::vector<long long> all = stripTables(*window);
    ASSERT_EQ(all.size(), 5u);
    ASSERT_TRUE(driver->tap("hero_list/mynode3"));
    ASSERT_TRUE(driver->frames(40));
    ASSERT_EQ(window->team().size(), 1u);
    const HeroPtr member = window->team().front();

    // The dev account's front row: 10001002, 10001004 and 10001005; the back row the other two.
    const auto& partner = driver->context().battleTables().partner;
    struct Row {
        const char* button;
        int row;
        std::size_t shown;
    };
    ASSERT_TRUE(driver->tap("btn_select"));
    ASSERT_TRUE(driver->frames(12));
    EXPECT_TRUE(window->menuShown());
    for (const Row r : {Row{"btn_list/btn_qianpai", 1, 3}, Row{"btn_list/btn_houpai", 3, 2},
                        Row{"btn_list/btn_zhongpai", 2, 0}, Row{"btn_list/btn_all", 4, 5}}) {
        SCOPED_TRACE(r.button);
        ASSERT_TRUE(driver->tap(r.button));
        ASSERT_TRUE(driver->frames(2));
        EXPECT_EQ(window->selectedHeroClass(), r.row);
        const std::vector<long long> shown = stripTables(*window);
        EXPECT_EQ(shown.size(), r.shown);
        if (r.row != 4) {
            for (long long id : shown) {
                EXPECT_EQ(partner.distanceType(static_cast<int>(id)).value_or(0), r.row) << id;
            }
        }
        // Filtering never changes the team.
        ASSERT_EQ(window->team().size(), 1u);
        EXPECT_EQ(window->team().front(), member);
        if (r.row == 1) {
            ASSERT_TRUE(driver->screenshot("team_front_row"));
        }
    }
    EXPECT_EQ(stripTables(*window), all);
    ASSERT_TRUE(driver->tap("btn_select"));
    ASSERT_TRUE(driver->frames(12));
    EXPECT_FALSE(window->menuShown());

    // No saved team yet: the preset button says how to make one.
    ASSERT_TRUE(driver->tap("pre_btn"));
    ASSERT_TRUE(driver->waitForWindow("toast", 30));
    EXPECT_NE(windowTexts(*driver, "toast").find(driver->context().translate("PRETEAM_TIPS", false)),
              std::string::npos);
    ASSERT_TRUE(driver->tap("select_team/close"));
    ASSERT_TRUE(driver->waitFor(!Condition::window("select_team"), 60));
    // The campaign map below keeps the bar hidden; it comes back with the city.
    EXPECT_FALSE(chat->isVisible());
    windows.closeWindow("map_detail");
    windows.closeWindow("campaign_map");
    ASSERT_TRUE(driver->frames(5));
    EXPECT_TRUE(chat->isVisible());
}

TEST(TeamScript, APlayerBelowLevelFortyWithTheWholeCollectionInTheTeamIsShownTheStart) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(openTeamWindow(*driver));
    // The dev account is level 30 with five heroes: four in the team give no hint, the fifth does.
    for (int slot = 3; slot <= 6; ++slot) {
        ASSERT_TRUE(driver->tap("hero_list/mynode" + std::to_string(slot)));
        ASSERT_TRUE(driver->frames(2));
    }
    EXPECT_FALSE(driver->findNode("btn_start/hand"));
    ASSERT_TRUE(driver->tap("hero_list/mynode7"));
    ASSERT_TRUE(driver->frames(40));
    EXPECT_TRUE(driver->findNode("btn_start/hand"));
    ASSERT_TRUE(driver->screenshot("team_five_hint"));
    // A touch on the start button takes the hint away; the full team starts without asking.
    ASSERT_TRUE(driver->tap("btn_start"));
    EXPECT_FALSE(driver->findNode("btn_start/hand"));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("alert"));
    ASSERT_TRUE(driver->waitForScene("CampaignBattleScene", 600));
    WorldAdmin::running()->exit();
}

TEST(TeamScript, ARefusedNewYearStartFightsNothingAndAPresetNeedsFiveHeroes) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->startInCity());
    WindowManager& windows = driver->context().windowManager();
    struct Case {
        SelectTeamType type;
        bool asksFirst;
        const char* toast;  // nullptr: the server's refusal, whose text is the message table's
        bool staysOpen;
    };
    // The festival does not run: its start is refused and the window closes without a battle.
    for (const Case c : {Case{SelectTeamType::NEW_YEAR_MONSTER, true, nullptr, false},
                         Case{SelectTeamType::PRELOAD_NEW, false, "MUST_CHOOSE_FIVE_HEROS", true}}) {
        SCOPED_TRACE(wire(c.type));
        windows.openWindow("select_team", {{"type", wire(c.type)}, {"campaignID", 100001}});
        ASSERT_TRUE(driver->waitForWindow("select_team", 60));
        ASSERT_TRUE(driver->frames(10));
        if (c.type == SelectTeamType::NEW_YEAR_MONSTER) {
            // Its buff window comes up by itself.
            ASSERT_TRUE(driver->waitForWindow("new_year_buffs", 30));
            windows.closeWindow("new_year_buffs");
            ASSERT_TRUE(driver->frames(5));
        }
        ASSERT_TRUE(driver->tap("hero_list/mynode3"));
        ASSERT_TRUE(driver->frames(40));
        ASSERT_TRUE(driver->tap("btn_start"));
        if (c.asksFirst) {
            // One hero of five owned still asks first.
            ASSERT_TRUE(driver->waitForWindow("alert", 30));
            ASSERT_TRUE(driver->tap("alert/yes"));
        }
        ASSERT_TRUE(driver->waitForWindow("toast", 120));
        if (c.toast) {
            EXPECT_NE(windowTexts(*driver, "toast").find(driver->context().translate(c.toast, false)),
                      std::string::npos);
        }
        ASSERT_TRUE(driver->frames(120));
        EXPECT_EQ(windows.isWindowOpen("select_team"), c.staysOpen);
        if (c.staysOpen) {
            // Nothing marched off: the window stays usable, its preset button hidden for a preset.
            EXPECT_FALSE(driver->findNode("pre_bg")->isVisible());
            EXPECT_EQ(teamOf(*driver).size(), 1u);
        }
        EXPECT_FALSE(WorldAdmin::running());
        EXPECT_EQ(count(server, "SELECT COUNT(*) FROM fight_sessions"), 0);
        EXPECT_EQ(count(server, "SELECT COUNT(*) FROM new_year_sessions"), 0);
        if (windows.isWindowOpen("select_team")) windows.closeWindow("select_team");
        ASSERT_TRUE(driver->frames(5));
    }
}

TEST(TeamScript, WithoutEnergyTheStageDetailAlertsAndNoFightIsSent) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    auto p = dev::DevPlayer::load(server.server().store(), dev);
    ASSERT_TRUE(p);
    p->set("energy", 0);
    p->set("energy_time", server.clock().now());
    p->save(server.server().store());

    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->start());
    ASSERT_EQ(runScript(*driver, "campaign_dev.json").size(), 3u);
    ASSERT_TRUE(driver->tap("map_detail/start_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert", 60));
    EXPECT_NE(windowTexts(*driver, "alert").find(driver->context().translate("NOT_ENOUGH_ENERGY", false)),
              std::string::npos)
        << windowTexts(*driver, "alert");
    ASSERT_TRUE(driver->frames(60));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("select_team"));
    EXPECT_EQ(count(server, "SELECT COUNT(*) FROM fight_sessions"), 0);
}

TEST(TeamScript, AHeroTheServerNoLongerCountsAsOwnedIsRefusedAndTheClientSaysSo) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    const long long other = playerOf(server, "someone");
    const std::vector<long long> heroes = storedHeroIds(server, dev);
    ASSERT_GE(heroes.size(), 3u);

    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->start());
    ASSERT_EQ(runScript(*driver, "campaign_dev.json").size(), 3u);
    // A remembered team of three, planted in the local record.
    const std::string planted =
        std::to_string(heroes[0]) + "|" + std::to_string(heroes[1]) + "|" + std::to_string(heroes[2]);
    driver->context().db().formation()->setFormationData(1, planted);
    ASSERT_TRUE(driver->tap("map_detail/start_btn"));
    ASSERT_TRUE(driver->waitForWindow("select_team", 120));
    ASSERT_TRUE(driver->frames(10));
    auto window = std::dynamic_pointer_cast<SelectTeamWindow>(
        driver->context().windowManager().getWindow("select_team"));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->team().size(), 3u);
    // Meanwhile the second hero has gone to another player.
    {
        auto st = server.server().store().prepare("UPDATE heroes SET player_id = ? WHERE partner_id = ?");
        st.bind(1, other).bind(2, heroes[1]);
        st.run();
    }
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(driver->waitForWindow("alert", 60));
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitFor(!Condition::window("select_team"), 600));
    ASSERT_TRUE(driver->waitForWindow("toast", 60));
    const std::string shown = windowTexts(*driver, "toast");
    EXPECT_NE(shown.find(driver->context().translate("105b30010", false)), std::string::npos) << shown;
    EXPECT_EQ(count(server, "SELECT COUNT(*) FROM fight_sessions"), 0);
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("alert"));
}

}  // namespace
}  // namespace ozu
