/*
 * Plays small battles from the fixture's tables and checks their results, the refusal of bad input
 * and the replay of reports. Some tests call setupEntities on a server's world, force living lists
 * or totals by hand and then ask for star() or damage(); others go from a JSON request to JSON
 * text through run_fight_request. The replay tests feed a recorded report to model_admin_input and
 * step loop() until isBattleEnd(). Set-up must come before any pawn is touched, and ids run from 1
 * through team 1, then on through team 2.
 */
#include "lib/battle/entity/admin_server.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "lib/battle/component/pawn.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/support/battle_fixture.h"
#include "lib/battle/system/systems.h"
#include "lib/battle/utils/utils.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using nlohmann::json;

// Gives all heroes the same level, in place of the one the fixture's record may carry. An empty id
// list gives [], which a request accepts as a team, and not null.
json team(std::initializer_list<int> ids, int lev = 1) {
    json t = json::array();
    for (int id : ids) {
        t.push_back(battle_fixture::hero(id));
        t.back()["lev"] = lev;
    }
    return t;
}

// Monster 2005 is a summon; it replaces the fixture's monsters.
void add_summon_row(battle_fixture& fx) {
    auto summon = battle_fixture::monster_row(2005, 0);
    summon["class_name"] = "summon";
    // Row 2001 is written again because this list takes the place of the whole monster table.
    fx.f.rows("monster", {battle_fixture::monster_row(2001, 20), summon});
}

// Whether every number of a JSON value stops at hundredths.
bool hundredths(const json& v) {
    // A number passes if flooring leaves it unchanged: 12.34 stays 12.34, but 12.349 becomes 12.34
    // and fails. Values that are neither number nor list pass unread, so callers hand over a
    // number or a list of them.
    if (v.is_number()) return system::floor2(v.get<double>()) == v.get<double>();
    if (v.is_array()) return std::all_of(v.begin(), v.end(), [](const json& x) { return hundredths(x); });
    return true;
}

// Three stars less one for each fallen hero, but at least one while a hero lives: three of five
// alive would give 3 - 2 = 1, and one of five still gives 1. No hero alive gives 0.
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
        // Cutting the living list after set-up stands in for deaths; no frame is played, so star()
        // judges exactly this list.
        list.resize(static_cast<size_t>(k.alive));
        EXPECT_EQ(s.star(), k.star) << k.alive << " alive";
    }
    admin_server s(fx.tables(), 1, team({1001, 1002}), team({1003}), 1);
    s.world().setupEntities();
    s.world().count = 2700;  // a time-out of type 1 is lost whoever leads
    EXPECT_EQ(s.star(), 0);
}

// At the time limit the side with more living pawns wins. Equal numbers are settled by harm, where
// team 1 needs strictly more.
TEST(Runner, TimeOutJudgementOfTypeThree) {
    battle_fixture fx;
    struct c {
        int alive1, alive2;
        double harm1, harm2;
        int star;
    };
    // In order: 3 against 2 wins despite less listed harm; 5001 beats 5000 at equal numbers; 5000
    // each is a loss; 1 against 2 loses whatever its harm.
    const std::vector<c> cases = {
        {3, 2, 0, 9999, 1}, {2, 2, 5001, 5000, 1}, {2, 2, 5000, 5000, 0}, {1, 2, 9999, 0, 0}};
    for (const auto& k : cases) {
        admin_server s(fx.tables(), 3, team({1001, 1002, 1003}), team({1001, 1002, 1003}), 1);
        auto& w = s.world();
        w.setupEntities();
        w.count = 2700;
        // Shortening keeps the front of each list, so the survivors are pawns 1 onward and 4
        // onward, and the harm set below lands on a living pawn.
        w.c.alive_pawn_1.resize(static_cast<size_t>(k.alive1));
        w.c.alive_pawn_2.resize(static_cast<size_t>(k.alive2));
        w.o.harm[w.c.alive_pawn_1[0]] = k.harm1;
        w.o.harm[w.c.alive_pawn_2[0]] = k.harm2;
        // Harm of the dead never counts.
        w.o.harm[3] = 1e9;
        // Pawn 6 is the last of team 2 and has been cut from its list in all four cases.
        w.o.harm[6] = 1e9;
        EXPECT_EQ(s.star(), k.star) << k.alive1 << "-" << k.alive2 << " " << k.harm1 << "/" << k.harm2;
    }
}

