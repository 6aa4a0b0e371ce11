// Sweeps, resets and award boxes against the store and the shipped tables.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// The item a sweep uses up, one for each sweep.
constexpr long long TICKET = 50001013;
constexpr long long SMALL_STAGE = 100002;  // no daily limit, no sweep reward
constexpr long long SUPER_STAGE = 100019;  // daily limit 3
constexpr long long NORMAL_BOX = 100018;   // chapter 1's last normal stage, box 93000011

// Holds one logged-in player and helpers that write his rows directly, so a test can put a stage,
// a stock of items or a player value into any state without playing up to it. The requests then
// run against those rows, and count and get read the result back from the store.
class CampaignSweepTest : public testing::Test {
protected:
    // The token must be set before send is used. A failed assertion here keeps the test body from
    // running at all.
    void SetUp() override {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        token = r.body.value("token", "");
        ASSERT_FALSE(token.empty());
        player = send(mid::LOAD_PLAYER_INFO).value("player_id", 0LL);
    }
    nlohmann::json send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params).body;
    }
    // Replaces the whole row, so a call also undoes what earlier requests changed in it, and the
    // count goes back to 1. The default daily limit of -1 stands for a stage not yet fought under
    // its limit: a super stage then has all its attempts.
    void stage(long long id, long long star, long long dailyLimit = -1, long long resetCount = 0) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO stages(player_id, campaign_id, star, count, daily_limit, reset_count) "
            "VALUES(?, ?, ?, 1, ?, ?)");
        st.bind(1, player).bind(2, id).bind(3, star).bind(4, dailyLimit).bind(5, resetCount);
        st.run();
    }
    // Sets the stock to exactly num instead of adding to it: the old row goes first, and for 0 or
    // less no new one is written.
    void items(long long id, long long num) {
        auto del = host.server().store().prepare("DELETE FROM items WHERE player_id = ? AND item_id = ?");
        del.bind(1, player).bind(2, id);
        del.run();
        if (num <= 0) return;
        auto st = host.server().store().prepare("INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, player).bind(2, id).bind(3, num);
        st.run();
    }
    // An item without a row counts as 0, which matches how items() stores an empty stock.
    long long count(long long id) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, player).bind(2, id);
        return st.step() ? st.integer(0) : 0;
    }
    void set(const char* key, long long value) {
        auto p = dev::DevPlayer::load(host.server().store(), player);
        p->set(key, value);
        p->save(host.server().store());
    }
    // Loads the player afresh on each call, so it shows what the last request saved.
    long long get(const char* key) { return dev::DevPlayer::load(host.server().store(), player)->get(key); }
    // A successful answer carries no error_code and reads as 0.
    static long long code(const nlohmann::json& answer) { return answer.value("error_code", 0LL); }

    DevServerHost host;
    std::string token;
    long long player = 0;
};

TEST_F(CampaignSweepTest, ASweepIsRefusedUnlessTheStageAndThePlayerAllowIt) {
    // The fields from star to vip are the state before the request, sweeps is the number asked
    // for, and code is the expected answer, 0 for success.
    struct Case {
        const char* what;
        long long stageId, star, dailyLimit, tickets, crystal, energy, vip, sweeps;
        long long code;
    };
    // Each refusal has one cause, with the other conditions met. For two sweeps with one attempt
    // left, VIP 4 gives the right to several, five tickets cover them, and 60 energy is more than
    // the 2 * 12 they cost.
    const Case cases[] = {
        {"three stars, a ticket, energy", SMALL_STAGE, 3, -1, 1, 0, 60, 3, 1, 0},
        {"two stars", SMALL_STAGE, 2, -1, 1, 0, 60, 3, 1, dev::code::NOT_REACHED},
        {"too little energy", SMALL_STAGE, 3, -1, 1, 0, 5, 3, 1, dev::code::NOT_ENOUGH_ENERGY},
        {"no ticket and no crystal", SMALL_STAGE, 3, -1, 0, 0, 60, 3, 1, dev::code::NOT_ENOUGH_CRYSTAL},
        {"several sweeps without the VIP right", SMALL_STAGE, 3, -1, 5, 0, 60, 3, 2,
         dev::code::LEVEL_TOO_LOW},
        {"more sweeps than attempts left", SUPER_STAGE, 3, 1, 5, 0, 60, 4, 2, dev::code::NO_USES_LEFT},
        {"no attempt left", SUPER_STAGE, 3, 0, 5, 0, 60, 3, 1, dev::code::NO_USES_LEFT},
        {"eleven sweeps", SMALL_STAGE, 3, -1, 20, 0, 200, 4, 11, dev::code::BAD_REQUEST},
    };
    for (const Case& c : cases) {
        // Stage, tickets and player values are all written again for each case, so the order of
        // the cases doesn't matter.
        stage(c.stageId, c.star, c.dailyLimit);
        items(TICKET, c.tickets);
        set("crystal", c.crystal);
        set("energy", c.energy);
        set("vip", c.vip);
        nlohmann::json answer = send(
            mid::SWEEP_CAMPAIGN, {{"campaign_id", c.stageId}, {"sweep_num", c.sweeps}, {"sweep_type", 1}});
        EXPECT_EQ(code(answer), c.code) << c.what << ": " << answer.dump();
        if (c.code) {
            EXPECT_EQ(count(TICKET), c.tickets) << c.what << ": a refusal keeps the tickets";
        }
    }
}

