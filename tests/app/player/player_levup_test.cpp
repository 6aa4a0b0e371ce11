// The level-up summary: its rows, its show and a touch that skips it, and what closing starts.
#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/event_names.h"
#include "app/core/subscription.h"
#include "app/helpers/guide_functions.h"
#include "app/model/model_access.h"
#include "app/player/windows/player_levup_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/function_open_table.h"
#include "app/tables/player_table.h"
#include "player_fixture.h"

#include "support/guide_step.h"

namespace ozu::test {
namespace {

using Kind = PlayerLevupWindow::RowKind;

// Drives the level-up summary from an economy event or by opening it with a record, and follows it
// until it closes. The window first plays its background, then builds hidden rows and shows them
// one by one; a touch cuts the current stage short, and a touch after the show closes the window.
// Closing can start further steps, such as a guide check or, at one guide step, a move to the
// tower. The tests count frames to hit a given stage, so changed animation times can break them.
class PlayerLevupTest : public PlayerWindowTest {
protected:
    // Null when the window is not open or is of another type, so callers assert on it before use.
    std::shared_ptr<PlayerLevupWindow> window() {
        return std::dynamic_pointer_cast<PlayerLevupWindow>(windows().getWindow("player_levup"));
    }
    // The economy block of an answer that brings the experience of the level after `lev`.
    void levelUpTo(long long lev) {
        // Experience is a running total: levelUpTo(31) sends totalExp(30), which takes the level
        // 30 player to 31.
        const double exp = context().tables().player->totalExp(lev - 1);
        Event e(event::ECONOMY, {{"exp", static_cast<long long>(exp)}});
        context().dispatcher().dispatchEvent(e);
    }
    // Taps a fixed point, not a node; the same touch skips a stage or closes the window, depending
    // on when it comes.
    testing::AssertionResult touch() { return client->tap(Target::at({640, 60})); }
};

TEST_F(PlayerLevupTest, TheRowsFollowTheRecord) {
    const PlayerTable& player = *context().tables().player;
    // The first case goes from level 2 to 3 and expects no hero cap row, the second from 1 to 3
    // and does. Both rest on these table values.
    ASSERT_EQ(player.heroMaxLev(2), player.heroMaxLev(3)) << "the table the cases below assume";
    ASSERT_NE(player.heroMaxLev(1), player.heroMaxLev(3));
    const std::string* march = context().tables().functionOpen->name(wire(FunctionID::ID_MARCH));
    ASSERT_TRUE(march);
    struct Case {
        nlohmann::json vals;
        // Runs parallel to rights: entry i of both describes row i, so the two lists must be
        // equally long.
        std::vector<Kind> kinds;
        std::vector<std::string> rights;
    } cases[] = {
        {{{"oldLev", 2}, {"newLev", 3}, {"oldEnergy", 10}, {"newEnergy", 16}},
         {Kind::LEVEL, Kind::ENERGY, Kind::ENERGY_CAP},
         {"3", "16", "63"}},
        {{{"oldLev", 1}, {"newLev", 3}, {"oldEnergy", 10}, {"newEnergy", 22}, {"newFuncIDs", {8}}},
         {Kind::LEVEL, Kind::ENERGY, Kind::ENERGY_CAP, Kind::HERO_LEV_CAP, Kind::FUNCTION},
         {"3", "22", "63", "11", *march}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vals.dump());
        const auto rows = PlayerLevupWindow::rowsOf(c.vals);
        // Stops before the loop, which would otherwise index past the end of the expected lists.
        ASSERT_EQ(rows.size(), c.kinds.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].kind, c.kinds[i]) << i;
            EXPECT_EQ(rows[i].right, c.rights[i]) << i;
        }
    }
}

