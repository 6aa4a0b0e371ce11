// The shipped activities and sign-in scripts (scripts/steps/activities_dev.json, sign_in_dev.json,
// activities_new.json) run through the driver: after each award the client's purse and bag equal
// the store's.
#include <gtest/gtest.h>

#include <memory>

#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/shipped_steps.h"

namespace ozu::test {
namespace {

// The id behind a login name, or 0 while no such account exists; ask only after the first login.
long long scriptPlayer(DevServerHost& server, const std::string& sid) {
    auto st = server.server().store().prepare("SELECT player_id FROM accounts WHERE sid = ?");
    st.bind(1, sid);
    return st.step() ? st.integer(0) : 0;
}

// COUNT gives a row even when nothing was claimed, so -1 stands for a failed query and not for
// zero claims.
long long claims(DevServerHost& server, long long player, long long activity) {
    auto st = server.server().store().prepare(
        "SELECT COUNT(*) FROM activity_claims WHERE player_id = ? AND activity_id = ?");
    st.bind(1, player).bind(2, activity);
    return st.step() ? st.integer(0) : -1;
}

// The client's purse and bag against the store's, at the first settled step after an award closed.
ShippedStepHooks inStepAfterAwards(ClientDriver& driver, DevServerHost& server, const std::string& sid,
                                   int& checked) {
    // Shared, because the hook outlives this function. driver, server and checked are held by
    // reference and must live as long as the script runs.
    auto pending = std::make_shared<bool>(false);
    ShippedStepHooks hooks;
    hooks.settled = [&driver, &server, sid, &checked, pending](std::size_t, const nlohmann::json& step) {
        // Only a wait for the award window to be gone counts, and the whole condition has to match
        // exactly.
        if (step.contains("wait") && step["wait"] == nlohmann::json{{"not", {{"window", "award"}}}})
            *pending = true;
        if (!*pending) return;
        *pending = false;
        SelfPlayer& self = *driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        auto stored = dev::DevPlayer::load(server.server().store(), scriptPlayer(server, sid));
        // A failed ASSERT leaves only this lambda, not the test. checked is not raised then, so
        // the test's final count fails too.
        ASSERT_TRUE(stored);
        EXPECT_EQ(self.crystal, stored->get("crystal"));
        EXPECT_EQ(self.mana, stored->get("mana"));
        auto st = server.server().store().prepare("SELECT item_id, num FROM items WHERE player_id = ?");
        st.bind(1, stored->id());
        // Each item row in the store is looked up in the client's bag; the item id is printed when
        // the numbers differ.
        while (st.step())
            EXPECT_EQ(self.getBackpack()->getItemNumByID(st.integer(0)), st.integer(1)) << st.integer(0);
        // Lets a test prove that the comparison really ran, since a hook that never fires would
        // otherwise pass unnoticed.
        ++checked;
    };
    return hooks;
}

std::unique_ptr<ClientDriver> scriptClient(DevServerHost& server, const std::string& sid) {
    ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = sid;
    return std::make_unique<ClientDriver>(options);
}

// Two scripts run one after the other on the same server and account. Each has its own client, and
// the block around it ends the first session before the second logs in.
TEST(ActivitiesScript, TheVeteranClaimsADayReadsTheBoardAndSignsIn) {
    DevServerHost server;
    server.server().postNotice("版本更新公告", "親愛的倖存者：|{#ff0000#今晚十點}{停機維護一小時}");
    server.server().postNotice("雙倍掉落", "關卡掉落翻倍，持續三天");
    int checked = 0;
    {
        auto driver = scriptClient(server, "dev");
        EXPECT_TRUE(runShippedSteps(*driver, "activities_dev.json",
                                    inStepAfterAwards(*driver, server, "dev", checked)));
    }
    EXPECT_EQ(claims(server, scriptPlayer(server, "dev"), 1002), 1);
    {
        auto driver = scriptClient(server, "dev");
        EXPECT_TRUE(
            runShippedSteps(*driver, "sign_in_dev.json", inStepAfterAwards(*driver, server, "dev", checked)));
    }
    // The counter runs on through both scripts, so this is the number of awards compared in total.
    EXPECT_EQ(checked, 2);
}

TEST(ActivitiesScript, TheVeteranBuysTheFundClaimsTwoStepsInARowAndTheTiersAfterACharge) {
    DevServerHost server;
    const long long now = server.clock().now();
    server.server().scheduleActivity(1010, 0, 0, -1, 1);
    // Each window opens ten seconds before now, so the activity is already running when the client
    // logs in, and closes three days later.
    for (long long id : {1012, 1022, 1024})
        server.server().scheduleActivity(id, now - 10, now + 3 * 86400, 3, 1);
    {
        // The seeded veteran exists once it logged in.
        auto first = scriptClient(server, "dev");
        ASSERT_TRUE(first->start());
        // Waiting for the main scene makes sure the login is complete before the player id is
        // looked up.
        ASSERT_TRUE(first->waitForScene("MainScene"));
    }
    const long long player = scriptPlayer(server, "dev");
    // Booked between the two sessions, so the scripted client finds the charge already there when
    // it logs in.
    server.server().bookCharge(player, 80001003);
    int checked = 0;
    auto driver = scriptClient(server, "dev");
    EXPECT_TRUE(runShippedSteps(*driver, "paid_activities_dev.json",
                                inStepAfterAwards(*driver, server, "dev", checked)));
    EXPECT_EQ(checked, 4);
    // The two steps claimed in a row leave two separate rows for this activity.
    EXPECT_EQ(claims(server, player, 1010), 2);
}

TEST(ActivitiesScript, TheVeteranViewsTheHeroOfferAndOpensAStreakBoxAfterACharge) {
    DevServerHost server;
    const long long now = server.clock().now();
    server.server().scheduleActivity(1025, now - 10, now + 7 * 86400, 7, 1);
    server.server().scheduleActivity(1027, now - 10, now + 3 * 86400, 3, 1);
    {
        auto first = scriptClient(server, "dev");
        ASSERT_TRUE(first->start());
        ASSERT_TRUE(first->waitForScene("MainScene"));
    }
    const long long player = scriptPlayer(server, "dev");
    // The day's 60 crystals reach the streak's daily amount.
    server.server().bookCharge(player, 80001007);
    int checked = 0;
    auto driver = scriptClient(server, "dev");
    EXPECT_TRUE(runShippedSteps(*driver, "streak_offer_dev.json",
                                inStepAfterAwards(*driver, server, "dev", checked)));
    EXPECT_EQ(checked, 1);
    auto st = server.server().store().prepare(
        "SELECT award_id FROM activity_run_claims WHERE player_id = ? AND activity_id = 1025");
    st.bind(1, player);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 1);
    // No second row, so exactly one box was opened.
    EXPECT_FALSE(st.step());
}

TEST(ActivitiesScript, ANewAccountViewsTheHeroOfferAndIsLedFromTheStreakToTheRechargeView) {
    DevServerHost server;
    const long long now = server.clock().now();
    server.server().scheduleActivity(1025, now - 10, now + 7 * 86400, 7, 1);
    server.server().scheduleActivity(1027, now - 10, now + 3 * 86400, 3, 1);
    {
        auto driver = scriptClient(server, "offer_new");
        // The account must be through the guide before the second script makes sense, so a failure
        // here ends the test.
        ASSERT_TRUE(runShippedSteps(*driver, "guide_skip_new.json"));
    }
    auto driver = scriptClient(server, "offer_new");
    // Runs without the purse hook: this script is expected to claim nothing, as the count of 0
    // below confirms.
    EXPECT_TRUE(runShippedSteps(*driver, "streak_offer_new.json"));
    auto st = server.server().store().prepare(
        "SELECT COUNT(*) FROM activity_run_claims WHERE player_id = ? AND activity_id = 1025");
    st.bind(1, scriptPlayer(server, "offer_new"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 0);
}

TEST(ActivitiesScript, ANewAccountClaimsItsFirstDayAtLevelOne) {
    DevServerHost server;
    {
        // The first client only gets the new account past the guide; the claim happens in a fresh
        // session.
        auto driver = scriptClient(server, "first_day");
        ASSERT_TRUE(runShippedSteps(*driver, "guide_skip_new.json"));
    }
    int checked = 0;
    auto driver = scriptClient(server, "first_day");
    EXPECT_TRUE(runShippedSteps(*driver, "activities_new.json",
                                inStepAfterAwards(*driver, server, "first_day", checked)));
    EXPECT_EQ(checked, 1);
    const long long player = scriptPlayer(server, "first_day");
    EXPECT_EQ(claims(server, player, 1002), 1);
    // Read from the client's own model, so it also shows that skipping the guide and claiming did
    // not raise the level.
    EXPECT_EQ(driver->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->lev, 1);
}

}  // namespace
}  // namespace ozu::test
