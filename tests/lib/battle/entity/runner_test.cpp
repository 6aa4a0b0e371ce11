#include "lib/battle/entity/admin_server.h"

#include <gtest/gtest.h>

#include "lib/battle/component/pawn.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/support/battle_fixture.h"
#include "lib/battle/system/systems.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using nlohmann::json;

json team(std::initializer_list<int> ids) {
    json t = json::array();
    for (int id : ids) t.push_back(battle_fixture::hero(id));
    return t;
}

TEST(Runner, StarFromTheLivingHeroes) {
    battle_fixture fx;
    struct c {
        int alive;  // living heroes of five
        int star;
    };
    for (auto k : std::vector<c>{{5, 3}, {4, 2}, {3, 1}, {1, 1}, {0, 0}}) {
        admin_server s(fx.tables(), 1, team({1001, 1002, 1003, 1004, 1005}), team({1001}), 1);
        s.world().setupEntities();
        auto& list = s.world().c.alive_pawn_1;
        list.resize(static_cast<size_t>(k.alive));
        EXPECT_EQ(s.star(), k.star) << k.alive << " alive";
    }
    admin_server s(fx.tables(), 1, team({1001, 1002}), team({1003}), 1);
    s.world().setupEntities();
    s.world().count = 2700;  // a time-out of type 1 is lost whoever leads
    EXPECT_EQ(s.star(), 0);
}

TEST(Runner, TimeOutJudgementOfTypeThree) {
    battle_fixture fx;
    struct c {
        int alive1, alive2;
        double harm1, harm2;
        int star;
    };
    const std::vector<c> cases = {
        {3, 2, 0, 9999, 1}, {2, 2, 5001, 5000, 1}, {2, 2, 5000, 5000, 0}, {1, 2, 9999, 0, 0}};
    for (const auto& k : cases) {
        admin_server s(fx.tables(), 3, team({1001, 1002, 1003}), team({1001, 1002, 1003}), 1);
        auto& w = s.world();
        w.setupEntities();
        w.count = 2700;
        w.c.alive_pawn_1.resize(static_cast<size_t>(k.alive1));
        w.c.alive_pawn_2.resize(static_cast<size_t>(k.alive2));
        w.o.harm[w.c.alive_pawn_1[0]] = k.harm1;
        w.o.harm[w.c.alive_pawn_2[0]] = k.harm2;
        // Harm of the dead never counts.
        w.o.harm[3] = 1e9;
        w.o.harm[6] = 1e9;
        EXPECT_EQ(s.star(), k.star) << k.alive1 << "-" << k.alive2 << " " << k.harm1 << "/" << k.harm2;
    }
}

TEST(Runner, BossFightStartsFromTheGivenStateAndCountsDamageFromIt) {
    battle_fixture fx;
    admin_server s(fx.tables(), 2, team({1001}), json::array({{{"id", 2001}, {"hp", 300}, {"mp", 250}}}), 1);
    auto& w = s.world();
    w.setupEntities();
    EXPECT_EQ(w.c.hp[2], 300);
    EXPECT_EQ(w.c.mp[2], 250);
    EXPECT_EQ(w.hp_cure_rate, 0);
    w.c.hp[2] = 120;
    EXPECT_EQ(s.damage(), 180);
    w.c.hp[2] = 400;  // healed above its start: counts 0, not less
    EXPECT_EQ(s.damage(), 0);
    const auto report = w.writeReport(1);
    EXPECT_EQ(report.model[1]["state"], (json{{"hp", 300.0}, {"mp", 250.0}}));
    EXPECT_EQ(report.model[1]["pawn_type"], 2);
    EXPECT_EQ(report.model[0]["state"], json::object());
}

TEST(Runner, BadRequestsStopBeforeAnyBattle) {
    battle_fixture fx;
    const auto t = fx.tables();
    struct c {
        json request;
        std::string message;
    };
    const std::vector<c> cases = {
        {json::array(), "not a JSON object"},
        {{{"team_1", json::array()}, {"team_2", json::array()}}, "battle_type"},
        {{{"battle_type", 4}, {"team_1", json::array()}, {"team_2", json::array()}}, "unknown battle type 4"},
        {{{"battle_type", 1}, {"team_1", json::object()}, {"team_2", json::array()}}, "team_1 is not a list"},
        {{{"battle_type", 1}, {"team_1", team({42})}, {"team_2", json::array()}},
         "hero doesn't exist, table id: 42"},
        {{{"battle_type", 1}, {"team_1", json::array()}}, "team_2"},
        {{{"battle_type", 1}, {"team_1", json::array()}, {"team_2", json::array()}, {"seed", "x"}}, "seed"},
    };
    for (const auto& k : cases) {
        try {
            run_fight_request(t, k.request, 1, nullptr);
            ADD_FAILURE() << "accepted " << k.request.dump();
        } catch (const battle_error& e) {
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
        }
    }
}

TEST(Runner, AnEmptyTeamEndsBeforeTheFirstFrame) {
    battle_fixture fx;
    const json request = {
        {"battle_type", 1}, {"team_1", team({1001, 1002})}, {"team_2", json::array()}, {"seed", 3}};
    const auto out = json::parse(run_fight_request(fx.tables(), request, std::nullopt, nullptr));
    EXPECT_EQ(out["star"], 3);
    EXPECT_EQ(out["frames"], 0);
    EXPECT_EQ(out["seed"], 3);
    EXPECT_TRUE(out["battle_report"]["command"].empty());
    EXPECT_EQ(out["battle_report"]["win_team"], 1);
}

