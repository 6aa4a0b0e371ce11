// The practice map, its difficulty cards, the open dates and the award dialog, as the seeded player
// "dev" meets them against a development server (whose clock starts on a Thursday: trials 11 and
// 15 are open).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "../campaign/logged_in_dev.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/practice/practice_rules.h"
#include "app/practice/windows/daily_challenge_window.h"
#include "app/practice/windows/daily_dialog_window.h"
#include "app/practice/windows/daily_practise_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/side_mode_tables.h"
#include "app/tables/world_boss_tables.h"
#include "app/ui/toast_window.h"
#include "devserver/dev_store.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/panel.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

// Opens the practice windows in a driven client and compares their nodes, parameters and toasts
// with what the server holds. Tests change the server's store directly and then have the client
// fetch again, through loadTrials(), a newly opened window or onRestorShow(), because a change in
// the store doesn't reach the screen by itself. Network answers and layout need time, so each step
// is followed by a wait for the window, the network or a few frames before anything is read.
constexpr long long TRIAL_STAGE_1 = 1001;  // level 25
constexpr long long TRIAL_STAGE_2 = 1002;  // level 35

class PracticeWindowsTest : public test::LoggedInDev {
protected:
    WindowManager& windows() { return driver->context().windowManager(); }
    template <typename W>
    std::shared_ptr<W> openAndWait(const char* name, nlohmann::json params = nlohmann::json::object()) {
        // The order of the waits matters: first the window, then the answers it asked for, then a
        // few frames in which they reach the nodes. The result is null when the window is not open
        // or is not a W, so callers check it before use.
        windows().openWindow(name, params);
        EXPECT_TRUE(driver->waitForWindow(name, 300));
        EXPECT_TRUE(driver->waitForNetwork(600));
        EXPECT_TRUE(driver->frames(5));
        return std::dynamic_pointer_cast<W>(windows().getWindow(name));
    }
    void loadTrials() {
        // Refreshes the client's copy of the trials; without it, a window would work from what was
        // loaded before the store changed.
        self->loadTrialInfos();
        EXPECT_TRUE(driver->waitForNetwork(600));
        EXPECT_TRUE(driver->frames(2));
    }
    void usedToday(long long trial, long long n) {
        // n is the day's total and not an increment: with n = 1, a trial of 5 attempts has 4 left.
        // The values go in by position, so their order must match the table's columns: player,
        // trial, used.
        auto st = store().prepare("INSERT OR REPLACE INTO trial_days VALUES(?, ?, ?)");
        st.bind(1, playerId).bind(2, trial).bind(3, n);
        st.run();
    }
    std::string label(const engine::NodePtr& root, const char* name) {
        auto l =
            std::dynamic_pointer_cast<engine::Label>(root ? engine::findNodeByName(root, name) : nullptr);
        // A missing root, a missing node and a node that is no label all give this text, so a
        // comparison fails with a readable message instead of a null pointer.
        return l ? l->getString() : std::string("(no label)");
    }
};

TEST_F(PracticeWindowsTest, TheMapShowsTodaysTrialsCountingDownToTheServersDayEnd) {
    auto map = openAndWait<DailyPractiseWindow>("daily_practise");
    ASSERT_TRUE(map);
    const long long now = driver->context().serverTime().getServerTime().value_or(0);
    const std::string left = clockText(secondsToDayEnd(now));
    for (int i = 1; i <= DailyPractiseWindow::PLACES; ++i) {
        engine::NodePtr place = map->place(i);
        ASSERT_TRUE(place) << i;
        // Place i belongs to trial 10 + i, so the open trials 11 and 15 are places 1 and 5.
        const bool open = i == 1 || i == 5;
        EXPECT_EQ(place->isVisible(), open) << "a trial missing from the list is hidden: " << i;
        if (open) {
            EXPECT_EQ(label(place, "time_left"), left) << i;
        }
    }
    // The name plate is as wide as the name and 40 more.
    auto name = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(map->place(1), "name"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getString(), driver->context().tables().trialConfig->name(11));
    EXPECT_FLOAT_EQ(engine::findNodeByName(map->place(1), "name_bg")->getContentSize().width,
                    name->getContentSize().width + 40);
    // A tap on a closed place opens nothing; on an open one, its cards.
    ASSERT_TRUE(driver->tap("daily_practise/place_1/btn"));
    ASSERT_TRUE(driver->waitForWindow("challenge_win", 60));
    auto cards = std::dynamic_pointer_cast<DailyChallengeWindow>(windows().getWindow("challenge_win"));
    ASSERT_TRUE(cards);
    // The cards get the place number 1, not the trial id 11. The defaults 0 and -1 can't equal the
    // expected values, so a parameter that was not passed fails the check.
    EXPECT_EQ(cards->openParams().value("id", 0), 1);
    EXPECT_EQ(cards->openParams().value("leftTimes", -1), 5);
    EXPECT_EQ(cards->openParams().value("maxTimes", -1), 5);
}

