// The posting screens as "dev" meets them against the development server: the slots the VIP level
// gives, the send button at the limit, a post the server refuses, the chooser's drag and a posted
// hero the player no longer holds.
#include <gtest/gtest.h>

#include "../campaign/logged_in_dev.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/windows/choose_heros_window.h"
#include "app/guild/windows/set_mercenary_window.h"
#include "app/ui/alert_window.h"
#include "engine/nodes/label.h"
#include "guild_member.h"

namespace ozu {
namespace {

// Puts the player into a seeded guild at level 40 and clears his posts, after which each test
// writes posts straight into the store and watches how the screens show them. openScreen is the
// hinge: it loads VIP level and posts into the client before the window opens, so store edits
// meant to be seen must come before it. Edits made afterwards stand for another client's work,
// which this one has not heard of. Results are read in three places: the open windows, the
// server's count of received requests, and the store's rows.
class GuildHireWindowsTest : public test::LoggedInDev {
protected:
    void SetUp() override {
        test::LoggedInDev::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so this one has
        // to stop by itself before it uses a store or driver that may not be there.
        if (HasFatalFailure()) return;
        // The helper returns 0 when the region holds no guild, hence the check for an id above
        // zero.
        ASSERT_GT(test::joinFirstSeededGuild(store(), playerId, 40, 0), 0);
        auto clear = store().prepare("DELETE FROM guild_hire_posts WHERE owner_id = ?");
        clear.bind(1, playerId);
        clear.run();
        guild = driver->context().models().load<SelfGuild>(ModelType::SELF_GUILD);
        ASSERT_TRUE(guild);
    }
    void TearDown() override {
        // Alert, toast and chooser are closed before the screen they stand over, and all of them
        // before the base class takes its turn.
        for (const char* n : {"alert", "toast", "choose_heros", "guild_set_mercenary"})
            windows().closeWindow(n, {}, {.skipAnimation = true});
        test::LoggedInDev::TearDown();
    }
    WindowManager& windows() { return driver->context().windowManager(); }
    std::vector<long long> ownHeroes() { return test::ownHeroIds(store(), playerId); }
    void post(long long partner, long long ago) {
        auto st = store().prepare(
            "INSERT INTO guild_hire_posts(owner_id, partner_id, rent_time, rent_award) VALUES(?, ?, ?, 0)");
        // The age is counted back from the server's own clock, so a post with ago = 1700 is 1700
        // seconds old to the server whatever the machine's time says.
        st.bind(1, playerId).bind(2, partner).bind(3, server.clock().now() - ago);
        st.run();
    }
    long long stored() {
        auto st = store().prepare("SELECT COUNT(*) FROM guild_hire_posts WHERE owner_id = ?");
        st.bind(1, playerId);
        // COUNT(*) gives one row even when nothing is posted, so there is a row to read and the
        // answer is then 0.
        st.step();
        return st.integer(0);
    }
    // The VIP level in the client and the store, then the screen as the guild home opens it.
    std::shared_ptr<SetMercenaryWindow> openScreen(long long vip) {
        // The order matters: the VIP level is stored and reloaded first, then the posts are
        // fetched and waited for, so that the window finds both in the models when it opens.
        setPlayer("vip", vip);
        reload();
        guild->loadSentHeros();
        // EXPECT and not ASSERT, because the function returns a value and ASSERT's bare return
        // would not compile here. Callers test the returned pointer instead; it is null when no
        // such window is open.
        EXPECT_TRUE(driver->waitForNetwork());
        windows().openWindow("guild_set_mercenary");
        EXPECT_TRUE(driver->waitForWindow("guild_set_mercenary"));
        EXPECT_TRUE(driver->frames(20));
        return std::dynamic_pointer_cast<SetMercenaryWindow>(windows().getWindow("guild_set_mercenary"));
    }
    std::string countText() {
        auto label = std::dynamic_pointer_cast<engine::Label>(driver->findNode("count_num"));
        // A missing label reads as an empty string, which fails the caller's comparison with text
        // such as "1/3" instead of dereferencing null.
        return label ? label->getString() : "";
    }

