// The result of a campaign fight on the development server, paid out against the fight FIGHT opened.
#include <gtest/gtest.h>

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

// Plays campaign fights against an in-process development server and checks both the answers and
// what the store holds afterwards. The fixture logs in, then builds the formation text and player
// id that the later requests and queries share. A fight takes two calls in order: FIGHT opens it
// for a stage and a formation and names the drops, then FIGHT_RESULT with the same stage and
// formation closes it and pays out. Some cases write progress straight into the store first, to
// reach a later stage without playing up to it.
constexpr long long STAGE_1 = 100001;
constexpr long long STAGE_2 = 100002;

class FightResultTest : public testing::Test {
protected:
    // The token has to come first, since send() attaches it to the requests that follow. The
    // formation is the partner ids, each followed by a bar, so ids 1 and 2 would give "1|2|";
    // FIGHT and FIGHT_RESULT must get the same text.
    void SetUp() override {
        DevServer::Reply r = send(mid::RETRIEVE_TOKEN, {{"sid", "dev"}, {"region", 1}});
        ASSERT_EQ(r.status, 200);
        token = r.body.value("token", "");
        const auto heroes = send(mid::LOAD_HEROS).body["heros"];
        for (const auto& h : heroes) team += std::to_string(h.value("partner_id", 0LL)) + "|";
        playerId = send(mid::LOAD_PLAYER_INFO).body.value("player_id", 0LL);
        ASSERT_EQ(heroes.size(), 5u);
    }
    // Takes the parameters by value, so adding the message id and token leaves the caller's object
    // alone. While the token is still empty it is left out, which is how the request that fetches
    // it goes through. Inside this body the parameter hides the namespace of message ids.
    DevServer::Reply send(int mid, nlohmann::json params = nlohmann::json::object()) {
        params["mid"] = mid;
        if (!token.empty()) params["token"] = token;
        return host.server().handle(params);
    }
    // Zero stands for a served request, because an answer without an error_code falls back to it.
    long long refusal(const DevServer::Reply& r) const { return r.body.value("error_code", 0LL); }
    nlohmann::json player() { return send(mid::LOAD_PLAYER_INFO).body; }
    // Adds up pieces over all stacks, not rows. The sum yields one row even for an empty bag, and
    // COALESCE turns its null into 0, so the step needs no check.
    long long items() {
        auto st =
            host.server().store().prepare("SELECT COALESCE(SUM(num), 0) FROM items WHERE player_id = ?");
        st.bind(1, playerId);
        st.step();
        return st.integer(0);
    }
    // Gives -1 when the stage has no row, which keeps a stage without a record apart from one
    // stored with 0 stars.
    long long stageStar(long long stage) {
        auto st =
            host.server().store().prepare("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?");
        st.bind(1, playerId).bind(2, stage);
        return st.step() ? st.integer(0) : -1;
    }

    DevServerHost host;
    std::string token;
    std::string team;
    long long playerId = 0;
};

