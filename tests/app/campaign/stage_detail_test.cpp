// The stage detail's sweeps, ticket purchase and reset against a development server, as the
// player "dev" meets them.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/campaign/windows/buy_sweep_item_window.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/campaign/windows/map_detail_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/text_format.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "logged_in_dev.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

// Sets up a stage's stars, attempts, tickets and currencies in the store, opens the detail window
// on them and taps through sweeping, buying, resetting and starting. After a server call the tests
// let the network settle and run a few frames before they look, since the answer has to reach the
// models and then the labels. Results are compared in the store, in the client's models and on
// screen, so a change that stops at one of them is caught. The last two tests cover how the detail
// hands back to the windows around it.
constexpr long long TICKET = MapDetailWindow::SWEEP_ITEM_ID;
constexpr long long SMALL_STAGE = 100002;  // no daily limit, 6 energy
constexpr long long SUPER_STAGE = 100019;  // three attempts a day

class StageDetailTest : public test::LoggedInDev {
protected:
    // The client's records brought up to the store, then the detail of the stage opened.
    std::shared_ptr<MapDetailWindow> open(long long id, CampaignType kind) {
        reload();
        nlohmann::json params = {{"campaign_id", id}, {"campaign_type", wire(kind)}};
        // The function returns a value, so ASSERT cannot be used here; it records a failure and
        // returns null, and callers must check the pointer before going on.
        if (!self->worldMaps_ || !self->worldMaps_->count(id)) {
            ADD_FAILURE() << "no record of " << id << " for player " << playerId;
            return nullptr;
        }
        const StageRecord& r = self->worldMaps_->at(id);
        // The detail is handed the stage's record along with its id, built from the freshly loaded
        // model. A field absent from the record goes in as 0, which for dailyLimit reads as no
        // attempts left, not as no limit.
        params["campaign_info"] = {{"star", r.star.value_or(0)},
                                   {"dailyLimit", r.dailyLimit.value_or(0)},
                                   {"resetCount", r.resetCount.value_or(0)}};
        WindowManager& windows = driver->context().windowManager();
        windows.openWindow("map_detail", params);
        EXPECT_TRUE(driver->frames(5));
        return std::dynamic_pointer_cast<MapDetailWindow>(windows.getWindow("map_detail"));
    }
};

TEST_F(StageDetailTest, StarsDecideTheFramesAndTheSweepPanel) {
    for (long long stars : {0, 1, 2, 3}) {
        stage(SMALL_STAGE, stars, -1);
        auto detail = open(SMALL_STAGE, CampaignType::NORMAL);
        ASSERT_TRUE(detail);
        for (int i = 1; i <= 3; ++i) {
            // With 2 stars the first two bright stars show over all three grey frames. With 0
            // stars even the frames are hidden, and only the full 3 open the sweep panel.
            EXPECT_EQ(detail->require("star_bright" + std::to_string(i))->isVisible(), i <= stars) << stars;
            EXPECT_EQ(detail->require("star_gray" + std::to_string(i))->isVisible(), stars >= 1) << stars;
        }
        EXPECT_EQ(detail->require("sweep_node")->isVisible(), stars == 3) << stars;
        // Each round needs a new window, because the stars are passed in when it is opened.
        driver->context().windowManager().closeWindow("map_detail");
        ASSERT_TRUE(driver->frames(5));
    }
}

TEST_F(StageDetailTest, ASweepSpendsATicketAndTheServerAnswerFillsTheBag) {
    stage(SMALL_STAGE, 3, -1);
    tickets(2);
    setPlayer("energy", 60);
    auto detail = open(SMALL_STAGE, CampaignType::NORMAL);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->sweepItemNum(), 2);
    EXPECT_EQ(detail->getDailyLimit(), -1);
    // Ten sweeps at 6 energy take exactly the 60 set above. The two tickets do not lower this
    // number; missing ones are a matter for the purchase dialog.
    EXPECT_EQ(detail->sweepNum(), 10);
    ASSERT_TRUE(driver->tap("map_detail/sweep_one_btn"));
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(2));
    // One of the two tickets is gone in the store, and the bag and the label have to follow from
    // the server's answer.
    EXPECT_EQ(storedTickets(), 1);
    EXPECT_EQ(detail->sweepItemNum(), 1) << "the bag lost the ticket the server took";
    EXPECT_EQ(driver->labelText("map_detail/sweep_num"), "1");
}

