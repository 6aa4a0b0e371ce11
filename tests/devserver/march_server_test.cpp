// The march as the development server keeps it: one march per player, fights only for the
// current stage with living heroes, results only for who went in, boxes only in turn.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// Plays a march message by message against an in-process server: load it, start a fight, report
// the result, open the stage's box, and restart. A result needs a started fight, a box needs a won
// stage, and the next stage needs the box opened, so the tests send each step out of turn as well
// as in turn. The march record is compared as text before and after refused requests to show that
// they changed nothing. The own heroes are kept in id order, and both team and result take them
// from the front, so a report names those who were sent in.
class MarchServerTest : public testing::Test {
protected:
    void SetUp() override {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        ASSERT_EQ(r.status, 200) << r.body.dump();
        token = r.body.value("token", "");
        const long long player = send(mid::LOAD_PLAYER_INFO, {}).body.value("player_id", 0LL);
        auto st = host.server().store().prepare(
            "SELECT partner_id FROM heroes WHERE player_id = ? ORDER BY partner_id");
        st.bind(1, player);
        while (st.step()) own.push_back(st.integer(0));
        // The results built here name the first three heroes, so fewer would leave the tests
        // without a team.
        ASSERT_GE(own.size(), 3u);
    }
    DevServer::Reply send(int mid, nlohmann::json params) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params);
    }
    static long long refusal(const DevServer::Reply& r) { return r.body.value("error_code", 0LL); }
    // Needs no player id, since the fixture logs in one player only; an empty text means no march
    // is stored.
    std::string stored() {
        auto st = host.server().store().prepare("SELECT record FROM marches");
        return st.step() ? st.text(0) : "";
    }
    // Joins the ids of the first n heroes with bars and none at the ends; n must not exceed the
    // number of own heroes.
    std::string team(std::size_t n) {
        std::string f;
        for (std::size_t k = 0; k < n; ++k) f += (k ? "|" : "") + std::to_string(own[k].get<long long>());
        return f;
    }
    // Every enemy of the current stage down, the own team at the given hp.
    nlohmann::json result(const nlohmann::json& march, long long ownHp, long long enemyHp) {
        // passed_stage counts the stages already finished, so at 0 the current stage is 1 and its
        // enemies stand at index 0.
        const long long stage = march["map_info"]["passed_stage"].get<long long>() + 1;
        nlohmann::json mine = nlohmann::json::array(), theirs = nlohmann::json::array();
        // The 5000 mp is more than a hero can hold, so that the cap of 1000 shows in the stored
        // status.
        for (std::size_t k = 0; k < 3; ++k)
            mine.push_back({{"hero_id", own[k]}, {"hp", ownHp}, {"mp", 5000}, {"is_reborn", 0}});
        for (const auto& h : march["enemies"][stage - 1]["heroes"])
            theirs.push_back({{"hero_id", h["hero_id"]}, {"hp", enemyHp}, {"mp", 0}, {"is_reborn", 0}});
        // The win flag is true even when the own team is reported at 0; the tests rely on the
        // server judging by the hit points.
        return {{"win", true},
                {"cost_drink", 0},
                {"hero_status", mine},
                {"enemy_status", theirs},
                {"formation", team(3)}};
    }

    DevServerHost host;
    std::string token;
    nlohmann::json own = nlohmann::json::array();
};

TEST_F(MarchServerTest, AWonStageOpensItsBoxAndOnlyThat) {
    nlohmann::json march = send(mid::LOAD_MARCH, {}).body;
    ASSERT_EQ(refusal(send(mid::LOAD_MARCH, {})), 0) << march.dump().substr(0, 300);
    ASSERT_EQ(march["enemies"].size(), 15u);
    EXPECT_EQ(march["map_info"]["passed_stage"], 0);

    // Out of turn: the box before the fight is won, a later box.
    const std::string before = stored();
    EXPECT_EQ(refusal(send(mid::MARCH_OPEN_BOX, {{"stage", 1}})), 37504);
    EXPECT_EQ(refusal(send(mid::MARCH_OPEN_BOX, {{"stage", 2}})), 37504);
    // No fight was started, so even a well-formed winning report is refused.
    EXPECT_EQ(refusal(send(mid::MARCH_FIGHT_RESULT, result(march, 10, 0))), 37502);
    EXPECT_EQ(stored(), before);

    ASSERT_EQ(refusal(send(mid::MARCH_START_FIGHT, {{"campaign_type", 7}, {"formation", team(3)}})), 0);
    nlohmann::json won = send(mid::MARCH_FIGHT_RESULT, result(march, 10, 0)).body;
    // The body is wrapped into a reply again because refusal expects one.
    ASSERT_EQ(refusal({200, won}), 0) << won.dump();
    EXPECT_EQ(won["map_info"]["stage_done"], 1);
    const std::string key = std::to_string(own[0].get<long long>());
    EXPECT_EQ(won["hero_status"]["self_list"][key]["health"], 1);
    EXPECT_EQ(won["hero_status"]["self_list"][key]["mp"], 1000);  // clamped to the cap

    // A won stage cannot be fought again; the march waits for its box.
    EXPECT_EQ(refusal(send(mid::MARCH_START_FIGHT, {{"formation", team(3)}})), 37500);  // already won
    EXPECT_EQ(refusal(send(mid::MARCH_OPEN_BOX, {{"stage", 2}})), 37504);
    nlohmann::json box = send(mid::MARCH_OPEN_BOX, {{"stage", 1}}).body;
    ASSERT_EQ(refusal({200, box}), 0) << box.dump();
    // Opening the box, not winning the fight, is what raises passed_stage.
    EXPECT_EQ(box["map_info"]["passed_stage"], 1);
    EXPECT_FALSE(box["rewards"].empty());
    EXPECT_EQ(refusal(send(mid::MARCH_OPEN_BOX, {{"stage", 1}})), 37504);
}

