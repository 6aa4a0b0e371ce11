// The hero detail window's advance and wear against a server whose answers carry no hero record
// (a front before the development server strips it), the wear's notice code, the lists of the
// advance windows and the experience window's copies of the heroes.
#include <gtest/gtest.h>

#include <map>

#include "app/heroes/windows/hero_main_window.h"
#include "app/heroes/windows/use_exp_window.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/player/player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/message_table.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/fake_game_server.h"

namespace ozu::test::hero_requests {
namespace {

constexpr long long POTION = 40001001;  // 100 experience

// Every request reaches the real development server first, so the store changes as in play, and
// only the answer is altered on its way back. The tests then compare what the client made of that
// answer with what the store holds.
class HeroRequestsWindowTest : public PlayerWindowTest {
protected:
    // The handler reads the flags below at each request, so a test may change them between two
    // requests.
    HeroRequestsWindowTest() {
        front.onPath("/api", [this](const FakeGameServer::Request& r) {
            dev::DevServer::Reply reply = host.server().handle(r.payload);
            // Other requests, the login among them, pass through untouched.
            const bool hero = r.mid == mid::ONE_CLICK_JINJIE || r.mid == mid::ONE_CLICK_EQUIP ||
                              r.mid == mid::EVOLVE_HERO || r.mid == mid::SET_HERO_EQUIP;
            // A missing error_code reads as 0 and counts as success. A refusal keeps its whole
            // body, so the client still sees why it was refused.
            if (hero && bare && reply.body.value("error_code", 0LL) == 0) {
                // What the answers hold besides the record: the returned items and the amounts.
                nlohmann::json kept = nlohmann::json::object();
                // The contains check is needed because operator[] on a non-const json would insert
                // a null under a key the answer lacks.
                for (const char* key : {"restore_items", "economy_"})
                    if (reply.body.contains(key)) kept[key] = reply.body[key];
                // With the amounts gone too, the client has to work out the mana it spent by
                // itself.
                if (!withEconomy) kept.erase("economy_");
                reply.body = kept;
            }
            // This follows the stripping, which replaces the whole body and would drop the code
            // again. By now the server has already worn the piece; a refusal keeps its own code.
            if (r.mid == mid::SET_HERO_EQUIP && notice && reply.body.value("error_code", 0LL) == 0)
                reply.body["error_code"] = 30001;
            return FakeGameServer::json(reply.body, reply.status);
        });
    }
    // The client talks to the front instead of the host, which puts the handler above between the
    // two.
    std::string serverUrl() override { return front.url(); }
    void SetUp() override {
        PlayerWindowTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the player is used.
        if (HasFatalFailure()) return;
        hero = self().getHeros()->front()->getHeroID();
    }
    nlohmann::json storedHero() { return heroRecord(hero); }
    // Rows with a count of zero are left out, so a stack spent to nothing looks the same as one
    // never held.
    std::map<long long, long long> storeBag() {
        std::map<long long, long long> out;
        auto st =
            host.server().store().prepare("SELECT item_id, num FROM items WHERE player_id = ? AND num > 0");
        st.bind(1, self().playerID.value_or(0));
        while (st.step()) out[st.integer(0)] = st.integer(1);
        return out;
    }
    // Sets both sides, because expectAsStored compares the client's mana with the stored one.
    void setMana(long long mana) {
        auto p = dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0));
        p->set("mana", mana);
        p->save(host.server().store());
        self().mana = mana;
    }
    // The bag is compared in both directions, then the mana, then the hero. The ASSERT inside ends
    // only this helper, not the calling test.
    void expectAsStored(const std::string& what) {
        SCOPED_TRACE(what);
        const std::map<long long, long long> server = storeBag();
        for (const auto& [item, num] : server)
            EXPECT_EQ(self().getBackpack()->getItemNumByID(item), num) << "item " << item;
        // The loop above visits only what the store still has. This one catches a piece the store
        // has spent but the client kept: the store gives 0, the client 1.
        for (const auto& entry : self().getBackpack()->getItems())
            EXPECT_EQ(server.count(entry->itemID) ? server.at(entry->itemID) : 0, entry->itemNum)
                << "item " << entry->itemID;
        EXPECT_EQ(self().mana,
                  dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0))->get("mana"));
        const nlohmann::json record = storedHero();
        HeroPtr mine = self().getHeroByID(hero);
        ASSERT_TRUE(mine);
        const nlohmann::json params = mine->toParams();
        for (const char* key : {"star", "color", "lev", "exp", "skills"})
            EXPECT_EQ(params[key], record[key]) << key;
        // A stored list that is no array or is too short stands for empty slots: with [1, 1]
        // stored, slots 3 to 6 are expected to be 0.
        for (std::size_t slot = 0; slot < 6; ++slot) {
            const nlohmann::json& worn = record["equips"];
            EXPECT_EQ(params["equips"][slot],
                      worn.is_array() && slot < worn.size() ? worn[slot] : nlohmann::json(0))
                << "slot " << slot + 1;
        }
    }
    std::shared_ptr<HeroMainWindow> main() {
        return std::dynamic_pointer_cast<HeroMainWindow>(windows().getWindow("hero_main"));
    }
    // The list holds this one hero, and current counts from 1.
    testing::AssertionResult openMain() {
        windows().openWindow("hero_main", {{"heros", {hero}}, {"current", 1}});
        if (auto r = client->waitForWindow("hero_main", 120); !r) return r;
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->frames(10);
    }
    // Lets 150 frames pass before the first tap, then taps up to ten times with 30 frames after
    // each. The check before each tap ends the loop once the effect is gone, so no further tap
    // lands on the window beneath.
    testing::AssertionResult closeEffect() {
        if (auto r = client->waitForWindow("jinjie_texiao", 120); !r) return r;
        if (auto r = client->frames(150); !r) return r;
        for (int i = 0; i < 10 && windows().isWindowOpen("jinjie_texiao"); ++i) {
            if (auto r = client->tap(engine::Vec2{640, 360}); !r) return r;
            if (auto r = client->frames(30); !r) return r;
        }
        if (windows().isWindowOpen("jinjie_texiao")) return testing::AssertionFailure() << "the effect stays";
        return client->frames(10);
    }
    // The advance button, then the confirmation.
    testing::AssertionResult advance() {
        // The same two taps serve both outcomes: with some of the pieces at hand the test expects
        // a wear, with all of them an advance.
        if (auto r = client->tap("hero_main/advance_btn"); !r) return r;
        if (auto r = client->waitForWindow("hero_advance", 120); !r) return r;
        if (auto r = client->frames(10); !r) return r;
        if (auto r = client->tap("hero_advance/confirm_btn"); !r) return r;
        return client->waitForNetwork();
    }
    // The hero at a colour with nothing worn, in the store and on the client alike.
    void restart(int color) {
        // Starts from the stored record and changes two fields, so level, star, experience and
        // skills keep their stored values.
        nlohmann::json record = storedHero();
        record["color"] = color;
        record["equips"] = nlohmann::json::array({0, 0, 0, 0, 0, 0});
        auto st = host.server().store().prepare("UPDATE heroes SET record = ? WHERE partner_id = ?");
        st.bind(1, record.dump()).bind(2, hero);
        st.run();
        self().getHeroByID(hero)->populate({{"color", color}, {"equips", record["equips"]}});
    }
    // The piece lists go by table id, while hero is the id of the player's own copy, hence the way
    // through the roster. The result refers to the table's list and is dereferenced unchecked, so
    // the colour must have one.
    const std::vector<int>& pieces(int color) {
        return *context().tables().hero->equipList(static_cast<int>(self().getHeroByID(hero)->getTableID()),
                                                   color);
    }

    FakeGameServer front;
    // Cuts the hero record out of successful answers to the four hero requests.
    bool bare = true;
    // Has an effect only while bare is set.
    bool withEconomy = true;
    // Puts code 30001 on a successful wear of a single piece.
    bool notice = false;
    long long hero = 0;
};

