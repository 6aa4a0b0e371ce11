// The enchanting window and its hero chooser on the client logged in as the seeded veteran, whose
// hero 10001001 is given a worn piece with stars: the overflow of the last star, a selection that
// sends nothing, the day's quick enchant used up, and the chooser's order.
#include <gtest/gtest.h>

#include "app/enchant/windows/fumo_hero_window.h"
#include "app/enchant/windows/fumo_window.h"
#include "app/net/message_ids.h"
#include "app/player/player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"

namespace ozu::test {
namespace {

// A table id, not the hero's own id: hero() looks the hero up by it, and the chooser names its
// cells with it (fumo_hero_10001001).
constexpr long long WORN_HERO = 10001001;
constexpr long long TEN_POINTS = 40001015;

// The helpers write the same values to the server's store and to the client's model, since the
// client checks a tap against its own copy and the server then answers from the record.
class FumoWindowTest : public PlayerWindowTest {
protected:
    HeroPtr hero() { return self().getHeroByTableID(WORN_HERO); }
    // Slot 1 worn at colour 4 (stars of 100|200|300|400|500) with these points, on both sides.
    void wear(long long points, long long stars) {
        // A failed assert here leaves only wear(), not the test that called it.
        HeroPtr h = hero();
        ASSERT_TRUE(h);
        // Index 0 of each list is slot 1. Points and stars are written independently, so callers
        // must pass a matching pair: 1495 points go with 4 stars, because 100+200+300+400 = 1000
        // is reached and 1500 is not.
        const nlohmann::json slots = {{"color", 4},
                                      {"equips", {1, 0, 0, 0, 0, 0}},
                                      {"fumos", {points, 0, 0, 0, 0, 0}},
                                      {"fumo_levels", {stars, 0, 0, 0, 0, 0}}};
        // json_patch replaces these four keys whole and leaves the rest of the hero's record as it
        // was.
        auto st = host.server().store().prepare(
            "UPDATE heroes SET record = json_patch(record, ?) WHERE player_id = ? AND partner_id = ?");
        st.bind(1, slots.dump()).bind(2, self().playerID.value_or(0)).bind(3, h->getHeroID());
        st.run();
        h->populate(slots);
        h->dropEquipList();
    }
    void give(long long item, long long num) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, self().playerID.value_or(0)).bind(2, item).bind(3, num);
        st.run();
        // Zeroing first makes num the whole amount held, whatever the bag had before; with num 0
        // the item simply stays at none.
        self().getBackpack()->setItemNumByID(item, 0);
        if (num > 0) self().getBackpack()->addItem(BagEntry::of(item, num));
    }
    // Returns null if the window is not there or has another class, so callers assert the result
    // before using it.
    std::shared_ptr<FumoWindow> open() {
        windows().openWindow("fumo", nlohmann::json::object());
        EXPECT_TRUE(client->waitForWindow("fumo", 120));
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->frames(5));
        return std::dynamic_pointer_cast<FumoWindow>(windows().getWindow("fumo"));
    }
    std::string countOf(long long item) {
        auto l = std::dynamic_pointer_cast<engine::Label>(
            client->findNode("fumo/material_" + std::to_string(item) + "/count"));
        // A missing label gives a text that no expected count equals, so the comparison fails
        // readably instead of dereferencing null.
        return l ? l->getString() : "(no count)";
    }
    // Goes past the chooser by setting the hero directly. The hero comes before the slot, which is
    // a slot of that hero; slot 1 is the one wear() fills.
    std::shared_ptr<FumoWindow> openOnSlot() {
        auto w = open();
        if (!w) return w;
        w->setHero(hero());
        w->chooseSlot(1);
        EXPECT_TRUE(client->frames(3));
        return w;
    }
};

