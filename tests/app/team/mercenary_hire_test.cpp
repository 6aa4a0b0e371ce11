// Hiring a guild mate's posted hero into a stage's team: the hire rules, the confirmation asked once
// per window, the start's rent fields with the hire out of the formation, the owner marked after the
// start; and a guild copy's team window that closes by itself after 60 seconds.
#include <gtest/gtest.h>

#include "../guild/guild_member.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/guild/models/self_guild.h"
#include "app/team/windows/select_team_mercenary_window.h"
#include "team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

std::string toastOf(test::ClientDriver& driver) {
    WindowPtr toast = driver.context().windowManager().getWindow("toast");
    return toast ? toast->openParams().value("message", "") : "";
}

std::string tr(test::ClientDriver& driver, const char* key) {
    return driver.context().windowManager().hooks().translate(key);
}

TEST(MercenaryHire, TheRulesTheConfirmationAndTheStartOfAHireOnlyTeam) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    ASSERT_GT(test::joinFirstSeededGuild(server.server().store(), dev, 35, 0), 0);
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->start());
    ASSERT_EQ(runScript(*driver, "campaign_dev.json").size(), 3u);
    ASSERT_TRUE(driver->tap("map_detail/start_btn"));
    ASSERT_TRUE(driver->waitForWindow("select_team_mercenary", 120));
    ASSERT_TRUE(driver->frames(10));
    WindowManager& windows = driver->context().windowManager();
    auto window =
        std::dynamic_pointer_cast<SelectTeamMercenaryWindow>(windows.getWindow("select_team_mercenary"));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->allTeamHeros().size(), 2u);
    ASSERT_TRUE(driver->tap("btn_mercenary"));
    ASSERT_TRUE(driver->frames(2));

    // Below the fee: refused, and the client takes no mana.
    SelfPlayer& self = selfOf(*driver);
    const HeroPtr first = window->allTeamHeros()[0];
    const long long fee = window->fee(*first).value_or(0);
    ASSERT_GT(fee, 0);
    const long long mana = self.mana;
    self.mana = fee - 1;
    ASSERT_TRUE(driver->tap("hero_list/mynode3"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(toastOf(*driver), tr(*driver, "MERCENARY_ERROR_TIP3"));
    EXPECT_TRUE(window->team().empty());
    self.mana = fee;
    ASSERT_TRUE(driver->tap("hero_list/mynode3"));
    ASSERT_TRUE(driver->frames(40));
    ASSERT_EQ(window->selectMerHero(), first);
    EXPECT_EQ(self.mana, fee);
    // A second hire is refused while one is in the team.
    ASSERT_TRUE(driver->tap("hero_list/mynode4"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(toastOf(*driver), tr(*driver, "MERCENARY_ERROR_TIP1"));
    EXPECT_EQ(window->team().size(), 1u);
    self.mana = mana;

    // The start asks first (after the plain window's question); cancelling leaves everything as it was, and
    // the next start asks again.
    const int fights = server.server().received(mid::FIGHT);
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(driver->waitForWindow("alert", 60)) << "five heroes owned, one chosen: go anyway?";
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForWindow("confirm_rent", 60));
    ASSERT_TRUE(driver->tap("confirm_rent/cancel_btn"));
    ASSERT_TRUE(driver->frames(10));
    EXPECT_FALSE(windows.isWindowOpen("confirm_rent"));
    EXPECT_EQ(window->team().size(), 1u);
    EXPECT_EQ(server.server().received(mid::FIGHT), fights);
    ASSERT_TRUE(driver->tap("btn_start"));
    ASSERT_TRUE(driver->waitForWindow("alert", 60)) << "five heroes owned, one chosen: go anyway?";
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForWindow("confirm_rent", 60));
    ASSERT_TRUE(driver->tap("confirm_rent/ok_btn"));
    ASSERT_TRUE(driver->waitForScene("CampaignBattleScene", 600));
    EXPECT_EQ(server.server().received(mid::FIGHT), fights + 1);

    // The hire alone: an empty formation; its fee went to the owner's post.
    auto session =
        server.server().store().prepare("SELECT formation FROM fight_sessions WHERE player_id = ?");
    session.bind(1, dev);
    ASSERT_TRUE(session.step());
    EXPECT_EQ(session.text(0), "");
    auto booked = server.server().store().prepare(
        "SELECT rent_award FROM guild_hire_posts WHERE owner_id = ? AND partner_id = ?");
    booked.bind(1, first->getPlayerID()).bind(2, first->getHeroID());
    ASSERT_TRUE(booked.step());
    EXPECT_EQ(booked.integer(0), fee);
    // The owner's heroes are taken in the guild's held list.
    auto* guild = driver->context().models().load<SelfGuild>(ModelType::SELF_GUILD);
    for (const nlohmann::json& hero : guild->getAllTeamHeros())
        EXPECT_FALSE(hero.value("can_rent", true)) << hero.dump();
    ASSERT_TRUE(WorldAdmin::running());
    WorldAdmin::running()->exit();
}

TEST(MercenaryHire, AGuildCopysTeamWindowClosesAfterSixtySeconds) {
    test::DevServerHost server;
    const long long dev = playerOf(server, "dev");
    ASSERT_GT(test::joinFirstSeededGuild(server.server().store(), dev, 35, 0), 0);
    auto driver = makeDriver(server);
    ASSERT_TRUE(driver->start());
    ASSERT_TRUE(driver->waitForWindow("main_building_main", 1800));
    ASSERT_TRUE(driver->waitForNetwork(600));
    WindowManager& windows = driver->context().windowManager();
    const nlohmann::json guildCopy = {{"type", wire(SelectTeamType::GUILD)},
                                      {"campaignType", wire(CampaignType::GUILD)},
                                      {"campaignID", 700030},
                                      {"guildChapterID", 7},
                                      {"allTeamHeros", nlohmann::json::array()}};
    windows.openWindow("select_team_mercenary", guildCopy);
    ASSERT_TRUE(driver->waitForWindow("select_team_mercenary", 60));
    // 60 seconds at 30 frames a second, from the window's making.
    ASSERT_TRUE(driver->frames(1770));
    EXPECT_TRUE(windows.isWindowOpen("select_team_mercenary"));
    ASSERT_TRUE(driver->frames(40));
    EXPECT_FALSE(windows.isWindowOpen("select_team_mercenary"));
    EXPECT_EQ(toastOf(*driver), tr(*driver, "EXCEED_GUILD_CAMPAIGN_TIME"));

    // A stage's window has no such limit.
    nlohmann::json stage = guildCopy;
    stage["type"] = wire(SelectTeamType::CAMPAIGN);
    stage["campaignType"] = wire(CampaignType::NORMAL);
    stage["campaignID"] = 100001;
    windows.openWindow("select_team_mercenary", stage);
    ASSERT_TRUE(driver->waitForWindow("select_team_mercenary", 60));
    ASSERT_TRUE(driver->frames(1900));
    EXPECT_TRUE(windows.isWindowOpen("select_team_mercenary"));
}

}  // namespace
}  // namespace ozu