TEST_F(CampaignSweepTest, MissingTicketsCostACrystalEachAndTheAttemptsGoDown) {
    stage(SUPER_STAGE, 3);  // never fought under its limit: all three attempts left
    // One ticket for three sweeps leaves two to be paid for with crystals, so 10 crystals become
    // 8.
    items(TICKET, 1);
    set("crystal", 10);
    set("energy", 100);
    set("vip", 4);
    // Read beforehand because the new player's mana isn't fixed by this test; only the gain of 649
    // a sweep is checked.
    const long long mana = get("mana");
    nlohmann::json answer =
        send(mid::SWEEP_CAMPAIGN, {{"campaign_id", SUPER_STAGE}, {"campaign_type", 3}, {"sweep_num", 3}});
    ASSERT_EQ(code(answer), 0) << answer.dump();
    EXPECT_EQ(count(TICKET), 0);
    EXPECT_EQ(get("crystal"), 8);
    // Each sweep of this stage costs 12 energy, so 100 goes down to 64.
    EXPECT_EQ(get("energy"), 100 - 3 * 12);
    EXPECT_EQ(get("mana"), mana + 3 * 649);
    // Items and economys have one entry per sweep, not one sum for all three.
    EXPECT_EQ(answer["items"].size(), 3u);
    EXPECT_EQ(answer["economys"].size(), 3u);
    EXPECT_EQ(answer["campaign"]["daily_limit"], 0);
    // The map reads the same count back.
    bool seen = false;
    const nlohmann::json map = send(mid::LOAD_WORLD_MAP);
    // If the stage is missing from the list, seen stays false and the check fails as well.
    for (const auto& s : map["super"])
        if (s["campaign_id"] == SUPER_STAGE) seen = s["daily_limit"] == 0;
    EXPECT_TRUE(seen) << map.dump();
    // The kind sent must be the stage's own.
    EXPECT_EQ(code(send(mid::SWEEP_CAMPAIGN,
                        {{"campaign_id", SUPER_STAGE}, {"campaign_type", 1}, {"sweep_num", 1}})),
              dev::code::BAD_REQUEST);
}

TEST_F(CampaignSweepTest, AResetBuysTheAttemptsBackWithinTheVipLimit) {
    set("vip", 3);  // two resets a day
    set("crystal", 100);
    // The stage row and the crystals are set before each call, so every reset below starts from a
    // known state.
    auto reset = [&] {
        return send(mid::RESET_CAMPAIGN, {{"campaign_id", SUPER_STAGE}, {"campaign_type", 3}});
    };
    // One attempt is left, which is enough to refuse the reset: it's sold only when the count is
    // at 0.
    stage(SUPER_STAGE, 2, 1);
    EXPECT_EQ(code(reset()), dev::code::BAD_REQUEST) << "attempts are left";
    stage(SUPER_STAGE, 2, 0);
    nlohmann::json first = reset();
    ASSERT_EQ(code(first), 0) << first.dump();
    // The stage's full limit is back, the purchase is counted, and the two stars are kept.
    EXPECT_EQ(first["daily_limit"], 3);
    EXPECT_EQ(first["reset_count"], 1);
    EXPECT_EQ(first["star"], 2);
    EXPECT_EQ(get("crystal"), 80);  // the first reset's price
    // Writes the row as it stands after one reset and spent attempts. 49 crystals are one short of
    // the second price.
    stage(SUPER_STAGE, 2, 0, 1);
    set("crystal", 49);
    EXPECT_EQ(code(reset()), dev::code::NOT_ENOUGH_CRYSTAL) << "the second costs 50";
    // With two resets used, 1000 crystals rule out the price as the reason, so the refusal comes
    // from the VIP limit.
    stage(SUPER_STAGE, 2, 0, 2);
    set("crystal", 1000);
    EXPECT_EQ(code(reset()), dev::code::NO_USES_LEFT) << "VIP 3 allows two";
    // The refused reset must not have taken any crystals.
    EXPECT_EQ(get("crystal"), 1000);
    stage(SMALL_STAGE, 2, 0);
    EXPECT_EQ(code(send(mid::RESET_CAMPAIGN, {{"campaign_id", SMALL_STAGE}})), dev::code::BAD_REQUEST)
        << "only super stages are reset";
}