TEST_F(FumoWindowTest, TheUnitThatReachesTheTopIsTakenAndOnlyItsFreePointsArePaid) {
    store("mana", 100000);
    self().mana = 100000;
    give(TEN_POINTS, 5);
    // The top is 100+200+300+400+500 = 1500 points, so 1495 leaves room for 5, half of one
    // ten-point unit.
    wear(1495, 4);
    auto w = openOnSlot();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lastSpeech(), "ENCHANT_ADD_MATERIAL");
    w->addMaterial(TEN_POINTS, 1);
    EXPECT_EQ(w->selection().count(TEN_POINTS), 1);
    EXPECT_DOUBLE_EQ(w->selection().applied(), 5);
    // Five applied points cost 50 mana, ten a point; the five that overflow are not charged.
    EXPECT_EQ(label("fumo", "mana_price"), "50");
    w->addMaterial(TEN_POINTS, 1);
    EXPECT_EQ(w->lastSpeech(), "ENCHANT_MAX");
    EXPECT_EQ(w->selection().count(TEN_POINTS), 1);
    w->tapEnchant();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(hero()->getMoneng(1), 1500);
    EXPECT_EQ(hero()->getFumoLevel(1), 5);
    // The whole unit is spent although only half its points counted: 5 held, 4 left.
    EXPECT_EQ(self().getBackpack()->getItemNumByID(TEN_POINTS), 4);
    EXPECT_EQ(self().mana, 100000 - 50);
    // The client's mana was checked just above; this reads the server's record, so the two must
    // agree on the price.
    EXPECT_EQ(stored("mana"), 100000 - 50);
    EXPECT_EQ(w->lastSpeech(), "ENCHANT_SUCCESS");
    EXPECT_TRUE(w->selection().empty());
    // Choosing the slot again shows it at its top.
    w->chooseSlot(1);
    EXPECT_EQ(w->lastSpeech(), "ENCHANT_MAX_ALREADY");
}

TEST_F(FumoWindowTest, NothingSelectedSendsNothingAndTheMinusTakesOneBack) {
    give(TEN_POINTS, 3);
    wear(0, 0);
    auto w = openOnSlot();
    ASSERT_TRUE(w);
    // Counted before the tap and compared after it, so requests sent earlier do not matter.
    const int sent = host.server().received(mid::FUMO);
    w->tapEnchant();
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(host.server().received(mid::FUMO), sent);
    // +100 of three held takes the three; a tap more has nothing left.
    w->addMaterial(TEN_POINTS, 100);
    EXPECT_EQ(w->selection().count(TEN_POINTS), 3);
    // Selected over held. Taking one back changes only the first number, as nothing is spent
    // before the enchant is sent.
    EXPECT_EQ(countOf(TEN_POINTS), "3/3");
    w->addMaterial(TEN_POINTS, 1);
    EXPECT_EQ(w->lastSpeech(), "ENCHANT_OUT_OF_MATERIAL");
    w->removeMaterial(TEN_POINTS);
    EXPECT_EQ(w->selection().count(TEN_POINTS), 2);
    EXPECT_EQ(countOf(TEN_POINTS), "2/3");
    // Another slot choice drops the selection.
    w->chooseSlot(1);
    EXPECT_TRUE(w->selection().empty());
    EXPECT_EQ(label("fumo", "mana_price"), tr("NO_MATERIAL"));
}

TEST_F(FumoWindowTest, TheDaysQuickEnchantUsedUpOnlySaysSo) {
    store("crystal", 100);
    wear(0, 0);
    // Only the store is changed, so the count of 1 read below has to reach the client from the
    // server.
    auto st = host.server().store().prepare(
        "UPDATE players SET record = json_set(record, '$._daily_consume', json('{\"2\":1}')) WHERE player_id "
        "= ?");
    st.bind(1, self().playerID.value_or(0));
    st.run();
    auto w = openOnSlot();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->quickCount(), 1);
    const int sent = host.server().received(mid::DAILY_CONSUNME);
    w->tapQuickEnchant();
    ASSERT_TRUE(client->waitForWindow("toast", 30));
    EXPECT_EQ(toastText(), tr("DAILY_TIMES_OVER"));
    // The refusal comes before any question is asked: no alert opens and no request leaves.
    EXPECT_FALSE(windows().isWindowOpen("alert"));
    EXPECT_EQ(host.server().received(mid::DAILY_CONSUNME), sent);
}

