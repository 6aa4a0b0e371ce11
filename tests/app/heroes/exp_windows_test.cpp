// The two windows that spend experience items, worked as the player works them against the
// development server: the level-up plan of one hero, and feeding one item to hero cards.
#include <gtest/gtest.h>

#include "app/heroes/windows/hero_lev_up_window.h"
#include "app/heroes/windows/use_exp_window.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/player/player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/partner_exp_table.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"

namespace ozu {
namespace {

constexpr long long POTION = 40001001;      // 100 experience
constexpr long long BIG_POTION = 40001002;  // 500

// The same hero and the same stack live in the store and in the client. The windows show fed
// experience at once and send it later, so most tests set both sides alike, act, wait until the
// server has counted the request, and then compare hero and bag with the store. The refusal tests
// leave the store empty while the bag holds potions.
class ExpWindowsTest : public test::PlayerWindowTest {
protected:
    // The stack in the store and, unless `clientToo` is false, in the client's bag.
    void give(long long id, long long num, bool clientToo = true) {
        // REPLACE makes num the new total of the stack and does not add to an earlier row.
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, self().playerID.value_or(0)).bind(2, id).bind(3, num);
        st.run();
        if (!clientToo) return;
        // The stack is cleared before it is added, so the bag ends at num whatever it held before.
        self().getBackpack()->setItemNumByID(id, 0);
        self().getBackpack()->addItem(BagEntry::of(id, num));
    }
    // A missing row reads as 0, so it makes no difference whether a used-up stack is deleted or
    // kept with a zero.
    long long storeCount(long long id) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self().playerID.value_or(0)).bind(2, id);
        return st.step() ? st.integer(0) : 0;
    }
    nlohmann::json storeHero(long long id) {
        auto st = host.server().store().prepare("SELECT record FROM heroes WHERE partner_id = ?");
        st.bind(1, id);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    // Changes only level and experience on both sides and leaves the rest of the stored record
    // alone. The client's hero is changed in place, so a window that already holds this pointer
    // sees the new values.
    void setHero(const HeroPtr& h, long long lev, long long exp) {
        auto st = host.server().store().prepare(
            "UPDATE heroes SET record = json_set(record, '$.lev', ?, '$.exp', ?) WHERE partner_id = ?");
        st.bind(1, lev).bind(2, exp).bind(3, h->getHeroID());
        st.run();
        h->populate({{"lev", lev}, {"exp", exp}});
    }
    // The experience at which the level is complete; a hero at the level cap with this much has no
    // room for another piece.
    long long completed(long long level) {
        return static_cast<long long>(context().tables().partnerExp->totalExp(level));
    }
    template <class W>
    std::shared_ptr<W> open(const std::string& name, const nlohmann::json& params) {
        windows().openWindow(name, params);
        EXPECT_TRUE(client->waitForWindow(name, 120));
        EXPECT_TRUE(client->frames(5));
        return std::dynamic_pointer_cast<W>(windows().getWindow(name));
    }
    int sent() { return host.server().received(mid::USE_EXP_ITEMS); }
    // The server has had `requests` in all and the client has its answers.
    testing::AssertionResult answered(int requests) {
        // The request may leave some frames after the release, and until then the network is idle.
        // Waiting for the network alone could return too early, so the server's count is awaited
        // first, for at most 120 frames.
        for (int frame = 0; frame < 120 && sent() < requests; ++frame) client->frames(1);
        if (sent() < requests) return testing::AssertionFailure() << "only " << sent() << " requests";
        return client->waitForNetwork();
    }
    void expectHeroAsStored(const HeroPtr& h) {
        const nlohmann::json record = storeHero(h->getHeroID());
        EXPECT_EQ(h->getLevel(), record.value("lev", -1));
        EXPECT_EQ(h->getExp(), record.value("exp", -1));
    }
};

// The count read while the finger is down leaves out the piece that the release adds. With 5
// counted, the store must end at 200 - 6 = 194.
TEST_F(ExpWindowsTest, AHoldFeedsPiecesAndSendsThemInOneRequest) {
    give(POTION, 200);
    auto w = open<UseExpWindow>("use_exp", {{"itemID", POTION}, {"itemIndex", 0}});
    ASSERT_TRUE(w);
    ASSERT_FALSE(w->heroes().empty());
    HeroPtr h = w->heroes().back();
    setHero(h, 1, 0);
    const int before = sent();
    w->pressCard(static_cast<int>(w->heroes().size()) - 1);
    ASSERT_TRUE(client->frames(70));
    EXPECT_EQ(sent(), before) << "nothing goes out while the finger is down";
    const long long counted = w->counted();
    EXPECT_GE(counted, 3);
    EXPECT_GT(h->getExp(), 0) << "the hero grows at once";
    w->releaseCard();
    ASSERT_TRUE(answered(before + 1));
    EXPECT_EQ(sent(), before + 1);
    EXPECT_EQ(storeCount(POTION), 200 - (counted + 1)) << "the release adds one piece to the count";
    EXPECT_EQ(self().getBackpack()->getItemNumByID(POTION), storeCount(POTION));
    expectHeroAsStored(h);
    EXPECT_TRUE(client->screenshot("use_exp_fed"));
}