TEST_F(PlayerLevupTest, ATouchFinishesTheBackgroundThenShowsEveryRowAndTheNextCloses) {
    int nfguideChecks = 0;
    // Subscribed before the level-up so that no check is missed, and declared after the counter so
    // that it ends before the counter does.
    Subscription heard{context().dispatcher(), event::CHECK_NFGUIDE, [&](Event&) { ++nfguideChecks; }};
    // Read before the event, since the level-up itself adds the 50 points expected in the energy
    // row.
    const long long energy = self().getEnergy();
    levelUpTo(31);
    ASSERT_TRUE(client->waitForWindow("player_levup"));
    auto w = window();
    ASSERT_TRUE(w);
    // The title is the translation's, not the layout's stand-in.
    EXPECT_EQ(client->labelText("player_levup/title_text"), tr("PLAYER_LEVUP_TITLE"));
    ASSERT_TRUE(touch());
    EXPECT_FALSE(w->rowsBuilt());
    EXPECT_TRUE(w->isAnimating()) << "a touch before the rows only finishes the background";

    ASSERT_TRUE(client->waitFor(Condition::node("levup_row_1"), 30));
    // The rows count as built a third of a second after they are made.
    ASSERT_TRUE(client->frames(12));
    ASSERT_TRUE(w->rowsBuilt());
    // Built does not mean shown: the last row exists but still waits for its turn, so the next
    // touch has something to skip.
    EXPECT_FALSE(w->rowNodes().back()->isVisible());
    ASSERT_TRUE(touch());
    EXPECT_FALSE(w->isAnimating());
    ASSERT_EQ(w->rowNodes().size(), 4u) << "the hero level cap rises from 30 to 31 too";
    for (const auto& row : w->rowNodes()) EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(textBelow(w->rowNodes()[0]), tr("LEVUP_NAME_1") + tr("COLON") + "30→31");
    EXPECT_EQ(textBelow(w->rowNodes()[1]),
              tr("LEVUP_NAME_2") + tr("COLON") + std::to_string(energy) + "→" + std::to_string(energy + 50));
    ASSERT_TRUE(client->frames(20));
    EXPECT_TRUE(client->screenshot("player_levup"));

    // The show is over by now, so this third touch closes the window instead of skipping.
    ASSERT_TRUE(touch());
    ASSERT_TRUE(client->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("player_levup"));
    // The saved level-up data must be gone once the summary has closed.
    EXPECT_FALSE(self().levupWinSaveDatas);
    EXPECT_EQ(nfguideChecks, 1);
}

TEST_F(PlayerLevupTest, UntouchedTheRowsDropInOneAfterAnotherAndTheShowEnds) {
    levelUpTo(31);
    ASSERT_TRUE(client->waitForWindow("player_levup"));
    auto w = window();
    ASSERT_TRUE(w);
    ASSERT_TRUE(client->waitFor(Condition::visible("levup_row_1"), 40));
    EXPECT_FALSE(w->rowNodes()[3]->isVisible()) << "the last row's turn comes later";
    // Node names count from 1 and rowNodes() from 0, so levup_row_4 is the row checked as hidden
    // above.
    ASSERT_TRUE(client->waitFor(Condition::visible("levup_row_4"), 20));
    EXPECT_TRUE(w->isAnimating());
    ASSERT_TRUE(client->frames(40));
    EXPECT_FALSE(w->isAnimating());
    EXPECT_TRUE(windows().isWindowOpen("player_levup")) << "the end of the show does not close it";
}

TEST_F(PlayerLevupTest, ClosingAfterTheThirdCampaignMovesTheGuideOnAndOpensTheTower) {
    standIn({"TowerWindow", "CampaignMapWindow"});
    auto progress = std::make_shared<RecordingProgress>();
    // Puts a recorder in place of the player's guide progress, so a request to move on is counted
    // and the guide itself stays where it is.
    setModelAccess(ModelType::SELF_PLAYER, progress);
    ASSERT_TRUE(test::standAtGuideStep(self().storyData(), wire(GuideVersionB::THIRD_CAMPAIGN_END)));
    ASSERT_TRUE(isDuringForceGuide());
    // Must be open beforehand, or the later check that closing the summary also closes the map
    // would prove nothing.
    windows().openWindow("campaign_map");
    ASSERT_TRUE(client->waitForWindow("campaign_map"));
    windows().openWindow("player_levup", {{"vals", {{"oldLev", 7}, {"newLev", 8}}}});
    ASSERT_TRUE(client->waitForWindow("player_levup"));
    // Lets the show run out untouched, so that the single touch below closes the window.
    ASSERT_TRUE(client->frames(80));
    ASSERT_FALSE(window()->isAnimating());
    ASSERT_TRUE(touch());
    ASSERT_TRUE(client->frames(20));
    EXPECT_EQ(progress->moves, 1);
    EXPECT_FALSE(windows().isWindowOpen("campaign_map"));
    ASSERT_TRUE(windows().isWindowOpen("tower"));
    // A missing can_fix reads as false and fails, so the tower must have been opened with it set.
    EXPECT_EQ(windows().getWindow("tower")->openParams().value("can_fix", false), true);
}

}  // namespace
}  // namespace ozu::test