// The points that went down are kept until a new first touch: a second finger that went down and
// up again leaves a pan that the first finger's move cannot start.
TEST_F(PracticeWindowsTest, TheMapPansOnlyForAGestureOfOneFinger) {
    auto map = openAndWait<DailyPractiseWindow>("daily_practise");
    ASSERT_TRUE(map);
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    engine::NodePtr ground = map->require("map");
    const engine::Vec2 at{640, 300}, second{900, 300}, moved{640 - 60, 300 - 40};
    const engine::Vec2 before = ground->getPosition();

    touches.touchBegan(1, at);
    touches.touchBegan(2, second);
    // The second finger is up again before the first one moves, so a rule that counted only the
    // fingers still down would pan here.
    touches.touchEnded(2, second);
    touches.touchMoved(1, moved);
    EXPECT_EQ(ground->getPosition(), before) << "two fingers went down in this gesture";
    // The dispatcher is shared by the whole program, so each touch is ended; a finger left down
    // would carry over into the next gesture.
    touches.touchEnded(1, moved);

    // Same start and same move as before, so the only difference is how many fingers went down.
    touches.touchBegan(3, at);
    touches.touchMoved(3, moved);
    EXPECT_NE(ground->getPosition(), before) << "a new first touch starts a gesture of one finger";
    touches.touchEnded(3, moved);
}

// The top bar stays over the map; the close must not lie under one of its buttons.
TEST_F(PracticeWindowsTest, ATapOnTheCloseClosesTheMapAndOpensNothingElse) {
    ASSERT_TRUE(openAndWait<DailyPractiseWindow>("daily_practise"));
    // The bar must be open for this test to mean anything: without it, nothing could lie over the
    // close button.
    ASSERT_TRUE(windows().isWindowOpen("main_top_right"));
    ASSERT_TRUE(driver->tap("daily_practise/close"));
    ASSERT_TRUE(driver->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("daily_practise"));
    EXPECT_FALSE(windows().isWindowOpen("vip"));
}