TEST(Runner, AFailingBattleReturnsNothingButTheDiagnostic) {
    battle_fixture fx;
    fx.f.rows("skill", {{{"id", "100"},
                         {"skill_component", "skill"},
                         {"unit_component", "nope"},
                         {"targeting", "B1"},
                         {"distance", "8"},
                         {"attack_type", "1"},
                         {"ad", "1"},
                         {"ad_step", "0"},
                         {"ap", "0"},
                         {"ap_step", "0"},
                         {"init", "0"},
                         {"step", "0"},
                         {"pretime", "1"},
                         {"stiff_time", "5"},
                         {"anim_name", "attack"}}});
    const json request = {
        {"battle_type", 1}, {"team_1", team({1001})}, {"team_2", team({1002})}, {"seed", 1}};
    collected_diagnostics log;
    // Loading would refuse the row; the runner still has to survive data that slipped past.
    EXPECT_TRUE(run_fight_request(fx.f.load_unchecked(), request, std::nullopt, &log).empty());
    const std::string& diagnostic = log.text;
    EXPECT_EQ(diagnostic.rfind("[battle error] ", 0), 0u) << diagnostic;
    EXPECT_NE(diagnostic.find("pawn 1 {"), std::string::npos) << diagnostic;
    EXPECT_NE(diagnostic.find("\"table_id\":1002"), std::string::npos) << diagnostic;
}

TEST(Report, NumbersAreFlooredOnceToHundredths) {
    struct c {
        double in, floored;
        const char* text;
    };
    const std::vector<c> cases = {{-0.125, -0.13, "-0.13"},
                                  {12.349, 12.34, "12.34"},
                                  {1.005, 1, "1"},
                                  {0.29, 0.29, "0.29"},
                                  {7, 7, "7"},
                                  {-0.001, -0.01, "-0.01"},
                                  {-0.0, 0, "0"},
                                  {1234567.891, 1234567.89, "1234567.89"}};
    for (const auto& k : cases) {
        const double f = system::floor2(k.in);
        EXPECT_EQ(f, k.floored) << k.in;
        std::string s;
        append_number(s, f);
        EXPECT_EQ(s, k.text) << k.in;
        EXPECT_EQ(system::floor2(f), f) << "flooring twice changes " << k.in;
    }
    std::string s;
    append_command(s, view_command(enums::state_modify::anim, {3, -1, "attack", vc_arg::empty(), 1}));
    EXPECT_EQ(s, R"([5,3,-1,"attack",null,1])");
}

// Plays a recorded fixture battle and replays its report.
class RecordAndReplay : public ::testing::Test {
protected:
    json request(int64_t seed) const {
        return {{"battle_type", 1},
                {"team_1", team({1001, 1002, 1003})},
                {"team_2", team({1004, 1005, 1001})},
                {"seed", seed}};
    }
    battle_fixture fx;
};

TEST_F(RecordAndReplay, SameSeedSameBytes) {
    const auto a = run_fight_request(fx.tables(), request(11), std::nullopt, nullptr);
    const auto b = run_fight_request(fx.tables(), request(11), std::nullopt, nullptr);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(RecordAndReplay, ReplayFeedsTheRecordedStreamFrameByFrame) {
    const auto out = json::parse(run_fight_request(fx.tables(), request(5), std::nullopt, nullptr));
    const int frames = out["frames"];
    ASSERT_GT(frames, 30);
    const json& report = out["battle_report"];
    ASSERT_FALSE(report["command"].empty());
    int hits = 0;
    for (const auto& [frame, cmds] : report["command"].items())
        for (const auto& c : cmds) hits += c[0] == enums::num(enums::state_modify::hp);
    ASSERT_GT(hits, 0) << "the fixture battle never lands a hit";

    model_admin_input w(fx.tables(), 1, report);
    w.setupEntities();
    EXPECT_TRUE(w.q.view_command_queue.empty());  // set-up emits nothing the recording holds
    // Final totals stand from the first frame.
    for (int id = 1; id < w.c.max_pawn_entity; ++id)
        EXPECT_EQ(w.o.kill[id], report["model"][id - 1]["output"][3]);

    auto keep = [&](std::string_view s) { return w.intern(s); };
    int played = 0;
    while (!w.isBattleEnd()) {
        w.loop();
        const auto key = std::to_string(w.count);
        std::vector<view_command> want;
        if (report["command"].contains(key))
            for (const auto& c : report["command"][key]) want.push_back(command_from_json(c, keep));
        ASSERT_EQ(w.q.view_command_queue, want) << "frame " << w.count;
        w.q.view_command_queue.clear();
        ASSERT_LE(++played, 2702);
    }
    EXPECT_EQ(w.count, frames);
    // The end state matches the recorded outputs.
    for (int id = 1; id < w.c.max_pawn_entity; ++id) {
        const auto& o = report["model"][id - 1]["output"];
        EXPECT_NEAR(w.c.hp[id], o[0].get<double>(), 0.01) << "pawn " << id;
    }
}

TEST_F(RecordAndReplay, ReplayedDeathLeavesEveryLivingList) {
    const auto out = json::parse(run_fight_request(fx.tables(), request(5), std::nullopt, nullptr));
    json report = out["battle_report"];
    report["command"] = {{"1", json::array({json::array({11, 2, 0})})}};
    model_admin_input w(fx.tables(), 1, report);
    w.setupEntities();
    w.loop();
    for (const auto* list : {&w.c.alive_pawn, &w.c.alive_pawn_1, &w.c.original_alive_pawn_1})
        EXPECT_EQ(std::find(list->begin(), list->end(), 2), list->end());
    EXPECT_EQ(w.c.mp[2], 0);
    EXPECT_EQ(w.q.view_command_queue.size(), 1u);
}

}  // namespace