TEST_F(StageDetailTest, MissingTicketsAreBoughtInTheDialogAndOneSweepIsSent) {
    stage(SMALL_STAGE, 3, -1);
    tickets(4);
    // Plenty for ten sweeps, which need 60, so that tickets are the only thing lacking.
    setPlayer("energy", 200);
    setPlayer("vip", 4);  // several sweeps at once
    setPlayer("crystal", 100);
    self->vip = 4;
    auto detail = open(SMALL_STAGE, CampaignType::NORMAL);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver->tap("map_detail/sweep_ten_btn"));
    ASSERT_TRUE(driver->waitForWindow("buy_sweep_item", 30));
    auto dialog = std::dynamic_pointer_cast<BuySweepItemWindow>(
        driver->context().windowManager().getWindow("buy_sweep_item"));
    ASSERT_TRUE(dialog);
    // Ten sweeps need ten tickets and four are in the bag, so six are missing.
    EXPECT_EQ(dialog->lackItemNum(), 6);
    EXPECT_EQ(driver->labelText("buy_sweep_item/use_num"), "6");
    ASSERT_TRUE(driver->tap("buy_sweep_item/ok_btn"));
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(2));
    EXPECT_FALSE(driver->context().windowManager().isWindowOpen("buy_sweep_item"));
    // The six bought tickets and the four held are all spent by the sweep. A purchase without the
    // sweep would leave ten here.
    EXPECT_EQ(storedTickets(), 0);
    // Six tickets at one crystal each bring 100 down to 94.
    EXPECT_EQ(dev::DevPlayer::load(store(), playerId)->get("crystal"), 94);
    EXPECT_EQ(detail->sweepItemNum(), 0);
}

TEST_F(StageDetailTest, ASuperStageWithoutAttemptsOffersAResetAndRefusesToStart) {
    // Three stars allow sweeping, so the 0 attempts are the only obstacle in this test.
    stage(SUPER_STAGE, 3, 0);
    setPlayer("crystal", 100);
    self->crystal = 100;
    auto detail = open(SUPER_STAGE, CampaignType::SUPER);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->getDailyLimit(), 0);
    EXPECT_TRUE(detail->require("add_count_btn")->isVisible());
    EXPECT_EQ(driver->labelText("map_detail/sweep_ten_txt"), tr("CAN_NOT_SWEEP"));

    ASSERT_TRUE(driver->tap("map_detail/start_btn"));
    ASSERT_TRUE(driver->waitForWindow("toast", 10));
    EXPECT_EQ(toastText(), tr("NOT_ENOUGH_SWEEP_TIME"));

    // Sweeping leads to the reset offer; its yes buys the attempts back from the server.
    ASSERT_TRUE(driver->tap("map_detail/sweep_one_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert", 30));
    ASSERT_TRUE(driver->tap("alert/yes"));
    // The alert closes on the tap, but the attempts come back only with the server's answer, so
    // the network is waited for as well.
    ASSERT_TRUE(driver->waitFor(!Condition::window("alert"), 60));
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(2));
    // The reset has to show in the open window, in the record it holds and in the player's model.
    // The reset count goes from the 0 written by stage() to 1.
    EXPECT_EQ(detail->getDailyLimit(), 3);
    EXPECT_EQ(detail->record().value("resetCount", 0), 1);
    EXPECT_EQ(self->worldMaps_->at(SUPER_STAGE).dailyLimit, 3);
    EXPECT_FALSE(detail->require("add_count_btn")->isVisible());
    EXPECT_EQ(driver->labelText("map_detail/left_time_num"), "3/3");
}

TEST_F(StageDetailTest, StartOpensTheTeamWindowWhichTakesTheTouches) {
    stage(SMALL_STAGE, 1, -1);
    setPlayer("energy", 60);
    auto detail = open(SMALL_STAGE, CampaignType::NORMAL);
    ASSERT_TRUE(detail);
    WindowManager& windows = driver->context().windowManager();
    ASSERT_TRUE(driver->tap("map_detail/start_btn"));
    ASSERT_TRUE(driver->waitForWindow("select_team", 60));
    ASSERT_TRUE(driver->frames(5));
    // The panel's modal layer would take every touch below it: it hides under the team window.
    EXPECT_TRUE(windows.isWindowOpen("map_detail"));
    EXPECT_FALSE(detail->isVisible());
    ASSERT_TRUE(driver->tap("select_team/close"));
    ASSERT_TRUE(driver->waitFor(!Condition::window("select_team"), 60));
    // The pointer was taken before the team window opened, so this checks that the same detail is
    // shown again, not a new one.
    EXPECT_TRUE(detail->isVisible()) << "back from the team window without a battle";
}

