// The friends' representative heroes against the development server: each friend's chosen hero
// as the store holds it, asked once until the server says the friend list changed.
#include <gtest/gtest.h>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "dev_player_fixture.h"
#include "devserver/dev_battle_tables.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu::test {
namespace {

// Reads a whole number from a stored record, with -1 for a field that gives none, so that a
// missing id is not taken for a real one.
long long whole(const nlohmann::json& record, const char* key) {
    return readWholeField(record, key).value_or(-1);
}

class FriendRepHerosTest : public DevPlayerTest {
protected:
    // A friendship is two rows, one from each side, and both are written in one statement with the
    // same time.
    void befriend(long long other, long long since) {
        settle();
        auto st = host.server().store().prepare(
            "INSERT INTO friendships(player_id, friend_id, since) VALUES(?, ?, ?), (?, ?, ?)");
        st.bind(1, me()).bind(2, other).bind(3, since).bind(4, other).bind(5, me()).bind(6, since);
        st.run();
    }
    // The stored record of the player's n-th hero (by id).
    nlohmann::json storedHero(long long player, int n) {
        // n counts from 0, so 0 is the hero with the lowest id. A player with too few heroes gives
        // null.
        auto st = host.server().store().prepare(
            "SELECT partner_id, record FROM heroes WHERE player_id = ? ORDER BY partner_id LIMIT 1 OFFSET ?");
        st.bind(1, player).bind(2, n);
        if (!st.step()) return nullptr;
        nlohmann::json record = nlohmann::json::parse(st.text(1));
        // The id is a column of its own and not part of the stored text, so it is added for
        // callers to read like the other fields.
        record["partner_id"] = st.integer(0);
        return record;
    }
    // Loads the whole player, changes the one field and saves it back. The client is not told of
    // it.
    void chooseRep(long long player, long long partnerId) {
        settle();
        auto p = dev::DevPlayer::load(host.server().store(), player);
        ASSERT_TRUE(p);
        p->set("rep_hero", partnerId);
        p->save(host.server().store());
    }
    long long me() const { return self->playerID.value_or(0); }
};

TEST_F(FriendRepHerosTest, EachFriendsChosenHeroAsStoredAskedOnceUntilTheListChanges) {
    ASSERT_GT(host.makeVeterans(), 0);
    const long long dev2 = host.playerId("dev2");
    ASSERT_GT(dev2, 0);
    // A friend who has chosen no hero stands in no entry.
    ClientServices newcomer(host.url());
    // The login gives the newcomer a player id to befriend, but no representative hero is chosen
    // for it.
    ASSERT_TRUE(newcomer.login("rep_newcomer").is_object());
    const long long none = host.playerId("rep_newcomer");
    ASSERT_GT(none, 0);
    befriend(none, 1);
    befriend(dev2, 2);
    const nlohmann::json first = storedHero(dev2, 0);
    const nlohmann::json second = storedHero(dev2, 1);
    ASSERT_TRUE(first.is_object() && second.is_object());
    chooseRep(dev2, whole(first, "partner_id"));

    ASSERT_EQ(wait([&](auto cb) { self->loadFriendRepHeros(cb); }), error::OK);
    // Two friends, but one entry: the newcomer is left out altogether and does not appear as an
    // empty entry.
    ASSERT_EQ(self->getFriendRepHeros().size(), 1u);
    std::shared_ptr<RepHero> rep = self->getFriendRepHeroByID(dev2);
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->getHeroID(), whole(first, "partner_id"));
    EXPECT_EQ(rep->getTableID(), whole(first, "table_id"));
    EXPECT_EQ(rep->getLevel(), whole(first, "lev"));
    EXPECT_EQ(rep->getPlayerName(), dev::DevPlayer::load(host.server().store(), dev2)->text("player_name"));
    const battle::tables_ptr tables = dev::battleTables(shippedTableDir());
    ASSERT_TRUE(tables);
    // The expected points are worked out from the stored record with the battle model. Both sides
    // are whole scores held as doubles, so comparing them exactly is sound.
    battle::pawn_model model(*tables, first);
    EXPECT_EQ(rep->getPoint(), static_cast<double>(model.getAttrScore()));
    EXPECT_FALSE(self->getFriendRepHeroByID(none));

    // Loaded once: a changed choice shows only after the server's reload notice.
    chooseRep(dev2, whole(second, "partner_id"));
    ASSERT_EQ(wait([&](auto cb) { self->loadFriendRepHeros(cb); }), error::OK);
    // The second load also reports OK, yet the first hero still stands, because the list was
    // answered from memory.
    EXPECT_EQ(self->getFriendRepHeroByID(dev2)->getHeroID(), whole(first, "partner_id"));
    // Dispatched by hand in place of the server's notice. It makes the next load ask again, and
    // that load brings the second hero.
    Event reload(event::RELOAD, {{"friend_list", 1}});
    client->dispatcher.dispatchEvent(reload);
    ASSERT_EQ(wait([&](auto cb) { self->loadFriendRepHeros(cb); }), error::OK);
    ASSERT_TRUE(self->getFriendRepHeroByID(dev2));
    EXPECT_EQ(self->getFriendRepHeroByID(dev2)->getHeroID(), whole(second, "partner_id"));

    self->removeFriendRepHero(dev2);
    EXPECT_FALSE(self->getFriendRepHeroByID(dev2));
    // The removed friend had the only entry, so the list is now empty without another load.
    EXPECT_TRUE(self->getFriendRepHeros().empty());
}

}  // namespace
}  // namespace ozu::test
