// The monthly sign-in: its day cells' states and scrolling, and the seeded veteran signing in
// against the development server: the arrowed cell, the VIP day's second sign-in, refusals, a hero
// day, and the award window that closes the sign-in with it.
#include <gtest/gtest.h>

#include <ctime>

#include "app/activities/windows/sign_in_window.h"
#include "app/core/text_format.h"
#include "app/net/message_ids.h"
#include "app/player/player_fixture.h"
#include "devserver/dev_rules.h"

namespace ozu::test {
namespace {

using State = SignInWindow::CellState;

// With n days signed and nothing signed today, days up to n are done, day n + 1 is next with the
// arrow, and the rest are later. Once today is signed, day n is today: signed once at 1, done at
// 2, and day n + 1 has to wait, so no cell has the arrow.
TEST(SignInCells, EachDayTakesItsStateFromTheMonthsCountAndTodaysState) {
    struct Case {
        long long day, signTimes, isSigned;
        int bg;
        bool arrow;
    } cases[] = {
        {1, 0, 0, SignInItem::NEXT, true},  {2, 0, 0, SignInItem::LATER, false},
        {3, 4, 0, SignInItem::DONE, false}, {4, 4, 0, SignInItem::DONE, false},
        {5, 4, 0, SignInItem::NEXT, true},  {4, 4, 1, SignInItem::SIGNED_ONCE, false},
        {4, 4, 2, SignInItem::DONE, false}, {5, 4, 1, SignInItem::LATER, false},
    };
    for (const Case& c : cases) {
        const State s = SignInWindow::cellState(c.day, c.signTimes, c.isSigned);
        EXPECT_EQ(s.bgType, c.bg) << c.day << " " << c.signTimes << " " << c.isSigned;
        EXPECT_EQ(s.arrow, c.arrow) << c.day << " " << c.signTimes << " " << c.isSigned;
    }
    // Thirty days in rows of five make six rows. Day 17 is in the fourth row and a scroll of 2
    // leaves one row above it; day 10 is in the second row and needs none.
    EXPECT_DOUBLE_EQ(SignInWindow::scrollRows(17, 30), 2);
    // Day 28 is in the sixth row and would ask for 4, but the scroll stops at 6 - 2.7 = 3.3 so
    // that the calendar does not run past its end.
    EXPECT_DOUBLE_EQ(SignInWindow::scrollRows(28, 30), 6 - 2.7);
    EXPECT_DOUBLE_EQ(SignInWindow::scrollRows(10, 30), 0);
    EXPECT_DOUBLE_EQ(SignInWindow::scrollRows(0, 30), 0);
    EXPECT_DOUBLE_EQ(SignInWindow::scrollRows(12, 10), 0) << "fewer than three rows";
    EXPECT_EQ(SignInWindow::periodText(6, 30), "6.1~6.30");
}

// Drives the real window by taps while the development server keeps the truth. The helpers return
// an AssertionResult, so that the step which failed is the one a test reports.
class SignInWindowTest : public PlayerWindowTest {
protected:
    // Looked up on each call, because the sign-in is closed and opened again within a test and a
    // kept pointer would hold on to the old window.
    std::shared_ptr<SignInWindow> window() {
        return std::dynamic_pointer_cast<SignInWindow>(windows().getWindow("sign_in"));
    }
    // Waits in turn for the window, the answers and the first cell, since a cell can be read or
    // tapped only once the calendar is there.
    testing::AssertionResult open() {
        if (auto r = client->tap("main_building_main/sign_btn"); !r) return r;
        if (auto r = client->waitForWindow("sign_in"); !r) return r;
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->waitUntilShown("sign_in/day_1");
    }
    int bg(long long day) {
        SignInItemPtr cell = window() ? window()->cellOf(day) : nullptr;
        // Gives -1 when the window or the cell is missing, instead of reading through a null
        // pointer.
        return cell ? cell->bgType() : -1;
    }
    // Succeeds also when the tap sends nothing, so a test that cares whether a sign-in went out
    // compares the server's count of SIGN messages.
    testing::AssertionResult tapDay(long long day) {
        if (auto r = client->tap("sign_in/day_" + std::to_string(day)); !r) return r;
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->frames(5);
    }
    // Closing an award that came from a sign-in closes the sign-in too, so open() is needed again
    // before a cell is read.
    testing::AssertionResult closeAward() {
        if (auto r = client->waitForWindow("award", 300); !r) return r;
        if (auto r = client->frames(60); !r) return r;
        if (auto r = client->tap("award/text"); !r) return r;
        return client->waitFor(!Condition::window("award"), 120);
    }
    // Goes through the server's item rows and names the first one whose count differs from the
    // client's bag, then compares the crystals.
    testing::AssertionResult bagAsStore() {
        auto st = host.server().store().prepare("SELECT item_id, num FROM items WHERE player_id = ?");
        st.bind(1, self().playerID.value_or(0));
        while (st.step())
            if (self().getBackpack()->getItemNumByID(st.integer(0)) != st.integer(1))
                return testing::AssertionFailure() << "item " << st.integer(0);
        if (self().crystal != stored("crystal")) return testing::AssertionFailure() << "crystal";
        return testing::AssertionSuccess();
    }
    // The month as the server keys it: the year and month at UTC+8.
    long long month() {
        // The eight hours are added before the time is split as UTC, so 20:00 UTC on 30 June
        // already counts as July.
        std::time_t t = static_cast<std::time_t>(host.clock().now() + 8 * 3600);
        std::tm tm{};
        gmtime_r(&t, &tm);
        // tm_year counts from 1900 and tm_mon from 0, so June 2024 gives (124 + 1900) * 100 + 5 +
        // 1 = 202406.
        return (tm.tm_year + 1900) * 100LL + tm.tm_mon + 1;
    }
    // Uses the server's own day rule, so that a planted row falls on the day the server takes for
    // today.
    long long today() { return dev::DevRules::dayOf(host.clock().now()); }
};

TEST_F(SignInWindowTest, TheArrowedCellSignsInTheButtonStaysAndTheAwardClosesBothWindows) {
    ASSERT_TRUE(open());
    EXPECT_EQ(bg(1), SignInItem::NEXT);
    EXPECT_TRUE(window()->cellOf(1)->arrowShown());
    EXPECT_EQ(bg(2), SignInItem::LATER);
    EXPECT_FALSE(window()->cellOf(2)->arrowShown());
    // A drag that starts on the cell scrolls the calendar and signs nothing.
    ASSERT_TRUE(client->drag("sign_in/day_1", {0, -60}, 10));
    // Gives a sign-in wrongly started by the drag time to reach the server before the messages are
    // counted.
    ASSERT_TRUE(client->frames(30));
    EXPECT_EQ(host.server().received(mid::SIGN), 0);
    EXPECT_EQ(bg(1), SignInItem::NEXT);
    ASSERT_TRUE(tapDay(1));
    ASSERT_TRUE(client->waitForWindow("award", 300));
    // The month's first day has a VIP mark the veteran reaches: signed once, a second may come.
    EXPECT_EQ(self().isSigned, 1);
    EXPECT_EQ(self().signTimes, 1);
    // The count is now 1 and today's state 1, so the first cell is today's and shows that a second
    // sign-in is open.
    EXPECT_EQ(bg(1), SignInItem::SIGNED_ONCE);
    EXPECT_FALSE(window()->cellOf(1)->arrowShown());
    // A sign-in by a cell leaves the sign button, which offers no second sign-in.
    EXPECT_TRUE(client->findNode("sign_in/get_btn")->isVisible());
    const int signs = host.server().received(mid::SIGN);
    // Calls the window's handler directly for day 2. Today is signed already, so the next day must
    // answer with a toast and send nothing.
    window()->checkItemTouch(self().signTimes + 1);
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(toastText(), tr("SIGN_AWARD_ALREADY_GOT"));
    EXPECT_EQ(host.server().received(mid::SIGN), signs);
    ASSERT_TRUE(closeAward());
    EXPECT_FALSE(windows().isWindowOpen("sign_in"));
    // Signing changed the bag on both sides, and the client's copy must now equal the server's
    // rows.
    EXPECT_TRUE(bagAsStore());
    // Opened again, the button is gone, and its caption with it.
    ASSERT_TRUE(open());
    EXPECT_FALSE(client->findNode("sign_in/get_btn")->isVisible());
    EXPECT_FALSE(client->findNode("sign_in/btn_words")->isVisible());
}

TEST_F(SignInWindowTest, SigningByTheButtonHidesTheButtonWithItsCaption) {
    ASSERT_TRUE(open());
    // The caption is seen to be shown first, so that its being hidden below is an effect of the
    // sign-in.
    ASSERT_TRUE(client->expect(Condition::visible("sign_in/btn_words")));
    ASSERT_TRUE(client->tap("sign_in/get_btn"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(self().isSigned, 1);
    // Signing by the button hides it at once, unlike a sign-in by the cell, which leaves it until
    // the window is opened again.
    EXPECT_FALSE(client->findNode("sign_in/get_btn")->isVisible());
    EXPECT_FALSE(client->findNode("sign_in/btn_words")->isVisible());
}

TEST_F(SignInWindowTest, TodaysSecondSignInAsksForTheDaysVipLevelFirst) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(tapDay(1));
    ASSERT_TRUE(closeAward());
    ASSERT_TRUE(open());
    const int signs = host.server().received(mid::SIGN);
    // Lowers the VIP level in the client alone. The client must stop by itself, which the
    // unchanged SIGN count shows.
    self().vip = 0;
    ASSERT_TRUE(tapDay(1));
    EXPECT_EQ(host.server().received(mid::SIGN), signs);
    // The alert joins two texts, with the level the day asks for, 1, set into the second.
    EXPECT_EQ(alertText(), tr("SIGN_IN_GOT") + formatText(tr("SIGN_IN_VIP"), 1));
    ASSERT_TRUE(answerAlert(true));
    EXPECT_TRUE(windows().isWindowOpen("vip"));
    // The VIP window is closed again so that the next tap falls on the cell.
    windows().closeWindow("vip");
    ASSERT_TRUE(client->frames(10));

    // Exactly the level asked for is enough.
    self().vip = 1;
    ASSERT_TRUE(tapDay(1));
    ASSERT_TRUE(client->waitForWindow("award", 300));
    EXPECT_EQ(self().isSigned, 2);
    EXPECT_EQ(bg(1), SignInItem::DONE);
    ASSERT_TRUE(closeAward());
    EXPECT_TRUE(bagAsStore());
    ASSERT_TRUE(open());
    // Both of the day's sign-ins are used, so one more tap must not reach the server.
    const int after = host.server().received(mid::SIGN);
    ASSERT_TRUE(tapDay(1));
    EXPECT_EQ(host.server().received(mid::SIGN), after);
}

TEST_F(SignInWindowTest, ARefusedSignInChangesNothing) {
    // Signed today on another device: the server refuses what the client still offers.
    auto plant = host.server().store().prepare(
        "INSERT INTO sign_ins(player_id, month, times, last_day) VALUES(?, ?, 1, ?)");
    // The rows go straight into the server's store, so the client still believes that nothing was
    // signed today.
    plant.bind(1, self().playerID.value_or(0)).bind(2, month()).bind(3, today());
    plant.run();
    // The first day allows a second sign-in, so that one is planted as taken too; otherwise the
    // tap could pass as the second.
    auto twice = host.server().store().prepare("INSERT INTO sign_seconds(player_id, day) VALUES(?, ?)");
    twice.bind(1, self().playerID.value_or(0)).bind(2, today());
    twice.run();
    ASSERT_TRUE(open());
    ASSERT_TRUE(tapDay(1));
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("award"));
    // The client keeps its own old state after the refusal and does not take over the server's
    // count.
    EXPECT_EQ(self().isSigned, 0);
    EXPECT_EQ(self().signTimes, 0);
    EXPECT_EQ(bg(1), SignInItem::NEXT);
    EXPECT_TRUE(window()->lastAward().is_null());
}

TEST_F(SignInWindowTest, AHeroDayRevealsTheHeroAndTheSignInStays) {
    constexpr long long HERO = 10001031;  // the seventh day of the month
    // If the hero were owned already, finding him at the end would prove nothing about the
    // sign-in.
    ASSERT_FALSE(self().getHeroByTableID(HERO));
    // Six days signed and none of them today, so the seventh is next and may still be signed.
    auto plant = host.server().store().prepare(
        "INSERT INTO sign_ins(player_id, month, times, last_day) VALUES(?, ?, 6, 0)");
    plant.bind(1, self().playerID.value_or(0)).bind(2, month());
    plant.run();
    // Makes the next open ask the server for the sign-in state again; without it the client would
    // go on with the count it held before the row was planted.
    self().signInfoLoaded_ = false;
    ASSERT_TRUE(open());
    EXPECT_EQ(bg(7), SignInItem::NEXT);
    ASSERT_TRUE(tapDay(7));
    ASSERT_TRUE(client->waitForWindow("summon_hero", 300));
    // A hero day shows the summon window in place of the award window, so nothing closes the
    // sign-in with it.
    EXPECT_TRUE(windows().isWindowOpen("sign_in"));
    EXPECT_FALSE(windows().isWindowOpen("award"));
    EXPECT_TRUE(self().getHeroByTableID(HERO));
    EXPECT_TRUE(window()->lastAward().value("is_partner", false));
}

}  // namespace
}  // namespace ozu::test
