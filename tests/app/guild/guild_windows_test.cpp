// The guild screens as "dev" meets them against the development server: the drags that are no
// taps, the home's buttons by job, and the default notice.
#include <gtest/gtest.h>

#include "../campaign/logged_in_dev.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/windows/guild_create_window.h"
#include "app/guild/windows/guild_main_window.h"
#include "app/ui/alert_window.h"
#include "engine/nodes/label.h"
#include "support/screen_box.h"

namespace ozu {
namespace {

// Starts each test with the dev player at level 40 and the guild model loaded. The helpers write
// membership straight into the server's store and then have the client load it, so a test can take
// any job without playing through the steps that lead there.
class GuildWindowsTest : public test::LoggedInDev {
protected:
    void SetUp() override {
        test::LoggedInDev::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would run on a fixture that is not ready.
        if (HasFatalFailure()) return;
        setPlayer("lev", 40);
        reload();
        guild = driver->context().models().load<SelfGuild>(ModelType::SELF_GUILD);
        ASSERT_TRUE(guild);
    }
    // Picks the lowest guild id with this apply type, so the choice is the same on every run; 0
    // means there is none.
    long long seeded(long long applyType) {
        auto st =
            store().prepare("SELECT guild_id FROM guilds WHERE apply_type = ? ORDER BY guild_id LIMIT 1");
        st.bind(1, applyType);
        return st.step() ? st.integer(0) : 0;
    }
    // The player in the open guild with this job, and the guild loaded.
    void memberWith(long long job) {
        const long long id = seeded(1);
        // OR REPLACE lets a later call change the job of a row that is already there, as the
        // buttons test does when it goes through jobs 0, 2 and 1.
        auto add = store().prepare(
            "INSERT OR REPLACE INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, "
            "?, ?, 0, 0)");
        add.bind(1, playerId).bind(2, id).bind(3, job);
        add.run();
        // Membership lives in two places, so the player record has to name the same guild as the
        // row just written.
        setPlayer("guild_id", id);
        // The model must have the new job before a screen opens on it, hence the wait for the
        // network here.
        guild->loadTeam();
        ASSERT_TRUE(driver->waitForNetwork());
    }
    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. The
    // result is null if the window is absent, so callers assert on it.
    std::shared_ptr<GuildMainWindow> openHome() {
        windows().openWindow("guild_main");
        EXPECT_TRUE(driver->waitForWindow("guild_main"));
        EXPECT_TRUE(driver->frames(20));
        return std::dynamic_pointer_cast<GuildMainWindow>(windows().getWindow("guild_main"));
    }
    // Callers may name windows that did not open: the buttons test passes both the menu and the
    // toast, though a given job brings up only one of them.
    void closeAll(std::initializer_list<const char*> names) {
        for (const char* n : names) windows().closeWindow(n, {}, {.skipAnimation = true});
        EXPECT_TRUE(driver->frames(5));
    }

    // Borrowed from the client's models, so the fixture does not delete it.
    SelfGuild* guild = nullptr;
};

TEST_F(GuildWindowsTest, AMemberRowOpensItsCardUnlessDraggedTenPoints) {
    // A vice president stands among the first rows.
    memberWith(2);
    auto home = openHome();
    ASSERT_TRUE(home);
    // The rows in the job order: the robot president first, the player last among the members.
    struct Case {
        float by;
        bool opens;
    };
    // Both directions are tried on each side of the limit: 9 points still counts as a tap, 10 does
    // not.
    for (const Case& c : {Case{9, true}, Case{10, false}, Case{-9, true}, Case{-10, false}}) {
        ASSERT_TRUE(driver->drag("member_row_1", {0, c.by}, 3)) << c.by;
        ASSERT_TRUE(driver->frames(10));
        EXPECT_EQ(windows().isWindowOpen("player_info"), c.opens) << c.by;
        // A card left open would make the next case's isWindowOpen check report the old window.
        closeAll({"player_info"});
    }
    // The player's own row opens nothing.
    const nlohmann::json& shown = home->shownMembers();
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i].value("player_id", 0LL) == playerId) {
            // Row names count from 1 while the list counts from 0. A drag of zero distance is a
            // tap, so the card stays shut because of whose row it is, not because of movement.
            ASSERT_TRUE(driver->drag("member_row_" + std::to_string(i + 1), {0, 0}, 1));
            ASSERT_TRUE(driver->frames(10));
            EXPECT_FALSE(windows().isWindowOpen("player_info"));
        }
}

