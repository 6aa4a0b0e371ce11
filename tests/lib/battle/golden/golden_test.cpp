// The recorded outcomes of seeded battles: the game server relies on a request always
// giving the same answer, so any change to them must be made on purpose.
//
// To record anew after an intended change (say why in the commit message):
//   OZU_GOLDEN_UPDATE=1 build/release/tests/lib_battle_golden_tests
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/component/movement.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/component/row_check.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/entity/batch_runner.h"
#include "lib/battle/entity/model_admin_normal.h"
#include "lib/battle/entity/replay_runner.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/utils/id_snapshot.h"
#include "lib/battle/utils/utils.h"

namespace {

using namespace battle;
using nlohmann::json;

const std::filesystem::path kDir = std::filesystem::path(OZU_SOURCE_DIR) / "tests/lib/battle/golden";

const tables_ptr& shippedTables() {
    static const tables_ptr t =
        load_checked_battle_tables(std::filesystem::path(OZU_SOURCE_DIR) / "src/data/tables");
    return t;
}

bool updating() {
    const char* v = std::getenv("OZU_GOLDEN_UPDATE");
    return v && *v && std::string(v) != "0";
}

// FNV-1a, 64 bits: enough to tell answers apart, and simple to reproduce anywhere.
struct fnv {
    uint64_t h = 1469598103934665603ull;
    void add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    std::string hex() const {
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        return buf;
    }
};

std::string hashOf(const std::string& text) {
    fnv f;
    f.add(text.data(), text.size());
    return f.hex();
}

std::vector<std::string> requestLines() {
    std::ifstream in(kDir / "requests.jsonl");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// What a reader checks at a glance: who won, how long it took, and how each pawn ended.
json summarise(const std::string& answer) {
    const json a = json::parse(answer);
    json s = {{"hash", hashOf(answer)},
              {"frames", a["frames"]},
              {"star", a["star"]},
              {"win_team", a["battle_report"]["win_team"]},
              {"damage", a["damage"]}};
    json pawns = json::array();
    int id = 1;
    for (const auto& m : a["battle_report"]["model"]) {
        const auto& out = m["output"];
        pawns.push_back({{"id", id++},
                         {"table_id", m["table_id"]},
                         {"team", m["team_type"]},
                         {"type", m["pawn_type"]},
                         {"hp", out[0]},
                         {"mp", out[1]},
                         {"harm", out[2]},
                         {"kill", out[3]}});
    }
    s["pawns"] = pawns;
    return s;
}

// One line per case and per pawn, so a changed outcome shows as a small diff.
void writeRecord(const std::filesystem::path& path, const std::vector<json>& cases) {
    std::ofstream out(path);
    out << "[\n";
    for (size_t k = 0; k < cases.size(); ++k) {
        json head = cases[k];
        head.erase("pawns");
        std::string text = head.dump();
        text.pop_back();
        out << " " << text << ",\"pawns\":[\n";
        const auto& pawns = cases[k]["pawns"];
        for (size_t i = 0; i < pawns.size(); ++i)
            out << "  " << pawns[i].dump() << (i + 1 < pawns.size() ? ",\n" : "\n");
        out << " ]}" << (k + 1 < cases.size() ? ",\n" : "\n");
    }
    out << "]\n";
}

std::vector<json> readRecord(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return {};
    return json::parse(in).get<std::vector<json>>();
}

// Compares or, when updating, rewrites one record file.
void checkRecord(const std::string& file, const std::vector<json>& got) {
    if (updating()) {
        writeRecord(kDir / file, got);
        std::printf("recorded %zu cases in %s\n", got.size(), file.c_str());
        return;
    }
    const auto want = readRecord(kDir / file);
    ASSERT_EQ(want.size(), got.size()) << file << " holds another number of cases";
    for (size_t k = 0; k < got.size(); ++k) {
        json head = got[k], want_head = want[k];
        head.erase("pawns");
        want_head.erase("pawns");
        EXPECT_EQ(want_head, head) << file << " case " << k + 1;
        EXPECT_EQ(want[k]["pawns"], got[k]["pawns"]) << file << " case " << k + 1;
    }
}

std::string answerOf(const std::string& line) {
    bool failed = false;
    std::string diagnostics;
    std::string out = answer_request(shippedTables(), line, std::nullopt, failed, diagnostics);
    EXPECT_FALSE(failed) << out << diagnostics;
    return out;
}

TEST(GoldenBattles, SeededRequestsGiveTheirRecordedAnswers) {
    const auto lines = requestLines();
    ASSERT_GE(lines.size(), 30u);
    std::vector<json> got;
    for (const auto& line : lines) {
        got.push_back(summarise(answerOf(line)));
        got.back()["case"] = got.size();
    }
    checkRecord("requests_record.json", got);
}

// What the server stores must replay: every recorded answer's report, summons included, is
// accepted by --replay and runs the same number of frames.
TEST(GoldenBattles, EveryStoredReportReplays) {
    for (const auto& line : requestLines()) {
        const std::string answer = answerOf(line);
        try {
            const json replayed = json::parse(replay_report(shippedTables(), answer, "answer"));
            EXPECT_EQ(replayed["frames"], json::parse(answer)["frames"]) << line;
        } catch (const battle_error& e) {
            ADD_FAILURE() << e.what() << "\n  request: " << line;
        }
    }
}

// The set must keep exercising what it was chosen for.
TEST(GoldenBattles, RequestsCoverEveryTypeSummonsAndRebirths) {
    std::set<int> types;
    bool summon = false, rebirth = false, empty_side = false;
    for (const auto& line : requestLines()) {
        const json req = json::parse(line);
        types.insert(req["battle_type"].get<int>());
        empty_side = empty_side || req["team_2"].empty();
        const json a = json::parse(answerOf(line));
        for (const auto& m : a["battle_report"]["model"]) summon = summon || m["pawn_type"] == 3;
        // A pawn seen at 0 HP and later above it was reborn.
        std::set<int> fallen;
        const auto& frames = a["battle_report"]["command"];
        std::vector<int> order;
        for (const auto& [key, cmds] : frames.items()) order.push_back(std::stoi(key));
        std::sort(order.begin(), order.end());
        for (int f : order)
            for (const auto& cmd : frames[std::to_string(f)]) {
                if (cmd[0] != 6) continue;
                if (cmd[3].get<double>() <= 0)
                    fallen.insert(cmd[1].get<int>());
                else if (fallen.count(cmd[1].get<int>()))
                    rebirth = true;
            }
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(summon);
    EXPECT_TRUE(rebirth);
    EXPECT_TRUE(empty_side);
}

// What the world keeps between frames instead of working out again must agree with a
// fresh count at the end of every frame of every recorded fight, through the pushes,
// deaths, summons and rebirths they hold: the pawns in a scripted movement, and each
// pawn's remembered cell.
TEST(GoldenBattles, KeptAnswersMatchFreshOnesEveryFrame) {
    int pushed_frames = 0;
    for (const auto& line : requestLines()) {
        const json req = json::parse(line);
        admin_server server(shippedTables(), req["battle_type"].get<int>(), req["team_1"], req["team_2"],
                            req.value("seed", int64_t{1}));
        auto& w = server.world();
        null_diagnostics quiet;
        w.set_diagnostics(&quiet);
        w.setupEntities();
        for (int i = 0; i <= consts::game_loops && !w.isBattleEnd(); ++i) {
            if (w.mp_protect.value_or(0) > 0)
                w.mpLoop();
            else
                w.loop();
            int moving = 0;
            for (int id = 1; id < w.c.max_pawn_entity; ++id) {
                if (w.c.movement[id] && w.c.movement[id]->is_skill_movement) ++moving;
                const cell fresh = lib::posToGridPos(w.c.pos_x[id], w.c.pos_y[id]);
                ASSERT_EQ(w.pawnCell(id), fresh) << line << "\n  frame " << w.count << ", pawn " << id;
            }
            ASSERT_EQ(w.c.skill_movers, moving) << line << "\n  frame " << w.count;
            if (moving > 0) ++pushed_frames;
        }
    }
    EXPECT_GT(pushed_frames, 0) << "no recorded fight pushes a pawn";
}

// Workers must not change an answer or its place: every line answered as alone, in
// input order, a bad line answered with its error in its own place.
TEST(GoldenBattles, BatchAnswersAlikeOnOneAndEightThreads) {
    const auto lines = requestLines();
    std::string input;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (k == 3) input += "{\"battle_type\": 1, \"team_1\": [\n";
        if (k == 5) input += "   \n";
        input += lines[k] + "\n";
    }
    std::vector<std::string> outs;
    for (int threads : {1, 8}) {
        std::istringstream in(input);
        std::ostringstream out, err;
        EXPECT_FALSE(run_batch(shippedTables(), {threads, std::nullopt}, in, out, err))
            << "the bad line failed";
        EXPECT_EQ(err.str(), "ozu-battle: the fight request is not valid JSON\n");
        outs.push_back(out.str());
    }
    EXPECT_EQ(outs[0], outs[1]);
    std::vector<std::string> answers;
    std::istringstream read(outs[1]);
    for (std::string line; std::getline(read, line);) answers.push_back(line);
    ASSERT_EQ(answers.size(), lines.size() + 1);
    EXPECT_TRUE(json::parse(answers[3]).contains("error"));
    answers.erase(answers.begin() + 3);
    const auto want = readRecord(kDir / "requests_record.json");
    ASSERT_EQ(want.size(), answers.size());
    for (size_t k = 0; k < answers.size(); ++k)
        EXPECT_EQ(want[k]["hash"], hashOf(answers[k])) << "line " << k + 1;
}

// Campaign worlds are driven by the battle scene, not by requests: these run them the
// way the scene does, wave after wave, and record every view command they emit.
class hashing_sink final : public view_sink {
public:
    void push(view_command&& cmd) override {
        const int code = static_cast<int>(cmd.code);
        f.add(&code, sizeof code);
        f.add(&cmd.argc, sizeof cmd.argc);
        for (int i = 0; i < cmd.argc; ++i) {
            const auto& a = cmd.args[i];
            f.add(&a.k, sizeof a.k);
            if (a.k == vc_arg::kind::number) f.add(&a.num, sizeof a.num);
            if (a.k == vc_arg::kind::boolean) f.add(&a.flag, sizeof a.flag);
            if (a.k == vc_arg::kind::text) f.add(a.text().data(), a.text().size());
        }
        ++commands;
    }
    fnv f;
    long commands = 0;
};

struct wave_case {
    std::vector<int> heroes;
    std::vector<std::vector<int>> waves;  // monster ids per wave
    int64_t seed;
    bool guild = false;  // starts at wave 2 and keeps its clock
};

json runWaves(const wave_case& wc) {
    const auto& t = shippedTables();
    model_lists lists(2);
    for (int id : wc.heroes)
        lists[1].push_back(std::make_shared<pawn_model>(
            *t,
            json{{"table_id", id}, {"star", 5}, {"lev", 60}, {"color", 10}, {"equips", {1, 1, 1, 1, 1, 1}}}));
    for (const auto& wave : wc.waves) {
        lists.emplace_back();
        for (int id : wave) lists.back().push_back(std::make_shared<monster_model>(*t, id));
    }
    std::unique_ptr<model_admin_normal> w =
        wc.guild ? std::make_unique<model_admin_guild>(t, std::move(lists), pawn_states{}, json{{"index", 2}})
                 : std::make_unique<model_admin_normal>(t, std::move(lists));
    hashing_sink sink;
    w->set_sink(&sink);
    w->seed(wc.seed);
    w->auto_mp = 1;
    w->mp_protect = 0;  // pause for big skills as the scene does
    w->setupEntities();
    json frames = json::array();
    for (int guard = 0; guard < 20; ++guard) {
        for (int i = 0; i < 2701 && !w->isBattleEnd(); ++i)
            w->mp_protect.value_or(0) > 0 ? w->mpLoop() : w->loop();
        frames.push_back(w->count);
        const bool won_wave = !w->c.original_alive_pawn_1.empty() && w->c.original_alive_pawn_2.empty();
        if (!won_wave || w->now_wave() >= w->total_wave()) break;
        w->todoAfterCombat();
        for (int id : id_snapshot(w->c.alive_pawn_1))
            if (w->c.pawn_entity[id]->pawnType() == enums::pawn_type::summon) w->clearPawn(id);
        w->set_now_wave(w->now_wave() + 1);
        w->nextWaveAction();
    }
    json pawns = json::array();
    for (int id = 1; id < w->c.max_pawn_entity; ++id)
        pawns.push_back({{"id", id},
                         {"table_id", w->model_of(id)->getTableID()},
                         {"team", w->d.team_type[id]},
                         {"hp", w->c.hp[id]},
                         {"mp", w->c.mp[id]},
                         {"harm", w->o.harm[id]},
                         {"kill", w->o.kill[id]}});
    return {{"hash", sink.f.hex()},
            {"commands", sink.commands},
            {"wave_frames", frames},
            {"wave", w->now_wave()},
            {"pawns", pawns}};
}

TEST(GoldenBattles, WaveBattlesGiveTheirRecordedCommands) {
    const std::vector<int> heroes = {10001011, 10001033, 10001023, 10001007, 10001018};
    const std::vector<wave_case> cases = {
        {heroes, {{80110501, 80110502}, {80110503, 80110504, 80110505}, {80110500}}, 11},
        {{10001043, 10001039, 10001061}, {{60016001, 60017001}, {80210501, 80210502}, {80210500}}, 12},
        {heroes, {{80110501}, {80110502, 80110503}, {80110600, 80110601}}, 13, true},
        {{10001001}, {{80110501, 80110502, 80110503}, {80110504}}, 14},
    };
    std::vector<json> got;
    for (const auto& wc : cases) {
        got.push_back(runWaves(wc));
        got.back()["case"] = got.size();
    }
    checkRecord("waves_record.json", got);
}

}  // namespace
