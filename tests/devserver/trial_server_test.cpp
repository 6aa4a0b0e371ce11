// The daily trials and the rotating challenge on the development server: what the trial list says,
// which fights it lets through, and what a win or a sweep spends.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

constexpr long long SWEEP_TICKET = 50001013;
// Trial 11 opens Monday, Thursday and Sunday, five attempts a day; its first stage opens at level
// 25, its second at 35. Trial 12 opens Tuesday, Friday and Sunday.
constexpr long long TRIAL_STAGE_1 = 1001;
// Needs a star on the first stage as well as its own level.
constexpr long long TRIAL_STAGE_2 = 1002;
// A stage of trial 12, which is closed on the Thursday the clock starts on.
constexpr long long CLOSED_STAGE = 2001;

// Requests go through the server's handle(), while the helpers write and read the same store
// directly. That lets a test set up stars, attempts and items without playing for them, and check
// what a request really stored.
class TrialServerTest : public testing::Test {
protected:
    // The order matters: the first request runs without a token, the later ones carry the one it
    // returned, and set() needs playerId.
    void SetUp() override {
        DevServer::Reply r = send(mid::RETRIEVE_TOKEN, {{"sid", "dev"}, {"region", 1}});
        token = r.body.value("token", "");
        ASSERT_FALSE(token.empty());
        const nlohmann::json heroes = send(mid::LOAD_HEROS).body["heros"];
        // Gives a formation such as "1|2|", with a bar after the last id too.
        for (const auto& h : heroes) team += std::to_string(h.value("partner_id", 0LL)) + "|";
        playerId = send(mid::LOAD_PLAYER_INFO).body.value("player_id", 0LL);
        set("energy", 200);
    }
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        if (!token.empty()) params["token"] = token;
        return host.server().handle(params);
    }
    // 0 stands for an accepted request, as an answer without an error_code reads the same.
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    // Replaces the whole record, so a second call for a stage overwrites its stars instead of
    // keeping the better ones.
    void stage(long long id, long long star) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO stages(player_id, campaign_id, star, count, daily_limit, reset_count) "
            "VALUES(?, ?, ?, 1, -1, 0)");
        st.bind(1, playerId).bind(2, id).bind(3, star);
        st.run();
    }
    // -1 means no record at all, which a record with 0 stars must not be mistaken for.
    long long stageStar(long long id) {
        auto st =
            host.server().store().prepare("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?");
        st.bind(1, playerId).bind(2, id);
        return st.step() ? st.integer(0) : -1;
    }
    // Sets the attempts used rather than adding to them. The insert names no columns, so the
    // values must follow the table's own order: player, kind, number.
    void used(long long kind, long long n) {
        auto st = host.server().store().prepare("INSERT OR REPLACE INTO trial_days VALUES(?, ?, ?)");
        st.bind(1, playerId).bind(2, kind).bind(3, n);
        st.run();
    }
    // Deleting first makes `num` the exact total, whatever the player held before.
    void items(long long id, long long num) {
        auto del = host.server().store().prepare("DELETE FROM items WHERE player_id = ? AND item_id = ?");
        del.bind(1, playerId).bind(2, id);
        del.run();
        auto st = host.server().store().prepare("INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, playerId).bind(2, id).bind(3, num);
        st.run();
    }
    // No row counts as 0, so a used up item reads the same whether its row is gone or holds 0.
    long long count(long long id) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, playerId).bind(2, id);
        return st.step() ? st.integer(0) : 0;
    }
    void set(const char* key, long long value) {
        auto p = dev::DevPlayer::load(host.server().store(), playerId);
        p->set(key, value);
        p->save(host.server().store());
    }
    // Loads the player afresh each time, so the value is what the last request saved.
    long long get(const char* key) { return dev::DevPlayer::load(host.server().store(), playerId)->get(key); }
    bool fightOpen() {
        auto st = host.server().store().prepare("SELECT 1 FROM fight_sessions WHERE player_id = ?");
        st.bind(1, playerId);
        return st.step();
    }
    // Gives null for a kind the list leaves out, which is how the tests see that a trial is
    // closed.
    nlohmann::json trialEntry(long long kind) {
        const nlohmann::json answer = send(mid::LOAD_TRIAL_INFOS).body;
        for (const auto& t : answer["trial_info"]["trials"])
            if (t.value("id", 0LL) == kind) return t;
        return nullptr;
    }
    // The challenge open today and the challenge list as the trial list gives them.
    long long openChallenge() {
        // The loop does not stop at the first open challenge, so a second one would fail the
        // check. The result is 0 if none is open.
        long long open = 0;
        const nlohmann::json answer = send(mid::LOAD_TRIAL_INFOS).body;
        for (const auto& c : answer["challenge_info"]["challenges"])
            if (c.value("is_open", 0) == 1) {
                EXPECT_EQ(open, 0) << "one challenge a day";
                open = c.value("id", 0LL);
            }
        return open;
    }

    DevServerHost host;
    std::string token;
    std::string team;
    long long playerId = 0;
};