TEST_F(FumoWindowTest, TheChooserPutsTheHeroWithStarsLeftFirstInThePlayersOwnList) {
    wear(0, 0);
    std::vector<long long> before;
    // The ids are copied because getHeros() points at the live list, which the chooser reorders.
    for (const HeroPtr& h : *self().getHeros()) before.push_back(h->getHeroID());
    // Plain open(), not openOnSlot(): the window must have no hero yet, so that the drag below can
    // be seen to choose none.
    auto w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(client->tap("fumo/hero_btn"));
    ASSERT_TRUE(client->waitForWindow("fumo_hero", 60));
    ASSERT_TRUE(client->frames(10));
    auto chooser = std::dynamic_pointer_cast<FumoHeroWindow>(windows().getWindow("fumo_hero"));
    ASSERT_TRUE(chooser);
    ASSERT_EQ(chooser->shown().size(), before.size());
    EXPECT_EQ(chooser->shown().front()->getTableID(), WORN_HERO);
    // The others wear nothing with stars: fully enchanted, masked.
    EXPECT_FALSE(chooser->isFull(hero()->getHeroID()));
    EXPECT_TRUE(client->findNode("fumo_hero/fumo_hero_10001002/full_mask"));
    EXPECT_FALSE(client->findNode("fumo_hero/fumo_hero_10001001/full_mask"));
    std::size_t inRows = 0;
    for (int tab = 1; tab <= 3; ++tab) {
        chooser->showTab(tab);
        inRows += chooser->shown().size();
        for (const HeroPtr& h : chooser->shown())
            EXPECT_EQ(context().tables().hero->distanceType(static_cast<int>(h->getTableID())).value_or(0),
                      tab);
    }
    // Each tab holds only heroes of its own type, so equal totals mean that no hero is left out or
    // listed twice.
    EXPECT_EQ(inRows, before.size());
    // Tab 0 is the whole list again; the loop ended on tab 3, whose part could not be compared
    // with the full order.
    chooser->showTab(0);
    ASSERT_TRUE(client->frames(3));
    std::vector<long long> order;
    for (const HeroPtr& h : chooser->shown()) order.push_back(h->getHeroID());
    // If both orders were equal, the last check could not tell a reordered list from an untouched
    // one.
    ASSERT_NE(order, before) << "the chooser's order differs from the one it found";
    // Half a point up or down is a drag: the cell chooses nothing.
    engine::NodePtr cell = client->findNode("fumo_hero/fumo_hero_10001001");
    ASSERT_TRUE(cell);
    const engine::Vec2 at =
        cell->convertToWorldSpace({cell->getContentSize().width / 2, cell->getContentSize().height / 2});
    auto& touches = client->session().director().getTouchDispatcher();
    // The touch is sent by hand because a plain tap has no movement between its start and its end.
    touches.touchBegan(6, at);
    touches.touchMoved(6, {at.x, at.y + 0.5f});
    touches.touchEnded(6, {at.x, at.y + 0.5f});
    ASSERT_TRUE(client->frames(5));
    EXPECT_TRUE(windows().isWindowOpen("fumo_hero"));
    EXPECT_FALSE(w->hero());
    ASSERT_TRUE(client->tap("fumo_hero/fumo_hero_10001001"));
    ASSERT_TRUE(client->waitFor(!Condition::window("fumo_hero"), 60));
    EXPECT_EQ(w->hero(), hero());
    EXPECT_EQ(w->lastSpeech(), "ENCHANT_SELECT_EQUIP");
    std::vector<long long> after;
    for (const HeroPtr& h : *self().getHeros()) after.push_back(h->getHeroID());
    EXPECT_EQ(after, order) << "the player's list keeps the chooser's order";
}

}  // namespace
}  // namespace ozu::test
