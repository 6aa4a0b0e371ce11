// The quarantine room against the development server: the login fills the model, each cure and the
// release leave the client's bag, roster and room where the store has them, and the clock's end
// and a second release are refused without changing anything.
#include <gtest/gtest.h>

#include "app/model/isolate_room.h"
#include "app/model/model_manager.h"
#include "dev_player_fixture.h"

namespace ozu::test {
namespace {

// Runs the quarantine room through a real login, cures and a release, and compares the client with
// the server's database after the steps. Tests write the room's start, stage and release flag
// straight into the store, then call relogin(), because the model reads the room from the login
// data and would otherwise keep the old values. Items are planted the same way and fetched with
// reloadBag(). expectParity() then checks progress, release flag, cure items and hero counts on
// both sides.
constexpr long long ROOM_DOCTOR = 10001004;
constexpr long long ROOM_INFECTED = 10001006;
constexpr long long ROOM_CURE_ITEMS[] = {50001031, 50001032, 50001033};

class IsolateRoomTest : public DevPlayerTest {
protected:
    // The base set-up comes first, since it provides the client and the player used here. The
    // doctor hero has to be in the starting roster, as a cure is refused without one.
    void SetUp() override {
        DevPlayerTest::SetUp();
        room = client->models->load<IsolateRoom>(ModelType::ISOLATE_ROOM);
        ASSERT_TRUE(room);
        ASSERT_TRUE(self->getHeroByTableID(ROOM_DOCTOR));
    }
    // Reads the value from the server's store and not from the client. A player that cannot be
    // loaded gives -1, which no room value in these tests matches.
    long long stored(const char* key) {
        auto p = dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
        return p ? p->get(key) : -1;
    }
    void storeRoom(long long start, long long stage, long long released) {
        setAmount("_isolate_start", start);
        setAmount("_isolate_stage", stage);
        setAmount("_isolate_released", released);
    }
    // A fresh login reads the room from the start-up data.
    void relogin() {
        ASSERT_TRUE(client->login("dev").is_object());
        // Looked up again after the login, so that the tests go on with the model the new login
        // has filled.
        room = client->models->load<IsolateRoom>(ModelType::ISOLATE_ROOM);
        ASSERT_TRUE(room && room->isLoaded());
    }
    // Goes through the model, as the game does, and waits for the callback. Tests that need the
    // server's exact code send the raw message instead, since here a refusal is just error::ERROR.
    error cure(long long item) {
        std::optional<error> out;
        room->useItemCure(item, [&](error e) { out = e; });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        return out.value_or(error::ERROR);
    }
    // The flag tells what the release brought: true for the hero itself, false when the player
    // already owned it and got fragments.
    std::pair<error, bool> release() {
        std::optional<std::pair<error, bool>> out;
        room->releaseHero([&](error e, const nlohmann::json&, bool heroes) { out.emplace(e, heroes); });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        return out.value_or(std::make_pair(error::ERROR, false));
    }
    long long countOf(long long table) {
        long long n = 0;
        // The comparison adds 1 for each match and 0 otherwise.
        for (const HeroPtr& h : *self->getHeros()) n += h->getTableID() == table;
        return n;
    }
    long long storedCountOf(long long table) {
        auto st =
            host.server().store().prepare("SELECT COUNT(*) FROM heroes WHERE player_id = ? AND table_id = ?");
        st.bind(1, self->playerID.value_or(0)).bind(2, table);
        return st.step() ? st.integer(0) : -1;
    }
    // The room, the cure items and the roster on both sides.
    void expectParity(const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(room->getCureProgress(), stored("_isolate_stage"));
        EXPECT_EQ(room->isRelease(), stored("_isolate_released") != 0);
        for (long long item : ROOM_CURE_ITEMS) {
            auto st =
                host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
            st.bind(1, self->playerID.value_or(0)).bind(2, item);
            // An item without a row in the store counts as 0, the same as an item the bag does not
            // hold.
            EXPECT_EQ(bag(item), st.step() ? st.integer(0) : 0) << "item " << item;
        }
        EXPECT_EQ(countOf(ROOM_INFECTED), storedCountOf(ROOM_INFECTED));
        // The total is compared as well as the infected hero's count, so a hero gained or lost by
        // mistake would show too.
        EXPECT_EQ(static_cast<long long>(self->getHeros()->size()), [&] {
            auto st = host.server().store().prepare("SELECT COUNT(*) FROM heroes WHERE player_id = ?");
            st.bind(1, self->playerID.value_or(0));
            return st.step() ? st.integer(0) : -1;
        }());
    }

