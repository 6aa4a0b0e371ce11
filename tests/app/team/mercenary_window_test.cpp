// With the guild function open the stage start asks the server for heroes to hire first; a player
// in no guild is offered none, and the team window with its empty hire list starts as usual.
#include <gtest/gtest.h>

#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/team/windows/select_team_mercenary_window.h"
#include "engine/layout/layout_loader.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

// Both tests drive a client with taps and frame steps against a server host of their own, then
// read the state of the window they opened. The first walks from login to battle and checks that
// looking into the hire list leaves the chosen team alone. The second opens the window directly
// with one made-up hire and compares its card under two campaign types. Both rely on cards sitting
// in the strip from slot 3 on; this helper scans slots 3 to 10 and counts only cards with data, so
// an empty slot or a bare placeholder adds nothing.
int heroCards(const SelectTeamWindow& window) {
    int n = 0;
    for (int slot = 3; slot <= 10; ++slot)
        if (auto card = window.strip()->cardAt(slot); card && card->data) ++n;
    return n;
}

TEST(MercenaryWindow, APlayerInNoGuildGetsAnEmptyHireListAndStartsWithHisOwnHeroes) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    // The level goes into the store before the client starts, because the client takes its player
    // from the login and nothing here reloads it.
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
    // Five of the eight scanned slots are filled, one for each of the player's own heroes.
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
    // The same button leads back: a second tap swaps the own heroes in again, so the count returns
    // from 0 to 5.
    ASSERT_TRUE(driver->tap("btn_mercenary"));
    ASSERT_TRUE(driver->frames(2));
    EXPECT_EQ(heroCards(*window), 5);

    // Slots 4 and 5 join the hero tapped from slot 3, which makes a team of three.
    ASSERT_TRUE(driver->tap("hero_list/mynode4"));
    ASSERT_TRUE(driver->frames(2));
    ASSERT_TRUE(driver->tap("hero_list/mynode5"));
    ASSERT_TRUE(driver->frames(40));
    EXPECT_FALSE(window->selectMerHero());
    ASSERT_TRUE(driver->tap("btn_start"));
    // Starting with these three heroes raises an alert, and the battle scene loads only once it is
    // accepted.
    ASSERT_TRUE(driver->waitForWindow("alert", 60));
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForScene("CampaignBattleScene", 600));
    auto st = server.server().store().prepare("SELECT formation FROM fight_sessions");
    ASSERT_TRUE(st.step());
    const std::string formation = st.text(0);
    // Ids are joined with '|', so three heroes such as 7, 8 and 9 give "7|8|9" with two
    // separators. Counting them checks the team's size without tying the test to ids or order.
    EXPECT_EQ(std::count(formation.begin(), formation.end(), '|'), 2) << formation;
    ASSERT_TRUE(WorldAdmin::running());
    // The battle is left by hand while driver and server still exist; both are destroyed when the
    // test returns.
    WorldAdmin::running()->exit();
}

TEST(MercenaryWindow, InTheMarchAHireCardShowsItsBarsInPlaceOfTheHerosName) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->startInCity());
    // An own hero's record supplies all the fields a card needs. The json object is a separate
    // value, so the changes below do not reach the player's hero.
    nlohmann::json hire = selfOf(*driver).heros_->front()->record();
    hire["player_id"] = 99;
    hire["player_name"] = "Ally";
    hire["rent_need_mana"] = 0;
    hire["can_rent"] = true;
    WindowManager& windows = driver->context().windowManager();
    struct Case {
        const char* name;
        int type;
        int campaignType;
        bool march;
    };
    for (const Case c :
         {Case{"march", wire(SelectTeamType::MARCH), wire(CampaignType::MARCH), true},
          Case{"campaign", wire(SelectTeamType::CAMPAIGN), wire(CampaignType::NORMAL), false}}) {
        SCOPED_TRACE(c.name);
        windows.openWindow("select_team_mercenary", {{"type", c.type},
                                                     {"campaignType", c.campaignType},
                                                     {"enemyTeam", nlohmann::json::array()},
                                                     {"allTeamHeros", {hire}}});
        ASSERT_TRUE(driver->waitForWindow("select_team_mercenary", 60));
        ASSERT_TRUE(driver->frames(10));
        ASSERT_TRUE(driver->tap("btn_mercenary"));
        ASSERT_TRUE(driver->frames(2));
        auto window =
            std::dynamic_pointer_cast<SelectTeamMercenaryWindow>(windows.getWindow("select_team_mercenary"));
        ASSERT_TRUE(window);
        // With a single hire in the list its card takes slot 3, the first one that holds heroes.
        HeroStripCardPtr card = window->strip()->cardAt(3);
        ASSERT_TRUE(card && card->data);
        engine::NodePtr name = engine::findNodeByName(card, "name_text");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->isVisible(), !c.march);
        // The cast turns the found node into a plain yes or no: the march must have the bar node,
        // the campaign must not have it at all, while the name node exists in both and is only
        // hidden.
        EXPECT_EQ(static_cast<bool>(engine::findNodeByName(card, "march_hp")), c.march);
        EXPECT_TRUE(engine::findNodeByName(card, "owner_name"));
        if (c.march) {
            ASSERT_TRUE(driver->screenshot("team_mercenary_march"));
        }
        // Closing the window here makes the next case open a new one with its own parameters.
        windows.closeWindow("select_team_mercenary");
        ASSERT_TRUE(driver->frames(10));
    }
}

}  // namespace
}  // namespace ozu