TEST_F(HeroRequestsWindowTest, WithoutARecordTheWindowMakesTheHeroAndTheBagWhatTheStoreHolds) {
    // Both rounds restart at colour 3, so the fixture's hero has to begin there.
    ASSERT_EQ(self().getHeroByID(hero)->getColor(), 3);
    setMana(1'000'000);
    give(POTION, 300);
    for (bool economy : {true, false}) {
        withEconomy = economy;
        SCOPED_TRACE(economy ? "the answer reports the mana" : "the answer reports nothing");
        // The first round leaves the hero at colour 4 with nothing guaranteed about its slots;
        // this takes it back to 3 with all six empty.
        restart(3);
        const int color = 3;
        // Half the colour's pieces in the bag: a one-key wear; then the rest: the advance.
        const std::vector<int>& now = pieces(color);
        ASSERT_EQ(now.size(), 6u);
        // Piece k belongs to slot k + 1, so these three fill the first three slots.
        for (std::size_t k = 0; k < 3; ++k) give(now[k], 1);
        ASSERT_TRUE(openMain());
        ASSERT_TRUE(advance());
        ASSERT_TRUE(client->frames(10));
        // Slots hold 1 for worn and 0 for empty, not the ids of the pieces.
        EXPECT_EQ(self().getHeroByID(hero)->equips(), (std::array<int, 6>{1, 1, 1, 0, 0, 0}));
        expectAsStored("one-key wear");
        for (std::size_t k = 3; k < 6; ++k) give(now[k], 1);
        // The pieces came into the bag while the window was open, so its slots are set again
        // before the button is tapped.
        main()->setEquipNode();
        ASSERT_TRUE(advance());
        // The effect has to go before the close button of the window can be tapped.
        ASSERT_TRUE(closeEffect());
        EXPECT_EQ(self().getHeroByID(hero)->getColor(), color + 1);
        expectAsStored("advance");
        ASSERT_TRUE(client->tap("hero_main/close"));
        ASSERT_TRUE(client->waitFor(!Condition::window("hero_main"), 90));
        ASSERT_TRUE(client->waitForNetwork());
    }
}

