// The quarantine room of a fresh server: every account's room starts when the account is made, so
// the login hands the client a running room; its 72 hours end to the second, after which a cure
// is refused with the store as it was.
#include <gtest/gtest.h>

#include "app/model/dev_player_fixture.h"
#include "app/model/isolate_room.h"
#include "devserver/dev_call.h"

namespace ozu::test::quarantine_start {
namespace {

constexpr long long ROOM_SECONDS = 72 * 3600;
constexpr long long FIRST_CURE_ITEM = 50001031;

class QuarantineStartTest : public DevPlayerTest {
protected:
    long long storedStart(long long player) {
        settle();
        return dev::DevPlayer::load(host.server().store(), player)->get("_isolate_start");
    }
};

TEST_F(QuarantineStartTest, EveryAccountsRoomRunsFromItsFirstLogin) {
    // The veteran was made at the first login of the fixture, on the clock's start.
    const long long made = host.clock().now();
    auto* room = client->models->load<IsolateRoom>(ModelType::ISOLATE_ROOM);
    ASSERT_TRUE(room && room->isLoaded());
    EXPECT_EQ(storedStart(self->playerID.value_or(0)), made);
    EXPECT_EQ(room->getStartTime(), made);
    EXPECT_FALSE(room->isDead());
    EXPECT_EQ(room->secondsLeft(), ROOM_SECONDS);

    // A new account an hour later gets a room of its own, running from then.
    host.clock().advance(3600);
    ClientServices newcomer(host.url());
    // The player model takes the login's start-up data in.
    ASSERT_TRUE(newcomer.models->load<SelfPlayer>(ModelType::SELF_PLAYER));
    const nlohmann::json login = newcomer.login("fresh_room");
    ASSERT_TRUE(login.is_object());
    auto* theirs = newcomer.models->load<IsolateRoom>(ModelType::ISOLATE_ROOM);
    ASSERT_TRUE(theirs && theirs->isLoaded());
    EXPECT_EQ(storedStart(login.value("player_id", 0LL)), made + 3600);
    EXPECT_EQ(theirs->getStartTime(), made + 3600);
    EXPECT_FALSE(theirs->isDead());
}

TEST_F(QuarantineStartTest, TheRoomsLastSecondStillCuresAndTheEndRefuses) {
    const long long start = host.clock().now();
    plant(FIRST_CURE_ITEM, 2);
    reloadBag();
    auto* room = client->models->load<IsolateRoom>(ModelType::ISOLATE_ROOM);
    ASSERT_TRUE(room);
    struct Case {
        const char* what;
        long long at;  // seconds after the start
        long long code;
    };
    const Case cases[] = {
        {"the last second", ROOM_SECONDS - 1, 0},
        {"the end", ROOM_SECONDS, dev::code::NOT_REACHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clock().set(start + c.at);
        const long long stage = room->getCureProgress();
        if (c.code != 0) {
            expectRefused(mid::ISOLATE_ROOM_CURE, {{"stage", stage + 1}}, c.code);
            continue;
        }
        std::optional<error> cured;
        room->useItemCure(FIRST_CURE_ITEM, [&](error e) { cured = e; });
        ASSERT_TRUE(client->pumpUntil([&] { return cured.has_value(); }));
        EXPECT_EQ(*cured, error::OK);
        settle();
        auto p = dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
        EXPECT_EQ(room->getCureProgress(), p->get("_isolate_stage"));
        EXPECT_EQ(room->getCureProgress(), stage + 1);
    }
}

}  // namespace
}  // namespace ozu::test::quarantine_start
