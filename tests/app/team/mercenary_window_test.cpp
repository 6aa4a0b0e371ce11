// With the guild function open the stage start asks the server for heroes to hire first; a player
// in no guild is offered none, and the team window with its empty hire list starts as usual.
#include <gtest/gtest.h>

#include "app/battle/world_admin.h"
#include "app/team/windows/select_team_mercenary_window.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

int heroCards(const SelectTeamWindow& window) {
    int n = 0;
    for (int slot = 3; slot <= 10; ++slot)
        if (auto card = window.strip()->cardAt(slot); card && card->data) ++n;
    return n;
}

TEST(MercenaryWindow, APlayerInNoGuildGetsAnEmptyHireListAndStartsWithHisOwnHeroes) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    ASSERT_TRUE(setStoredLevel(server, dev, 32));

    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->start());
    ASSERT_EQ(runScript(*driver, "campaign_dev.json").size(), 3u);
    ASSERT_TRUE(driver->tap("map_detail/start_btn"));
    ASSERT_TRUE(driver->waitForWindow("select_team_mercenary", 120));
    ASSERT_TRUE(driver->frames(10));
    auto window = std::dynamic_pointer_cast<SelectTeamMercenaryWindow>(
        driver->context().windowManager().getWindow("select_team_mercenary"));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->allTeamHeros().empty());
    EXPECT_EQ(heroCards(*window), 5);

    // The hire list holds only its placeholder; the team is not touched by the switch.
    ASSERT_TRUE(driver->tap("hero_list/mynode3"));
    ASSERT_TRUE(driver->frames(40));
    ASSERT_TRUE(driver->tap("btn_mercenary"));
    ASSERT_TRUE(driver->frames(2));
    EXPECT_EQ(window->menuType(), SelectTeamMercenaryWindow::MenuType::Mercenary);
    EXPECT_EQ(heroCards(*window), 0);
    EXPECT_EQ(window->team().size(), 1u);
    ASSERT_TRUE(driver->screenshot("team_mercenary_empty"));
    ASSERT_TRUE(driver->tap("btn_mercenary"));
    ASSERT_TRUE(driver->frames(2));
    EXPECT_EQ(heroCards(*window), 5);

    ASSERT_TRUE(driver->tap("hero_list/mynode4"));
    ASSERT_TRUE(driver->frames(2));
    ASSERT_TRUE(driver->tap("hero_list/mynode5"));
    ASSERT_TRUE(driver->frames(40));
    EXPECT_FALSE(window->selectMerHero());
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(driver->waitForWindow("alert", 60));
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForScene("CampaignBattleScene", 600));
    auto st = server.server().store().prepare("SELECT formation FROM fight_sessions");
    ASSERT_TRUE(st.step());
    const std::string formation = st.text(0);
    EXPECT_EQ(std::count(formation.begin(), formation.end(), '|'), 2) << formation;
    ASSERT_TRUE(WorldAdmin::running());
    WorldAdmin::running()->exit();
}

}  // namespace
}  // namespace ozu