TEST(Runner, BossFightStartsFromTheGivenStateAndCountsDamageFromIt) {
    battle_fixture fx;
    // One hero makes the boss pawn 2, which is why its values are looked up at index 2 here and at
    // model[1] in the report.
    admin_server s(fx.tables(), 2, team({1001}), json::array({{{"id", 2001}, {"hp", 300}, {"mp", 250}}}), 1);
    auto& w = s.world();
    w.setupEntities();
    EXPECT_EQ(w.c.hp[2], 300);
    EXPECT_EQ(w.c.mp[2], 250);
    EXPECT_EQ(w.hp_cure_rate, 0);
    w.c.hp[2] = 120;
    // Damage is the given start less what is left, 300 - 120 = 180, and does not use the monster's
    // full hp from the tables.
    EXPECT_EQ(s.damage(), 180);
    w.c.hp[2] = 400;  // healed above its start: counts 0, not less
    EXPECT_EQ(s.damage(), 0);
    const json model = json::parse(w.writeReport(1).model);
    // The report keeps the state the boss was given, although its hp has been changed to 400 by
    // now. The list counts from 0, so pawn 2 is entry 1.
    EXPECT_EQ(model[1]["state"], (json{{"hp", 300.0}, {"mp", 250.0}}));
    EXPECT_EQ(model[1]["pawn_type"], 2);
    // A hero that came without a state of its own is written with an empty record.
    EXPECT_EQ(model[0]["state"], json::object());
}

// Every value of a request is checked where it enters; the message names the field.
TEST(Runner, BadRequestsStopBeforeAnyBattle) {
    battle_fixture fx;
    const auto t = fx.tables();
    // A request of type 1 whose first hero of team 1 has one field replaced.
    auto with_hero = [](const char* key, json value) {
        json hero = battle_fixture::hero(1001);
        // A null value stands for a field left out, which is how the cases below reach the "is
        // missing" messages.
        if (value.is_null())
            hero.erase(key);
        else
            hero[key] = value;
        return json{{"battle_type", 1}, {"team_1", json::array({hero})}, {"team_2", team({1002})}};
    };
    auto with = [](const char* key, json value) {
        json r = {{"battle_type", 1}, {"team_1", team({1001})}, {"team_2", team({1002})}};
        // Replaces a field of a request that is otherwise valid, or adds one such as seed, so the
        // refusal can only come from that field.
        r[key] = value;
        return r;
    };
    auto boss = [](json entry) {
        return json{{"battle_type", 2}, {"team_1", team({1001})}, {"team_2", json::array({entry})}};
    };
    // One entry more than each side may hold: team 1 takes 8 and team 2 takes 15.
    json nine = json::array(), sixteen = json::array();
    for (int k = 0; k < 9; ++k) nine.push_back(battle_fixture::hero(1001));
    for (int k = 0; k < 16; ++k) sixteen.push_back(battle_fixture::hero(1001));
    struct c {
        json request;
        // Looked for anywhere in the error's text, so a case may give just the part that names the
        // field.
        std::string message;
    };
    const std::vector<c> cases = {
        {json::array(), "not a JSON object"},
        {{{"team_1", json::array()}, {"team_2", json::array()}}, "no battle_type"},
        {with("battle_type", 4), "battle_type must be a whole number from 1 to 3"},
        {with("battle_type", 4294967297LL), "battle_type must be"},  // would wrap to 1
        {with("battle_type", 1.5), "battle_type must be"},
        {with("battle_type", "1"), "battle_type must be"},
        {{{"battle_type", 1}, {"team_1", json::array()}}, "no team_2"},
        {with("team_1", json::object()), "team_1 must be a list"},
        {with("team_1", nine), "team_1 holds 9 entries, at most 8"},
        {with("team_2", sixteen), "team_2 holds 16 entries, at most 15"},
        {with("seed", "x"), "seed must be"},
        {with("seed", 1.5), "seed must be"},
        {with("seed", 9223372036854775808ULL), "seed must be"},  // would come back negative
        {with_hero("table_id", 42), "hero doesn't exist, table id: 42"},
        {with_hero("table_id", 1001.5), "team_1[0].table_id must be a whole number"},
        {with_hero("table_id", nullptr), "team_1[0].table_id is missing"},
        {with_hero("star", 0), "team_1[0].star must be a whole number from 1 to 5"},
        {with_hero("star", 6), "team_1[0].star"},
        {with_hero("star", nullptr), "team_1[0].star is missing"},
        {with_hero("color", 12), "team_1[0].color must be a whole number from 1 to 11"},
        {with_hero("color", 0), "team_1[0].color"},
        {with_hero("lev", 0), "team_1[0].lev must be a whole number from 1 to 100"},
        {with_hero("lev", 101), "team_1[0].lev"},
        {with_hero("lev", "abc"), "team_1[0].lev"},
        {with_hero("equips", json::array({1, 2})), "team_1[0].equips[1] must be a whole number from 0 to 1"},
        {with_hero("equips", json::array({1, 1, 1, 1, 1, 1, 1})), "team_1[0].equips holds 7 entries"},
        {with_hero("equips", 1), "team_1[0].equips must be a list"},
        {with_hero("fumo_levels", json::array({6})), "team_1[0].fumo_levels[0]"},
        {with_hero("skills", json::array({1, 1, 101})), "team_1[0].skills[2]"},
        {with_hero("fumos", json::array({-1})), "team_1[0].fumos[0]"},
        {with_hero("player_id", 1e12), "team_1[0].player_id"},
        {with("team_1", json::array({1001})), "team_1[0] must be a record"},
        {boss(json{{"hp", 10}}), "team_2[0].id is missing"},
        {boss(json{{"id", 2001.5}}), "team_2[0].id must be a whole number"},
        {boss(json{{"id", 2001}, {"hp", -1}}), "team_2[0].hp is out of range"},
        {boss(json{{"id", 2001}, {"mp", "full"}}), "team_2[0].mp must be a number"},
    };
    for (const auto& k : cases) {
        // A case that is accepted is reported and the loop goes on, so one run shows all the
        // failing cases. Only battle_error counts as a refusal; another exception fails the test.
        try {
            run_fight_request(t, k.request, 1, nullptr);
            ADD_FAILURE() << "accepted " << k.request.dump();
        } catch (const battle_error& e) {
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos)
                << e.what() << "\n  wanted: " << k.message;
        }
    }
    // The edges themselves pass: a whole number written as a fraction, the largest seed.
    json edges = with("seed", 9223372036854775807LL);
    edges["team_1"][0]["lev"] = 100.0;
    // 11 is the highest colour allowed, as 100 is the highest level. Text that is not empty shows
    // that the battle was played to a result.
    edges["team_1"][0]["color"] = 11;
    EXPECT_FALSE(run_fight_request(t, edges, 1, nullptr).empty());
}