TEST_F(TrialServerTest, TheTrialListNamesTodaysTrialsWithTheirAttemptsAndEveryStageRecord) {
    // The server's clock starts on a Thursday: trials 11 (1|4|7) and 15 (2|4|6|7) are open.
    stage(TRIAL_STAGE_1, 3);
    used(11, 2);
    const nlohmann::json answer = send(mid::LOAD_TRIAL_INFOS).body;
    std::set<long long> open;
    for (const auto& t : answer["trial_info"]["trials"]) open.insert(t.value("id", 0LL));
    EXPECT_EQ(open, (std::set<long long>{11, 15}));
    const nlohmann::json first = trialEntry(11);
    // Five attempts a day less the two marked as used.
    EXPECT_EQ(first.value("left_times", -1), 3);
    EXPECT_EQ(first.value("max_times", -1), 5);
    EXPECT_EQ(first.value("is_open", -1), 1);
    // Nothing was used on trial 15, so 2 is its full number for the day.
    EXPECT_EQ(trialEntry(15).value("left_times", -1), 2);
    // A fought stage keeps its stars; a stage never fought still has a record.
    std::map<long long, long long> stars;
    for (const auto& c : answer["trial_info"]["campaigns"])
        stars[c.value("campaign_id", 0LL)] = c.value("star", -1);
    // at() throws for a missing key, so these lines also prove that the record is in the list,
    // even for a stage whose trial is closed today.
    EXPECT_EQ(stars.at(TRIAL_STAGE_1), 3);
    EXPECT_EQ(stars.at(TRIAL_STAGE_2), 0);
    EXPECT_EQ(stars.at(CLOSED_STAGE), 0);
    // All three challenges are listed, though one alone is open.
    EXPECT_EQ(answer["challenge_info"]["challenges"].size(), 3u);
    EXPECT_NE(openChallenge(), 0);
    // The next day (Friday) trial 12 opens and the challenge turns to the next in the ring.
    const long long before = openChallenge();
    host.clock().advance(86400);
    EXPECT_FALSE(trialEntry(12).is_null());
    EXPECT_TRUE(trialEntry(11).is_null());
    EXPECT_NE(openChallenge(), before);
    // Sunday: every trial opens, and the attempts used on Thursday are back.
    host.clock().advance(2 * 86400);
    EXPECT_EQ(trialEntry(11).value("left_times", -1), 5);
}

TEST_F(TrialServerTest, ATrialFightIsRefusedUnlessItsDayCardLevelAttemptsAndEnergyAllowIt) {
    struct Case {
        const char* what;
        long long stageId, previousStar, lev, usedToday, energy;
        long long code;
    };
    // Each refused row breaks one condition and keeps the others, so the code shows which one was
    // applied. Level 30 lies between the 25 of the first stage and the 35 of the second; 4 used
    // attempts of 5 leave one.
    const Case cases[] = {
        {"a closed weekday", CLOSED_STAGE, 0, 60, 0, 200, dev::code::NOT_REACHED},
        {"the card before has no star", TRIAL_STAGE_2, 0, 60, 0, 200, dev::code::NOT_REACHED},
        {"below the stage's level", TRIAL_STAGE_2, 3, 30, 0, 200, dev::code::LEVEL_TOO_LOW},
        {"no attempts left", TRIAL_STAGE_1, 0, 60, 5, 200, dev::code::NO_USES_LEFT},
        {"too little energy", TRIAL_STAGE_1, 0, 60, 0, 3, dev::code::NOT_ENOUGH_ENERGY},
        {"the first card, open", TRIAL_STAGE_1, 0, 30, 4, 200, 0},
        {"the second card after a star", TRIAL_STAGE_2, 1, 60, 0, 200, 0},
    };
    for (const Case& c : cases) {
        // The record stays in the store for later rows, so each row on the second stage writes its
        // own stars first: 0, then 3, then 1.
        if (c.stageId == TRIAL_STAGE_2) stage(TRIAL_STAGE_1, c.previousStar);
        set("lev", c.lev);
        set("energy", c.energy);
        // The trial's number comes from the stage id by whole division: 1001 / 1000 + 10 is 11,
        // and 2001 gives 12.
        used(c.stageId / 1000 + 10, c.usedToday);
        const auto r = send(mid::FIGHT, {{"campaign_id", c.stageId}, {"formation", team}});
        EXPECT_EQ(refusal(r), c.code) << c.what << ": " << r.body.dump();
        EXPECT_EQ(fightOpen(), c.code == 0) << c.what;
        EXPECT_EQ(get("energy"), c.energy) << c.what << ": the start charges nothing";
        // An accepted start leaves its session behind; without this the next row's fightOpen()
        // would see it.
        auto close = host.server().store().prepare("DELETE FROM fight_sessions");
        close.run();
    }
}

