// A report's model list is written as text; it must be exactly what nlohmann::json dumps
// for the same records, or reports change and stored ones read differently.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/component/pawn.h"
#include "lib/battle/component/row_check.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/entity/input_check.h"

namespace {

using namespace battle;
using nlohmann::json;

// The tables are read and checked on the first call and kept in a static, so both tests and all
// golden battles share one loaded set.
const tables_ptr& shippedTables() {
    static const tables_ptr t =
        load_checked_battle_tables(std::filesystem::path(OZU_SOURCE_DIR) / "src/data/tables");
    return t;
}

// The entry as the library builds it: the model's record and the world's fields.
json libraryEntry(const pawn_model& m, int team_type, const pawn_state& s,
                  const std::array<double, 4>& output, int pawn_type) {
    // The library's object type keeps its keys sorted, so the order of these assignments doesn't
    // show in dump(). The text writer has no such help and must put its keys in that sorted order
    // itself.
    json e = m.toParams();
    e["team_type"] = team_type;
    // Starts as an object, not a default json, because a pawn with no given state must show as {}
    // and not as null.
    json state = json::object();
    // A positive master_id marks a summon; its hp, mp and is_reborn are then left out even if they
    // are set.
    if (s.master_id > 0) {
        state["master_id"] = s.master_id;
        state["attr_rate"] = s.attr_rate;
    } else {
        // An optional that is not set leaves its key out altogether, while one set to 0 is still
        // written.
        if (s.hp) state["hp"] = *s.hp;
        if (s.mp) state["mp"] = *s.mp;
        if (s.is_reborn) state["is_reborn"] = *s.is_reborn;
    }
    e["state"] = state;
    e["output"] = output;
    e["pawn_type"] = pawn_type;
    return e;
}

std::string textEntry(const pawn_model& m, int team_type, const pawn_state& s,
                      const std::array<double, 4>& output, int pawn_type) {
    std::string out;
    // The writer appends to what the string holds, so it gets an empty one and the result is this
    // entry alone.
    append_model_entry(out, m.params(), team_type, s, output, pawn_type);
    return out;
}

TEST(ModelList, EveryGoldenBattleListsItsPawnsAsTheLibraryWould) {
    std::ifstream in(std::filesystem::path(OZU_SOURCE_DIR) / "tests/lib/battle/golden/requests.jsonl");
    int battles = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const json request = json::parse(line);
        const fight_request r = read_fight_request(request);
        admin_server server(shippedTables(), r.battle_type, *r.team_1, *r.team_2, r.seed);
        const auto result = server.run();
        ASSERT_TRUE(result) << line;
        const auto& w = server.world();
        json expected = json::array();
        // Pawn ids start at 1, and max_pawn_entity is one past the last id in use.
        for (int id = 1; id < w.c.max_pawn_entity; ++id) {
            const auto& p = *w.c.pawn_entity[id];
            const auto out = w.pawnStates(id);
            // init_state is the state the pawn began with, while pawnStates is read after the run.
            // The first three outputs are floored to hundredths; the fourth is a count of kills
            // and is passed as it is.
            expected.push_back(
                libraryEntry(*w.model_of(id), p.team_type, p.init_state,
                             {system::floor2(out[0]), system::floor2(out[1]), system::floor2(out[2]), out[3]},
                             enums::num(p.pawnType())));
        }
        // Compares the whole list as one string, so brackets, commas and the order of pawns count
        // as well as the entries.
        ASSERT_EQ(result->report.model, expected.dump()) << line;
        ++battles;
    }
    // A golden file that fails to open gives no lines and would pass with nothing compared; this
    // count catches that.
    EXPECT_GE(battles, 30);
}

// Values no shipped battle has: negative, huge, fractional, tiny, -0, not finite, missing
// and present optional fields, every kind of state.
TEST(ModelList, AwkwardValuesAreWrittenAsTheLibraryDumpsThem) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> reals = {0.0,
                                       -0.0,
                                       1.0,
                                       -1.0,
                                       0.1,
                                       -2.5,
                                       1.0 / 3,
                                       12257.0,
                                       1234.56,
                                       1e-5,
                                       0.0001,
                                       5e-324,
                                       999999999999999.0,
                                       1e15,
                                       -1e15,
                                       123456789012345678.0,
                                       9007199254740993.0,
                                       1e21,
                                       1e300,
                                       -1e300,
                                       std::numeric_limits<double>::max(),
                                       inf,
                                       -inf,
                                       std::numeric_limits<double>::quiet_NaN()};
    const std::vector<int> wholes = {
        0, 1, -1, 7, 10001002, -12345678, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // The model is built from a row that exists, then its fields are overwritten directly, which
    // lets values through that no request could carry.
    pawn_model m(*shippedTables(), json{{"table_id", shippedTables()->partner.rows().begin()->first},
                                        {"star", 5},
                                        {"lev", 60},
                                        {"color", 7},
                                        {"equips", {1, 1, 1, 1, 1, 1}}});
    for (size_t k = 0; k < reals.size(); ++k) {
        // u runs five places ahead of v and wraps round: at k = 22, v is -inf and u is reals[27 %
        // 24], which is -1.
        const double v = reals[k], u = reals[(k + 5) % reals.size()];
        const int n = wholes[k % wholes.size()];
        m.table_id = n;
        m.star = v;
        m.level = u;
        m.color = k % 2 ? 7 : v;  // the colour also decides which skills show
        // The periods 3 and 4 give all four mixtures of the two ids: k = 0 has neither, k = 3
        // lacks the player, k = 4 lacks the partner, k = 1 has both.
        m.player_id = k % 3 ? std::optional<int>(n) : std::nullopt;
        m.partner_id = k % 4 ? std::optional<int>(~n) : std::nullopt;  // ~n: -n - 1, defined for every n
        // Equipment slots count from 1 and skill levels from 0. The different strides keep
        // neighbouring slots and lists from holding the same value, so a mixed-up slot shows.
        for (size_t i = 1; i <= 6; ++i) {
            m.equip[i] = reals[(k + i) % reals.size()];
            m.moneng[i] = -reals[(k + 2 * i) % reals.size()];
            m.fumo[i] = reals[(k + 3 * i) % reals.size()];
        }
        for (size_t i = 0; i < 5; ++i) m.skill_level[i] = reals[(k + 7 * i) % reals.size()];
        // The first state keeps its defaults. The others set hp alone, then mp with is_reborn,
        // then all three with is_reborn 0, which must still be written, and last a master.
        std::vector<pawn_state> states(5);
        states[1].hp = v;
        states[2].mp = u;
        states[2].is_reborn = n;
        states[3].hp = u;
        states[3].mp = v;
        states[3].is_reborn = 0;
        // n | 1 keeps the id from being 0, but not from being negative: at k = 5 it is -12345677,
        // so the entry is no summon's and its hp of 1 does appear. Even k gives a true summon.
        states[4].master_id = k % 2 ? n | 1 : 3;
        states[4].attr_rate = v;
        states[4].hp = 1;  // a summon's state is its master alone
        const std::array<double, 4> output{v, -u, reals[(k + 9) % reals.size()], static_cast<double>(n)};
        for (const auto& s : states)
            ASSERT_EQ(textEntry(m, n, s, output, ~n), libraryEntry(m, n, s, output, ~n).dump())
                << "case " << k;
    }
}

}  // namespace
