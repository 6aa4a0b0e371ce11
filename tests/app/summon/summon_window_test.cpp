// The summon screen against the development server: which request each pull button sends from a
// planted store, what the store then spent, what it refused, and the client's amounts after it.
#include <functional>

#include "app/core/enum_value.h"
#include "app/core/enums/mission_ids.h"
#include "app/core/server_time.h"
#include "app/player/windows/backpack_window.h"
#include "app/player/windows/mission_window.h"
#include "app/summon/windows/award_list_window.h"
#include "app/summon/windows/summon_award_window.h"
#include "app/summon/windows/summon_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/summon_table.h"
#include "summon_fixture.h"

namespace ozu::test {
namespace {

// Drives the summon screen by its buttons and compares three sides afterwards: what was sent, what
// the server's store holds and what the client believes. The fixture's helpers keep these apart:
// store writes the server's side alone, setBoth and plantBoth write server and client, stored and
// storedItem read the server, and self() is the client's player. A test plants its state, opens
// the screen, flips a card, pulls and then compares. The order matters because the screen reads
// the free pulls when it opens. The later tests cover the ways into the screen, the award list and
// a bag left open beneath it.
class SummonWindowTest : public SummonTest {};

// One case for a pull button. A row either names a toast, and then nothing may be sent, or leaves
// it null and gives the pull that the result window should show.
struct PullRow {
    const char* name;
    std::function<void(SummonWindowTest&)> plant;
    // 1 is the mana card, 2 the crystal card; the same number stands in the node names, as in
    // summon/card_1.
    int card;
    bool ten;
    // What the store spent: mana, crystals and the ticket planted.
    long long mana, crystal;
    // 0 means that no ticket is looked at. A ticket with 0 spent is still checked, to show that it
    // was left alone.
    long long ticket, ticketsSpent;
    // The toast instead of a request, or the result window's own pull.
    const char* toast;
    // The pull as its card knows it, not as it was sent: a ten pull paid by a radar is 1,3 here.
    // Rows with a toast leave both at 0.
    int shownType, shownIndex;
};

TEST_F(SummonWindowTest, EachPullButtonSendsThePullItsPurseAllowsAndTheStoreSpendsExactlyThat) {
    const PullRow rows[] = {
        {"free mana pull due", [](SummonWindowTest&) {}, 1, false, 0, 0, 0, 0, nullptr, 1, 1},
        {"no free mana left", [](SummonWindowTest& t) { t.useUpFreeMana(); }, 1, false, 10000, 0, 0, 0,
         nullptr, 1, 2},
        {"radar pays the mana ten pull",
         [](SummonWindowTest& t) {
             t.plantBoth(HAND_RADAR, 1);
             // 50000 is below the 90000 of the ten pull, so the radar alone can pay.
             t.setBoth("mana", 50000);
         },
         1, true, 0, 0, HAND_RADAR, 1, nullptr, 1, 3},
        {"mana ten pull without a radar", [](SummonWindowTest& t) { t.setBoth("mana", 100000); }, 1, true,
         90000, 0, 0, 0, nullptr, 1, 3},
        {"a radar does not pay the one pull",
         [](SummonWindowTest& t) {
             t.useUpFreeMana();
             t.plantBoth(HAND_RADAR, 1);
             // 5000 does not cover the 10000 of a one pull. If the radar counted, a request would
             // go out instead of the toast.
             t.setBoth("mana", 5000);
         },
         1, false, 0, 0, HAND_RADAR, 0, "MANA_NEEDED", 0, 0},
        {"a drone does not pay the crystal one pull",
         [](SummonWindowTest& t) {
             // The free pull, the dogs and the crystals are all taken away, as 100 is less than
             // 288. What remains is the drone, which must not pay a one pull.
             t.useFreeCrystal();
             t.plantBoth(SEARCH_UAV, 1);
             t.plantBoth(WATCH_DOG, 0);
             t.setBoth("crystal", 100);
         },
         2, false, 0, 0, SEARCH_UAV, 0, "CRYSTAL_NEEDED", 0, 0},
        {"the free crystal pull wins over a dog", [](SummonWindowTest& t) { t.plantBoth(WATCH_DOG, 1); }, 2,
         false, 0, 0, WATCH_DOG, 0, nullptr, 2, 1},
        {"a dog pays the crystal one pull",
         [](SummonWindowTest& t) {
             // Without this the free pull would come first and the dogs would stay untouched, as
             // in the row before.
             t.useFreeCrystal();
             t.plantBoth(WATCH_DOG, 2);
         },
         2, false, 0, 0, WATCH_DOG, 1, nullptr, 2, 1},
        {"crystal one pull",
         [](SummonWindowTest& t) {
             t.useFreeCrystal();
             // 300 covers the 288 of the one pull and leaves 12.
             t.setBoth("crystal", 300);
         },
         2, false, 0, 288, 0, 0, nullptr, 2, 1},
        {"crystal ten pull", [](SummonWindowTest& t) { t.setBoth("crystal", 3000); }, 2, true, 0, 2590, 0, 0,
         nullptr, 2, 2},
        {"a drone pays the crystal ten pull", [](SummonWindowTest& t) { t.plantBoth(SEARCH_UAV, 1); }, 2,
         true, 0, 0, SEARCH_UAV, 1, nullptr, 2, 2},
        {"short of crystals for the ten pull", [](SummonWindowTest& t) { t.setBoth("crystal", 2589); }, 2,
         true, 0, 0, 0, 0, "CRYSTAL_NEEDED", 0, 0},
    };
    for (const PullRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one client and one server, so the windows of the row before have to go
        // before new state is planted.
        windows().closeAllWindows();
        ASSERT_TRUE(client->frames(5));
        // Every row starts from both free pulls due and no tickets.
        store("_mana_free_day", 0);
        store("_mana_free_used", 0);
        store("_mana_free_time", 0);
        store("_crystal_free_time", 0);
        for (long long t : {HAND_RADAR, WATCH_DOG, SEARCH_UAV}) plantBoth(t, 0);
        // Enough for the dearest pull of either currency, 90000 mana and 2590 crystals, so a
        // shortage can come from the row's own plant alone.
        setBoth("mana", 200000);
        setBoth("crystal", 5000);
        // Runs after the common start, which it changes, and before the screen opens, which reads
        // it.
        row.plant(*this);
        ASSERT_TRUE(openSummon());
        ASSERT_TRUE(flip(row.card));
        // Taken after the plant and right before the tap, so the differences below belong to the
        // pull and to nothing else.
        const long long mana = stored("mana"), crystal = stored("crystal");
        const long long tickets = row.ticket ? storedItem(row.ticket) : 0;
        const int sent = pulls();
        ASSERT_TRUE(tapPull(row.card, row.ten));
        // A refused row ends here: the request count stands still, the toast is the translated
        // text and no results open.
        if (row.toast) {
            EXPECT_EQ(pulls(), sent) << "nothing is sent";
            EXPECT_EQ(toastText(), tr(row.toast));
            EXPECT_FALSE(windows().isWindowOpen("summon_award"));
            continue;
        }
        EXPECT_EQ(pulls(), sent + 1);
        // Compared with the exact price, so a pull that took both a ticket and money would be
        // noticed; rows paid by a ticket or free expect 0.
        EXPECT_EQ(stored("mana"), mana - row.mana);
        EXPECT_EQ(stored("crystal"), crystal - row.crystal);
        if (row.ticket) {
            EXPECT_EQ(storedItem(row.ticket), tickets - row.ticketsSpent);
            // The client's bag has to follow the store after the reply, without a new login.
            EXPECT_EQ(self().getBackpack()->getItemNumByID(row.ticket), storedItem(row.ticket));
        }
        EXPECT_EQ(self().mana, stored("mana"));
        EXPECT_EQ(self().crystal, stored("crystal"));
        auto results = std::dynamic_pointer_cast<SummonAwardWindow>(windows().getWindow("summon_award"));
        ASSERT_TRUE(results);
        // Kinds used for free and ticket pulls are folded back to the card's own: a crystal pull
        // paid by a dog shows kind 2.
        EXPECT_EQ(results->repeat().shown.type, row.shownType);
        // The repeat of a free pull is the paid one.
        EXPECT_EQ(results->repeat().shown.index,
                  row.shownIndex == 1 && row.shownType == 1 ? 2 : row.shownIndex);
    }
}

TEST_F(SummonWindowTest, WhatTheServerRefusesChangesNothingAndOpensNoResults) {
    // Cases in which the client thinks the pull is possible and the server does not. The plant
    // makes the two sides differ on purpose.
    struct Refusal {
        const char* name;
        std::function<void(SummonWindowTest&)> plant;
        int card;
        bool ten;
        long long code;
        // The store changed after the screen read it.
        bool afterOpen;
    } refusals[] = {
        // The client's amounts are older than the store's: it sends, the server judges.
        {"short in the store",
         [](SummonWindowTest& t) {
             // The client still counts 5000 crystals and sends the 288 pull, while the store holds
             // 100 and turns it down.
             t.useFreeCrystal();
             t.store("crystal", 100);
         },
         2, false, 20014, false},
        {"the casket at VIP 8",
         [](SummonWindowTest& t) {
             // At VIP 9 the client shows the third card, at VIP 8 the store does not grant it. The
             // client's value is set by hand so that the card is there to be tapped.
             t.store("vip", 8);
             t.self().vip = 9;
         },
         3, true, 20028, false},
        {"a free pull not yet due",
         [](SummonWindowTest& t) {
             // The store used the free pull a minute ago; the client still shows it due.
             t.store("_crystal_free_time", t.host.clock().now() - 60);
         },
         2, false, 20029, true},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        windows().closeAllWindows();
        ASSERT_TRUE(client->frames(5));
        store("_crystal_free_time", 0);
        // Both sides are made equal again, which also undoes the VIP levels left apart by the
        // casket row.
        setBoth("crystal", 5000);
        setBoth("vip", 3);
        // Opening the screen loads the summon information. A free pull marked as used before that
        // would reach the client and no longer look due, so that row plants after the opening.
        if (!r.afterOpen) r.plant(*this);
        ASSERT_TRUE(openSummon());
        if (r.afterOpen) r.plant(*this);
        ASSERT_TRUE(flip(r.card));
        // Taken after the plant, since the first row changes the stored crystals itself.
        const long long crystal = stored("crystal");
        const long long heroes = storedHeroes();
        const std::size_t roster = self().getHeros()->size();
        const int sent = pulls();
        ASSERT_TRUE(tapPull(r.card, r.ten));
        // The request did go out, so what follows is the server's refusal and not the client's own
        // cost check.
        EXPECT_EQ(pulls(), sent + 1);
        EXPECT_EQ(stored("crystal"), crystal);
        EXPECT_EQ(storedHeroes(), heroes);
        EXPECT_EQ(self().getHeros()->size(), roster);
        EXPECT_FALSE(windows().isWindowOpen("summon_award"));
        EXPECT_TRUE(windows().isWindowOpen("summon")) << "the screen stays";
    }
}

TEST_F(SummonWindowTest, AfterManaCrystalAndTicketPullsTheClientHoldsWhatTheStoreHolds) {
    useUpFreeMana();
    setBoth("mana", 60000);
    setBoth("crystal", 3000);
    plantBoth(WATCH_DOG, 1);
    // With the free crystal pull still due, the one pull further down would go free and the dog
    // would not be spent.
    useFreeCrystal();
    ASSERT_TRUE(openSummon());
    // Returns at the first difference with its name, so a failure says which of mana, crystals,
    // dogs or roster is out of step.
    auto inStep = [this]() -> testing::AssertionResult {
        if (self().mana != stored("mana")) return testing::AssertionFailure() << "mana";
        if (self().crystal != stored("crystal")) return testing::AssertionFailure() << "crystal";
        if (self().getBackpack()->getItemNumByID(WATCH_DOG) != storedItem(WATCH_DOG))
            return testing::AssertionFailure() << "dogs";
        if (clientHeroTables() != storedHeroTables()) return testing::AssertionFailure() << "roster";
        return testing::AssertionSuccess();
    };
    // The reveal goes first because the results wait beneath it. Closed whether or not the pull
    // brought a hero.
    auto closeResults = [this] {
        windows().closeWindow("summon_hero");
        windows().closeWindow("summon_award");
        return client->frames(10);
    };
    ASSERT_TRUE(flip(1));
    ASSERT_TRUE(tapPull(1, false));
    // 60000 less the 10000 of the one pull; the free mana pulls were used up at the start.
    EXPECT_EQ(stored("mana"), 50000);
    EXPECT_TRUE(inStep());
    ASSERT_TRUE(closeResults());

    ASSERT_TRUE(flip(2));
    // The dog does not pay a ten pull, so this one costs 2590 crystals and leaves 410.
    ASSERT_TRUE(tapPull(2, true));
    EXPECT_EQ(stored("crystal"), 3000 - 2590);
    EXPECT_TRUE(inStep());
    ASSERT_TRUE(closeResults());

    // The crystal card is still open, so no flip is needed. The 410 crystals left would cover the
    // 288 of this pull, which is why an unchanged amount shows that the dog comes first.
    ASSERT_TRUE(tapPull(2, false));
    EXPECT_EQ(storedItem(WATCH_DOG), 0);
    EXPECT_EQ(stored("crystal"), 3000 - 2590) << "the dog paid";
    EXPECT_TRUE(inStep());
}

TEST_F(SummonWindowTest, CardsFreeLinesAndTheTicketThatOpensACard) {
    // At VIP 8 the casket card is not there yet; the second half repeats the opening at VIP 9 with
    // three cards.
    setBoth("vip", 8);
    ASSERT_TRUE(openSummon());
    auto summon = std::dynamic_pointer_cast<SummonWindow>(windows().getWindow("summon"));
    ASSERT_TRUE(summon);
    EXPECT_EQ(summon->cards().size(), 2u);
    // Both free pulls are due: the mana card counts what is left, the crystal card says free.
    EXPECT_EQ(*client->labelText("summon/card_1/free_lbl"), tr("LEFT_FREE_TIMES") + tr("COLON"));
    EXPECT_EQ(*client->labelText("summon/card_1/free_time"), "5");
    EXPECT_EQ(*client->labelText("summon/card_2/free_lbl"), tr("FREE"));
    EXPECT_EQ(*client->labelText("summon/card_1/one_price"), tr("FREE"));
    EXPECT_TRUE(client->findNode("summon/card_1/check/red_point")->isVisible());

    windows().closeAllWindows();
    // Used up right before the screen opens, so the countdown read below starts at its full 48
    // hours.
    useFreeCrystal();
    setBoth("vip", 9);
    // The itemID parameter opens the card whose pull the ticket pays: a drone belongs to the
    // crystal ten pull, so the second card is open without a tap.
    ASSERT_TRUE(openSummon({{"itemID", SEARCH_UAV}}));
    summon = std::dynamic_pointer_cast<SummonWindow>(windows().getWindow("summon"));
    ASSERT_EQ(summon->cards().size(), 3u);
    EXPECT_FALSE(summon->cards()[0].isOpen);
    EXPECT_TRUE(summon->cards()[1].isOpen);
    EXPECT_EQ(*client->labelText("summon/card_2/free_lbl"), tr("AFTER_FREE"));
    EXPECT_EQ(*client->labelText("summon/card_2/free_time"), "48:00:00");
    engine::NodePtr point = client->findNode("summon/card_2/check/red_point");
    // The red point may be missing or merely hidden once no free pull is due; both are right.
    EXPECT_TRUE(!point || !point->isVisible());
    EXPECT_EQ(*client->labelText("summon/card_2/one_price"), "288");
    EXPECT_EQ(*client->labelText("summon/card_3/ten_price"), "400");
    // The one-second tick follows the server's clock.
    host.clock().advance(3725);
    reloadSummonInfo();
    // The label changes with the tick and not at the reload, so some frames have to pass before it
    // is read.
    ASSERT_TRUE(client->frames(40));
    EXPECT_EQ(*client->labelText("summon/card_2/free_time"), "46:57:55");
}

TEST_F(SummonWindowTest, TheBagsTicketAndTheMissionLinkOpenTheScreenOnceItsSummonInformationCame) {
    plantBoth(HAND_RADAR, 1);
    // A way into the screen from elsewhere, and whether it should arrive with the mana card open.
    // The radar does so, the mission link opens no card.
    struct Opener {
        const char* name;
        std::function<void()> open;
        bool manaCardOpen;
    } openers[] = {
        {"the bag's radar",
         [this] {
             ASSERT_TRUE(client->tap("main_bottom_main/bag_btn"));
             ASSERT_TRUE(client->waitForWindow("backpack"));
             ASSERT_TRUE(client->frames(20));
             auto bag = std::dynamic_pointer_cast<BackpackWindow>(windows().getWindow("backpack"));
             ASSERT_TRUE(bag);
             // Selects the radar first, because useItem takes no argument and works on the item
             // shown in the bag's detail.
             bag->updateItemDetail(HAND_RADAR);
             bag->useItem();
         },
         true},
        {"the daily summon mission",
         [this] {
             ASSERT_TRUE(client->tap("main_bottom_main/task_btn"));
             ASSERT_TRUE(client->waitForWindow("mission_window"));
             ASSERT_TRUE(client->frames(20));
             auto missions = std::dynamic_pointer_cast<MissionWindow>(windows().getWindow("mission_window"));
             ASSERT_TRUE(missions);
             // Calls the mission's click handler directly instead of tapping its row in the list.
             missions->onClickDailyMission(false, wire(MissionIDs::DAILY::RUN_SUMMON));
         },
         false},
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        windows().closeWindow("summon");
        ASSERT_TRUE(client->frames(5));
        // The server's count of information requests before the opening. It has to rise by exactly
        // one, so the screen neither opens on old data nor loads twice.
        const int loads = host.server().received(mid::LOAD_SUMMON_INFO);
        o.open();
        ASSERT_TRUE(client->waitForWindow("summon", 120));
        ASSERT_TRUE(client->frames(10));
        EXPECT_EQ(host.server().received(mid::LOAD_SUMMON_INFO), loads + 1);
        auto summon = std::dynamic_pointer_cast<SummonWindow>(windows().getWindow("summon"));
        ASSERT_TRUE(summon);
        EXPECT_EQ(summon->cards()[0].isOpen, o.manaCardOpen);
        EXPECT_FALSE(summon->cards()[1].isOpen);
        // Closes whatever either way in may have left open, so the next one starts from the city's
        // bottom bar again.
        for (const char* w : {"summon", "backpack", "mission_window"}) windows().closeWindow(w);
        ASSERT_TRUE(client->frames(15));
    }
}

// The cost check takes the free pulls as last read, not as they stand at the tap.
TEST_F(SummonWindowTest, APullWeighsTheFreePullAsLastRead) {
    // Enough for a paid one pull of 10000, so an unchanged amount at the end cannot come from a
    // shortage.
    setBoth("mana", 20000);
    ASSERT_TRUE(openSummon());
    ASSERT_TRUE(flip(1));
    auto summon = std::dynamic_pointer_cast<SummonWindow>(windows().getWindow("summon"));
    ASSERT_TRUE(summon);
    // Unknown to the window, the client now counts the free pull as spent a moment ago.
    self().manaFreeSummon = 0;
    self().lastManaFreeSummon = context().serverTime().getServerTime();
    // Makes sure that the change took hold: the client itself now counts a wait before the next
    // free pull. A missing value becomes 0 and fails here too.
    ASSERT_GT(self().getNextFreeManaSummonTime().value_or(0), 0);
    // Called on the window itself with the card and the ten flag. The window still goes by what it
    // read when it opened.
    summon->pull(1, false);
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    // A paid pull would have left 10000.
    EXPECT_EQ(stored("mana"), 20000) << "sent as the free pull the window last saw";
}

TEST_F(SummonWindowTest, TheHiddenAwardListButtonStillOpensItsCardsPool) {
    ASSERT_TRUE(openSummon());
    engine::NodePtr button = client->findNode("summon/card_1/list_btn");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isVisible());
    // Shown by hand, it works as its card built it.
    button->setVisible(true);
    // Press and release are apart so that the smaller scale can be read while the button is held
    // down.
    press("summon/card_1/list_btn");
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    release();
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    ASSERT_TRUE(client->waitForWindow("award_list"));
    auto list = std::dynamic_pointer_cast<AwardListWindow>(windows().getWindow("award_list"));
    ASSERT_TRUE(list);
    // The expected heroes are gathered from the table's pool for card 1, so this checks that the
    // button passes its own card's pool.
    EXPECT_EQ(list->heroes(), poolHeroes(context().tables().summon->dropbox(1)));
    // Two empty lists would be equal as well, so the comparison above needs this one beside it.
    EXPECT_FALSE(list->heroes().empty());
}

TEST_F(SummonWindowTest, TheAwardListGathersTheHeroesOfOnePool) {
    // The pool is given as text, as in the table's cell, which may also name several pools with a
    // bar between them.
    windows().openWindow("award_list", {{"dropboxId", "200001"}});
    ASSERT_TRUE(client->waitForWindow("award_list"));
    auto list = std::dynamic_pointer_cast<AwardListWindow>(windows().getWindow("award_list"));
    ASSERT_TRUE(list);
    // An empty list would let the loop below pass without having looked at one hero.
    ASSERT_FALSE(list->heroes().empty());
    for (int64_t id : list->heroes())
        EXPECT_TRUE(context().tables().hero->isHero(static_cast<int>(id))) << id;
    // Closed before it is opened again under the same name, so the second check does not read the
    // first list.
    windows().closeWindow("award_list");
    ASSERT_TRUE(client->frames(5));
    // The casket's cell names several pools: no one pool, no heroes.
    windows().openWindow("award_list", {{"dropboxId", "200007|200008|200009|200010|200011"}});
    ASSERT_TRUE(client->waitForWindow("award_list"));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<AwardListWindow>(windows().getWindow("award_list"))->heroes().empty());
}