TEST(Runner, AnEmptyTeamEndsBeforeTheFirstFrame) {
    battle_fixture fx;
    const json request = {
        {"battle_type", 1}, {"team_1", team({1001, 1002})}, {"team_2", json::array()}, {"seed", 3}};
    const auto out = json::parse(run_fight_request(fx.tables(), request, std::nullopt, nullptr));
    // Both heroes of team 1 still stand, so the win has full stars though no frame was played.
    EXPECT_EQ(out["star"], 3);
    EXPECT_EQ(out["frames"], 0);
    EXPECT_EQ(out["seed"], 3);
    // The command record is present but holds no frame.
    EXPECT_TRUE(out["battle_report"]["command"].empty());
    EXPECT_EQ(out["battle_report"]["win_team"], 1);
}

TEST(Runner, AFailingBattleReturnsNothingButTheDiagnostic) {
    battle_fixture fx;
    // The row names a unit component that the battle cannot use, so the fault appears while the
    // battle is being played and not in the request.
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
    // A bad request throws, but a battle that fails while it runs gives back empty text and puts
    // its message here.
    collected_diagnostics log;
    // Loading would refuse the row; the runner still has to survive data that slipped past.
    EXPECT_TRUE(run_fight_request(fx.f.load_unchecked(), request, std::nullopt, &log).empty());
    const std::string& diagnostic = log.text;
    // rfind from position 0 can match only at the start, so this asks whether the text begins with
    // the tag.
    EXPECT_EQ(diagnostic.rfind("[battle error] ", 0), 0u) << diagnostic;
    // The message must describe the pawns well enough to find the fault: pawn 1 is the hero of
    // team 1, and 1002 on the next line is the opponent.
    EXPECT_NE(diagnostic.find("pawn 1 {"), std::string::npos) << diagnostic;
    EXPECT_NE(diagnostic.find("\"table_id\":1002"), std::string::npos) << diagnostic;
}