TEST_F(CampaignSweepTest, AnAwardBoxPaysItsGiftOnceForAPassedLastStage) {
    auto claim = [&](long long id) { return send(mid::GET_BONUS_AWARD, {{"table_id", id}}); };
    EXPECT_EQ(code(claim(100017)), dev::code::BAD_REQUEST) << "no box stands there";
    // The player has no row for the stage yet, so it isn't passed; the next line adds one with a
    // single star, which is enough.
    EXPECT_EQ(code(claim(NORMAL_BOX)), dev::code::NOT_REACHED);
    stage(NORMAL_BOX, 1);
    const long long crystal = get("crystal");
    nlohmann::json answer = claim(NORMAL_BOX);
    ASSERT_EQ(code(answer), 0) << answer.dump();
    ASSERT_TRUE(answer["award"]["awards"].is_array());
    EXPECT_FALSE(answer["award"]["awards"].empty());
    // Counts the awarded items that the player now holds. Awards without a positive table_id are
    // left out here and show up, if at all, as a rise in crystals, so the check below accepts
    // either kind of payment.
    long long paid = 0;
    for (const auto& a : answer["award"]["awards"])
        if (a["table_id"].get<long long>() > 0) paid += count(a["table_id"].get<long long>()) > 0;
    EXPECT_GT(paid + (get("crystal") - crystal), 0);
    // The second claim of the same box is refused, and the world map must show the box as taken
    // too.
    EXPECT_EQ(code(claim(NORMAL_BOX)), dev::code::ALREADY_CLAIMED);
    bool rewarded = false;
    const nlohmann::json map = send(mid::LOAD_WORLD_MAP);
    for (const auto& s : map["normal"])
        if (s["campaign_id"] == NORMAL_BOX) rewarded = s["is_rewarded"] == 1;
    EXPECT_TRUE(rewarded);
}

// The day turns at 05:00 at UTC+8: every stage has its attempts again and no reset bought.
TEST_F(CampaignSweepTest, AttemptsAndResetsComeBackAtTheDayTurn) {
    // All attempts spent and two resets bought, so the day turn has both values to restore.
    stage(SUPER_STAGE, 3, 0, 2);
    // Asks for the map anew on each call, since the record depends on the server's clock. A
    // missing stage gives an empty object, and the -9 defaults below then match no expected value.
    auto superRecord = [&] {
        const nlohmann::json map = send(mid::LOAD_WORLD_MAP);
        for (const auto& s : map["super"])
            if (s["campaign_id"] == SUPER_STAGE) return s;
        return nlohmann::json::object();
    };
    ASSERT_EQ(superRecord().value("daily_limit", -9), 0);
    // 2026-01-02 04:59 at UTC+8: still the same game day.
    host.clock().set(1767301140);
    EXPECT_EQ(superRecord().value("daily_limit", -9), 0);
    EXPECT_EQ(superRecord().value("reset_count", -9), 2);
    // Sixty seconds take the clock from 04:59 to exactly 05:00, the first moment of the new game
    // day.
    host.clock().advance(60);
    EXPECT_EQ(superRecord().value("daily_limit", -9), 3);
    EXPECT_EQ(superRecord().value("reset_count", -9), 0);
    EXPECT_EQ(superRecord().value("star", -9), 3) << "the stars stay";
    // A login on a later day turns it as well.
    stage(SUPER_STAGE, 3, 0, 1);
    host.clock().advance(86400);
    host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
    // Reads the row itself, because loading the map would turn the day too and hide whether the
    // login did it. The stored value is -1, not 3: the map shows that as the stage's full limit.
    auto st = host.server().store().prepare(
        "SELECT daily_limit, reset_count FROM stages WHERE player_id = ? AND campaign_id = ?");
    st.bind(1, player).bind(2, SUPER_STAGE);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), -1);
    EXPECT_EQ(st.integer(1), 0);
}