TEST_F(FightResultTest, AWinPaysOutRaisesTheStarAndOpensTheNextStage) {
    const long long energy = player().value("energy", 0LL);
    const long long before = items();
    const auto opened = send(mid::FIGHT, {{"campaign_id", STAGE_1}, {"formation", team}});
    ASSERT_EQ(refusal(opened), 0) << opened.body.dump();
    // Counts entries in the drop list, so the bag check further down holds only while each entry
    // stands for a single piece.
    const long long dropped = static_cast<long long>(opened.body["items"].size());
    // The client's star is untrusted: it is kept within 0 to 3.
    const auto result = send(mid::FIGHT_RESULT, {{"campaign_id", STAGE_1}, {"star", 7}, {"formation", team}});
    ASSERT_EQ(refusal(result), 0) << result.body.dump();
    EXPECT_EQ(result.body["star"], 3);
    EXPECT_EQ(stageStar(STAGE_1), 3);
    EXPECT_EQ(player().value("normal_campaign_id", 0LL), STAGE_2);
    // The answer carries the new progress as the world map gives it, for the map to move on.
    EXPECT_EQ(result.body["chapter_info"].value("normal_campaign_id", 0LL), STAGE_2);
    EXPECT_EQ(result.body["chapter_info"].value("normal_chapter_id", 0LL), 1);
    // The map's record moves on with the win, and the world map then says the same.
    EXPECT_EQ(result.body["maps"], nlohmann::json::parse(R"([{"map_id": 1, "passed_stage_id": 100001}])"));
    EXPECT_EQ(send(mid::LOAD_WORLD_MAP).body["maps"], result.body["maps"]);
    // The energy was read before FIGHT, so the 6 is the cost of start and result together.
    EXPECT_EQ(player().value("energy", 0LL), energy - 6);
    EXPECT_EQ(items(), before + dropped);
    ASSERT_EQ(result.body["exps"].size(), 5u);
    for (const auto& e : result.body["exps"])
        EXPECT_LE(e.value("lev", 0LL), 30) << "capped at the player's level";

    // A weaker win later keeps the better star; the session is gone after its result.
    ASSERT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", STAGE_1}, {"formation", team}})), 0);
    // The first result closed its fight, hence the new FIGHT before this one; the third result
    // below has none and is refused.
    ASSERT_EQ(refusal(send(mid::FIGHT_RESULT, {{"campaign_id", STAGE_1}, {"star", 1}, {"formation", team}})),
              0);
    EXPECT_EQ(stageStar(STAGE_1), 3);
    EXPECT_NE(refusal(send(mid::FIGHT_RESULT, {{"campaign_id", STAGE_1}, {"star", 3}, {"formation", team}})),
              0);
}

TEST_F(FightResultTest, WinningAChaptersLastStageOpensTheNextChapter) {
    auto p = dev::DevPlayer::load(host.server().store(), playerId);
    ASSERT_TRUE(p);
    // Only the stage is moved, so the chapter number 2 expected below has to come from the
    // server's handling of the win.
    p->set("normal_campaign_id", 100018);
    p->save(host.server().store());
    ASSERT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", 100018}, {"formation", team}})), 0);
    const auto result = send(mid::FIGHT_RESULT, {{"campaign_id", 100018}, {"star", 2}, {"formation", team}});
    ASSERT_EQ(refusal(result), 0) << result.body.dump();
    EXPECT_EQ(result.body["chapter_info"].value("normal_campaign_id", 0LL), 200001);
    EXPECT_EQ(result.body["chapter_info"].value("normal_chapter_id", 0LL), 2);
    EXPECT_EQ(player().value("normal_chapter_id", 0LL), 2);
}

// The stars are those held on the stages of the current chapter, as the world map reports them.
TEST_F(FightResultTest, TheChapterInfoCountsTheStarsHeldInTheCurrentChapter) {
    // Uses EXPECT because ASSERT returns without a value and cannot stand in a lambda that returns
    // a number. A missing star count reads as -1, so it cannot pass for the 0 expected at the end.
    auto win = [&](long long stage, long long star) {
        EXPECT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", stage}, {"formation", team}})), 0);
        const auto r = send(mid::FIGHT_RESULT, {{"campaign_id", stage}, {"star", star}, {"formation", team}});
        EXPECT_EQ(refusal(r), 0) << r.body.dump();
        return r.body["chapter_info"].value("normal_stars", -1LL);
    };
    EXPECT_EQ(win(STAGE_1, 3), 3);
    // 3 stars on the first stage and 2 on the second make 5.
    EXPECT_EQ(win(STAGE_2, 2), 5);
    // A worse replay keeps the best star.
    EXPECT_EQ(win(STAGE_1, 1), 5);
    EXPECT_EQ(send(mid::LOAD_WORLD_MAP).body["chapter_info"].value("normal_stars", -1LL), 5);
    // A new chapter starts with none of its own.
    auto p = dev::DevPlayer::load(host.server().store(), playerId);
    ASSERT_TRUE(p);
    p->set("normal_campaign_id", 100018);
    p->save(host.server().store());
    EXPECT_EQ(win(100018, 3), 0);
}

