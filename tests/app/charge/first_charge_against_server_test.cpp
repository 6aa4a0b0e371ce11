// The first-charge page as the store's charge and claims decide it, read through the activities
// model the way the window's openers build its parameters; and a claim that leaves the client in
// step with the store.
#include <gtest/gtest.h>

#include <optional>

#include "app/charge/windows/first_charge_window.h"
#include "app/core/enums/activities.h"
#include "app/model/activities.h"
#include "app/model/dev_player_fixture.h"

namespace ozu::test {
namespace {

using Page = FirstChargeWindow::Page;
using Action = FirstChargeWindow::Action;

constexpr long long FIRST_PACK = 80001003;  // 1500 charged

// Each test gets a freshly set up client and development server from the base fixture. The helpers
// below either ask the server through the client's activities model or go straight to the server's
// store, so that a test can plant a state on one side and read it from the other.
class FirstChargeAgainstServerTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        activities = client->models->load<ActivitiesModel>(ModelType::ACTIVITIES);
        // A fatal failure here keeps the test body from running, so the tests use the pointer
        // unchecked.
        ASSERT_TRUE(activities);
    }
    // Turns the asynchronous request into a blocking one: the callback fills out and pumpUntil
    // drives the client until it has. A refused request stores a JSON null, which still counts as
    // a value and ends the wait at once. The caller therefore gets null both for a refusal and for
    // no answer.
    nlohmann::json load(Activities a) {
        std::optional<nlohmann::json> out;
        activities->loadSingleActivity(
            {{"activity_id", static_cast<int>(a)}},
            [&](error e, const nlohmann::json& r) { out = succeeded(e, r) ? r : nullptr; });
        client->pumpUntil([&] { return out.has_value(); });
        return out.value_or(nullptr);
    }
    // The window's parameters, as the city's button builds them.
    nlohmann::json params() {
        // The names cross here: the base record is the FirstStoreAward activity, while the fields
        // prefixed "first" are copied from the FirstCharge record.
        nlohmann::json first = load(Activities::FirstStoreAward);
        nlohmann::json second = load(Activities::FirstCharge);
        first["firstIsAward"] = second["details"]["is_awarded"];
        first["firstCanAward"] = second["details"]["can_award"];
        first["firstTableId"] = second["table_id"];
        return first;
    }
    // Every outcome other than success becomes error::ERROR, including no answer. When answer is
    // given it receives the raw reply even if the claim was refused.
    error claim(Activities a, nlohmann::json* answer = nullptr) {
        std::optional<error> out;
        activities->getActivityReward(static_cast<int>(a), 0, [&](error e, const nlohmann::json& r) {
            out = succeeded(e, r) ? error::OK : error::ERROR;
            if (answer) *answer = r;
        });
        client->pumpUntil([&] { return out.has_value(); });
        return out.value_or(error::ERROR);
    }
    // Loads the player from the store anew on each call, so the value does not come from the
    // client's copy. An absent player or no player ID gives -1.
    long long stored(const char* key) {
        auto p = dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0));
        return p ? p->get(key) : -1;
    }
    // Writes the claim row directly, with award 0 as in claim(). No reward request is sent, so
    // only the claimed state changes and no award is handed out.
    void claimInStore(long long activity) {
        auto st = host.server().store().prepare(
            "INSERT INTO activity_claims(player_id, activity_id, award_id) VALUES(?, ?, 0)");
        st.bind(1, self->playerID.value_or(0)).bind(2, activity);
        st.run();
    }

    ActivitiesModel* activities = nullptr;
};

// The first page stays until the first charge is claimed, whatever the total: with 1500 charged
// against an accumulated amount of 300 the action is still CLAIM_FIRST. After that claim the total
// decides: 1500 of 3000 leads to OPEN_VIP, 3000 of 3000 to CLAIM_ACCUMULATED. With both claimed
// only buttonHidden changes; the key and action stay as they were.
TEST_F(FirstChargeAgainstServerTest, ThePageFollowsThePlantedStore) {
    struct Case {
        const char* what;
        long long charge;
        bool firstClaimed, storeClaimed;
        long long accumulated;
        bool firstPage;
        const char* key;
        bool hidden;
        Action action;
    } cases[] = {
        {"no charge yet", 0, false, false, 1, true, "CHARGE_NOW", false, Action::OPEN_VIP},
        {"charged, first unclaimed", 1500, false, false, 1, true, "GET_AWARD", false, Action::CLAIM_FIRST},
        {"past the amount, first still unclaimed", 1500, false, false, 300, true, "GET_AWARD", false,
         Action::CLAIM_FIRST},
        {"first claimed, amount not reached", 1500, true, false, 3000, false, "CHARGE_NOW", false,
         Action::OPEN_VIP},
        {"first claimed, amount reached", 3000, true, false, 3000, false, "GET_AWARD", false,
         Action::CLAIM_ACCUMULATED},
        {"both claimed", 3000, true, true, 3000, false, "GET_AWARD", true, Action::CLAIM_ACCUMULATED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one store. Without the wipe the claims planted for one row would still be
        // there for the next, which plants its own again. The charge needs no reset because each
        // row sets it.
        auto wipe = host.server().store().prepare("DELETE FROM activity_claims");
        wipe.run();
        setAmount("charge", c.charge);
        if (c.firstClaimed) claimInStore(static_cast<int>(Activities::FirstCharge));
        if (c.storeClaimed) claimInStore(static_cast<int>(Activities::FirstStoreAward));
        // params() asks the server for both records, so the charge and the claims must be in the
        // store before this call.
        const Page page = FirstChargeWindow::pageFor(params(), c.accumulated);
        EXPECT_EQ(page.firstPage, c.firstPage);
        EXPECT_EQ(page.buttonKey, c.key);
        EXPECT_EQ(page.buttonHidden, c.hidden);
        EXPECT_EQ(page.action, c.action);
    }
}

TEST_F(FirstChargeAgainstServerTest, AClaimAddsWhatTheStoreBookedAndARepeatChangesNothing) {
    host.server().bookCharge(self->playerID.value_or(0), FIRST_PACK);
    nlohmann::json answer;
    ASSERT_EQ(claim(Activities::FirstCharge, &answer), error::OK);
    // The answer's awards are applied to the client's player by hand here; only then can its mana
    // be compared with the amount the store booked.
    self->handleRewardsWithoutShow(answer["awards"]);
    EXPECT_EQ(self->mana, stored("mana"));
    const long long mana = self->mana;
    // The second claim must fail and must also leave the stored mana at the value taken after the
    // first.
    EXPECT_EQ(claim(Activities::FirstCharge), error::ERROR);
    EXPECT_EQ(stored("mana"), mana);
    // The model keeps the newer record of each load.
    load(Activities::FirstCharge);
    auto kept = activities->record(Activities::FirstCharge);
    ASSERT_TRUE(kept);
    // The default of 0 makes a record without the flag fail as well.
    EXPECT_EQ((*kept)["details"].value("is_awarded", 0), 1);
}

}  // namespace
}  // namespace ozu::test
