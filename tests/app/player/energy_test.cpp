// Energy bought with crystals and the recovery card, on a client logged in against the
// development server.
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/helpers/prompts.h"
#include "app/model/mission.h"
#include "app/net/message_ids.h"
#include "app/player/models/add_energy.h"
#include "app/player/windows/energy_tips_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/vip_table.h"
#include "player_fixture.h"

namespace ozu::test {
namespace {

// Buys energy with crystals through the top bar's dialog and through the AddEnergy model, then
// compares the client's player with the record the server keeps. The two sides are set separately:
// self() changes the client, store() changes the server's record without telling the client, so a
// test picks whose rule it meets. The plus button runs the client's checks first, while a direct
// addEnergy call leaves the decision to the server. Tests that need an answer wait for the network
// and run a few frames before they compare. In the hold test a press stays down until its matching
// release.
class EnergyTest : public PlayerWindowTest {
protected:
    // Read from the VIP table at the player's current level on each call, so a changed self().vip
    // changes the allowance too.
    long long allowed() { return static_cast<long long>(context().tables().vip->numEnergy(self().vip)); }
    // n counts from 1: with m purchases already made today, the next one costs price(m + 1).
    long long price(long long n) {
        return static_cast<long long>(context().tables().refreshCost->buyEnergyCost(n));
    }
    // Hands back the first step that failed, so the caller's assertion reports that step. On
    // success the answer has arrived, but the caller still runs frames before it reads the models.
    testing::AssertionResult buyOnce() {
        if (auto r = client->tap("main_top_right/power_add_btn"); !r) return r;
        if (auto r = client->waitForWindow("buy_power"); !r) return r;
        if (auto r = client->tap("buy_power/ok_btn"); !r) return r;
        return client->waitForNetwork();
    }
};

TEST_F(EnergyTest, APurchaseFromTheTopBarIsBookedOnBothSidesAndTheNextDialogMovesOn) {
    // Taken before the purchase, because the checks below are on differences, not on fixed
    // amounts.
    const long long crystal = stored("crystal");
    const long long energy = stored("energy");
    ASSERT_TRUE(client->tap("main_top_right/power_add_btn"));
    ASSERT_TRUE(client->waitForWindow("buy_power"));
    ASSERT_TRUE(client->frames(20));
    EXPECT_EQ(label("buy_power", "desc_text"), formatText(tr("BUY_POWER_DESC"), 0, allowed()) + ":");
    EXPECT_EQ(label("buy_power", "need_num"), std::to_string(price(1)));
    EXPECT_EQ(label("buy_power", "get_num"), "120");
    EXPECT_TRUE(client->screenshot("buy_power"));

    // The dialog closes at once; the answer books the purchase.
    ASSERT_TRUE(client->tap("buy_power/ok_btn"));
    // Checked before the network wait, so a dialog that stayed open until the answer would fail
    // here.
    EXPECT_FALSE(windows().isWindowOpen("buy_power"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(2));
    EXPECT_EQ(stored("buy_energy_times"), 1);
    EXPECT_EQ(stored("crystal"), crystal - price(1));
    EXPECT_EQ(stored("energy"), energy + 120);
    EXPECT_EQ(self().buyEnergyTimes, 1);
    EXPECT_EQ(self().crystal, crystal - price(1));
    EXPECT_EQ(self().getEnergy(), energy + 120);
    // The AddEnergy model keeps a purchase count of its own beside the player's, and both must
    // move.
    EXPECT_EQ(context().models().load<AddEnergy>(ModelType::ADD_ENERGY)->buyEnergyTimes, 1);

    ASSERT_TRUE(client->tap("main_top_right/power_add_btn"));
    ASSERT_TRUE(client->waitForWindow("buy_power"));
    // One purchase is booked now, so the text counts 1 and the price shown is that of the second.
    EXPECT_EQ(label("buy_power", "desc_text"), formatText(tr("BUY_POWER_DESC"), 1, allowed()) + ":");
    EXPECT_EQ(label("buy_power", "need_num"), std::to_string(price(2)));
    ASSERT_TRUE(client->tap("buy_power/cancel_btn"));
    EXPECT_FALSE(windows().isWindowOpen("buy_power"));
}

// The daily mission of an energy purchase counts it, in the store and on the client, so that its
// row offers the reward instead of another purchase.
TEST_F(EnergyTest, APurchaseCountsTheDailyMissionOfBuyingEnergy) {
    constexpr long long BUY_ENERGY_MISSION = 10019;
    auto* missions = context().models().load<Mission>(ModelType::MISSION);
    ASSERT_TRUE(missions);
    // Held by reference on purpose: the checks after the purchase read the new count through it,
    // which a copy taken here would not show.
    const auto& daily = missions->getDailyMissions();
    // A mission without an entry counts as zero; at() on a missing key would throw.
    const long long before = daily.count(BUY_ENERGY_MISSION) ? daily.at(BUY_ENERGY_MISSION).count : 0;
    ASSERT_EQ(before, 0);
    ASSERT_TRUE(buyOnce());
    ASSERT_TRUE(client->frames(2));
    auto st =
        host.server().store().prepare("SELECT count FROM missions WHERE player_id = ? AND table_id = ?");
    st.bind(1, self().playerID.value_or(0)).bind(2, BUY_ENERGY_MISSION);
    // Without a row there is no count to read, so the test stops here.
    ASSERT_TRUE(st.step()) << "the store keeps the mission's row";
    EXPECT_EQ(st.integer(0), 1);
    ASSERT_TRUE(daily.count(BUY_ENERGY_MISSION));
    EXPECT_EQ(daily.at(BUY_ENERGY_MISSION).count, 1);
    EXPECT_TRUE(daily.at(BUY_ENERGY_MISSION).isComplete);
}

TEST_F(EnergyTest, TheServerRefusesPastTheDaysAllowanceAndWithoutCrystals) {
    // Each case breaks one rule: the first has the allowance used up but plenty of crystals, the
    // second has no purchases yet but is one crystal short. The code is the message table's key
    // for the text the toast must contain.
    struct Case {
        const char* what;
        long long times;
        long long crystal;
        long long code;
    } cases[] = {
        {"purchases used up", allowed(), 100000, 20029},
        {"too few crystals", 0, price(1) - 1, 20014},
    };
    auto* model = context().models().load<AddEnergy>(ModelType::ADD_ENERGY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes the server's record alone. The client keeps its older numbers, which is why its
        // values are saved below and compared with themselves, not with the store.
        store("buy_energy_times", c.times);
        store("crystal", c.crystal);
        const long long energy = stored("energy");
        const long long crystal = self().crystal;
        const long long times = self().buyEnergyTimes;
        // Stays empty until the callback runs, which tells an answer that never came from one that
        // came with OK. The callback writes to this local, so the request must finish within the
        // loop pass.
        std::optional<error> heard;
        // Goes past the plus button, whose own check could stop the purchase before the server is
        // asked.
        model->addEnergy([&](error err) { heard = err; });
        ASSERT_TRUE(client->waitFor(Condition::networkIdle()));
        ASSERT_TRUE(client->frames(2));
        ASSERT_TRUE(heard);
        EXPECT_NE(*heard, error::OK);
        EXPECT_EQ(stored("buy_energy_times"), c.times);
        EXPECT_EQ(stored("crystal"), c.crystal);
        EXPECT_EQ(stored("energy"), energy);
        EXPECT_EQ(self().buyEnergyTimes, times);
        EXPECT_EQ(self().crystal, crystal);
        EXPECT_NE(toastText().find(context().tables().message->getContent(c.code)), std::string::npos)
            << toastText();
        // A toast left open could be read as the next case's message.
        windows().closeWindow("toast");
        ASSERT_TRUE(client->frames(2));
    }
}

TEST_F(EnergyTest, ThePlusButtonStopsAtTheEnergyLimitWhereTheShortageDialogDoesNot) {
    standIn({"VipWindow"});
    const long long limit =
        static_cast<long long>(context().tables().misc->getNumber("energy_max_limit").value_or(0));
    // A missing table entry reads as 0 and stops the test here, before a limit of 0 could pass for
    // a real one.
    ASSERT_GT(limit, 0);
    self().energy = limit;
    ASSERT_TRUE(client->tap("main_top_right/power_add_btn"));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(toastText(), tr("ENERGY_FULL_TIP"));
    EXPECT_FALSE(windows().isWindowOpen("buy_power"));

    // The energy still stands at the limit, yet accepting this prompt opens the purchase dialog,
    // which the plus button has just refused.
    showNotEnoughEnergy();
    ASSERT_TRUE(client->frames(20));
    ASSERT_TRUE(client->tap("alert/yes"));
    ASSERT_TRUE(client->waitForWindow("buy_power"));
    windows().closeWindow("buy_power");
    ASSERT_TRUE(client->frames(20));

    // Below the limit with the day's purchases used up: the prompt names the next VIP level.
    self().energy = limit - 1;
    // One point below the limit gets past the full-energy check, so the button reaches the check
    // on the day's purchases, where none are left.
    self().buyEnergyTimes = allowed();
    ASSERT_TRUE(client->tap("main_top_right/power_add_btn"));
    ASSERT_TRUE(client->waitForWindow("alert"));
    EXPECT_EQ(alertText(), formatText(tr("BUY_POWER_VIP_TIP"), self().vip + 1));
    EXPECT_TRUE(client->screenshot("energy_vip_prompt"));
}

TEST_F(EnergyTest, HoldingTheEnergyShowsTheRecoveryCountingDownUntilTheFingerLifts) {
    // Two points short of the cap, the last point 100 seconds ago.
    SelfPlayer& p = self();
    // The recovery cap comes from the player, not from the misc table's energy_max_limit that
    // stops the plus button.
    const long long cap = p.getEnergyLimit();
    const long long now = context().serverTime().getServerTime().value_or(0);
    p.energy = cap - 2;
    p.lastEnergy = now - 100;
    press("main_top_right/power_click");
    ASSERT_TRUE(client->waitForWindow("energy_tips"));
    ASSERT_TRUE(client->frames(2));
    const std::string first = label("energy_tips", "recover_text");
    // A point returns every 5 minutes. 100 of the 300 seconds have passed, so the next is due in
    // 200 (00:03:20), and the second missing point adds 300, making 500 (00:08:20).
    EXPECT_NE(first.find(formatText(tr("NEXT_ENERGY_RECOVERY"), "00:03:20")), std::string::npos) << first;
    EXPECT_NE(first.find(formatText(tr("RECOVER_ALL_ENERGY"), "00:08:20")), std::string::npos) << first;
    EXPECT_NE(first.find(formatText(tr("RECOVER_ENERGY_INTERVAL"), 5)), std::string::npos) << first;
    EXPECT_EQ(label("energy_tips", "times_text"),
              formatText(tr("BUY_ENERGY_TIMES"), 0) + "/" + std::to_string(allowed()));
    EXPECT_TRUE(client->screenshot("energy_tips"));
    // A second later (headless frames take no real time, so the last point is moved back).
    p.lastEnergy = *p.lastEnergy - 1;
    // Enough frames for the open card to refresh its text; both countdowns must drop by the same
    // second, to 199 and 499.
    ASSERT_TRUE(client->frames(31));
    const std::string later = label("energy_tips", "recover_text");
    EXPECT_NE(later.find("00:03:19"), std::string::npos) << later;
    EXPECT_NE(later.find("00:08:19"), std::string::npos) << later;
    // Lifts the finger at the spot the last press stored, so it has to come before the next press.
    release();
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("energy_tips"));

    // At the cap the card says so and the recovery line stands still.
    p.energy = cap;
    press("main_top_right/power_click");
    ASSERT_TRUE(client->waitForWindow("energy_tips"));
    EXPECT_EQ(label("energy_tips", "recover_text"), tr("ALREADY_RECOVER"));
    EXPECT_EQ(label("energy_tips", "time_text"),
              formatText(tr("TIME_NOW"), EnergyTipsWindow::timeOfDay(now)));
    // The clock is set forward by hand. The time line has to follow it while the recovery text
    // stays the same, which shows the card is still refreshing.
    context().serverTime().resetServerTime(static_cast<double>(now + 1));
    ASSERT_TRUE(client->frames(31));
    EXPECT_EQ(label("energy_tips", "recover_text"), tr("ALREADY_RECOVER"));
    EXPECT_EQ(label("energy_tips", "time_text"),
              formatText(tr("TIME_NOW"), EnergyTipsWindow::timeOfDay(now + 1)));
    release();
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("energy_tips"));
}

// Purchases at the day's allowance and at the exact price: the client's check, the server's refusal,
// and after each purchase the client's player equal to the store.
struct LimitCase {
    const char* what;
    long long made;     // purchases made today
    long long crystal;  // crystals held
    // The one expected outcome for both sides: the client offers the purchase and the server sells
    // it, or neither does.
    bool buys;
};

// With an allowance of 3, the last three cases start from 2, 3 and 4 purchases: the first pays
// price(3) and goes through, the others are refused despite a million crystals. The price comes in
// as a function because the fixture's price() is out of reach for a free function.
std::vector<LimitCase> casesFor(long long allowed, const std::function<long long(long long)>& price) {
    return {
        {"no purchase yet, exactly the price", 0, price(1), true},
        {"no purchase yet, one crystal short", 0, price(1) - 1, false},
        {"no purchase yet, one crystal over", 0, price(1) + 1, true},
        {"the last purchase of the day", allowed - 1, price(allowed), true},
        {"the allowance used up", allowed, 1000000, false},
        {"past the allowance", allowed + 1, 1000000, false},
    };
}

TEST_F(EnergyTest, ThePlusButtonOffersAPurchaseOnlyWithinTheAllowanceAndThePrice) {
    // At an allowance of 1 the day's last purchase would also be its first, and at 0 that case
    // would start from -1 purchases.
    ASSERT_GT(allowed(), 1);
    for (const LimitCase& c : casesFor(allowed(), [this](long long n) { return price(n); })) {
        SCOPED_TRACE(c.what);
        self().buyEnergyTimes = c.made;
        self().crystal = c.crystal;
        // Keeps the player under the energy limit, where the button would answer with a toast and
        // open neither window.
        self().energy = 0;
        ASSERT_TRUE(client->tap("main_top_right/power_add_btn"));
        ASSERT_TRUE(client->frames(5));
        EXPECT_EQ(windows().isWindowOpen("buy_power"), c.buys);
        EXPECT_EQ(windows().isWindowOpen("alert"), !c.buys) << "the shortage or the VIP level is named";
        // Whichever window opened must go, or the next case would find it still open and misjudge
        // the button.
        for (const char* open : {"buy_power", "alert"})
            if (windows().isWindowOpen(open)) windows().closeWindow(open);
        ASSERT_TRUE(client->frames(5));
    }
}

TEST_F(EnergyTest, TheServerSellsWithinTheAllowanceAndThePriceAndTheClientEqualsTheStore) {
    auto* model = context().models().load<AddEnergy>(ModelType::ADD_ENERGY);
    for (const LimitCase& c : casesFor(allowed(), [this](long long n) { return price(n); })) {
        SCOPED_TRACE(c.what);
        store("buy_energy_times", c.made);
        store("crystal", c.crystal);
        store("energy", 0);
        const long long energy = stored("energy");
        std::optional<error> heard;
        // Asks the server directly, so a refused case tests its rule and not the button's.
        model->addEnergy([&](error err) { heard = err; });
        ASSERT_TRUE(client->waitFor(Condition::networkIdle()));
        ASSERT_TRUE(client->frames(2));
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard == error::OK, c.buys);
        EXPECT_EQ(stored("buy_energy_times"), c.buys ? c.made + 1 : c.made);
        // The purchase after c.made others costs price(c.made + 1). On the day's last purchase
        // that is price(allowed), exactly what is held, so 0 is left; the case with one crystal
        // over leaves 1.
        EXPECT_EQ(stored("crystal"), c.buys ? c.crystal - price(c.made + 1) : c.crystal);
        // The two sides are compared after a sale alone. A refusal leaves the client with numbers
        // from before this case's store() calls.
        if (c.buys) {
            EXPECT_EQ(stored("energy"), energy + 120);
            EXPECT_EQ(self().buyEnergyTimes, stored("buy_energy_times"));
            EXPECT_EQ(self().crystal, stored("crystal"));
            EXPECT_EQ(self().getEnergy(), stored("energy"));
        }
        for (const char* open : {"toast", "alert"})
            if (windows().isWindowOpen(open)) windows().closeWindow(open);
        ASSERT_TRUE(client->frames(2));
    }
}

}  // namespace
}  // namespace ozu::test
