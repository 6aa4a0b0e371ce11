/*
 * Plays whole battles and counts the operator new calls made inside their frame loops, expecting
 * none once the arena has grown. Each helper builds a world on the caller's arena, runs it and
 * destroys it on return. The tests call a helper once to warm the arena, reset it, then repeat the
 * same fight and read the count. The reset has to come after the helper returns, because the world
 * lives on that memory until then. The last test checks which arena a model made mid-fight belongs
 * to.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "heap_counter.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/component/row_check.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/entity/battle_report.h"
#include "lib/battle/entity/input_check.h"
#include "lib/battle/entity/model_admin_normal.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/utils/utils.h"

namespace {

using namespace battle;
using battle::test::heap_count;
using nlohmann::json;

// Loaded on first use and shared by the tests, outside any open count.
const tables_ptr& shippedTables() {
    static const tables_ptr t = load_checked_battle_tables(std::string(OZU_SOURCE_DIR) + "/src/data/tables");
    return t;
}

// Parses one request per non-empty line. A file that cannot be opened gives an empty vector, which
// the size check in the golden test turns into a failure.
std::vector<json> goldenRequests() {
    std::ifstream in(std::string(OZU_SOURCE_DIR) + "/tests/lib/battle/golden/requests.jsonl");
    std::vector<json> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

// A batch worker's battle: the world on the lent arena, the report written into a buffer
// kept from battle to battle. The heap calls of its frames, set-up and the report's end
// left out.
size_t frameHeapCalls(const tables_ptr& t, const json& request, world_arena& arena, text_buffer& report) {
    const fight_request r = read_fight_request(request);
    admin_server server(t, r.battle_type, *r.team_1, *r.team_2, r.seed, &arena);
    null_diagnostics none;
    auto& w = server.world();
    w.set_diagnostics(&none);
    report.clear();
    report.append(report_head);
    // The caller's buffer is moved into the command output and comes back through take() after the
    // frames; without that hand-back the next battle would start from a moved-from buffer.
    w.o.command.write_after(std::move(report));
    w.setupEntities();
    size_t calls = 0;
    {
        // The count covers runFrames() alone, and must be read before this block closes.
        heap_count heap;
        server.runFrames();
        calls = heap.calls();
    }
    report = w.o.command.take();
    return calls;
}

// Summons, code "Y" targeting and every other mid-fight path included.
TEST(FightHeap, GoldenFramesOnAWarmArenaMakeNoHeapCall) {
    const auto& t = shippedTables();
    world_arena arena;
    text_buffer report;
    const auto requests = goldenRequests();
    ASSERT_EQ(requests.size(), 30u);
    size_t total = 0;
    std::string counts;
    for (size_t i = 0; i < requests.size(); ++i) {
        // The result is dropped on purpose: this run lets the arena and the report buffer grow to
        // what the request needs.
        frameHeapCalls(t, requests[i], arena, report);
        arena.reset();
        const size_t chunks = arena.chunk_count();
        const size_t calls = frameHeapCalls(t, requests[i], arena, report);
        arena.reset();
        EXPECT_EQ(arena.chunk_count(), chunks) << "request " << i + 1 << " grew the arena again";
        total += calls;
        // Kept per request so a failing total shows which battle allocated; built while no count
        // is open.
        counts += " " + std::to_string(calls);
    }
    EXPECT_EQ(total, 0u) << "heap calls by request:" << counts;
}

// A campaign stage: waves of monsters, summoned pawns cleared between them.
size_t waveHeapCalls(const tables_ptr& t, world_arena& arena) {
    // Index 0 stays empty and index 1 holds the player's side. Each wave is then appended, so the
    // three waves land at indexes 2, 3 and 4.
    model_lists lists(2);
    for (int id : {10001011, 10001033, 10001023, 10001007, 10001018})
        lists[1].push_back(std::make_shared<pawn_model>(
            *t,
            json{{"table_id", id}, {"star", 5}, {"lev", 60}, {"color", 10}, {"equips", {1, 1, 1, 1, 1, 1}}}));
    for (const auto& wave :
         std::vector<std::vector<int>>{{80110501, 80110502}, {80110503, 80110504, 80110505}, {80110500}}) {
        lists.emplace_back();
        for (int id : wave) lists.back().push_back(std::make_shared<monster_model>(*t, id));
    }
    model_admin_normal w(t, std::move(lists), pawn_states{}, json(), &arena);
    null_sink none;
    w.set_sink(&none);
    // A fixed seed makes the warm-up and the measured run the same fight, with the same demands on
    // the arena.
    w.seed(11);
    w.auto_mp = 1;
    w.mp_protect = 0;
    w.setupEntities();
    size_t calls = 0;
    // Three waves need three passes; the guard only stops a stage that fails to advance.
    for (int guard = 0; guard < 20; ++guard) {
        {
            // Opened anew for each wave, so the clearing and set-up between waves stay out of the
            // sum.
            heap_count heap;
            for (int i = 0; i < 2701 && !w.isBattleEnd(); ++i)
                w.mp_protect.value_or(0) > 0 ? w.mpLoop() : w.loop();
            calls += heap.calls();
        }
        // A wave is won when side 1 still has an original pawn alive and side 2 has none; anything
        // else, including running out of frames, ends the stage.
        const bool won_wave = !w.c.original_alive_pawn_1.empty() && w.c.original_alive_pawn_2.empty();
        if (!won_wave || w.now_wave() >= w.total_wave()) break;
        w.todoAfterCombat();
        // Walks a copy of the ids, so clearPawn() may change the live set during the loop.
        for (int id : std::vector<int>(w.c.alive_pawn_1.begin(), w.c.alive_pawn_1.end()))
            if (w.c.pawn_entity[id]->pawnType() == enums::pawn_type::summon) w.clearPawn(id);
        w.set_now_wave(w.now_wave() + 1);
        w.nextWaveAction();
    }
    // A zero count would mean little if the stage had stopped early, so the last wave must have
    // been reached.
    EXPECT_EQ(w.now_wave(), w.total_wave());
    return calls;
}

TEST(FightHeap, AStageOfWavesOnAWarmArenaMakesNoHeapCall) {
    const auto& t = shippedTables();
    world_arena arena;
    waveHeapCalls(t, arena);
    arena.reset();
    EXPECT_EQ(waveHeapCalls(t, arena), 0u);
}

// The client's pawn views keep a model past its world, so a model made mid-fight takes the
// arena only when the arena is lent; a world's own arena goes with it.
TEST(FightHeap, SummonedModelsTakeOnlyALentArena) {
    const auto& t = shippedTables();
    world_arena lent;
    // The cast gives both list elements one pointer type; a bare nullptr would leave the list's
    // type undeducible.
    for (world_arena* arena : {&lent, static_cast<world_arena*>(nullptr)}) {
        model_lists lists(2);
        lists[1].push_back(std::make_shared<pawn_model>(
            *t, json{{"table_id", 10001011}, {"star", 3}, {"lev", 10}, {"color", 2}}));
        lists.emplace_back();
        lists.back().push_back(std::make_shared<monster_model>(*t, 80110501));
        auto w = std::make_unique<model_admin_normal>(t, std::move(lists), pawn_states{}, json(), arena);
        null_sink none;
        w->set_sink(&none);
        w->seed(3);
        w->setupEntities();
        // The pawn itself is the world's, so only its model is kept.
        const model_ptr model =
            w->model_of(lib::newPawn(*w, 80110502, summon_params{}, 1, 3, 3, 0, 1, 0)->pawn_id);
        EXPECT_EQ(w->arena().holds(model.get()), arena != nullptr);
        // Only here is the world destroyed first: the model must still be readable through the
        // pointer kept above.
        if (!arena) {
            w.reset();
            EXPECT_EQ(model->getTableID(), 80110502);
        }
    }
}

}  // namespace
