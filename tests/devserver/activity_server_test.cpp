// The development server's activity records and the first-charge claims.
#include <gtest/gtest.h>

#include <string>

#include "app/core/enums/activities.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/player_server_test.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// Sends activity messages to the development server as the test player and checks both the answers
// and what they leave in the store. Tests bring about a state by booking a charge, planting a row
// in activity_opens or deleting rows, then read it back through the same messages a client would
// send. Expected values are compared against defaults such as -1 that differ from them, so a
// missing field fails instead of passing as zero.
constexpr long long FIRST = static_cast<long long>(Activities::FirstCharge);
constexpr long long STORE_AWARD = static_cast<long long>(Activities::FirstStoreAward);
constexpr long long ONE_CHARGE = static_cast<long long>(Activities::OneCharge);
constexpr long long LUCKY = static_cast<long long>(Activities::LuckyCrystal);
// A charge pack of the charge table (3000 crystals, 1500 charged).
constexpr long long PACK = 80001003;
// The hero of the first gift.
constexpr long long GIFT_HERO = 10001005;

// Wraps the messages and store queries the tests share; the helpers return the raw answer, so a
// refusal shows up as error_code in it.
class ActivityServerTest : public PlayerServerTest {
protected:
    nlohmann::json single(long long activity) {
        return send(mid::LOAD_SINGLE_ACTIVITY, {{"activity_id", activity}});
    }
    nlohmann::json claim(long long activity) {
        return send(mid::GET_ACTIVITY_REWARD, {{"activity_id", activity}, {"award_id", 0}});
    }
    void open(long long activity, int isOpen, long long start, long long end) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(?, ?, "
            "?, ?)");
        st.bind(1, activity).bind(2, isOpen).bind(3, start).bind(4, end);
        st.run();
    }
    long long heroCount() {
        auto st = host.server().store().prepare("SELECT COUNT(*) FROM heroes WHERE player_id = ?");
        st.bind(1, player);
        // COUNT gives a row even when the player has no heroes, so -1 means that the query itself
        // failed, not an empty roster.
        return st.step() ? st.integer(0) : -1;
    }
};

// The first-charge pair as the store's charge and claims make it.
TEST_F(ActivityServerTest, TheFirstChargeRecordsFollowTheChargedAmountAndTheClaims) {
    // Starts from a known amount, so the 1500 expected after one pack is the pack's whole effect.
    setRecord("charge", 0);
    nlohmann::json first = single(FIRST);
    nlohmann::json store = single(STORE_AWARD);
    EXPECT_EQ(first.value("is_open", -1), 1);
    EXPECT_EQ(first["details"].value("can_award", -1), 0);
    EXPECT_EQ(first["details"].value("is_awarded", -1), 0);
    EXPECT_EQ(store["details"].value("charge", -1), 0);
    EXPECT_EQ(store["details"].value("is_awarded", -1), 0);

    host.server().bookCharge(player, PACK);
    first = single(FIRST);
    EXPECT_EQ(first["details"].value("can_award", -1), 1);
    // The record counts the pack's 1500 charged crystals, not the 3000 it hands out.
    EXPECT_EQ(single(STORE_AWARD)["details"].value("charge", -1), 1500);

    ASSERT_FALSE(claim(FIRST).contains("error_code"));
    EXPECT_EQ(single(FIRST)["details"].value("is_awarded", -1), 1);
    // The two claims are kept apart: taking the first-charge gift must not mark the store award as
    // taken.
    EXPECT_EQ(single(STORE_AWARD)["details"].value("is_awarded", -1), 0);
}