TEST_F(HeroRequestsWindowTest, TheWearNoticeWearsThePieceAndSaysSo) {
    notice = true;
    bare = false;
    const int color = self().getHeroByID(hero)->getColor();
    // Two pieces are given and one is worn, so the bag comparison at the end notices both a piece
    // not taken and one taken twice.
    give(pieces(color)[0], 2);
    std::optional<error> result;
    // The optional tells "no answer yet" from an answer of OK. The callback writes to this local,
    // so the loop below waits for it, up to 240 frames.
    self().equipItems(hero, 1, [&](error e, const nlohmann::json&) { result = e; });
    for (int frame = 0; frame < 240 && !result; ++frame) client->frames(1);
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(client->frames(3));
    // The caller gets OK although the answer carried 30001: the notice is shown as a toast and not
    // passed on as an error.
    EXPECT_EQ(*result, error::OK);
    EXPECT_EQ(toastText(), context().tables().message->getContent(30001));
    // Two empty texts would also be equal, so the line above proves nothing without this.
    EXPECT_FALSE(toastText().empty());
    EXPECT_TRUE(self().getHeroByID(hero)->isEquipped(1));
    expectAsStored("a wear answered with the notice");
}

TEST_F(HeroRequestsWindowTest, EveryItemEntryOfBothListsOpensItsSourcesAndAScrollBlocksOnlyTheConfirmation) {
    bare = false;
    const int color = self().getHeroByID(hero)->getColor();
    const long long piece = pieces(color)[0];
    // The 500 of the second entry matches the second case below, whose needGold is the player's
    // mana plus 500.
    const nlohmann::json items = {{{"table_id", piece}, {"item_num", 2}},
                                  {{"table_id", -2}, {"item_num", 500}}};
    struct Case {
        const char* window;
        nlohmann::json params;
        // Whether a drag that starts on an entry still opens its sources: no in the confirmation,
        // yes in the other window.
        bool dragOpens;
    };
    const Case cases[] = {
        {"hero_advance", {{"hero", hero}, {"items", items}, {"is_equip", false}}, false},
        {"hero_advance_need",
         {{"hero", hero}, {"items", items}, {"needExp", 0}, {"needGold", self().mana + 500}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::string at = std::string(c.window) + "/entry_";
        // Brings back the same start whether or not the last step opened the sources or closed the
        // window. An ASSERT in here leaves only the lambda.
        auto reopen = [&] {
            if (windows().isWindowOpen("hero_equip_compose")) windows().closeWindow("hero_equip_compose");
            if (!windows().isWindowOpen(c.window)) windows().openWindow(c.window, c.params);
            ASSERT_TRUE(client->waitForWindow(c.window, 120));
            ASSERT_TRUE(client->frames(10));
        };
        reopen();
        // The gold has no sources.
        ASSERT_TRUE(client->tap(at + "2"));
        // Time must pass before the check, or a window still on its way would count as not opened.
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(client->frames(10));
        EXPECT_FALSE(windows().isWindowOpen("hero_equip_compose"));
        ASSERT_TRUE(client->drag(at + "1", {0, 40}));
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(client->frames(10));
        EXPECT_EQ(windows().isWindowOpen("hero_equip_compose"), c.dragOpens) << "after a scroll";
        reopen();
        // The next tap after a scroll opens.
        ASSERT_TRUE(client->tap(at + "1"));
        ASSERT_TRUE(client->waitForWindow("hero_equip_compose", 120));
        WindowPtr compose = windows().getWindow("hero_equip_compose");
        ASSERT_TRUE(compose);
        EXPECT_TRUE(client->screenshot(std::string(c.window) + "_sources"));
        windows().closeWindow("hero_equip_compose");
        windows().closeWindow(c.window);
        ASSERT_TRUE(client->frames(10));
    }
}

TEST_F(HeroRequestsWindowTest, TheExperienceWindowFeedsCopiesThatTakeTheRostersPlace) {
    bare = false;
    give(POTION, 5);
    // Holding the pointer keeps the old object alive after the roster lets go of it, so its
    // experience can be read at the end.
    const HeroPtr own = self().getHeroByID(hero);
    const long long exp = own->getExp();
    windows().openWindow("use_exp", {{"itemID", POTION}, {"itemIndex", 1}});
    ASSERT_TRUE(client->waitForWindow("use_exp", 120));
    ASSERT_TRUE(client->frames(5));
    auto w = std::dynamic_pointer_cast<UseExpWindow>(windows().getWindow("use_exp"));
    ASSERT_TRUE(w);
    int index = -1;
    for (std::size_t i = 0; i < w->heroes().size(); ++i) {
        // HeroPtr compares by address, so an equal hero in a separate object counts as a copy.
        EXPECT_EQ(std::count(self().getHeros()->begin(), self().getHeros()->end(), w->heroes()[i]), 0)
            << "a copy, not the roster's own";
        if (w->heroes()[i]->getHeroID() == hero) index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0);
    // A full hero takes no more experience, which would leave nothing to test.
    if (w->isFull(*w->heroes()[static_cast<std::size_t>(index)])) GTEST_SKIP() << "the hero is full";
    // Press and release follow each other without a frame between them, so a single piece is fed.
    w->pressCard(index);
    w->releaseCard();
    ASSERT_TRUE(client->waitForNetwork());
    // Compares addresses again: the roster now holds the very object the window fed.
    EXPECT_EQ(self().getHeroByID(hero), w->heroes()[static_cast<std::size_t>(index)]) << "the copy stands in";
    EXPECT_EQ(own->getExp(), exp) << "the object the roster held before is left alone";
    expectAsStored("one piece fed");
}

}  // namespace
}  // namespace ozu::test::hero_requests