    SelfGuild* guild = nullptr;
};

TEST_F(GuildHireWindowsTest, TheVipLevelGivesTheSlotsAndOneEmptySlotBelowTheLimit) {
    const std::vector<long long> heroes = ownHeroes();
    // The case of VIP 15 posts heroes[0] to heroes[3], so four are needed.
    ASSERT_GE(heroes.size(), 4u);
    struct Case {
        long long vip;
        std::size_t posts;
        const char* count;
        bool emptySlot;
    };
    // The slots go 2 at VIP 0 and 3, 3 at VIP 12, 4 at VIP 14 and 15. The order is mixed, so the
    // count must also fall again from four slots to two.
    for (const Case& c : {Case{0, 2, "2/2", false}, Case{12, 1, "1/3", true}, Case{14, 2, "2/4", true},
                          Case{15, 4, "4/4", false}, Case{3, 0, "0/2", true}}) {
        SCOPED_TRACE("vip " + std::to_string(c.vip));
        // The posts of the case before are still in the store and would be counted in this one.
        auto clear = store().prepare("DELETE FROM guild_hire_posts WHERE owner_id = ?");
        clear.bind(1, playerId);
        clear.run();
        for (std::size_t k = 0; k < c.posts; ++k) post(heroes[k], 100 + static_cast<long long>(k));
        auto screen = openScreen(c.vip);
        ASSERT_TRUE(screen);
        EXPECT_EQ(countText(), c.count);
        EXPECT_EQ(screen->hasEmptySlot(), c.emptySlot);
        // At VIP 14 two posts leave two slots free, yet the list has 2 + 1 = 3 rows: a single
        // empty row stands for all free slots. At VIP 15 the four posts fill the list and no row
        // is added.
        EXPECT_EQ(screen->sentRows().size(), c.posts + (c.emptySlot ? 1 : 0));
        // The next case needs a window built anew from its own posts, so this one is closed and
        // given a few frames to go.
        windows().closeWindow("guild_set_mercenary", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(5));
    }
}

TEST_F(GuildHireWindowsTest, AtTheLimitTheSendButtonOffersTheVipWindowBelowFifteenElseSaysSo) {
    const std::vector<long long> heroes = ownHeroes();
    ASSERT_GE(heroes.size(), 4u);
    // Two posts fill the two slots of VIP 0.
    post(heroes[0], 100);
    post(heroes[1], 90);
    ASSERT_TRUE(openScreen(0));
    ASSERT_TRUE(driver->tap("guild_set_mercenary/send_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    auto alert = std::dynamic_pointer_cast<AlertWindow>(windows().getWindow("alert"));
    ASSERT_TRUE(alert);
    // The yes-no kind shows that it is a question and not a plain notice; the chooser must not
    // have opened behind it.
    EXPECT_EQ(alert->alertType(), AlertType::YES_NO);
    EXPECT_FALSE(windows().isWindowOpen("choose_heros"));
    windows().closeWindow("alert", {}, {.skipAnimation = true});
    windows().closeWindow("guild_set_mercenary", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(5));

    // With the two posts from above these make four, the limit at VIP 15, where no higher level is
    // left to offer.
    post(heroes[2], 80);
    post(heroes[3], 70);
    ASSERT_TRUE(openScreen(15));
    // The server's counter runs on through the whole test, so the value before the tap is kept and
    // compared with the one after it.
    const int asked = server.server().received(mid::LOAD_USED_PARTNER);
    ASSERT_TRUE(driver->tap("guild_set_mercenary/send_btn"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(toastText(), tr("SEND_HERO_TIP"));
    EXPECT_FALSE(windows().isWindowOpen("alert"));
    // The limit is found on the client: the tap asks the server for no list of busy heroes.
    EXPECT_EQ(server.server().received(mid::LOAD_USED_PARTNER), asked);
}

TEST_F(GuildHireWindowsTest, TheChooserOffersNoBusyHeroTakesNoDragAndStaysOpenWhenThePostIsRefused) {
    const std::vector<long long> heroes = ownHeroes();
    ASSERT_GE(heroes.size(), 3u);
    // One post leaves one of the two slots free, so the send button opens the chooser.
    post(heroes[0], 100);
    auto screen = openScreen(0);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver->tap("guild_set_mercenary/send_btn"));
    ASSERT_TRUE(driver->waitForWindow("choose_heros"));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(20));
    auto chooser = std::dynamic_pointer_cast<ChooseHerosWindow>(windows().getWindow("choose_heros"));
    ASSERT_TRUE(chooser);
    // Just the posted hero is missing; the loop below makes sure that he is the one left out.
    EXPECT_EQ(chooser->shown().size(), heroes.size() - 1);
    for (const HeroPtr& h : chooser->shown()) EXPECT_NE(h->getHeroID(), heroes[0]);

    // A drag of ten points picks nobody; nine is a tap.
    ASSERT_TRUE(driver->drag("hero_cell_1", {0, 10}, 3));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("alert"));
    // The drag that counts as a tap comes second, since the alert it opens would cover the cells.
    ASSERT_TRUE(driver->drag("hero_cell_1", {0, 9}, 3));
    ASSERT_TRUE(driver->waitForWindow("alert"));

    // Another client filled the last slot meanwhile: the server refuses, nothing changes.
    const long long other = chooser->shown().front()->getHeroID() == heroes[1] ? heroes[2] : heroes[1];
    // The post goes into the store behind the client's back. It must be a hero other than the one
    // being confirmed, or a refusal would not show that the slots are full; that is why heroes[2]
    // steps in when heroes[1] is the first cell.
    post(other, 10);
    // A copy by value, so a change to the screen's list after the refusal would show in the
    // comparison.
    const nlohmann::json before = screen->sentHeros();
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(5));
    EXPECT_TRUE(windows().isWindowOpen("choose_heros"));
    EXPECT_EQ(screen->sentHeros(), before);
    // The client still knows one post while the store holds two: the refused hero was not written,
    // and the other client's post has not been loaded.
    EXPECT_EQ(guild->getSentHeros().size(), 1u);
    EXPECT_EQ(stored(), 2);
}

TEST_F(GuildHireWindowsTest, APostedHeroNoLongerHeldShowsTheEmptyAvatarAndComesBack) {
    // An hour is well past the half hour for which a recall is locked, so the button may send. The
    // id belongs to no hero of the player.
    post(99999, 3600);
    ASSERT_TRUE(openScreen(0));
    ASSERT_TRUE(driver->findNode("sent_row_1/empty_avatar"));
    const long long mana = dev::DevPlayer::load(store(), playerId)->get("mana");
    ASSERT_TRUE(driver->tap("sent_row_1/back_btn"));
    ASSERT_TRUE(driver->waitForWindow("hire_hero_award"));
    ASSERT_TRUE(driver->waitForNetwork());
    EXPECT_EQ(stored(), 0);
    // A hero not held earns by level 1.
    EXPECT_EQ(dev::DevPlayer::load(store(), playerId)->get("mana"), mana + 5);
    ASSERT_TRUE(driver->tap("hire_hero_award/ok_btn"));
    ASSERT_TRUE(driver->frames(10));
    // The row is looked for after the award window has been answered; with no post left, the empty
    // row stands in its place.
    EXPECT_FALSE(driver->findNode("sent_row_1"));
    EXPECT_TRUE(driver->findNode("empty_row"));
}

TEST_F(GuildHireWindowsTest, ARecallWithinHalfAnHourSendsNothing) {
    const std::vector<long long> heroes = ownHeroes();
    // 1700 seconds is 100 short of the 1800 a recall needs, which leaves room for the time the
    // test itself takes.
    post(heroes[0], 1700);
    ASSERT_TRUE(openScreen(0));
    const int sent = server.server().received(mid::CANCEL_RENT_HERO);
    ASSERT_TRUE(driver->tap("sent_row_1/back_btn"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(toastText(), tr("HIRE_HERO_BACK_TIP"));
    EXPECT_EQ(server.server().received(mid::CANCEL_RENT_HERO), sent);
    EXPECT_EQ(stored(), 1);
}

}  // namespace
}  // namespace ozu