TEST_F(MarchServerTest, AFightIsRefusedForDeadRepeatedOrStrangeHeroesAndAStrangeResult) {
    nlohmann::json march = send(mid::LOAD_MARCH, {}).body;
    ASSERT_EQ(refusal(send(mid::MARCH_START_FIGHT, {{"formation", team(3)}})), 0);
    // A time-out reports everybody at 0: a loss, and the team is dead.
    nlohmann::json lost = send(mid::MARCH_FIGHT_RESULT, result(march, 0, 0)).body;
    ASSERT_EQ(refusal({200, lost}), 0) << lost.dump();
    // The enemies were at 0 as well and the report said "win", yet with the whole team down the
    // stage is not done.
    EXPECT_EQ(lost["map_info"]["stage_done"], 0);

    const std::string before = stored();
    // The first hero died in the lost fight; with more than three heroes, the other is the fourth,
    // who stayed out of it.
    const std::string a = std::to_string(own[0].get<long long>()),
                      d = std::to_string(own[3 % own.size()].get<long long>());
    struct Bad {
        std::string formation;
        long long code;
    };
    // In order: a dead hero, a living one named twice, one the player does not own, and no hero at
    // all. Each is refused with the code beside it.
    for (const Bad& b : {Bad{a, 37501}, Bad{d + "|" + d, 30010}, Bad{"999999", 30010}, Bad{"", 20002}})
        EXPECT_EQ(refusal(send(mid::MARCH_START_FIGHT, {{"formation", b.formation}})), b.code) << b.formation;
    // The hero is the one used for the accepted start below; the request fails because it names
    // stage 2 while stage 1 is current.
    EXPECT_EQ(refusal(send(mid::MARCH_START_FIGHT, {{"formation", d}, {"stage", 2}})), 37500);
    EXPECT_EQ(stored(), before);

    // The result may name only who went in.
    ASSERT_EQ(refusal(send(mid::MARCH_START_FIGHT, {{"formation", d}})), 0);
    // The first hero is the player's own but was not in this fight, which is enough to refuse the
    // report.
    nlohmann::json stranger = {{"hero_status", {{{"hero_id", own[0]}, {"hp", 50}, {"mp", 0}}}},
                               {"enemy_status", nlohmann::json::array()}};
    EXPECT_EQ(refusal(send(mid::MARCH_FIGHT_RESULT, stranger)), 37503);
    // 77 is not among the stage's enemies, and an unknown enemy is refused with the same code as
    // an unknown hero.
    nlohmann::json badEnemy = {{"hero_status", nlohmann::json::array()},
                               {"enemy_status", {{{"hero_id", 77}, {"hp", 0}, {"mp", 0}}}}};
    EXPECT_EQ(refusal(send(mid::MARCH_FIGHT_RESULT, badEnemy)), 37503);
    // The record is unchanged although a start was accepted in between, so an open fight does not
    // show in it.
    EXPECT_EQ(stored(), before);
}

TEST_F(MarchServerTest, ARestartSpendsOneResetAndDealsNewTeams) {
    nlohmann::json march = send(mid::LOAD_MARCH, {}).body;
    const long long resets = march["map_info"]["resets_left"];
    ASSERT_GE(resets, 1);
    // A won fight first, so that the restart has hurt heroes and a done stage to clear.
    ASSERT_EQ(refusal(send(mid::MARCH_START_FIGHT, {{"formation", team(3)}})), 0);
    ASSERT_EQ(refusal(send(mid::MARCH_FIGHT_RESULT, result(march, 10, 0))), 0);
    nlohmann::json fresh = send(mid::RESTART_MARCH, {}).body;
    ASSERT_EQ(refusal({200, fresh}), 0);
    EXPECT_EQ(fresh["map_info"]["resets_left"], resets - 1);
    EXPECT_EQ(fresh["map_info"]["stage_done"], 0);
    // Every own hero starts the new march unhurt.
    ASSERT_EQ(fresh["hero_status"]["self_list"].size(), own.size());
    for (const auto& status : fresh["hero_status"]["self_list"]) EXPECT_EQ(status["health"], 0);
    EXPECT_NE(fresh["enemies"], march["enemies"]);
    // Spends what is left after the first restart: with 2 resets at the start the loop runs once,
    // and the next request is the one refused.
    for (long long k = resets - 1; k > 0; --k) ASSERT_EQ(refusal(send(mid::RESTART_MARCH, {})), 0);
    const std::string before = stored();
    EXPECT_EQ(refusal(send(mid::RESTART_MARCH, {})), 37505);
    EXPECT_EQ(stored(), before);
}

}  // namespace
}  // namespace ozu::test
