// The sweep results window, and the daily challenge's stage window sweeping against a development
// server: what it spends, books and shows.
#include <gtest/gtest.h>

#include "../campaign/logged_in_dev.h"
#include "app/model/backpack.h"
#include "app/practice/windows/daily_challenge_window.h"
#include "app/practice/windows/predict_main_window.h"
#include "app/practice/windows/sweep_window.h"
#include "devserver/dev_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {
namespace {

// One items list and one resource block go in for each run, and the additional list only on
// request, so a call with 5 runs and the extra gives the window five run rows and a sixth row.
nlohmann::json sweepAnswer(int runs, bool extra) {
    nlohmann::json items = nlohmann::json::array(), economys = nlohmann::json::array();
    for (int i = 0; i < runs; ++i) {
        items.push_back({{{"item_id", 40001001}, {"item_num", 1}}, {{"item_id", 40001002}, {"item_num", 2}}});
        // Mana is written before exp on purpose for the order test: nlohmann::json keeps object
        // keys sorted, so a walk over this block meets exp first.
        economys.push_back({{"mana", 100}, {"exp", 6}});
    }
    nlohmann::json answer = {{"items", items}, {"economys", economys}};
    if (extra) answer["additional"] = {{{"item_id", 40001003}, {"item_num", 3}}};
    return answer;
}

class SweepAndPredictTest : public test::LoggedInDev {
protected:
    WindowManager& windows() { return driver->context().windowManager(); }
    std::shared_ptr<SweepWindow> openSweep(const nlohmann::json& answer) {
        windows().openWindow("sweep", {{"response", answer}});
        // The dialog jumps out before it takes touches.
        EXPECT_TRUE(driver->frames(15));
        // The cast gives null when no such window is open, so callers assert the result before
        // using it.
        return std::dynamic_pointer_cast<SweepWindow>(windows().getWindow("sweep"));
    }
    long long bagItem(long long id) { return self->getBackpack()->getItemNumByID(id); }
    // Every stack in the store is in the bag at the same count.
    void expectBagIsStore(const char* when) {
        auto st = store().prepare("SELECT item_id, num FROM items WHERE player_id = ?");
        // The walk starts from the store's rows, so a stack used up but still kept as a row must
        // also read 0 in the bag.
        st.bind(1, playerId);
        while (st.step())
            EXPECT_EQ(bagItem(st.integer(0)), st.integer(1)) << when << ": item " << st.integer(0);
    }
    // An info without an open flag counts as closed, and 0 means that no challenge is open.
    long long openChallenge() {
        for (const auto& [id, info] : self->challengeInfos_)
            if (info.isOpen.value_or(0) == 1) return id;
        return 0;
    }
    // The open challenge's first stage won with three stars, and the cards and the stage window
    // opened over the city as a player reaches them.
    std::shared_ptr<PredictMainWindow> openStage() {
        // Level and energy are written before the infos are asked for, so the answer is for a
        // level 40 player.
        setPlayer("lev", 40);
        setPlayer("energy", 100);
        self->loadTrialInfos();
        EXPECT_TRUE(driver->waitForNetwork(600));
        kind = openChallenge();
        EXPECT_NE(kind, 0);
        // The kind has to be known first because the stage id is built from it: kind 16 gives
        // stage 16001.
        stage(kind * 1000 + 1, 3, -1);
        // The stars were written straight to the store, so the client has to load again before it
        // can know the stage as won.
        reload();
        self->loadTrialInfos();
        EXPECT_TRUE(driver->waitForNetwork(600));
        windows().openWindow("challenge_win", {{"id", kind}, {"challenge_type", 2}});
        EXPECT_TRUE(driver->frames(5));
        // Tapping the card lets the app open the stage window with its own arguments. The card
        // window stays open beneath, and the sweep test reads its attempts label.
        EXPECT_TRUE(driver->tap("challenge_win/card_1/layer_button"));
        EXPECT_TRUE(driver->waitForWindow("predict_pool", 60));
        EXPECT_TRUE(driver->frames(5));
        return std::dynamic_pointer_cast<PredictMainWindow>(windows().getWindow("predict_pool"));
    }
    // Set by openStage(). A test that looks up challengeInfos_ by it must have opened the stage
    // first, since at() throws on a key that is absent.
    long long kind = 0;
};

TEST_F(SweepAndPredictTest, TheRevealSkipsOnATenPointDragToTheLastRows) {
    auto sweep = openSweep(sweepAnswer(5, true));
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->rowCount(), 6);
    EXPECT_TRUE(sweep->isAnimating());
    // Both drags are measured from 300: to 309 is 9 points and keeps the reveal going, to 290 is
    // 10 the other way and skips it, so the distance counts and not the direction.
    sweep->listMoved(300, 309);
    EXPECT_TRUE(sweep->isAnimating()) << "a 9-point drag does not skip";
    sweep->listMoved(300, 290);
    EXPECT_FALSE(sweep->isAnimating());
    ASSERT_TRUE(driver->frames(10));
    // Two rows fit in view, so the end of six rows lies 6 - 2 = 4 steps down.
    EXPECT_FLOAT_EQ(sweep->contentOffset(), 4 * SweepWindow::ROW_STEP);
    for (int row = 1; row <= 6; ++row)
        EXPECT_TRUE(driver->findNode("sweep/row_" + std::to_string(row))->isVisible());
    EXPECT_EQ(driver->labelText("sweep/row_6/title"), tr("EXTRA_AWARD"));
    EXPECT_FALSE(driver->findNode("sweep/row_6/eco_bg")->isVisible()) << "the extra row has no resources";
    windows().closeWindow("sweep");
    ASSERT_TRUE(driver->frames(3));
    // One run: the end position is never below the start.
    auto one = openSweep(sweepAnswer(1, false));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->rowCount(), 1);
    // With two rows in view, a single row would put the end at 1 - 2 = -1 steps; the offset has to
    // stop at 0 instead.
    one->scrollToEnd();
    ASSERT_TRUE(driver->frames(10));
    EXPECT_FLOAT_EQ(one->contentOffset(), 0);
}