// A drag ends the feeding: the release adds no further piece, unlike in the hold above, yet what
// was already counted is still sent. With 5 counted the store ends at 45, not 44.
TEST_F(ExpWindowsTest, PiecesFedBeforeTheListIsDraggedStillGoOut) {
    give(POTION, 50);
    auto w = open<UseExpWindow>("use_exp", {{"itemID", POTION}, {"itemIndex", 0}});
    ASSERT_TRUE(w);
    HeroPtr h = w->heroes().front();
    setHero(h, 1, 0);
    const int before = sent();
    w->pressCard(0);
    ASSERT_TRUE(client->frames(50));
    const long long counted = w->counted();
    ASSERT_GT(counted, 0);
    w->dragged();
    w->releaseCard();
    ASSERT_TRUE(answered(before + 1));
    EXPECT_EQ(storeCount(POTION), 50 - counted);
    expectHeroAsStored(h);
}

TEST_F(ExpWindowsTest, ARefusedTapPutsTheHeroBack) {
    // The client counts potions the store does not have: the server refuses the piece.
    give(POTION, 0, false);
    self().getBackpack()->setItemNumByID(POTION, 0);
    self().getBackpack()->addItem(BagEntry::of(POTION, 3));
    auto w = open<UseExpWindow>("use_exp", {{"itemID", POTION}, {"itemIndex", 0}});
    ASSERT_TRUE(w);
    HeroPtr h = w->heroes().front();
    setHero(h, 1, 0);
    const int before = sent();
    w->pressCard(0);
    w->releaseCard();
    // One potion is worth 100 and is shown before the server answers; the refusal must then take
    // back both the experience and the piece, so the bag is at 3 again.
    EXPECT_EQ(h->getExp(), 100) << "shown at once";
    ASSERT_TRUE(answered(before + 1));
    EXPECT_EQ(h->getExp(), 0);
    EXPECT_EQ(h->getLevel(), 1);
    EXPECT_EQ(self().getBackpack()->getItemNumByID(POTION), 3);
}

TEST_F(ExpWindowsTest, AFullHeroTakesNoPieceAndAnEmptyBagSaysSo) {
    give(POTION, 1);
    auto w = open<UseExpWindow>("use_exp", {{"itemID", POTION}, {"itemIndex", 0}});
    ASSERT_TRUE(w);
    HeroPtr full = w->heroes().front();
    const int cap = self().heroLevelCap();
    // The hero is filled exactly to the end of the cap level, so the tap is turned down in the
    // client and no request goes out.
    setHero(full, cap, completed(cap));
    const int before = sent();
    w->pressCard(0);
    w->releaseCard();
    EXPECT_EQ(toastText(), tr("EXP_FULL"));
    EXPECT_EQ(sent(), before);

    // One held: the second tap finds none left.
    HeroPtr other = w->heroes().back();
    setHero(other, 1, 0);
    const int last = static_cast<int>(w->heroes().size()) - 1;
    w->pressCard(last);
    w->releaseCard();
    ASSERT_TRUE(answered(before + 1));
    w->pressCard(last);
    w->releaseCard();
    EXPECT_EQ(toastText(), tr("EXP_ITEM_ABSENCE"));
    // These frames give a wrongly sent second request the time to show up in the count.
    ASSERT_TRUE(client->frames(10));
    EXPECT_EQ(sent(), before + 1);
    expectHeroAsStored(other);
}

TEST_F(ExpWindowsTest, LevelUpSpendsThePlanAndTheHeroMatchesTheStore) {
    give(POTION, 3);
    // Without the larger potion the plan can only be made of the small ones.
    give(BIG_POTION, 0);
    HeroPtr h = self().getHeros()->front();
    // The hero is set before the window opens, because the planner is already built from it when
    // open() returns.
    setHero(h, 1, 0);
    auto w = open<HeroLevUpWindow>("hero_lev_up", {{"hero", h->getHeroID()}});
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->planner());
    // Three potions do not reach the cap: the target is where they lead and all three go.
    EXPECT_LT(w->planner()->target(), self().heroLevelCap());
    EXPECT_EQ(w->planner()->plan().items, (std::vector<ExpPlanEntry>{{POTION, 3}}));
    EXPECT_TRUE(client->screenshot("hero_lev_up"));
    const int before = sent();
    w->ok();
    ASSERT_TRUE(answered(before + 1));
    ASSERT_TRUE(client->waitFor(!Condition::window("hero_lev_up"), 60));
    EXPECT_EQ(storeCount(POTION), 0);
    EXPECT_EQ(self().getBackpack()->getItemNumByID(POTION), 0);
    expectHeroAsStored(h);
    EXPECT_NE(toastText().find(std::to_string(h->getLevel())), std::string::npos) << toastText();
}

TEST_F(ExpWindowsTest, ARefusedLevelUpKeepsTheWindowAndTheHero) {
    give(POTION, 0, false);
    self().getBackpack()->setItemNumByID(POTION, 0);
    self().getBackpack()->addItem(BagEntry::of(POTION, 2));
    HeroPtr h = self().getHeros()->front();
    setHero(h, 1, 0);
    auto w = open<HeroLevUpWindow>("hero_lev_up", {{"hero", h->getHeroID()}});
    ASSERT_TRUE(w);
    const int before = sent();
    w->ok();
    ASSERT_TRUE(answered(before + 1));
    // Gives a window that wrongly closes after the refusal the time to do so.
    ASSERT_TRUE(client->frames(10));
    EXPECT_TRUE(windows().isWindowOpen("hero_lev_up"));
    EXPECT_FALSE(w->isSending()) << "OK can be pressed again";
    EXPECT_EQ(h->getLevel(), 1);
    EXPECT_EQ(h->getExp(), 0);
}

}  // namespace
}  // namespace ozu