    IsolateRoom* room = nullptr;
};

TEST_F(IsolateRoomTest, TheLoginFillsTheRoomAndEachStepKeepsTheClientWithTheStore) {
    // One hour into the room's time. The end is 259200 seconds, or 72 hours, after the start, so
    // 71 hours are left.
    const long long start = host.clock().now() - 3600;
    storeRoom(start, 0, 0);
    // Two of each, so that using one leaves 1: a cure that took none or took both would be caught
    // at the end.
    for (long long item : ROOM_CURE_ITEMS) plant(item, 2);
    relogin();
    EXPECT_EQ(room->getStartTime(), start);
    EXPECT_EQ(room->getEndTime(), start + 259200);
    EXPECT_FALSE(room->isDead());
    reloadBag();

    struct Step {
        const char* name;
        std::function<void()> act;
    };
    // The order is fixed by the room: the cures raise the stage from 0 to 3, each with its own
    // item, and the release is accepted only at stage 3.
    const std::vector<Step> steps = {
        {"first cure", [&] { EXPECT_EQ(cure(ROOM_CURE_ITEMS[0]), error::OK); }},
        {"second cure", [&] { EXPECT_EQ(cure(ROOM_CURE_ITEMS[1]), error::OK); }},
        {"third cure", [&] { EXPECT_EQ(cure(ROOM_CURE_ITEMS[2]), error::OK); }},
        {"release",
         [&] {
             auto [err, heroes] = release();
             EXPECT_EQ(err, error::OK);
             EXPECT_TRUE(heroes);
             EXPECT_EQ(countOf(ROOM_INFECTED), 1);
         }},
    };
    int stage = 0;
    for (const Step& s : steps) {
        s.act();
        expectParity(s.name);
        // Counts through the three cures. On the release the local count is already 3, so this is
        // skipped and parity alone checks the progress.
        if (stage < 3) {
            EXPECT_EQ(room->getCureProgress(), ++stage) << s.name;
        }
    }
    for (long long item : ROOM_CURE_ITEMS) EXPECT_EQ(bag(item), 1);
    EXPECT_TRUE(room->isRelease());
}

TEST_F(IsolateRoomTest, RefusedCuresChangeNothing) {
    struct Case {
        const char* name;
        long long start;  // seconds before now
        long long stage;
        long long released;
        bool withItem;
        bool withDoctor;
        long long code;
    };
    // The first case sits exactly at 259200 seconds and is already refused, so the last second of
    // the time is not included.
    const std::vector<Case> cases = {
        {"the 72 hours have run out", 259200, 0, 0, true, true, 20032},
        {"released already", 3600, 3, 1, true, true, 20032},
        {"the room never started", -1, 0, 0, true, true, 20032},
        {"no doctor", 3600, 0, 0, true, false, 30010},
        {"the item not held", 3600, 1, 0, false, true, 20016},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative start stands for a room that never began and is stored as 0; the others are
        // turned from seconds ago into a time on the server's clock.
        storeRoom(c.start < 0 ? 0 : host.clock().now() - c.start, c.stage, c.released);
        for (long long item : ROOM_CURE_ITEMS) plant(item, c.withItem ? 1 : 0);
        // The doctor is turned into another hero instead of being deleted, so the roster keeps its
        // size and the change can be undone at the end of the case.
        if (!c.withDoctor) {
            auto st = host.server().store().prepare(
                "UPDATE heroes SET table_id = 10001011 WHERE player_id = ? AND table_id = ?");
            st.bind(1, self->playerID.value_or(0)).bind(2, ROOM_DOCTOR);
            st.run();
        }
        relogin();
        reloadBag();
        // The raw message shows the server's own code, with the stage that would come next, so the
        // refusal is due to the case and not to a wrong stage.
        const nlohmann::json a = send(mid::ISOLATE_ROOM_CURE, {{"stage", c.stage + 1}});
        EXPECT_EQ(a.value("error_code", 0LL), c.code) << a.dump();
        // There is no fourth item, so at stage 3 the last one is used again.
        EXPECT_EQ(cure(ROOM_CURE_ITEMS[c.stage < 3 ? c.stage : 2]), error::ERROR);
        expectParity(c.name);
        EXPECT_EQ(room->getCureProgress(), c.stage);
        // Puts the doctor back, or the following case would be refused for the wrong reason.
        if (!c.withDoctor) {
            auto st = host.server().store().prepare(
                "UPDATE heroes SET table_id = ? WHERE player_id = ? AND table_id = 10001011");
            st.bind(1, ROOM_DOCTOR).bind(2, self->playerID.value_or(0));
            st.run();
        }
    }
    // A stage other than the next one.
    storeRoom(host.clock().now(), 1, 0);
    // At stage 1 the server accepts only stage 2: 3 would skip a step and 1 would repeat one.
    EXPECT_EQ(send(mid::ISOLATE_ROOM_CURE, {{"stage", 3}}).value("error_code", 0LL), 20002);
    EXPECT_EQ(send(mid::ISOLATE_ROOM_CURE, {{"stage", 1}}).value("error_code", 0LL), 20002);
}

TEST_F(IsolateRoomTest, AtTheEndOfTheTimeTheRoomIsDeadAndTheCureIsRefused) {
    storeRoom(host.clock().now(), 0, 0);
    plant(ROOM_CURE_ITEMS[0], 1);
    relogin();
    reloadBag();
    EXPECT_FALSE(room->isDead());
    // Moves the clock by exactly the room's length, from the first second to the end, without a
    // new login.
    host.clock().advance(259200);
    // The client's clock follows the server's time on the next answer.
    send(mid::ISOLATE_ROOM_INFO, nlohmann::json::object());
    EXPECT_TRUE(room->isDead());
    EXPECT_EQ(room->secondsLeft(), 0);
    EXPECT_EQ(cure(ROOM_CURE_ITEMS[0]), error::ERROR);
    EXPECT_EQ(room->getCureProgress(), 0);
    EXPECT_EQ(bag(ROOM_CURE_ITEMS[0]), 1);
    expectParity("after the end");
}

TEST_F(IsolateRoomTest, TheReleaseHappensOnceEvenWhenRetried) {
    // Stage 3 is stored directly, so the release can be tested without playing the cures.
    storeRoom(host.clock().now(), 3, 0);
    relogin();
    const std::size_t before = self->getHeros()->size();
    EXPECT_EQ(release().first, error::OK);
    // A retried release (an answer lost on the way) is refused and adds nothing.
    EXPECT_EQ(send(mid::ISOLATE_ROOM_RELEASE, nlohmann::json::object()).value("error_code", 0LL), 20031);
    // The model's own second attempt fails as well, and the roster has grown by one hero, not two.
    EXPECT_EQ(release().first, error::ERROR);
    EXPECT_EQ(self->getHeros()->size(), before + 1);
    EXPECT_EQ(storedCountOf(ROOM_INFECTED), 1);
    expectParity("after two releases");
}

TEST_F(IsolateRoomTest, AReleaseOfAHeroAlreadyOwnedBringsItsFragments) {
    storeRoom(host.clock().now(), 3, 0);
    // The player owns the infected hero already.
    auto st = host.server().store().prepare(
        "INSERT INTO heroes(player_id, table_id, record) VALUES(?, ?, json_object('table_id', ?, 'star', 4, "
        "'lev', 1, 'color', 1, 'exp', 0, 'equips', json('[]'), 'skills', json('[1,1,1,1]')))");
    st.bind(1, self->playerID.value_or(0)).bind(2, ROOM_INFECTED).bind(3, ROOM_INFECTED);
    st.run();
    relogin();
    reloadBag();
    ASSERT_EQ(countOf(ROOM_INFECTED), 1);
    const long long fragment = 60001006;
    const long long held = bag(fragment);
    // Still a success, but the flag is false: the roster does not grow and the fragment count
    // rises instead.
    auto [err, heroes] = release();
    EXPECT_EQ(err, error::OK);
    EXPECT_FALSE(heroes);
    EXPECT_GT(bag(fragment), held);
    expectParity("fragments");
}

TEST_F(IsolateRoomTest, ReleaseBeforeTheThirdStageOrAfterTheEndIsRefused) {
    storeRoom(host.clock().now(), 2, 0);
    relogin();
    EXPECT_EQ(release().first, error::ERROR);
    // Now the stage is right but the time has run out, so each of the two conditions is refused on
    // its own.
    storeRoom(host.clock().now() - 259200, 3, 0);
    relogin();
    EXPECT_EQ(release().first, error::ERROR);
    EXPECT_FALSE(room->isRelease());
    expectParity("refused releases");
}

}  // namespace
}  // namespace ozu::test
