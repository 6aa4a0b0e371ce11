/*
 * Runs one battle: the constructor checks both teams and builds the seeded world, run steps it to
 * its end or the frame limit, and the star and damage are then read from the world's pawn lists.
 * The second run has the commands recorded straight into the caller's buffer, which
 * append_fight_answer wraps into a JSON answer. Standard exceptions thrown while the battle runs
 * are logged and become an empty result, whereas those from bad input reach the caller.
 */
#include "lib/battle/entity/admin_server.h"

#include "lib/battle/component/pawn.h"
#include "lib/battle/config/battle_config.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/entity/input_check.h"
#include "lib/battle/system/systems.h"

namespace battle {

namespace {

std::vector<model_ptr> hero_models(const battle_tables& t, const nlohmann::json& team) {
    std::vector<model_ptr> out;
    for (const auto& entry : team) out.push_back(std::make_shared<pawn_model>(t, entry));
    return out;
}

}  // namespace

admin_server::admin_server(tables_ptr tables, int battle_type, const nlohmann::json& team_1,
                           const nlohmann::json& team_2, std::optional<int64_t> seed, world_arena* arena)
    : tables_(std::move(tables)), battle_type_(battle_type) {
    if (battle_type < 1 || battle_type > 3)
        throw battle_error("unknown battle type " + std::to_string(battle_type));
    check_team(team_1, "team_1", battle_type);
    check_team(team_2, "team_2", battle_type);
    model_lists lists(3);
    lists[1] = hero_models(*tables_, team_1);
    pawn_states states;
    if (battle_type == 2) {
        for (const auto& e : team_2) {
            auto m = std::make_shared<monster_model>(*tables_, to_int(e["id"].get<double>()));
            pawn_state s;
            if (e.contains("hp")) s.hp = e["hp"].get<double>();
            if (e.contains("mp")) s.mp = e["mp"].get<double>();
            // Keyed by the model's address, which stays the same when the pointer moves into
            // lists. An entry without hp or mp leaves that field at pawn_state's default.
            states[m.get()] = s;
            lists[2].push_back(std::move(m));
        }
        world_ = std::make_unique<model_admin_output_boss>(tables_, std::move(lists), std::move(states),
                                                           nlohmann::json(), arena);
    } else {
        lists[2] = hero_models(*tables_, team_2);
        world_ = std::make_unique<model_admin_output>(tables_, std::move(lists), pawn_states{},
                                                      nlohmann::json(), arena);
    }
    world_->seed(seed ? *seed : default_seed());
}

void admin_server::logicLoop() {
    world_->setupEntities();
    runFrames();
}

void admin_server::runFrames() {
    auto& w = *world_;
    // The end is tested before each step, so a battle already over takes none; one that never ends
    // stops after game_loops + 1 steps.
    for (int i = 0; i < consts::game_loops + 1; ++i) {
        if (w.isBattleEnd()) break;
        if (w.mp_protect.value_or(0) > 0)
            w.mpLoop();
        else
            w.loop();
    }
}

// The frame limit is tested first, so a battle that reaches it is scored by timeOut even if team 1
// has nobody left. Otherwise losses decide, summons not counted: of 5 pawns, 5 living give 3
// stars, 4 give 2 and 3 give 1.
int admin_server::star() const {
    const auto& w = *world_;
    if (w.count >= consts::game_loops) return timeOut();
    if (w.c.alive_pawn_1.empty()) return 0;
    int living = 0, all = 0;
    for (int id : w.c.alive_pawn_1)
        if (w.c.pawn_entity[id]->pawnType() != enums::pawn_type::summon) ++living;
    for (int id : w.c.pawn_entity_1)
        if (w.c.pawn_entity[id]->pawnType() != enums::pawn_type::summon) ++all;
    if (living == all) return 3;
    if (all - living <= 1) return 2;
    return 1;
}

// Battle types other than 3 score 0 here. More living pawns wins, then more harm done by the
// living: at 3 against 3, harm 900 to 800 gives 1, and equal harm gives 0.
int admin_server::timeOut() const {
    if (battle_type_ != 3) return 0;
    const auto& w = *world_;
    auto tally = [&](const id_list& living) {
        int n = 0;
        double harm = 0;
        for (int id : living) {
            if (w.c.pawn_entity[id]->pawnType() == enums::pawn_type::summon) continue;
            ++n;
            harm += w.o.harm[id];
        }
        return std::pair{n, harm};
    };
    const auto [n1, h1] = tally(w.c.alive_pawn_1);
    const auto [n2, h2] = tally(w.c.alive_pawn_2);
    if (n1 != n2) return n1 > n2 ? 1 : 0;
    return h1 > h2 ? 1 : 0;
}

double admin_server::damage() const {
    const auto& w = *world_;
    double sum = 0;
    for (int id : w.c.pawn_entity_2) {
        const auto& p = *w.c.pawn_entity[id];
        if (p.pawnType() == enums::pawn_type::summon) continue;
        // Clamped for each pawn, so one above its init_hp cannot cancel damage to another: 100 to
        // 120 adds 0, 100 to 30 adds 70, and the sum is 70.
        sum += std::max(0.0, p.init_hp - w.c.hp[id]);
    }
    return sum;
}

std::string admin_server::pawnStates() const {
    std::string text;
    const auto& w = *world_;
    for (int id = 1; id < w.c.max_pawn_entity; ++id) {
        text += '|';
        text += std::to_string(w.model_of(id)->getTableID());
    }
    return text;
}

void admin_server::logError(const std::string& message) const {
    const auto& w = *world_;
    w.diagnose(severity::error, "[battle error] " + message);
    w.diagnose(severity::error,
               "frame " + std::to_string(w.count) + ", seed " + std::to_string(w.seed_value()));
    // The size and null checks matter because run also lands here when setupEntities throws,
    // before all pawns need exist.
    for (int id = 1; id < w.c.max_pawn_entity && static_cast<size_t>(id) < w.c.pawn_entity.size(); ++id)
        if (w.model_of(id))
            w.diagnose(severity::error,
                       "pawn " + std::to_string(id) + " " + w.model_of(id)->toParams().dump());
}

std::optional<fight_result> admin_server::run() {
    try {
        logicLoop();
        fight_result r;
        r.star = star();
        r.report = world_->writeReport(r.star);
        world_->diagnose(severity::info, pawnStates());
        r.damage = damage();
        r.frames = world_->count;
        r.seed = world_->seed_value();
        return r;
    } catch (const std::exception& e) {
        logError(e.what());
        return std::nullopt;
    }
}

std::optional<fight_result> admin_server::run(text_buffer& report) {
    const size_t start = report.size();
    report.append(report_head);
    auto& record = world_->o.command;
    // The record holds the caller's buffer during the battle, and take returns it on both
    // outcomes, so cutting at start brings back the earlier text after a failure.
    record.write_after(std::move(report));
    auto r = run();
    report = record.take();
    if (!r) {
        report.cut(start);
        return r;
    }
    r->report.command = nullptr;
    append_report_tail(report, r->report);
    return r;
}

bool append_fight_answer(text_buffer& out, const tables_ptr& tables, const nlohmann::json& request,
                         std::optional<int64_t> default_seed, diagnostic_sink* log, world_arena* arena) {
    const fight_request r = read_fight_request(request);
    // The request's own seed wins over default_seed; with neither, the constructor calls the
    // function of that name.
    admin_server server(tables, r.battle_type, *r.team_1, *r.team_2, r.seed ? r.seed : default_seed, arena);
    null_diagnostics none;
    server.world().set_diagnostics(log ? log : &none);
    const size_t start = out.size();
    // Written before the battle because the report goes right behind this key; start is taken
    // earlier, so a failure removes the key too.
    out.append("{\"battle_report\":");
    auto result = server.run(out);
    if (!result) {
        out.cut(start);
        return false;
    }
    out.append(",\"damage\":");
    append_number(out, system::floor2(result->damage));
    out.append(",\"frames\":" + std::to_string(result->frames));
    out.append(",\"seed\":" + std::to_string(result->seed));
    out.append(",\"star\":" + std::to_string(result->star) + "}");
    return true;
}

std::string run_fight_request(const tables_ptr& tables, const nlohmann::json& request,
                              std::optional<int64_t> default_seed, diagnostic_sink* log) {
    text_buffer out;
    if (!append_fight_answer(out, tables, request, default_seed, log)) return {};
    return out.str();
}

}  // namespace battle
