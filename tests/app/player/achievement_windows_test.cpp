// The achievement page reached from the mission book, its level awards taken once each, a notice
// refreshing it while open, and the window of achievements just reached.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/core/text_format.h"
#include "app/model/achievement.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/player/windows/achievement_get_window.h"
#include "app/player/windows/achievement_window.h"
#include "app/tables/achievement_level_table.h"
#include "app/tables/achievement_table.h"
#include "app/tables/app_tables.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "player_fixture.h"

namespace ozu {
namespace {

// Drives the page against the development server and compares three views of an award: the labels
// shown, the client's backpack and the server's items table.
class AchievementWindowsTest : public test::PlayerWindowTest {
protected:
    // Goes the player's way through the mission book. The network is waited for after each window
    // opens, so that the labels are read once the answers are in. The result is null if the page
    // did not open, so callers assert it.
    std::shared_ptr<AchievementWindow> openFromBook() {
        EXPECT_TRUE(client->tap("main_bottom_main/task_btn"));
        EXPECT_TRUE(client->waitForWindow("mission_window"));
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->tap("mission_window/achievement_btn"));
        EXPECT_TRUE(client->waitForWindow("achievement"));
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->frames(10));
        return std::dynamic_pointer_cast<AchievementWindow>(windows().getWindow("achievement"));
    }
    Achievement& model() { return *context().models().load<Achievement>(ModelType::ACHIEVEMENT); }
    long long held(long long id) { return self().getBackpack()->getItemNumByID(id); }
    long long storedItem(long long item) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self().playerID.value_or(0)).bind(2, item);
        // An item with no row counts as 0, the same as one never held.
        return st.step() ? st.integer(0) : 0;
    }
    // The text of a label under a window, by its path of names.
    std::string textAt(const std::string& path) {
        auto l = std::dynamic_pointer_cast<engine::Label>(client->findNode(path));
        // A missing label gives a text naming its path, so the comparison fails with a readable
        // message instead of a null access.
        return l ? l->getString() : "(no label " + path + ")";
    }
    std::shared_ptr<engine::Button> awardButton() {
        // Null when the button is missing or of another type; the first test asserts it before
        // reading its state.
        return std::dynamic_pointer_cast<engine::Button>(client->findNode("achievement/award_btn"));
    }
};

TEST_F(AchievementWindowsTest, TheBookLeadsToThePageWhereEachLevelAwardIsTakenOnce) {
    auto page = openFromBook();
    ASSERT_TRUE(page);
    // The veteran: 260 points (level 4), level 2's award taken, 3 and 4 waiting.
    EXPECT_EQ(label("achievement", "level_text"), formatText(tr("ACHIEVEMENT_LEVEL_TEXT"), 4));
    EXPECT_EQ(label("achievement", "point_text"), tr("ACHIEVEMENT_POINT") + tr("COLON") + "260");
    // The player stands at level 4, but the page offers the lowest reached level whose award is
    // not yet taken.
    EXPECT_EQ(page->shownLevel(), 3);
    ASSERT_TRUE(awardButton());
    EXPECT_TRUE(awardButton()->isVisible());
    EXPECT_TRUE(awardButton()->isEnabled());
    // One cell per achievement: the team level's two stages finished, with their date.
    ASSERT_TRUE(client->findNode("achievement/achievement_1"));
    EXPECT_EQ(textAt("achievement/achievement_2/progress"), "0/1");
    const std::string finished = textAt("achievement/achievement_1/finish_time");
    // The expected date is built from the server's clock, not the machine's.
    EXPECT_EQ(finished, model().createFinishedTimeString(static_cast<double>(host.clock().now())));
    EXPECT_TRUE(client->screenshot("achievement_window_page"));

    const AchievementLevelTable& levels = *context().tables().achievementLevel;
    // Item and amount come from the level table, so the test follows a change to the award. Just
    // the first item of level 3 is checked.
    const auto item = static_cast<long long>(levels.items(3)[0]);
    const auto num = static_cast<long long>(levels.itemNums(3)[0]);
    const long long before = held(item);
    const int sentBefore = host.server().received(mid::GET_ACHIEVEMENT_AWARD);
    // A second tap before the answer sends nothing more.
    page->claimAward();
    // Called in the same frame as the first claim, before any answer can arrive. The server must
    // therefore see one request, not two.
    page->claimAward();
    ASSERT_TRUE(client->waitForWindow("award", 120));
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_EQ(host.server().received(mid::GET_ACHIEVEMENT_AWARD), sentBefore + 1);
    EXPECT_EQ(held(item), before + num);
    // The backpack must match the database as well as the expected sum, which catches an award
    // booked twice on the client alone.
    EXPECT_EQ(held(item), storedItem(item));
    ASSERT_TRUE(client->frames(30));
    EXPECT_TRUE(client->screenshot("achievement_window_award"));
    windows().closeWindow("award");
    ASSERT_TRUE(client->frames(10));
    // The claim has to be released once answered, or the tap for level 4 below would send nothing.
    EXPECT_FALSE(page->isClaiming());
    EXPECT_EQ(page->shownLevel(), 4) << "level 3 is taken: the next one is offered";

    // Level 4 is claimed by a real tap, which also proves that the button works again after the
    // first award.
    ASSERT_TRUE(client->tap("achievement/award_btn"));
    ASSERT_TRUE(client->waitForWindow("award", 120));
    ASSERT_TRUE(client->waitForNetwork());
    windows().closeWindow("award");
    ASSERT_TRUE(client->frames(10));
    // Every reached award taken: level 5 is shown and cannot be taken yet.
    EXPECT_EQ(page->shownLevel(), 5);
    EXPECT_FALSE(awardButton()->isEnabled());
    EXPECT_EQ(label("achievement", "award_done_text"), tr("ACHIEVEMENT_NOT_REACHED"));
    const int sentAfter = host.server().received(mid::GET_ACHIEVEMENT_AWARD);
    // Calls the method directly, past the disabled button, so the page itself has to turn the
    // claim down.
    page->claimAward();
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(host.server().received(mid::GET_ACHIEVEMENT_AWARD), sentAfter);
    EXPECT_EQ(held(item), storedItem(item));
    EXPECT_TRUE(client->screenshot("achievement_window_taken"));
}

