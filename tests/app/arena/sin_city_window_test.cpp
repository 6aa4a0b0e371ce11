// The peak arena screen as the seeded player meets it: the hourly band of its points, the
// challenge controls by challenges, purchases, cool-down and VIP level, the opponent map's point
// sets, the search's wait, the record's red point and the defence swap.
#include <gtest/gtest.h>

#include <tuple>

#include "app/arena/models/peak_arena.h"
#include "app/arena/windows/sin_city_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/check_middle_red.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/text_format.h"
#include "app/tables/peak_arena_tables.h"
#include "peak_fixture.h"

namespace ozu::test {
namespace {

// Drives the real window with taps and frames against a development server and reads back its
// texts, visible nodes, model and stored record. A test edits the stored record, and reopening
// loads the model from it before the window is built, so the screen shows the edited values.
// Server-side limits are checked by counting the requests received or by comparing the store
// before and after. Each reopening replaces the held window, so anything read from it must be
// fetched again afterwards.
class SinCityTest : public PeakFixture {
protected:
    void SetUp() override {
        PeakFixture::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // asked for here before the screen is opened.
        if (HasFatalFailure()) return;
        screen = openPeak();
        ASSERT_TRUE(screen);
    }
    // The screen as the building opens it: the model loaded, then the window.
    std::shared_ptr<SinCityWindow> openPeak() {
        WindowManager& w = driver->context().windowManager();
        // The old window is closed without its animation, so the lookup at the end finds the newly
        // opened one.
        w.closeWindow("sin_city", {}, {.skipAnimation = true});
        // Left empty until the load calls back. An empty optional equals no error value, so a load
        // that never answers fails the check for OK as well.
        std::optional<error> done;
        peak().loadPeakArena([&](error e, const nlohmann::json&) { done = e; });
        EXPECT_TRUE(driver->waitFor(Condition::networkIdle(), 300));
        EXPECT_EQ(done, error::OK);
        w.openWindow("sin_city", nlohmann::json::object());
        EXPECT_TRUE(driver->waitForWindow("sin_city", 120));
        EXPECT_TRUE(driver->frames(3));
        // Gives null when the window is missing or of another type. The callers assert on it
        // before they use it.
        return std::dynamic_pointer_cast<SinCityWindow>(w.getWindow("sin_city"));
    }
    // The store edited, then the screen opened again on it.
    void reopen(const nlohmann::json& fields) {
        editPeak(fields);
        // Editing the store does not touch the loaded model, so the whole opening is run again.
        screen = openPeak();
        ASSERT_TRUE(screen);
    }
    // A toast or alert left open would be read by the next check as its own, so tests clear them
    // between steps.
    void closePopups() {
        for (const char* name : {"alert", "toast"})
            if (isOpen(name))
                driver->context().windowManager().closeWindow(name, {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(2));
    }

    // Shared ownership keeps the window object alive after it is closed, until the next opening
    // replaces it.
    std::shared_ptr<SinCityWindow> screen;
};

TEST_F(SinCityTest, TheHourlyRewardIsTheBandOfThePointsAndTheLastBandOutsideThemAll) {
    // The values sit on the edges of the bands: 999 earns nothing and 1000 earns 3, 3499 earns 21
    // and 3500 earns 23. Both 10000 and -1 lie outside the bands and fall to the last one's 23.
    for (auto [points, coins] : {std::pair{999LL, 0LL},
                                 {1000LL, 3LL},
                                 {3499LL, 21LL},
                                 {3500LL, 23LL},
                                 {9999LL, 23LL},
                                 {10000LL, 23LL},
                                 {-1LL, 23LL}}) {
        EXPECT_EQ(SinCityWindow::hourRewardOf(points), coins) << points;
    }
    reopen({{"score", 1500}});
    EXPECT_EQ(text(*screen, "hour_num"), "6");
    EXPECT_EQ(text(*screen, "point_num"), "1500");
}

TEST_F(SinCityTest, TheChallengeControlsFollowTheChallengesThePurchasesAndTheCoolDown) {
    // The number of challenges left is judged first: with none left a running cool-down of 75
    // seconds changes nothing, and the purchase is offered without a clock. Only with challenges
    // left does the cool-down choose between reset and ready.
    struct Case {
        const char* what;
        // The cool-down is in seconds from now, with 0 for none.
        long long left, bought, cool;
        SinCityWindow::ChallengeState state;
        const char* button;
        // A null price means that the cost is hidden.
        const char* price;
        bool clock, search;
    } cases[] = {
        {"none left, none bought", 0, 0, 0, SinCityWindow::ChallengeState::PURCHASE, "BUY_TIMES", "50", false,
         false},
        {"none left, five bought", 0, 5, 75, SinCityWindow::ChallengeState::PURCHASE, "BUY_TIMES", "1000",
         false, false},
        {"three left, 75 s", 3, 0, 75, SinCityWindow::ChallengeState::RESET, "RESET_NOW", "50", true, false},
        {"three left, ready", 3, 0, 0, SinCityWindow::ChallengeState::READY, "GO_AHEAD", nullptr, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long now = context().serverTime().getServerTime().value_or(0);
        // The record holds the end of the cool-down as a server time, not a duration, so the
        // seconds are added to the current time and 0 stays 0.
        reopen({{"challenge_times", c.left},
                {"buy_times", c.bought},
                {"cool_until", c.cool ? now + c.cool : 0}});
        EXPECT_EQ(screen->challengeState(), c.state);
        EXPECT_EQ(text(*screen, "challenge_text"), tr(c.button));
        EXPECT_EQ(text(*screen, "left_num"), std::to_string(c.left) + "/5");
        EXPECT_EQ(shown(*screen, "cost_num"), c.price != nullptr);
        // The guard is needed because a null pointer cannot be compared with a string.
        if (c.price) {
            EXPECT_EQ(text(*screen, "cost_num"), c.price);
        }
        EXPECT_EQ(shown(*screen, "cool_time"), c.clock);
        if (c.clock) {
            // 75 seconds are one minute and 15 seconds.
            EXPECT_EQ(text(*screen, "cool_time"), "01:15");
        }
        EXPECT_EQ(shown(*screen, "search_btn"), c.search);
    }
}

TEST_F(SinCityTest, APurchaseAsksWithItsNumberAndPriceAndBelowVipThreeOnlySaysSo) {
    // Five are already bought, so the question must name the sixth purchase and its price of 1000.
    reopen({{"challenge_times", 0}, {"buy_times", 5}});
    screen->tapChallenge();
    ASSERT_TRUE(driver->waitForWindow("alert", 30));
    EXPECT_NE(alertText().find(formatText(tr("PEAK_ARENA_BUY_TIMES1"), 6)), std::string::npos) << alertText();
    EXPECT_NE(alertText().find(formatText(tr("PEAK_ARENA_BUY_TIMES2"), 1000)), std::string::npos);
    closePopups();

    setPlayer("vip", 2);
    reload();
    reopen({{"challenge_times", 0}, {"buy_times", 0}});
    const std::string vipNeeded = formatText(tr("VIP_FUNCTION_NEED"), 3);
    // Every way in: the challenge button, the map's purchase button and a card.
    screen->setPointSet(1);
    screen->updateMap();
    ASSERT_TRUE(driver->frames(2));
    // Each lambda has its own type, so they are wrapped in std::function to stand in one list.
    for (auto tap : {std::function<void()>([&] { screen->tapChallenge(); }),
                     std::function<void()>([&] { screen->tapMapBuy(); }),
                     std::function<void()>([&] { screen->tapCard(1); })}) {
        tap();
        ASSERT_TRUE(driver->frames(3));
        EXPECT_FALSE(isOpen("alert"));
        EXPECT_NE(toastText().find(vipNeeded), std::string::npos) << toastText();
        // Closed inside the loop, so the toast found after the next tap belongs to that tap.
        closePopups();
    }
    // Covers the first half too: the alert was closed without being confirmed, so asking alone
    // buys nothing.
    EXPECT_EQ(server.server().received(mid::BUY_PEAK_TIMES), 0);
    setPlayer("vip", 3);
    reload();
}

TEST_F(SinCityTest, ACoolDownTurnsCardsAwayAndItsEndMakesTheScreenReady) {
    const long long now = context().serverTime().getServerTime().value_or(0);
    // Two seconds are long enough to tap a card during the cool-down and short enough to wait out
    // below.
    reopen({{"challenge_times", 3}, {"cool_until", now + 2}});
    ASSERT_EQ(screen->challengeState(), SinCityWindow::ChallengeState::RESET);
    screen->updateMap();
    ASSERT_TRUE(driver->frames(2));
    screen->tapCard(1);
    ASSERT_TRUE(driver->frames(3));
    EXPECT_NE(toastText().find(tr("TIME_TOO_EARLY")), std::string::npos) << toastText();
    // The card is turned away on the client, before any request for the fight.
    EXPECT_EQ(server.server().received(mid::PEAK_PRE_FIGHT), 0);
    closePopups();
    // These frames outlast the two seconds. The screen is not reopened, so it has to notice the
    // end of the cool-down by itself.
    ASSERT_TRUE(driver->frames(150));
    EXPECT_EQ(peak().coolTime, 0);
    EXPECT_EQ(screen->challengeState(), SinCityWindow::ChallengeState::READY);
    EXPECT_TRUE(shown(*screen, "search_btn"));
    EXPECT_EQ(text(*screen, "challenge_text"), tr("GO_AHEAD"));
}

TEST_F(SinCityTest, PointSetTwoStandsTheCardsOnOneFourAndSevenTheLastOpeningLeft) {
    screen->setPointSet(2);
    screen->updateMap();
    ASSERT_TRUE(driver->frames(2));
    const PeakPointTable& points = *context().tables().peakPoint;
    int place = 1;
    for (int point : {1, 4, 7}) {
        SCOPED_TRACE(point);
        // Cards are numbered by place, 1 to 3, while the points of this set are 1, 4 and 7, hence
        // the two counters.
        engine::NodePtr card = screen->card(place);
        ASSERT_TRUE(card);
        engine::NodePtr marker =
            engine::findNodeByName(engine::findNodeByName(card, point == 7 ? "r_node" : "l_node"), "point");
        engine::NodePtr inside = engine::findNodeByName(card, "enemy_item");
        ASSERT_TRUE(marker && inside);
        // The card's marker stands on the point, while the mask slides off the card too.
        const engine::Vec2 at = card->getPosition() + inside->getPosition() + marker->getPosition();
        EXPECT_NEAR(at.x, points.getX(point), 0.01);
        EXPECT_NEAR(at.y, points.getY(point), 0.01);
        // Exactly one side is visible: the right one on point 7 and the left one on points 1 and
        // 4.
        EXPECT_EQ(engine::findNodeByName(card, "r_node")->isVisible(), point == 7);
        EXPECT_EQ(engine::findNodeByName(card, "l_node")->isVisible(), point != 7);
        ++place;
    }
    // A touch during the reveal shows every card at once; the second does nothing more.
    EXPECT_TRUE(screen->revealRunning());
    screen->effectQuick();
    EXPECT_FALSE(screen->revealRunning());
    // Hidden masks on all three cards show that the reveal was finished and not merely stopped
    // halfway.
    for (int p = 1; p <= 3; ++p) EXPECT_FALSE(screen->cardMask(p)->isVisible()) << p;
    screen->effectQuick();
    EXPECT_FALSE(screen->revealRunning());
}

TEST_F(SinCityTest, TwoSearchesWithinTheWaitSendOneRequest) {
    // The count is taken first because only the increase matters, not requests sent while the
    // screen was set up.
    const int before = server.server().received(mid::CHANGE_PEAK_ENEMIES);
    screen->tapSearch();
    ASSERT_TRUE(driver->frames(2));
    // The second tap comes two frames after the first and must fall within the wait.
    screen->tapSearch();
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(server.server().received(mid::CHANGE_PEAK_ENEMIES), before + 1);
    ASSERT_TRUE(screen->searchCountDown());
    EXPECT_NE(text(*screen, "search_text"), tr("SEARCH_AHEAD"));
}

TEST_F(SinCityTest, TheRecordRedPointAnswersOnlyThePeakMarks) {
    EventDispatcher& events = context().dispatcher();
    // The order matters: the arena's mark is sent once while the point is on and once while it is
    // off, and must leave both as they are. Only the peak marks switch it.
    for (auto [mark, shownAfter] : {std::pair{CheckMiddleRed::PEAK, true},
                                    {CheckMiddleRed::ARENA, true},
                                    {CheckMiddleRed::PEAK_CANCEL, false},
                                    {CheckMiddleRed::ARENA, false}}) {
        events.dispatchEvent(Event(event::CHECK_MIDDLE_RED_MARK, wire(mark)));
        EXPECT_EQ(shown(*screen, "red_point"), shownAfter) << wire(mark);
    }
}

TEST_F(SinCityTest, ASwapTradesTwoTeamsWithTheirPercentagesAndAFailedOneChangesNothing) {
    // Four wins of ten give team 1 a 40 and five of ten give team 2 a 50, so a swap can be seen in
    // the percentages.
    reopen({{"team1_total_defence", 10},
            {"team1_defence_win_times", 4},
            {"team2_total_defence", 10},
            {"team2_defence_win_times", 5}});
    const nlohmann::json before = storedPeak();
    // Looks the node up on each call, so it reads what the screen shows at that moment.
    const auto percent = [&](int team) {
        return textBelow(engine::findNodeByName(screen->teamItem(team), "defence_value"));
    };
    EXPECT_EQ(percent(1), "40" + tr("PERCENT"));
    // A failed swap: the server refuses it below the arena's level.
    setPlayer("lev", 54);
    // The steps build on each other: the switch enters swap mode, the arrow picks team 1 and the
    // target tap sends the trade with team 2.
    screen->tapSwitch();
    screen->tapArrow(1);
    screen->tapSwapTarget(2);
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_TRUE(driver->frames(30));
    EXPECT_TRUE(screen->swapMode()) << "a refused swap stays in swap mode";
    EXPECT_EQ(percent(1), "40" + tr("PERCENT"));
    closePopups();
    setPlayer("lev", 55);
    // Swap mode and the picked team survived the refusal, so the target tap alone repeats the
    // swap.
    screen->tapSwapTarget(2);
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_TRUE(driver->frames(40));
    EXPECT_FALSE(screen->swapMode());
    EXPECT_EQ(percent(1), "50" + tr("PERCENT"));
    EXPECT_EQ(percent(2), "40" + tr("PERCENT"));
    // The model follows the trade as well: the first entry is team 1's percentage, now 50.
    EXPECT_EQ(peak().getTeams().second[0], 50);
    const nlohmann::json after = storedPeak();
    // The stored teams are compared crosswise with the copy taken before either attempt.
    EXPECT_EQ(after["team1"], before["team2"]);
    EXPECT_EQ(after["team2"], before["team1"]);
    EXPECT_EQ(after["team1_defence_win_times"], 5) << "each team's count went with it";
}

TEST_F(SinCityTest, TheBoxOpensOnceAfterTheFirstWinAndCollectingNothingSendsNothing) {
    // Captures by reference, so after each reopening it looks at the new window and not at the one
    // it was created with.
    const auto glowing = [&] {
        return engine::findNodeByName(screen->nodeByName("box_node"), "box_glow")->isVisible();
    };
    struct Case {
        const char* what;
        long long won, opened;
        // The glow belongs only to the time between the win and the opening, and the open image
        // only to the time after it.
        bool openImage, glow;
    } cases[] = {
        {"no win yet", 0, 0, false, false},
        {"won, not opened", 1, 0, false, true},
        {"opened", 1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen({{"daily_first_win", c.won}, {"first_win_awarded", c.opened}});
        EXPECT_EQ(shown(*screen, "box_open"), c.openImage);
        EXPECT_EQ(shown(*screen, "box_close"), !c.openImage);
        EXPECT_EQ(glowing(), c.glow);
    }
    // Opened before the first win, and after the award: only a toast.
    for (auto [won, opened, key] : {std::tuple{0, 0, "OPEN_AFTER_FIRST_WIN"}, {1, 1, "REWARD_HAS_GOTTEN"}}) {
        reopen({{"daily_first_win", won}, {"first_win_awarded", opened}});
        screen->tapBox();
        ASSERT_TRUE(driver->frames(3));
        EXPECT_EQ(toastText(), tr(key));
        closePopups();
    }
    // Neither of the two refused taps reached the server.
    EXPECT_EQ(server.server().received(mid::GET_DAILY_AWARD), 0);
    reopen({{"daily_first_win", 1}, {"first_win_awarded", 0}});
    screen->tapBox();
    ASSERT_TRUE(driver->waitForWindow("award", 120));
    // The same window is read without reopening it, so the award's answer must have updated the
    // box in place.
    EXPECT_TRUE(shown(*screen, "box_open"));
    EXPECT_FALSE(glowing());
    EXPECT_TRUE(peak().firstWinAwarded);
    // The model and the stored record must agree that the box was opened.
    EXPECT_EQ(storedPeak()["first_win_awarded"], 1);
    context().windowManager().closeWindow("award", {}, {.skipAnimation = true});

    // With no coins gathered, the tap ends in a toast before a request is made.
    reopen({{"hourly_coin", 0}});
    screen->tapCollect();
    ASSERT_TRUE(driver->frames(3));
    EXPECT_EQ(toastText(), tr("NO_PEAK_TOTAL_REWARD"));
    EXPECT_EQ(server.server().received(mid::GET_HOURLY_COIN), 0);
}

}  // namespace
}  // namespace ozu::test