TEST_F(ActivityServerTest, AClaimIsRefusedBeforeItIsDueAndWhenRepeatedAndChangesNothing) {
    setRecord("charge", 0);
    const long long mana = record("mana");
    nlohmann::json early = claim(FIRST);
    EXPECT_EQ(early.value("error_code", 0LL), dev::code::NOT_REACHED);
    EXPECT_EQ(claim(STORE_AWARD).value("error_code", 0LL), dev::code::NOT_REACHED);
    EXPECT_EQ(record("mana"), mana);

    host.server().bookCharge(player, PACK);
    // Counted before the first claim, so the comparison at the end holds only if neither claim
    // adds a hero. The player must therefore already own the gift's hero here, unlike in the next
    // test, which removes it first.
    const long long heroes = heroCount();
    nlohmann::json got = claim(FIRST);
    ASSERT_FALSE(got.contains("error_code")) << got.dump();
    // The first gift: a hero, four items and 1000000 mana.
    EXPECT_EQ(got["awards"].size(), 6u);
    EXPECT_EQ(record("mana"), mana + 1000000);

    nlohmann::json again = claim(FIRST);
    EXPECT_EQ(again.value("error_code", 0LL), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(again.value("error_msg", std::string("x")), "");
    EXPECT_EQ(record("mana"), mana + 1000000);
    EXPECT_EQ(heroCount(), heroes);

    // The same single charge still serves this second activity, even after the other one was
    // claimed and then refused.
    ASSERT_FALSE(claim(STORE_AWARD).contains("error_code"));
    EXPECT_EQ(claim(STORE_AWARD).value("error_code", 0LL), dev::code::ALREADY_CLAIMED);
}

// The gift's hero joins a player without it; a player who has it gets its fragments.
TEST_F(ActivityServerTest, TheGiftsHeroJoinsOnceAndComesAsFragmentsWhenOwned) {
    // Without this the claim would find the hero already owned and take the fragment path at once.
    auto drop = host.server().store().prepare("DELETE FROM heroes WHERE player_id = ? AND table_id = ?");
    drop.bind(1, player).bind(2, GIFT_HERO);
    drop.run();
    host.server().bookCharge(player, PACK);
    const long long heroes = heroCount();
    nlohmann::json got = claim(FIRST);
    ASSERT_FALSE(got.contains("error_code")) << got.dump();
    // This reference points into got and is no longer valid once got is assigned again below,
    // which is why the last check indexes the new answer afresh.
    const nlohmann::json& hero = got["awards"][0];
    EXPECT_TRUE(hero.value("is_partner", false)) << hero.dump();
    EXPECT_EQ(hero.value("table_id", 0LL), GIFT_HERO);
    EXPECT_TRUE(hero.contains("partner_info"));
    EXPECT_EQ(heroCount(), heroes + 1);

    // Forgetting the claim makes the gift due again while the hero stays owned, so the second
    // claim reaches the fragment path instead of ALREADY_CLAIMED.
    auto forget = host.server().store().prepare("DELETE FROM activity_claims WHERE player_id = ?");
    forget.bind(1, player);
    forget.run();
    got = claim(FIRST);
    ASSERT_FALSE(got.contains("error_code")) << got.dump();
    EXPECT_EQ(heroCount(), heroes + 1);
    EXPECT_TRUE(got["awards"][0].value("to_stone", false)) << got["awards"][0].dump();
}

TEST_F(ActivityServerTest, OnlyTheStoreOpensAnActivityAndOnlyInsideItsSpan) {
    // Spans are laid around the host's clock. The margins of 10 keep now clear of both edges: now
    // - 20 to now - 10 has ended, now + 10 to now + 20 has not begun.
    const long long now = host.clock().now();
    struct Case {
        const char* what;
        bool planted;
        int isOpen;
        long long start, end;
        int expected;
    } cases[] = {
        {"no row: closed", false, 0, 0, 0, 0},
        {"open row inside its span", true, 1, now - 10, now + 10, 1},
        {"open row past its end", true, 1, now - 20, now - 10, 0},
        {"open row before its start", true, 1, now + 10, now + 20, 0},
        {"closed row", true, 0, now - 10, now + 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears rows of earlier cases, so the case without a planted row really finds none.
        auto del = host.server().store().prepare("DELETE FROM activity_opens");
        del.run();
        if (c.planted) open(LUCKY, c.isOpen, c.start, c.end);
        nlohmann::json many = send(mid::LOAD_MULT_ACTIVITY, {{"activity_ids", {LUCKY, FIRST}}});
        // Must come before the indexing: operator[] on a missing key would insert null, and
        // value() on null throws instead of failing the check.
        ASSERT_TRUE(many.contains(std::to_string(LUCKY))) << many.dump();
        const nlohmann::json& r = many[std::to_string(LUCKY)];
        EXPECT_EQ(r.value("is_open", -1), c.expected);
        EXPECT_EQ(r.contains("details"), c.expected == 1);
        // The table holds no row for this activity in any case, yet it must stay open; only the
        // other one depends on activity_opens.
        EXPECT_EQ(many[std::to_string(FIRST)].value("is_open", -1), 1);
        // The full list has to agree with the single record: an activity that is closed is left
        // out, not listed as closed.
        nlohmann::json all = send(mid::ACTIVITIES);
        bool listed = false;
        for (const nlohmann::json& a : all["list"]) listed = listed || a.value("table_id", 0LL) == LUCKY;
        EXPECT_EQ(listed, c.expected == 1);
    }
}

TEST_F(ActivityServerTest, AChargeDuringTheOneChargeActivityTakesTheBag) {
    const long long now = host.clock().now();
    host.server().bookCharge(player, PACK);  // before it opens: not counted
    // The span starts at now - 10, before the charge above was booked, and the count is still
    // expected to be 0. What matters is that the row exists when a charge is booked, not that the
    // charge's time falls inside the span.
    open(ONE_CHARGE, 1, now - 10, now + 86400);
    nlohmann::json r = single(ONE_CHARGE);
    EXPECT_EQ(r["details"]["charge_info"].value("charge_count", -1), 0);
    host.server().bookCharge(player, PACK);
    r = single(ONE_CHARGE);
    EXPECT_EQ(r["details"]["charge_info"].value("charge_count", -1), 1);
}

TEST_F(ActivityServerTest, MalformedRequestsAreRefused) {
    struct Case {
        const char* what;
        int mid;
        // Held as JSON so that a case can send a wrong shape, such as a bare number where a list
        // belongs or text where an id belongs.
        nlohmann::json params;
    } cases[] = {
        {"unknown activity", mid::LOAD_SINGLE_ACTIVITY, {{"activity_id", 999}}},
        {"no activity id", mid::LOAD_SINGLE_ACTIVITY, nlohmann::json::object()},
        {"ids not a list", mid::LOAD_MULT_ACTIVITY, {{"activity_ids", FIRST}}},
        {"an id that is text", mid::LOAD_MULT_ACTIVITY, {{"activity_ids", {"1009; drop"}}}},
        {"claim of an activity without claims here", mid::GET_ACTIVITY_REWARD, {{"activity_id", LUCKY}}},
        {"claim with an award id", mid::GET_ACTIVITY_REWARD, {{"activity_id", FIRST}, {"award_id", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A request that was wrongly accepted carries no error_code, reads as 0 and so fails here.
        EXPECT_EQ(send(c.mid, c.params).value("error_code", 0LL), dev::code::BAD_REQUEST);
    }
}

}  // namespace
}  // namespace ozu::test