TEST_F(FightResultTest, ALossChargesTheDefeatCostAndOpensNothing) {
    const long long energy = player().value("energy", 0LL);
    ASSERT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", STAGE_1}, {"formation", team}})), 0);
    const long long before = items();
    // A star of -4 is raised to 0 and counts as a loss.
    ASSERT_EQ(refusal(send(mid::FIGHT_RESULT, {{"campaign_id", STAGE_1}, {"star", -4}, {"formation", team}})),
              0);
    EXPECT_EQ(player().value("energy", 0LL), energy - 1);
    EXPECT_EQ(player().value("normal_campaign_id", 0LL), STAGE_1);
    EXPECT_EQ(items(), before);
    EXPECT_EQ(stageStar(STAGE_1), -1);
}

TEST_F(FightResultTest, AResultOutsideTheOpenSessionGrantsNothing) {
    const long long before = items();
    EXPECT_NE(refusal(send(mid::FIGHT_RESULT, {{"campaign_id", STAGE_1}, {"star", 3}, {"formation", team}})),
              0)
        << "no session";
    ASSERT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", STAGE_1}, {"formation", team}})), 0);
    // Drops the first partner: "1|2|3|" would become "2|3|".
    const std::string fewer = team.substr(team.find('|') + 1);
    EXPECT_NE(refusal(send(mid::FIGHT_RESULT, {{"campaign_id", STAGE_1}, {"star", 3}, {"formation", fewer}})),
              0)
        << "another team";
    EXPECT_NE(refusal(send(mid::FIGHT_RESULT, {{"campaign_id", STAGE_2}, {"star", 3}, {"formation", team}})),
              0)
        << "another stage";
    EXPECT_EQ(items(), before);
    EXPECT_EQ(stageStar(STAGE_1), -1);
    EXPECT_EQ(player().value("normal_campaign_id", 0LL), STAGE_1);
}

}  // namespace
// Stands outside the unnamed namespace, yet still sees the fixture and constants, as they belong
// to the same translation unit.
TEST_F(FightResultTest, AWinSpendsAnAttemptOfALimitedStageAndAnswersTheWholeRecord) {
    constexpr long long LIMITED = 100019;  // three attempts a day
    {
        auto p = dev::DevPlayer::load(host.server().store(), playerId);
        ASSERT_TRUE(p);
        p->set("normal_campaign_id", LIMITED);
        // Level and energy are raised so that the attempts alone decide when the fights stop.
        p->set("lev", 60);
        p->set("energy", 100);
        p->save(host.server().store());
    }
    auto attempts = [&] {
        auto st = host.server().store().prepare(
            "SELECT daily_limit FROM stages WHERE player_id = ? AND campaign_id = ?");
        // A missing row gives -2, a value apart from the counts expected here.
        st.bind(1, playerId).bind(2, LIMITED);
        return st.step() ? st.integer(0) : -2;
    };
    // The values are what remains after each win: 3 attempts less one is 2, then 1, then 0.
    for (long long left : {2, 1, 0}) {
        ASSERT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", LIMITED}, {"formation", team}})), 0);
        const auto result =
            send(mid::FIGHT_RESULT, {{"campaign_id", LIMITED}, {"star", 3}, {"formation", team}});
        ASSERT_EQ(refusal(result), 0) << result.body.dump();
        EXPECT_EQ(attempts(), left);
        const auto& entry = result.body["campaigns"][0];
        EXPECT_EQ(entry.value("daily_limit", -9LL), left) << entry.dump();
        EXPECT_TRUE(entry.contains("reset_count") && entry.contains("is_rewarded")) << entry.dump();
    }
    // With none left, the refusal already comes at FIGHT, before there is a result to send.
    EXPECT_EQ(refusal(send(mid::FIGHT, {{"campaign_id", LIMITED}, {"formation", team}})),
              dev::code::NO_USES_LEFT);
}

}  // namespace ozu::test
