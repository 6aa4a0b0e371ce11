/*
 * Drives the summon screen of a logged-in client against a development server running with the
 * test. Helpers change the server's store, the client's copy or both, since the screen shows the
 * client's state while pulls are answered from the store. Anything written only to the store stays
 * unknown to the client until the summon info is loaded again. Steps that take time run frames
 * until a condition holds and return an assertion result, so a test stops at the step that failed.
 */
#pragma once

#include <functional>
#include <set>
#include <string>

#include "app/model/backpack.h"
#include "app/net/message_ids.h"
#include "app/player/player_fixture.h"
#include "app/summon/models/summon_rules.h"
#include "devserver/dev_rules.h"

namespace ozu::test {

// The summon windows on a client logged in as the seeded veteran, against the development server.
class SummonTest : public PlayerWindowTest {
public:
    using PlayerWindowTest::host;
    using PlayerWindowTest::self;
    using PlayerWindowTest::store;

    // An amount on both sides, as though the player had it all along.
    void setBoth(const std::string& field, long long value) {
        // The store takes any field, but only mana, crystal and vip are copied to the client
        // below. For other fields this changes the server side alone.
        store(field, value);
        if (field == "mana") self().mana = value;
        if (field == "crystal") self().crystal = value;
        if (field == "vip") self().vip = value;
    }
    // Returns 0 when the player has no row for the item, so a missing stack and an empty one look
    // the same.
    long long storedItem(long long item) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, self().playerID.value_or(0)).bind(2, item);
        return st.step() ? st.integer(0) : 0;
    }
    long long storedHeroes() {
        auto st = host.server().store().prepare("SELECT count(*) FROM heroes WHERE player_id = ?");
        st.bind(1, self().playerID.value_or(0));
        // A count query yields one row even for a player without heroes, so -1 appears only if the
        // query itself gave no row.
        return st.step() ? st.integer(0) : -1;
    }
    // Collects distinct table ids: two copies of a hero count once, so use storedHeroes() for the
    // number owned. It is built to compare with clientHeroTables().
    std::set<long long> storedHeroTables() {
        std::set<long long> out;
        auto st = host.server().store().prepare("SELECT table_id FROM heroes WHERE player_id = ?");
        st.bind(1, self().playerID.value_or(0));
        while (st.step()) out.insert(st.integer(0));
        return out;
    }
    std::set<long long> clientHeroTables() {
        std::set<long long> out;
        for (const auto& hero : *self().getHeros()) out.insert(hero->getTableID());
        return out;
    }
    // A stack on both sides.
    void plantBoth(long long item, long long num) {
        // The upsert sets the stack to exactly num whether or not the item was there, rather than
        // adding to it.
        auto st = host.server().store().prepare(
            "INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?) "
            "ON CONFLICT(player_id, item_id) DO UPDATE SET num = excluded.num");
        st.bind(1, self().playerID.value_or(0)).bind(2, item).bind(3, num);
        st.run();
        Backpack& bag = *self().getBackpack();
        // The bag is changed by the difference because it is adjusted by adding and removing. With
        // 3 held and 10 wanted it adds 7, with 10 held and 3 wanted it removes 7, and an equal
        // amount changes nothing.
        const long long held = bag.getItemNumByID(item);
        if (num > held) bag.addItemsByID(item, num - held);
        if (num < held) bag.removeItem(item, held - num);
    }
    // The day's free mana pulls used up in the store, and the client told so.
    void useUpFreeMana() {
        // The day comes from the host's clock, the same clock used for the time below, so the used
        // pulls count for the day the server is in.
        store("_mana_free_day", dev::DevRules::dayOf(host.clock().now()));
        store("_mana_free_used", 5);
        store("_mana_free_time", host.clock().now());
        reloadSummonInfo();
    }
    void useFreeCrystal() {
        store("_crystal_free_time", host.clock().now());
        // The time was written only to the store, so the client must load the info again before
        // its screen can show the free pull as used.
        reloadSummonInfo();
    }
    void reloadSummonInfo() {
        bool done = false;
        // The callback ignores its error, so an answer of either kind ends the wait.
        self().loadSummonInfo(nlohmann::json::object(), [&](error, const nlohmann::json&) { done = true; });
        ASSERT_TRUE(until([&] { return done; }));
    }
    // Opens the summon screen the way the city's building does.
    testing::AssertionResult openSummon(nlohmann::json params = nlohmann::json::object()) {
        bool loaded = false;
        // The summon info is loaded before the window opens, so the screen is built from the
        // current free pulls. The extra frames at the end let it settle before a test taps
        // anything.
        self().loadSummonInfo(nlohmann::json::object(), [&](error, const nlohmann::json&) { loaded = true; });
        if (auto r = until([&] { return loaded; }); !r) return r;
        windows().openWindow("summon", std::move(params));
        if (auto r = client->waitForWindow("summon"); !r) return r;
        return client->frames(10);
    }
    testing::AssertionResult flip(int card) {
        const std::string c = "summon/card_" + std::to_string(card);
        // The buttons for pulling are on the opened side of a card, so flip it before calling
        // tapPull().
        if (auto r = client->tap(c + "/check"); !r) return r;
        return client->waitUntilShown(c + "/opened", 120);
    }
    testing::AssertionResult tapPull(int card, bool ten) {
        const std::string c = "summon/card_" + std::to_string(card) + (ten ? "/ten" : "/one");
        if (auto r = client->tap(c); !r) return r;
        // Returns once the network is quiet and a few frames have passed, whether the pull was
        // granted or refused. It does not wait for the award window; use until() for that.
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->frames(5);
    }
    // Frames until the test's own condition holds.
    testing::AssertionResult until(const std::function<bool()>& holds, int frameLimit = 600) {
        // The condition is checked before each frame, so one that already holds costs no frames.
        // It is checked once more after the last frame, which may have made it true.
        for (int i = 0; i < frameLimit; ++i) {
            if (holds()) return testing::AssertionSuccess();
            if (auto r = client->frames(1); !r) return r;
        }
        return holds() ? testing::AssertionSuccess()
                       : testing::AssertionFailure() << "waited " << frameLimit << " frames";
    }
    // The count runs over the whole life of the server, so compare it with a value taken before
    // the tap.
    int pulls() { return host.server().received(mid::SUMMON_HERO); }
};

}  // namespace ozu::test