TEST_F(GuildWindowsTest, TheHomesButtonsFollowTheJob) {
    struct Case {
        long long job;
        bool menu;
        bool canLeave;
    };
    // The president is the one who may manage but not leave: quitting gives a CONFIRM alert in
    // place of the YES_NO question the other two jobs get.
    for (const Case& c : {Case{0, false, true}, Case{2, true, true}, Case{1, true, false}}) {
        SCOPED_TRACE("job " + std::to_string(c.job));
        memberWith(c.job);
        ASSERT_TRUE(openHome());
        ASSERT_TRUE(driver->tap("guild_main/manage_btn"));
        ASSERT_TRUE(driver->frames(5));
        EXPECT_EQ(windows().isWindowOpen("guild_manage_menu"), c.menu);
        if (!c.menu) {
            EXPECT_EQ(toastText(), tr("MEMBER_CANT_MANAGE"));
        }
        // Cleared before the quit button is tapped, so that neither window is still up for the
        // next tap or the next job's checks.
        closeAll({"guild_manage_menu", "toast"});
        ASSERT_TRUE(driver->tap("guild_main/quit_btn"));
        ASSERT_TRUE(driver->waitForWindow("alert"));
        auto alert = std::dynamic_pointer_cast<AlertWindow>(windows().getWindow("alert"));
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->alertType(), c.canLeave ? AlertType::YES_NO : AlertType::CONFIRM);
        // The home is closed too, so the next pass opens it anew with the next job.
        closeAll({"alert", "guild_main"});
    }
}

TEST_F(GuildWindowsTest, ADragOfOnePointOnTheListTakesNoApplication) {
    windows().openWindow("guild_create");
    ASSERT_TRUE(driver->waitForWindow("guild_create"));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->waitUntilShown("guild_row_1/action_btn"));
    ASSERT_TRUE(driver->frames(20));
    // The count is taken once, before both drags, so applications received earlier do not matter:
    // the first drag must leave it as it is and the second must raise it by exactly one.
    const int applied = server.server().received(mid::APPLY_TEAM);
    ASSERT_TRUE(driver->drag("guild_row_1/action_btn", {0, 1}, 1));
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(server.server().received(mid::APPLY_TEAM), applied);
    // The same button with no movement does apply, which shows that the one point of movement is
    // what stopped the first request.
    ASSERT_TRUE(driver->drag("guild_row_1/action_btn", {0, 0}, 1));
    ASSERT_TRUE(driver->waitForNetwork());
    EXPECT_EQ(server.server().received(mid::APPLY_TEAM), applied + 1);
    // The picker takes a drag under twenty points as a pick.
    auto create = std::dynamic_pointer_cast<GuildCreateWindow>(windows().getWindow("guild_create"));
    ASSERT_TRUE(create);
    // The refused drag has to come first. Once 19 points has picked emblem 10001002, the create
    // window holds it, and a later check that it was not picked would fail.
    for (const auto& [by, picks] : {std::pair{20.0f, false}, std::pair{19.0f, true}}) {
        windows().openWindow("guild_create_icon");
        ASSERT_TRUE(driver->waitForWindow("guild_create_icon"));
        ASSERT_TRUE(driver->frames(20));
        ASSERT_TRUE(driver->drag("emblem_10001002", {0, by}, 2));
        ASSERT_TRUE(driver->frames(10));
        EXPECT_EQ(create->emblem() == 10001002, picks) << by;
        // A pick closes the picker by itself, while a refused drag leaves it open for closeAll to
        // remove.
        EXPECT_EQ(windows().isWindowOpen("guild_create_icon"), !picks) << by;
        closeAll({"guild_create_icon"});
    }
}

// The chapter's damage rank lists its rows by rank, first place at the top, whatever order the
// answer gave them in.
TEST_F(GuildWindowsTest, TheDamageRankListsFirstPlaceFirst) {
    // The order 3, 1, 2 is neither rising nor falling, so a list shown as it came, or merely
    // reversed, would fail.
    const nlohmann::json rows = {
        {{"rank", 3}, {"damage", 1000}, {"player_name", "third"}, {"avatar_id", 0}, {"avatar_frame_id", 0}},
        {{"rank", 1}, {"damage", 9000}, {"player_name", "first"}, {"avatar_id", 0}, {"avatar_frame_id", 0}},
        {{"rank", 2}, {"damage", 5000}, {"player_name", "second"}, {"avatar_id", 0}, {"avatar_frame_id", 0}}};
    windows().openWindow("damage_rank", {{"rankList", rows}});
    ASSERT_TRUE(driver->waitForWindow("damage_rank"));
    ASSERT_TRUE(driver->frames(20));
    engine::NodePtr window = windows().getWindow("damage_rank");
    ASSERT_TRUE(window);
    // Starts higher than any row can be, so the first row passes and each later one is measured
    // against the row before it.
    float above = 1e9f;
    for (const auto& [row, name] : {std::pair{"rank_row_1", "first"}, std::pair{"rank_row_2", "second"},
                                    std::pair{"rank_row_3", "third"}}) {
        engine::NodePtr node = engine::findNodeByName(window, row);
        ASSERT_TRUE(node) << row;
        // The label is looked up inside its own row, since the name "name" is shared by the rows
        // and a search from the window could return another row's label.
        auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(node, "name"));
        ASSERT_TRUE(label) << row;
        EXPECT_EQ(label->getString(), name) << row;
        // Screen y grows upward here, so a row further down has a smaller top edge.
        const float top = test::screenBox(*node).getMaxY();
        EXPECT_LT(top, above) << row << " is not below the row before it";
        above = top;
    }
}

}  // namespace
}  // namespace ozu