// After a battle started from the detail: a detail opened from the map closes and leaves the map;
// one opened from an item's source link stays with the new stars, and closing it closes the map
// too, back to the window that sent the player.
TEST_F(StageDetailTest, AfterABattleADetailFromAnItemLinkStaysAndLeadsBack) {
    for (bool fromItemLink : {false, true}) {
        SCOPED_TRACE(fromItemLink ? "from an item link" : "from the map");
        // Also undoes the previous round: the three stars put into the model there are replaced by
        // this single one at the reload below.
        stage(SMALL_STAGE, 1, -1);
        // The next stage is made the current one, so that this stage lies behind the progress; a
        // link to a stage ahead would open the current stage's detail instead.
        setPlayer("normal_campaign_id", SMALL_STAGE + 1);
        setPlayer("energy", 60);
        reload();
        WindowManager& windows = driver->context().windowManager();
        windows.openWindow("campaign_map");
        ASSERT_TRUE(driver->frames(10));
        auto map = std::dynamic_pointer_cast<CampaignMapWindow>(windows.getWindow("campaign_map"));
        ASSERT_TRUE(map);
        map->goToCampaign(SMALL_STAGE, fromItemLink);
        ASSERT_TRUE(driver->frames(5));
        auto detail = std::dynamic_pointer_cast<MapDetailWindow>(windows.getWindow("map_detail"));
        ASSERT_TRUE(detail);
        ASSERT_TRUE(driver->tap("map_detail/start_btn"));
        ASSERT_TRUE(driver->waitForWindow("select_team", 60));
        // As a battle's start and end do: the team window goes, the windows are parked, the
        // result replaces the stage's record, and the windows come back.
        windows.closeWindow("select_team");
        ASSERT_TRUE(driver->frames(2));
        windows.restoreWindow();
        (*self->worldMaps_)[SMALL_STAGE].star = 3;
        // The three stars were written to the model only, while the store still has one, so the
        // new stars seen below can come only from the client's record.
        windows.loadRestoreWindow();
        ASSERT_TRUE(driver->frames(5));
        EXPECT_EQ(windows.isWindowOpen("map_detail"), fromItemLink);
        if (fromItemLink) {
            EXPECT_TRUE(detail->isVisible());
            // Neither the third star nor the sweep panel was showing at one star, so seeing them
            // proves that the detail redrew itself on return.
            EXPECT_TRUE(detail->require("star_bright3")->isVisible());
            EXPECT_TRUE(detail->require("sweep_node")->isVisible());
            windows.closeWindow("map_detail");
            ASSERT_TRUE(driver->frames(5));
        }
        // From an item link, closing the detail has taken the map with it; otherwise the detail
        // closed by itself and the map is still there.
        EXPECT_EQ(windows.isWindowOpen("campaign_map"), !fromItemLink);
        if (windows.isWindowOpen("campaign_map")) windows.closeWindow("campaign_map");
        ASSERT_TRUE(driver->frames(5));
    }
}

// A fragment's window stays under the detail of its stage: when the detail closes after a sweep it
// shows the store's count and the tries the sweep used; closed first, the detail's close does nothing
// to it.
TEST_F(StageDetailTest, ClosingTheDetailBringsTheFragmentWindowBeneathUpToTheStore) {
    constexpr long long FRAGMENT = 60001001, FRAGMENT_STAGE = 1000025;  // three attempts a day
    stage(FRAGMENT_STAGE, 3, 3);
    // One ticket for each of the two rounds.
    tickets(2);
    setPlayer("energy", 60);
    reload();
    WindowManager& windows = driver->context().windowManager();
    auto triesText = [&](long long left) { return formatText(tr("TIMES_AND_TIMES"), left, 3LL); };
    // How many fragments a sweep yields is not fixed here, so the expected count is read from the
    // store at the moment of the check. No row reads as "0", the same text form as the label.
    auto storedFragments = [&] {
        auto st = store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, playerId).bind(2, FRAGMENT);
        return std::to_string(st.step() ? st.integer(0) : 0);
    };
    for (bool honorOpen : {true, false}) {
        SCOPED_TRACE(honorOpen);
        windows.openWindow("hero_honor", {{"itemId", FRAGMENT}});
        ASSERT_TRUE(driver->frames(5));
        // Taken before the sweep uses up a try. The first round starts at 3 and ends at 2, and the
        // second goes on from the record the first one left.
        const long long before = self->worldMaps_->at(FRAGMENT_STAGE).dailyLimit.value_or(0);
        // The node's name contains the stage id, so this path has to change together with
        // FRAGMENT_STAGE.
        EXPECT_EQ(driver->labelText("hero_honor/stage_1000025/tries"), triesText(before));
        auto detail = open(FRAGMENT_STAGE, CampaignType::SUPER);
        ASSERT_TRUE(detail);
        ASSERT_TRUE(driver->tap("map_detail/sweep_one_btn"));
        ASSERT_TRUE(driver->waitForWindow("sweep", 300));
        // The result window lies over the detail and has to go before the detail's own close
        // button can be tapped.
        windows.closeWindow("sweep");
        ASSERT_TRUE(driver->waitForNetwork(600));
        // In the second round the fragment window is gone before the detail closes, and that close
        // must neither fail nor open it again.
        if (!honorOpen) windows.closeWindow("hero_honor");
        ASSERT_TRUE(driver->frames(5));
        ASSERT_TRUE(driver->tap("map_detail/close"));
        ASSERT_TRUE(driver->frames(10));
        EXPECT_FALSE(windows.isWindowOpen("map_detail"));
        EXPECT_EQ(windows.isWindowOpen("hero_honor"), honorOpen);
        // With the fragment window closed there are no labels left to read.
        if (!honorOpen) continue;
        EXPECT_EQ(driver->labelText("hero_honor/stage_1000025/tries"), triesText(before - 1));
        EXPECT_EQ(driver->labelText("hero_honor/own_num"), storedFragments());
        windows.closeWindow("hero_honor");
        ASSERT_TRUE(driver->frames(5));
    }
}

}  // namespace
}  // namespace ozu