TEST_F(SweepAndPredictTest, TwoRunsShowWithoutScrollingAndTheResourcesReadInKeyOrder) {
    auto sweep = openSweep(sweepAnswer(2, false));
    ASSERT_TRUE(sweep);
    // Nothing skips the reveal here, so it gets 60 frames to finish by itself.
    ASSERT_TRUE(driver->frames(60));
    EXPECT_FALSE(sweep->isAnimating());
    EXPECT_FLOAT_EQ(sweep->contentOffset(), 0);
    // The search goes through row_1 first because the strip has the same name in the other rows.
    auto strip = engine::findNodeByName(engine::findNodeByName(sweep, "row_1"), "eco_bg");
    ASSERT_TRUE(strip);
    auto exp = strip->getChildByName("eco_exp"), mana = strip->getChildByName("eco_mana");
    ASSERT_TRUE(exp && mana);
    EXPECT_LT(exp->getPositionX(), mana->getPositionX());
}

TEST_F(SweepAndPredictTest, AChallengeSweepSpendsATicketBooksTheDropsAndUsesAnAttempt) {
    // The tickets go into the store before openStage(), whose reload brings them into the client's
    // bag.
    tickets(2);
    auto stageWindow = openStage();
    ASSERT_TRUE(stageWindow);
    EXPECT_TRUE(driver->findNode("predict_pool/sweep_btn")->isVisible());
    ASSERT_EQ(bagItem(test::SWEEP_TICKET), 2);
    ASSERT_TRUE(driver->tap("predict_pool/sweep_btn"));
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(3));
    EXPECT_TRUE(windows().isWindowOpen("sweep"));
    EXPECT_EQ(storedTickets(), 1);
    EXPECT_EQ(bagItem(test::SWEEP_TICKET), 1);
    EXPECT_EQ(self->challengeInfos_.at(kind).leftTimes, 1) << "as the server counts it";
    EXPECT_EQ(driver->labelText("challenge_win/left_times"), "1/2");
    expectBagIsStore("after the sweep");
    // The first result is closed so that the later check for an open sweep window can only concern
    // the second sweep.
    windows().closeWindow("sweep");
    ASSERT_TRUE(driver->frames(3));
    // The window closes before the answer comes: the model still books it.
    stageWindow->sweep();
    // No frame is run between the send and this close, so the answer is handled with the stage
    // window already closed. The test's own pointer keeps the object alive.
    windows().closeWindow("predict_pool");
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(3));
    EXPECT_EQ(storedTickets(), 0);
    EXPECT_EQ(bagItem(test::SWEEP_TICKET), 0);
    EXPECT_EQ(self->challengeInfos_.at(kind).leftTimes, 0);
    EXPECT_FALSE(windows().isWindowOpen("sweep")) << "nothing opens for a window that has gone";
    expectBagIsStore("after a sweep whose window had closed");
    // Taken before the reload replaces it with the store's figure; equal values mean both sweeps
    // were charged alike on client and server.
    const long long energy = self->getEnergy();
    reload();
    EXPECT_EQ(self->getEnergy(), energy) << "the client's energy was the store's";
}

TEST_F(SweepAndPredictTest, NoAttemptsOrNoTicketAreRefusedBeforeAnythingIsSent) {
    tickets(0);
    auto stageWindow = openStage();
    ASSERT_TRUE(stageWindow);
    stageWindow->sweep();
    EXPECT_EQ(toastText(), tr("NOT_ENOUGH_SWEEP_ITEM"));
    EXPECT_FALSE(windows().isWindowOpen("sweep"));
    // Only the client's count is set to 0. The three tickets stored next rule out a missing ticket
    // as the cause of the refusal.
    self->challengeInfos_.at(kind).leftTimes = 0;
    tickets(3);
    reload();
    stageWindow->sweep();
    EXPECT_EQ(toastText(), tr("NOT_ENOUGH_SWEEP_TIME"));
    stageWindow->startFight();
    EXPECT_EQ(toastText(), tr("NOT_ENOUGH_SWEEP_TIME"));
    // A request sent by mistake would be answered by now and would have taken a ticket, so the
    // count of three is read after this wait.
    ASSERT_TRUE(driver->waitForNetwork(600));
    EXPECT_EQ(storedTickets(), 3);
}

}  // namespace
}  // namespace ozu