// The summon is not counted among the heroes, but it keeps the side alive. One hero lost gives 3 -
// 1 = 2; three lost would give 0 and are held at 1.
TEST(Runner, ASummonAloneOnTeamOneStillCountsAsAWin) {
    battle_fixture fx;
    add_summon_row(fx);
    for (int heroes : {1, 3}) {
        json t1 = heroes == 1 ? team({1001}) : team({1001, 1002, 1003});
        admin_server s(fx.tables(), 1, t1, team({1004}), 1);
        auto& w = s.world();
        w.setupEntities();
        // The heroes take ids 1 up to their number, so the single enemy has the next one; the
        // summon, made after set-up, comes behind it.
        const int enemy = heroes + 1;
        const auto summon = lib::newPawn(w, 2005, summon_params{std::nullopt, 1, 1}, 1, 3, 3, enemy, 1, 0);
        // Every hero and the enemy fall; the summon stands.
        w.c.alive_pawn_1 = {summon->pawn_id};
        w.c.alive_pawn_2.clear();
        EXPECT_EQ(s.star(), heroes == 1 ? 2 : 1) << heroes << " heroes";
    }
}

TEST(Runner, APawnWaitingForRebirthAtTheLastFrameGetsExactlyOneMore) {
    battle_fixture fx;
    // Hero 1007 comes back 9999 frames after its death, long after the time limit.
    std::vector<battle_fixture::row> heroes, colours;
    // 1007 has to stay last in this list, because the rebirth state is put on heroes.back() after
    // the loop.
    for (int id : {1002, 1003, 1004, 1007}) {
        heroes.push_back(battle_fixture::hero_row(id, 1));
        battle_fixture::row c{{"id", std::to_string(id)}};
        for (int k = 1; k <= 10; ++k)
            c["attr_color_" + std::to_string(k)] = battle_fixture::colour_list(1000, 50);
        colours.push_back(c);
    }
    heroes.back()["state"] = "50";
    heroes.back()["state_skill"] = "0";
    fx.f.rows("battle_partner", heroes);
    fx.f.rows("partner_attr", colours);
    fx.f.rows("skill_state",
              {{{"id", "50"}, {"condition", "2"}, {"behavior", "2"}, {"behavior_param", "9999|0.5|0"}}});
    // Three opponents against one make sure that the hero falls before the time limit.
    admin_server s(fx.tables(), 1, team({1007}), team({1002, 1003, 1004}), 1);
    const auto r = s.run();
    ASSERT_TRUE(r);
    // Pawn 1 in the waiting list shows that the hero died and was still due to return; without
    // this, an ordinary time-out could pass for the case tested.
    EXPECT_EQ(s.world().c.waiting_pawn, (id_list{1})) << "the hero never waited";
    // The limit is frame 2700, and the waiting pawn adds one frame: 2701 and no more, though its
    // return is 9999 frames off.
    EXPECT_EQ(r->frames, 2701);
    EXPECT_EQ(r->star, 0);
}

TEST(Runner, DamageAndEachPawnsResultsAreWrittenToHundredths) {
    battle_fixture fx;
    // At level 35 the HP limit is 1000 x (1.05 + 0.35), which is not exact in binary.
    const json request = {{"battle_type", 3},
                          {"team_1", team({1001, 1002}, 35)},
                          {"team_2", team({1003, 1004}, 35)},
                          {"seed", 4}};
    // Going through the JSON text checks the numbers as they are written, not as the world holds
    // them.
    const auto out = json::parse(run_fight_request(fx.tables(), request, std::nullopt, nullptr));
    EXPECT_TRUE(hundredths(out["damage"])) << out["damage"];
    for (const auto& m : out["battle_report"]["model"]) EXPECT_TRUE(hundredths(m["output"])) << m["output"];
}

TEST(Report, NumbersAreFlooredOnceToHundredths) {
    struct c {
        double in, floored;
        const char* text;
    };
    // Flooring goes towards minus infinity, so -0.001 becomes -0.01 and not 0. The 0.29 case is
    // there because 0.29 * 100 comes out just below 29 in binary, and a bare floor would give
    // 0.28.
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
        // Values can pass through flooring more than once, so a second pass must not take off
        // another hundredth.
        EXPECT_EQ(system::floor2(f), f) << "flooring twice changes " << k.in;
    }
    command_record r;
    r.add(view_command(enums::state_modify::anim, {3, -1, "attack", vc_arg::empty(), 1}));
    r.close_frame(1);
    // The command's code comes first, then its arguments, with an empty one written as null. The
    // text is the inside of an object, without the outer braces.
    EXPECT_EQ(r.text(), R"("1":[[5,3,-1,"attack",null,1]])");
}

// Plays a recorded fixture battle and replays its report.
class RecordAndReplay : public ::testing::Test {
protected:
    // Hero 1001 fights on both sides, so pawns 1 and 6 share a table id and can be told apart only
    // by pawn id.
    json request(int64_t seed) const {
        return {{"battle_type", 1},
                {"team_1", team({1001, 1002, 1003})},
                {"team_2", team({1004, 1005, 1001})},
                {"seed", seed}};
    }
    // The test framework makes a new object for each test, so table changes in one do not reach
    // the next.
    battle_fixture fx;
};