TEST_F(AchievementWindowsTest, ANoticeRefreshesTheOpenPage) {
    auto page = openFromBook();
    ASSERT_TRUE(page);
    EXPECT_EQ(textAt("achievement/achievement_2/progress"), "0/1");
    // Hands the notice straight to the model without the server. No frames run before the labels
    // are read, so the open page must refresh within this call.
    model().handleNewAchievementNotice({{"achieve_id", 2},
                                        {"complete_time", {host.clock().now(), 0, 0}},
                                        {"progress", 1},
                                        {"point_level", 4},
                                        {"total_points", 270},
                                        {"rank", 1}});
    // The first stage needed 1 and is now reached, so the cell moves on to the next stage's goal:
    // progress 1 of 5.
    EXPECT_EQ(textAt("achievement/achievement_2/progress"), "1/5");
    // The total is replaced by the notice's 270, up from 260, while the level stays at 4.
    EXPECT_EQ(label("achievement", "point_text"), tr("ACHIEVEMENT_POINT") + tr("COLON") + "270");
}

TEST_F(AchievementWindowsTest, TheReachedWindowListsEachKnownIdOnce) {
    // The list mixes a repeated id, an unknown one and a text. What remains is 3 and 1, in the
    // order they first appear.
    windows().openWindow("achievement_get", {{"ids", {3, 3, 999, "x", 1}}});
    ASSERT_TRUE(client->waitForWindow("achievement_get"));
    ASSERT_TRUE(client->frames(20));
    auto window = std::dynamic_pointer_cast<AchievementGetWindow>(windows().getWindow("achievement_get"));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->shownIds(), (std::vector<long long>{3, 1}));
    const AchievementTable& table = *context().tables().achievement;
    EXPECT_EQ(textAt("achievement_get/achievement_3/name"), tr(table.name(3)));
    // Cells are named after their id, so an unknown id must leave no node behind, not even an
    // empty cell.
    EXPECT_FALSE(client->findNode("achievement_get/achievement_999"));
    EXPECT_TRUE(client->screenshot("achievement_window_reached"));
    ASSERT_TRUE(client->tap("achievement_get/confirm_btn"));
    // Gives the window time to close after the tap before it is checked.
    ASSERT_TRUE(client->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("achievement_get"));
}

}  // namespace
}  // namespace ozu