TEST_F(PracticeWindowsTest, APlayerBelowTheWorldBossLevelSeesOnlyTheChallengeCell) {
    loadTrials();
    ASSERT_FALSE(self->worldBossInfos_.empty()) << "the server names the day's bosses";
    // The id inside the record, not the map key, names the row in the world boss table.
    const long long row = self->worldBossInfos_.begin()->second.value("id", 0LL);
    const auto start = driver->context().tables().worldBoss->showTimeStart(row);
    ASSERT_TRUE(start) << "the boss record names its row of the world boss table: " << row;
    // The world boss opens at level 12.
    for (long long lev : {11, 12}) {
        // The server raises a level to what the experience reaches: both go down.
        setPlayer("lev", lev);
        setPlayer("exp", 0);
        // The client's own copy of the level, set to match the server's before the map is opened.
        self->lev = lev;
        // Opened directly and not through openAndWait(), so that the clocks below are in place
        // before any wait runs.
        windows().openWindow("daily_practise", nlohmann::json::object());
        auto map = std::dynamic_pointer_cast<DailyPractiseWindow>(windows().getWindow("daily_practise"));
        ASSERT_TRUE(map);
        // One second into the show time, early enough for the cell to be shown while the fight
        // itself is still ahead; hence WAITING.
        const long long now = static_cast<long long>(*start) + 1;
        // Both clocks return constants, so no count-down moves while the frames run. The moment is
        // captured by value because the map keeps using the function after this statement.
        map->setClocks([now] { return now; }, [] { return 1767225600LL; });
        ASSERT_TRUE(driver->waitForNetwork(600));
        ASSERT_TRUE(driver->frames(3));
        EXPECT_TRUE(map->predictCell()) << lev;
        // Level 11 has no boss cell and level 12 has one, which puts the limit exactly at 12; the
        // challenge cell is there for both.
        EXPECT_EQ(map->bossCell() != nullptr, lev == 12) << lev;
        if (lev == 12) {
            ASSERT_TRUE(map->worldBoss());
            EXPECT_EQ(map->worldBoss()->state(), WorldBossCell::State::WAITING);
            EXPECT_EQ(label(map->bossCell(), "tips"), map->worldBoss()->view().tips);
        }
        // The map is closed so that the next round builds a new one for its own level.
        windows().closeWindow("daily_practise");
        ASSERT_TRUE(driver->frames(3));
    }
}