TEST_F(RecordAndReplay, SameSeedSameBytes) {
    const auto a = run_fight_request(fx.tables(), request(11), std::nullopt, nullptr);
    const auto b = run_fight_request(fx.tables(), request(11), std::nullopt, nullptr);
    // A failed battle returns empty text, and two failures would compare equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

// A display's sink sees what the record holds, a dropping sink changes no result, and
// handing back nullptr records again.
TEST_F(RecordAndReplay, EverySinkSeesTheSameBattle) {
    // The commands as the record keeps them, as JSON, which outlives the world whose
    // strings they name.
    struct keeping_sink final : view_sink {
        std::vector<json> got;
        // Texts are copied into the JSON here, while the world that owns them still exists; got is
        // read after that world is gone.
        void push(view_command&& cmd) override {
            json& c = got.emplace_back(json::array({enums::num(cmd.code)}));
            for (int i = 0; i < cmd.argc; ++i) {
                const vc_arg& a = cmd.args[i];
                if (a.is_number())
                    c.push_back(system::floor2(a.num));
                else if (a.k == vc_arg::kind::text)
                    c.push_back(a.text());
                else if (a.k == vc_arg::kind::boolean)
                    c.push_back(a.flag);
                else
                    c.push_back(nullptr);
            }
        }
    };
    struct outcome {
        int star = -1, frames = -1;
        double damage = -1;
        std::vector<json> recorded;
    };
    const json r = request(5);
    auto run = [&](view_sink* sink, bool back_to_record) {
        admin_server s(fx.tables(), 1, r["team_1"], r["team_2"], 5);
        // The sink is set before run(), so it receives the battle from its first command.
        s.world().set_sink(sink);
        if (back_to_record) s.world().set_sink(nullptr);
        outcome o;
        const auto out = s.run();
        EXPECT_TRUE(out);
        // A lambda that returns a value cannot use the ASSERT macros, which return nothing, so a
        // failed run leaves by hand with the default outcome.
        if (!out) return o;
        o = {out->star, out->frames, out->damage, {}};
        // The record's frames, in frame order.
        const json frames = json::parse("{" + std::string(s.world().o.command.text()) + "}");
        // JSON objects order their keys as text, which puts frame "10" before "9". Numeric keys
        // restore the order of play, which the comparison with the display's list needs. The
        // pointers stay good because frames outlives the map.
        std::map<int, const json*> by_frame;
        for (const auto& [key, cmds] : frames.items()) by_frame[std::stoi(key)] = &cmds;
        for (const auto& [frame, cmds] : by_frame)
            for (const auto& c : *cmds) o.recorded.push_back(c);
        return o;
    };
    const outcome recorded = run(nullptr, false);
    // Keeps the comparisons below from passing on two empty lists.
    ASSERT_GT(recorded.recorded.size(), 50u);

    keeping_sink display;
    const outcome shown = run(&display, false);
    null_sink none;
    const outcome dropped = run(&none, false);
    const outcome restored = run(&none, true);
    for (const auto* o : {&shown, &dropped, &restored}) {
        EXPECT_EQ(o->star, recorded.star);
        EXPECT_EQ(o->damage, recorded.damage);
        EXPECT_EQ(o->frames, recorded.frames);
    }
    // While another sink is set, the commands go there and the record stays empty.
    EXPECT_TRUE(shown.recorded.empty());
    EXPECT_TRUE(dropped.recorded.empty());
    EXPECT_TRUE(restored.recorded == recorded.recorded);
    EXPECT_TRUE(display.got == recorded.recorded);
}

TEST_F(RecordAndReplay, ReplayFeedsTheRecordedStreamFrameByFrame) {
    const auto out = json::parse(run_fight_request(fx.tables(), request(5), std::nullopt, nullptr));
    const int frames = out["frames"];
    ASSERT_GT(frames, 30);
    const json& report = out["battle_report"];
    ASSERT_FALSE(report["command"].empty());
    int hits = 0;
    // Counts the hp commands, so that the replay below is known to cover hits and not just
    // movement.
    for (const auto& [frame, cmds] : report["command"].items())
        for (const auto& c : cmds) hits += c[0] == enums::num(enums::state_modify::hp);
    ASSERT_GT(hits, 0) << "the fixture battle never lands a hit";

    model_admin_input w(fx.tables(), 1, report);
    w.setupEntities();
    EXPECT_TRUE(w.q.view_command_queue.empty());  // set-up emits nothing the recording holds
    // Final totals stand from the first frame.
    for (int id = 1; id < w.c.max_pawn_entity; ++id)
        EXPECT_EQ(w.o.kill[id], report["model"][id - 1]["output"][3]);

    // Texts read from the report are interned in the replay's world, which keeps them alive for as
    // long as the expected commands refer to them.
    auto keep = [&](std::string_view s) { return w.intern(s); };
    int played = 0;
    while (!w.isBattleEnd()) {
        w.loop();
        const auto key = std::to_string(w.count);
        std::pmr::vector<view_command> want;
        // A frame in which nothing happened has no key in the report; want then stays empty and
        // the replay's queue must be empty too.
        if (report["command"].contains(key))
            for (const auto& c : report["command"][key])
                want.push_back(command_from_json(c, "command", keep));
        ASSERT_EQ(w.q.view_command_queue, want) << "frame " << w.count;
        // The queue is emptied by hand after each comparison; otherwise the next frame would be
        // compared with this one's commands still in front.
        w.q.view_command_queue.clear();
        // Stops a replay that never reports its end, instead of letting the test hang.
        ASSERT_LE(++played, 2702);
    }
    EXPECT_EQ(w.count, frames);
    // The end state matches the recorded outputs.
    for (int id = 1; id < w.c.max_pawn_entity; ++id) {
        const auto& o = report["model"][id - 1]["output"];
        // The recorded hp was floored to hundredths, so the replayed value may differ from it by
        // up to that much.
        EXPECT_NEAR(w.c.hp[id], o[0].get<double>(), 0.01) << "pawn " << id;
    }
}

TEST_F(RecordAndReplay, ASummonHasItsEntryAfterTheStartersAndJoinsTheReplayWhenRecorded) {
    // A separate set of tables, because adding the summon replaces the monsters.
    battle_fixture sfx;
    add_summon_row(sfx);
    admin_server s(sfx.tables(), 1, team({1001, 1002}), team({1003}), 2);
    auto& w = s.world();
    w.setupEntities();
    // The frames are stepped by hand instead of through run(), so that a summon can be put in
    // between frames 50 and 51. The loop further down then finishes the battle, using mpLoop()
    // while mp_protect is above 0.
    for (int f = 0; f < 50; ++f) w.loop();
    lib::newPawn(w, 2005, summon_params{std::nullopt, 1, 1}, 1, 3, 3, 3, 1, 0.25);  // joins in frame 51
    while (!w.isBattleEnd() && w.count < 2701) w.mp_protect.value_or(0) > 0 ? w.mpLoop() : w.loop();
    const json report = json::parse(to_json_text(w.writeReport(s.star())));
    // Three starters and the summon, whose id 4 puts it at entry 3.
    ASSERT_EQ(report["model"].size(), 4u);
    const json& e = report["model"][3];
    EXPECT_EQ(e["pawn_type"], 3);
    EXPECT_EQ(e["team_type"], 1);
    EXPECT_EQ(e["table_id"], 2005);
    EXPECT_EQ(e["state"], (json{{"master_id", 1}, {"attr_rate", 0.25}}));

    model_admin_input r(sfx.tables(), 1, report);
    r.setupEntities();
    // One past the last id: the replay makes all four pawns at set-up, the summon included, long
    // before it joins.
    ASSERT_EQ(r.c.max_pawn_entity, 5);
    EXPECT_EQ(r.c.pawn_entity[4]->pawnType(), enums::pawn_type::summon);
    // The summon is not yet on display; it must wait for its recorded join command.
    EXPECT_EQ(r.d.display_pawns, (id_list{1, 2}));
    int joined = 0;
    while (!r.isBattleEnd() && !joined) {
        r.loop();
        // Looks for the join command whose first argument is pawn 4 and notes the frame; a value
        // above 0 also ends the loop.
        for (const auto& c : r.q.view_command_queue)
            if (c.code == enums::state_modify::join_pawn && c.number(0) == 4) joined = r.count;
        r.q.view_command_queue.clear();
    }
    EXPECT_EQ(joined, 51);
}

TEST_F(RecordAndReplay, AReportWithoutTheCureRateReplaysWithTheLevelFactorOn) {
    const json request = {
        {"battle_type", 1}, {"team_1", team({1001}, 35)}, {"team_2", team({1002}, 35)}, {"seed", 1}};
    admin_server s(fx.tables(), 1, request["team_1"], request["team_2"], 1);
    auto recorded = s.run();
    ASSERT_TRUE(recorded);
    // At level 35 the limit lies above the plain 1000, so the cases below can tell a scaled limit
    // from an unscaled one.
    const double scaled = s.world().d.hp_limit[1];
    ASSERT_GT(scaled, 1000);
    json report = json::parse(to_json_text(recorded->report));
    struct c {
        std::optional<double> rate;
        double limit;
    };
    // A report with no rate must replay as one with rate 1, at the scaled limit; rate 0 turns the
    // factor off and leaves 1000.
    for (auto k : std::vector<c>{{std::nullopt, scaled}, {1, scaled}, {0, 1000}}) {
        if (k.rate)
            report["config"]["hp_cure_rate"] = *k.rate;
        else
            report["config"].erase("hp_cure_rate");
        model_admin_input r(fx.tables(), 1, report);
        r.setupEntities();
        EXPECT_EQ(r.d.hp_limit[1], k.limit) << (k.rate ? *k.rate : -1);
        // Pawns start full, so current hp has to follow the limit in all three cases.
        EXPECT_EQ(r.c.hp[1], k.limit) << (k.rate ? *k.rate : -1);
    }
}

// A stored report is read as carefully as a request: the first value that breaks a rule
// stops the set-up with a message that names it, and no battle starts.
TEST(Replay, BadReportsAreRefusedBeforeAnyFrame) {
    battle_fixture fx;
    add_summon_row(fx);
    const json request = {
        {"battle_type", 1}, {"team_1", team({1001, 1002})}, {"team_2", team({1003})}, {"seed", 3}};
    const json base =
        json::parse(run_fight_request(fx.tables(), request, std::nullopt, nullptr))["battle_report"];
    // With three pawns recorded, an appended summon is entry 3 and pawn 4, which the messages
    // below rely on.
    ASSERT_EQ(base["model"].size(), 3u);
    auto summon = [](json master) {
        json e = {{"table_id", 2005}, {"pawn_type", 3}, {"team_type", 1}, {"state", {{"attr_rate", 0}}}};
        // Null leaves the master out, to reach the "is missing" message.
        if (!master.is_null()) e["state"]["master_id"] = master;
        return e;
    };
    using edit = std::function<void(json&)>;
    struct c {
        edit change;
        std::string message;
    };
    // One pawn more than the 1024 a report may hold.
    json many = json::array();
    for (int k = 0; k < 1025; ++k) many.push_back(base["model"][0]);
    const std::vector<c> cases = {
        // A summon reads its master's model, so the master must be a pawn made before it.
        {[&](json& r) { r["model"].push_back(summon(4)); },
         "model[3].state.master_id must be a whole number from 1 to 3"},
        {[&](json& r) { r["model"].push_back(summon(9)); }, "model[3].state.master_id"},
        {[&](json& r) { r["model"].push_back(summon(0)); }, "model[3].state.master_id"},
        {[&](json& r) { r["model"].push_back(summon(nullptr)); }, "model[3].state.master_id is missing"},
        {[&](json& r) { r["model"].push_back(summon(1.5)); }, "model[3].state.master_id"},
        // Frame keys name frames 1 to 2701 in plain decimals; nothing steps towards a larger one.
        {[](json& r) { r["command"]["0x10"] = json::array(); },
         "command key \"0x10\" is not a frame from 1 to 2701"},
        {[](json& r) { r["command"]["2147483647"] = json::array(); }, "key \"2147483647\""},
        {[](json& r) { r["command"]["2702"] = json::array(); }, "key \"2702\""},
        {[](json& r) { r["command"]["0"] = json::array(); }, "key \"0\""},
        {[](json& r) { r["command"]["-1"] = json::array(); }, "key \"-1\""},
        {[](json& r) { r["command"]["07"] = json::array(); }, "key \"07\""},
        {[](json& r) { r["command"][" 7"] = json::array(); }, "key \" 7\""},
        {[](json& r) { r["command"]["7"] = 1; }, "command[\"7\"] must be a list"},
        {[](json& r) {
             // The outer braces are the frame's list and the inner array is one command, so the
             // bad code sits at [0][0].
             r["command"]["7"] = {json::array({99, 1})};
         },
         "command[\"7\"][0][0] must be a whole number from 1 to 38"},
        {[](json& r) {
             // 4294967297 is 2^32 + 1 and would turn into the valid code 1 if it were cut to 32
             // bits before the check.
             r["command"]["7"] = {json::array({4294967297LL, 1})};
         },
         "command[\"7\"][0][0]"},
        {[](json& r) { r["command"]["7"] = {json::array()}; }, "command[\"7\"][0] is not a command"},
        {[](json& r) {
             r["command"]["7"] = {json::array({1, json::object()})};
         },
         "command[\"7\"][0][1] is no number"},
        {[](json& r) {
             // Thirteen entries are a code and twelve arguments, one more than the eleven allowed.
             r["command"]["7"] = {json::array({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})};
         },
         "holds more than 11 arguments"},
        {[](json& r) { r["command"] = json::array(); }, "command must be a record"},
        {[](json& r) { r.erase("config"); }, "no config record"},
        {[](json& r) { r["config"]["hp_cure_rate"] = "on"; }, "config.hp_cure_rate must be a number"},
        {[](json& r) { r["config"]["mp_protect_team"] = {1}; }, "config.mp_protect_team must hold two flags"},
        {[](json& r) {
             r["config"]["mp_protect_team"] = {1, 2};
         },
         "config.mp_protect_team[1]"},
        {[](json& r) { r["model"] = json::object(); }, "no model list"},
        {[&](json& r) { r["model"] = many; }, "model holds 1025 pawns, at most 1024"},
        {[](json& r) { r["model"][1] = 7; }, "model[1] must be a record"},
        {[](json& r) { r["model"][1]["table_id"] = 1001.5; }, "model[1].table_id must be a whole number"},
        {[](json& r) { r["model"][1]["pawn_type"] = 7; }, "model[1].pawn_type"},
        {[](json& r) { r["model"][1]["team_type"] = 3; }, "model[1].team_type"},
        {[](json& r) { r["model"][1]["lev"] = 500; }, "model[1].lev must be a whole number from 1 to 100"},
        {[](json& r) { r["model"][1]["star"] = "five"; }, "model[1].star"},
        {[](json& r) { r["model"][1]["state"] = "fresh"; }, "model[1].state must be a record"},
        {[](json& r) {
             r["model"][1]["state"] = {{"hp", -5}};
         },
         "model[1].state.hp is out of range"},
        {[](json& r) {
             r["model"][1]["output"] = {1, 2, 3};
         },
         "model[1].output must hold hp, mp, harm and kills"},
        {[](json& r) {
             // Kills are a count, so a fraction is refused here, though the other three outputs
             // may have one.
             r["model"][1]["output"] = {1, 2, 3, 0.5};
         },
         "model[1].output[3]"},
        {[](json& r) {
             r["model"][1]["output"] = {1, 2, "x", 0};
         },
         "model[1].output[2] must be a number"},
    };
    for (const auto& k : cases) {
        // Each case changes its own copy. Changes left over from earlier cases would be refused
        // first and hide the rule under test.
        json report = base;
        k.change(report);
        try {
            // Construction and set-up both stand inside the try, so the refusal may come from
            // either, but no frame is ever stepped.
            model_admin_input w(fx.tables(), 1, report);
            w.setupEntities();
            ADD_FAILURE() << "accepted a report for: " << k.message;
        } catch (const battle_error& e) {
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos)
                << e.what() << "\n  wanted: " << k.message;
        }
    }
    // The last frame a battle can have is a frame; a summon of an earlier master replays.
    json report = base;
    // An empty frame is enough to stretch the replay: it runs on to 2701, although nothing happens
    // there.
    report["command"]["2701"] = json::array();
    // Pawn 2 exists before the new pawn 4, so it may be its master.
    report["model"].push_back(summon(2));
    model_admin_input w(fx.tables(), 1, report);
    w.setupEntities();
    int frames = 0;
    while (!w.isBattleEnd()) {
        w.loop();
        ASSERT_LE(++frames, 2701);
    }
    EXPECT_EQ(w.count, 2701);
}

TEST_F(RecordAndReplay, ReplayedDeathLeavesEveryLivingList) {
    const auto out = json::parse(run_fight_request(fx.tables(), request(5), std::nullopt, nullptr));
    json report = out["battle_report"];
    // The whole recording is replaced by a single command in frame 1: code 11 is die, and its
    // first argument is pawn 2, a hero of team 1.
    report["command"] = {{"1", json::array({json::array({11, 2, 0})})}};
    model_admin_input w(fx.tables(), 1, report);
    w.setupEntities();
    w.loop();
    // A pawn left in any of these lists could still be treated as living after its death.
    for (const auto* list : {&w.c.alive_pawn, &w.c.alive_pawn_1, &w.c.original_alive_pawn_1})
        EXPECT_EQ(std::find(list->begin(), list->end(), 2), list->end());
    EXPECT_EQ(w.c.mp[2], 0);
    // The queue holds the recorded death and nothing more, so applying it must not emit commands
    // of its own.
    EXPECT_EQ(w.q.view_command_queue.size(), 1u);
}

}  // namespace