// A bag open under the screen shows what a ticket pull left of the ticket.
TEST_F(SummonWindowTest, ABagUnderTheScreenShowsTheTicketsLeftAfterAPull) {
    // Two dogs, one for either pull below: the first leaves 1, the second leaves none.
    plantBoth(WATCH_DOG, 2);
    useFreeCrystal();
    ASSERT_TRUE(client->tap("main_bottom_main/bag_btn"));
    ASSERT_TRUE(client->waitForWindow("backpack"));
    ASSERT_TRUE(client->frames(20));
    auto bag = std::dynamic_pointer_cast<BackpackWindow>(windows().getWindow("backpack"));
    ASSERT_TRUE(bag);
    // Puts the dogs into the bag's detail, whose count is watched from here on. The bag stays open
    // while the summon screen lies above it.
    bag->updateItemDetail(WATCH_DOG);
    EXPECT_EQ(client->labelText("backpack/own_num"), "2");
    bag->useItem();
    ASSERT_TRUE(client->waitForWindow("summon", 120));
    // Coming from the dog the crystal card opens by itself, so the pull follows without a flip.
    ASSERT_TRUE(client->waitUntilShown("summon/card_2/opened", 120));
    ASSERT_TRUE(tapPull(2, false));
    EXPECT_EQ(storedItem(WATCH_DOG), 1) << "the dog paid";
    // The bag was neither reopened nor told to refresh in between, so its label follows the pull's
    // reply.
    EXPECT_EQ(client->labelText("backpack/own_num"), "1");
    // The last dog gone, the bag's detail moves on to what now stands at its place.
    for (const char* w : {"summon_hero", "summon_award"})
        windows().closeWindow(w, {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(10));
    // Marks the free pull as used once more, so that the second pull takes the last dog.
    useFreeCrystal();
    ASSERT_TRUE(tapPull(2, false));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(storedItem(WATCH_DOG), 0);
    // The item may be absent, so it is checked before it is read below.
    ASSERT_TRUE(bag->itemID());
    EXPECT_NE(*bag->itemID(), WATCH_DOG);
    // The detail has to rest on an item that the client really owns, not on an entry left at 0.
    EXPECT_GT(self().getBackpack()->getItemNumByID(*bag->itemID()), 0);
}

}  // namespace
}  // namespace ozu::test