// How far apart two colours read (1 the same, 21 black on white), by their relative luminance.
double contrast(engine::Color4B a, engine::Color4B b) {
    const auto luminance = [](engine::Color4B c) {
        const auto channel = [](std::uint8_t v) {
            const double x = v / 255.0;
            // Turns a stored colour value into linear light; very dark values follow a straight
            // line and the rest a power curve.
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        // The weights add up to 1, so white gives 1 and black gives 0.
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. Adding 0.05
    // keeps the divisor above zero: black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The difficulty caption and the open-date sentences read against the panels they lie on.
TEST_F(PracticeWindowsTest, TheCaptionsOfTheCardsAndTheOpenDatesReadOnTheirPanels) {
    stage(TRIAL_STAGE_1, 3, -1);
    loadTrials();
    const struct {
        const char *window, *text, *panel;
    } cases[] = {
        {"challenge_win", "challenge_win/hard_lev", "challenge_win/panel_inner"},
        {"daily_opendate", "daily_opendate/date_1/open_date_text", "daily_opendate/date_1/frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const nlohmann::json params = std::string(c.window) == "challenge_win"
                                          ? nlohmann::json{{"id", 1}, {"leftTimes", 5}, {"maxTimes", 5}}
                                          : nlohmann::json::object();
        ASSERT_TRUE(openAndWait<BaseWindow>(c.window, params));
        auto label = std::dynamic_pointer_cast<engine::Label>(driver->findNode(c.text));
        auto panel = std::dynamic_pointer_cast<engine::Panel>(driver->findNode(c.panel));
        // The panel's colour may be absent, so it is checked here before it is read through the
        // pointer below.
        ASSERT_TRUE(label && panel && panel->getBackGroundColor());
        EXPECT_FALSE(label->getString().empty());
        EXPECT_GE(contrast(label->getTextColor(), *panel->getBackGroundColor()), 3.0);
        // Closed without the animation, so this window is out of the way before the next case
        // opens its own.
        windows().closeWindow(c.window, {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(3));
    }
}

TEST_F(PracticeWindowsTest, TheCardsShowTheStarsLockTheRowAndRefreshAfterAFight) {
    // Three stars on the first stage open the second card, which the taps below rely on.
    stage(TRIAL_STAGE_1, 3, -1);
    loadTrials();
    auto cards =
        openAndWait<DailyChallengeWindow>("challenge_win", {{"id", 1}, {"leftTimes", 5}, {"maxTimes", 5}});
    ASSERT_TRUE(cards);
    // 3, 0, 0, 0: the first card without stars and one more.
    EXPECT_EQ(cards->stars(), (std::vector<long long>{3, 0, 0}));
    EXPECT_EQ(driver->labelText("challenge_win/left_times"), "5" + tr("SECOND"));
    EXPECT_TRUE(driver->screenshot("trial_cards"));
    // Cards count from 1 here. Card 3 is locked because card 2 has no stars, so the toast asks for
    // the earlier stage.
    cards->tapCard(3);
    EXPECT_EQ(toastText(), tr("NEED_COMPLETE_PRE_CAMPAIGN"));
    // Card 2 follows a won card and is not locked, but its stage needs level 35, so the refusal
    // names the level instead.
    cards->tapCard(2);
    EXPECT_EQ(toastText(), formatText(tr("TRIAL_OPEN_LEV_DESC"), 35));
    EXPECT_FALSE(windows().isWindowOpen("map_detail"));
    ASSERT_TRUE(driver->tap("challenge_win/card_1/layer_button"));
    ASSERT_TRUE(driver->waitForWindow("map_detail", 60));
    auto detail = windows().getWindow("map_detail");
    EXPECT_EQ(detail->openParams().value("campaign_id", 0LL), TRIAL_STAGE_1);
    // The type passed on is the trial id, 11, although the cards themselves were opened with id 1.
    EXPECT_EQ(detail->openParams().value("campaign_type", 0), 11);
    EXPECT_EQ(detail->openParams()["campaign_info"].value("maxTime", -1), 5);
    EXPECT_EQ(detail->openParams()["campaign_info"].value("star", -1), 3);
    windows().closeWindow("map_detail");
    ASSERT_TRUE(driver->frames(3));
    // Lets outstanding answers arrive before the store changes, so that what the cards show
    // afterwards comes from the refresh.
    ASSERT_TRUE(driver->waitForNetwork(600));
    // A fight won elsewhere: the server holds a star on the second stage and one attempt spent.
    stage(TRIAL_STAGE_2, 2, -1);
    usedToday(11, 1);
    // Called by hand, since the fight was only written to the store and no window closed over the
    // cards to set off the refresh.
    cards->onRestorShow();
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(3));
    // The second stage now has stars, so the third is the first without and the fourth is the one
    // more card.
    EXPECT_EQ(cards->stars(), (std::vector<long long>{3, 2, 0, 0}));
    EXPECT_EQ(driver->labelText("challenge_win/left_times"), "4/5");
    EXPECT_TRUE(driver->findNode("challenge_win/card_4")) << "the reloaded row shows the new card";
}

TEST_F(PracticeWindowsTest, TheOpenDatesNameEachTrialsDaysAndLeadToItsAwards) {
    auto dates = openAndWait<BaseWindow>("daily_opendate");
    ASSERT_TRUE(dates);
    const auto sentence = [this](std::vector<long long> days) {
        // The key is copied into a string first, because a string_view need not end in the zero
        // that a plain C string needs.
        return openDateSentence(days, [this](std::string_view k) { return tr(std::string(k).c_str()); });
    };
    EXPECT_EQ(driver->labelText("daily_opendate/date_1/open_date_text"), sentence({1, 4, 7}));
    EXPECT_EQ(driver->labelText("daily_opendate/date_2/open_date_text"), sentence({2, 5, 7}));
    EXPECT_TRUE(driver->screenshot("trial_open_dates"));
    ASSERT_TRUE(driver->tap("daily_opendate/date_2"));
    ASSERT_TRUE(driver->waitForWindow("daily_dia", 60));
    auto dialog = std::dynamic_pointer_cast<DailyDialogWindow>(windows().getWindow("daily_dia"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->openParams().value("id", 0), 2);
    ASSERT_TRUE(driver->frames(5));
    // Award nodes count from 1; finding 4 and not finding 5 shows that the dialog holds exactly
    // this trial's four.
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(driver->findNode("daily_dia/award_" + std::to_string(i))) << "award " << i;
    EXPECT_FALSE(driver->findNode("daily_dia/award_5"));
}

}  // namespace
}  // namespace ozu