// A trial stage sweeps under its trial's kind, on the trial's open days, within the trial's attempts
// of the day; the answer carries the attempts left.
TEST_F(CampaignSweepTest, ATrialSweepsOnItsOpenDaysWithinItsDailyAttempts) {
    constexpr long long TRIAL_STAGE = 1001;   // trial 11: open Monday, Thursday, Sunday; five a day
    constexpr long long CLOSED_STAGE = 2001;  // trial 12: open Tuesday, Friday, Sunday
    set("energy", 200);
    set("vip", 4);
    // Enough for every sweep in this test, so no case turns on missing tickets.
    items(TICKET, 20);
    // The field left is compared only when code is 0; the refused cases carry a 0 there that isn't
    // read.
    struct Case {
        const char* what;
        long long stageId, kind, star, sweeps;
        long long code, left;
    };
    // The server's clock starts on a Thursday.
    const Case cases[] = {
        {"three stars on an open day", TRIAL_STAGE, 11, 3, 1, 0, 4},
        {"another trial's kind", TRIAL_STAGE, 12, 3, 1, dev::code::BAD_REQUEST, 0},
        {"two stars", TRIAL_STAGE, 11, 2, 1, dev::code::NOT_REACHED, 0},
        {"a closed day", CLOSED_STAGE, 12, 3, 1, dev::code::NOT_REACHED, 0},
        {"more than the day's attempts left", TRIAL_STAGE, 11, 3, 5, dev::code::NO_USES_LEFT, 0},
        {"the rest of the day's attempts", TRIAL_STAGE, 11, 3, 4, 0, 0},
        {"none left", TRIAL_STAGE, 11, 3, 1, dev::code::NO_USES_LEFT, 0},
    };
    // The order of the cases matters, as they share one day's five attempts: the first sweep
    // leaves 4, so asking for 5 is refused, asking for 4 leaves 0, and one more is refused.
    for (const Case& c : cases) {
        // Rewriting the stage row sets only the stars here; the trial's used attempts carry on
        // from case to case.
        stage(c.stageId, c.star);
        const long long tickets = count(TICKET);
        nlohmann::json answer = send(mid::SWEEP_CAMPAIGN, {{"campaign_id", c.stageId},
                                                           {"campaign_type", c.kind},
                                                           {"sweep_num", c.sweeps},
                                                           {"sweep_type", 1}});
        EXPECT_EQ(code(answer), c.code) << c.what << ": " << answer.dump();
        if (c.code) {
            EXPECT_EQ(count(TICKET), tickets) << c.what;
            continue;
        }
        EXPECT_EQ(answer["trial"]["left_times"], c.left) << c.what;
        // A trial's attempts are reported under trial, so the campaign entry of an ordinary sweep
        // must be absent.
        EXPECT_FALSE(answer.contains("campaign")) << c.what;
        EXPECT_EQ(count(TICKET), tickets - c.sweeps) << c.what;
    }
    // Sunday, three day turns on: every trial is open and has its attempts again.
    host.clock().advance(3 * 86400);
    // Both stages still have three stars from the cases above. The kind follows from the stage id:
    // 1001 / 1000 + 10 is 11, and 2001 / 1000 + 10 is 12.
    for (long long id : {TRIAL_STAGE, CLOSED_STAGE}) {
        nlohmann::json answer = send(
            mid::SWEEP_CAMPAIGN, {{"campaign_id", id}, {"campaign_type", id / 1000 + 10}, {"sweep_num", 1}});
        ASSERT_EQ(code(answer), 0) << id << ": " << answer.dump();
        // One sweep out of a fresh five leaves 4, also for the trial whose last sweep on Thursday
        // left none.
        EXPECT_EQ(answer["trial"]["left_times"], 4) << id;
    }
}

}  // namespace
}  // namespace ozu::test