TEST_F(TrialServerTest, AWonTrialFightSpendsOneAttemptAndRaisesTheStarsUntilTheDayTurns) {
    ASSERT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", TRIAL_STAGE_1}, {"formation", team}})), 0);
    const auto won =
        send(mid::FIGHT_RESULT, {{"campaign_id", TRIAL_STAGE_1}, {"star", 2}, {"formation", team}});
    ASSERT_EQ(refusal(won), 0) << won.body.dump();
    EXPECT_EQ(stageStar(TRIAL_STAGE_1), 2);
    // The attempt goes with the won result, not with the start: 5 - 1 = 4.
    EXPECT_EQ(trialEntry(11).value("left_times", -1), 4);
    // A lost fight spends no attempt.
    ASSERT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", TRIAL_STAGE_1}, {"formation", team}})), 0);
    // A star of 0 reports a loss. It needs a fight of its own, started just above.
    ASSERT_EQ(
        refusal(send(mid::FIGHT_RESULT, {{"campaign_id", TRIAL_STAGE_1}, {"star", 0}, {"formation", team}})),
        0);
    EXPECT_EQ(trialEntry(11).value("left_times", -1), 4);
    // The loss does not overwrite the two stars won before.
    EXPECT_EQ(stageStar(TRIAL_STAGE_1), 2);
    // Monday, four day turns on: trial 11 is open again with all of its attempts.
    host.clock().advance(4 * 86400);
    EXPECT_EQ(trialEntry(11).value("left_times", -1), 5);
    // The day turn gives back attempts but leaves the stars alone.
    EXPECT_EQ(stageStar(TRIAL_STAGE_1), 2);
}

// Challenge stages go as PROPHESY whatever their kind, need a ticket to sweep and share the kind's
// two attempts a day.
TEST_F(TrialServerTest, AChallengeSweepTakesATicketAndOneOfTheKindsTwoAttempts) {
    const long long kind = openChallenge();
    ASSERT_NE(kind, 0);
    // Challenge stage ids start with the kind itself: kind 17 has 17001 as its first stage.
    const long long stageId = kind * 1000 + 1;
    // Takes the next kind in the ring 16, 17, 18, with 18 going back to 16. As one kind is open a
    // day, this one is closed today.
    const long long closedId = (kind == 18 ? 16 : kind + 1) * 1000 + 1;
    // Both stages get the same three stars, so the day is what sets them apart.
    stage(stageId, 3);
    stage(closedId, 3);
    set("lev", 60);
    // Exactly one ticket: if the refused sweep of the closed stage took it, the next sweep could
    // not go through.
    items(SWEEP_TICKET, 1);
    auto sweepOf = [&](long long id) {
        return send(mid::SWEEP_CAMPAIGN,
                    {{"campaign_id", id}, {"campaign_type", 16}, {"sweep_num", 1}, {"sweep_type", 1}});
    };
    EXPECT_EQ(refusal(sweepOf(closedId)), dev::code::NOT_REACHED) << "another kind's day";
    const long long energy = get("energy");
    auto first = sweepOf(stageId);
    ASSERT_EQ(refusal(first), 0) << first.body.dump();
    EXPECT_EQ(first.body["trial"].value("left_times", -1), 1);
    EXPECT_EQ(count(SWEEP_TICKET), 0);
    // One sweep of this stage costs 6 energy.
    EXPECT_EQ(get("energy"), energy - 6);
    // Without a ticket the sweep is refused rather than bought.
    const long long crystal = get("crystal");
    EXPECT_EQ(refusal(sweepOf(stageId)), dev::code::NOT_ENOUGH_ITEMS);
    EXPECT_EQ(get("crystal"), crystal);
    items(SWEEP_TICKET, 5);
    // Also shows that the refusal for want of a ticket used no attempt, since this is the second
    // and last of the day.
    ASSERT_EQ(refusal(sweepOf(stageId)), 0);
    const long long left = get("energy");
    // Four tickets are left at this point, so the refusal can come from the attempts alone. The
    // checks below show that it took neither a ticket nor energy.
    EXPECT_EQ(refusal(sweepOf(stageId)), dev::code::NO_USES_LEFT) << "a third sweep that day";
    EXPECT_EQ(count(SWEEP_TICKET), 4);
    EXPECT_EQ(get("energy"), left);
}

}  // namespace
}  // namespace ozu::test
