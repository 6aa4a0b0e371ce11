#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "lib/battle/entity/model_admin_output.h"

namespace battle {

// What a finished headless battle hands back.
struct fight_result {
    int star = 0;
    double damage = 0;
    int frames = 0;
    int64_t seed = 0;
    battle_report report;
};

// The headless battle runner: builds the pawns and the recording world of a fight
// between two teams, runs it to its end and reads the results.
class admin_server {
public:
    // battle_type 1 (players), 2 (boss: team 2 holds {id, hp, mp}) or 3 (players, judged
    // at time-out). Bad input stops with a battle_error before any world exists.
    // arena: lent to the world (see model_admin); it must outlive this server.
    admin_server(tables_ptr tables, int battle_type, const nlohmann::json& team_1,
                 const nlohmann::json& team_2, std::optional<int64_t> seed = std::nullopt,
                 world_arena* arena = nullptr);

    // Runs the battle. On failure returns nothing; the world's diagnostics get the error
    // and every pawn's PawnParams.
    std::optional<fight_result> run();
    // The same, the report's text added to the end of `report` (as it was on failure):
    // the commands are written there as they are recorded, and the result's report holds
    // none of them.
    std::optional<fight_result> run(text_buffer& report);

    model_admin_output& world() { return *world_; }
    int battle_type() const { return battle_type_; }

    // Steps of run, exposed for tests: logicLoop sets the world up and runs its frames.
    void logicLoop();
    void runFrames();
    int star() const;
    int timeOut() const;
    double damage() const;
    // The table ids of all pawns, each behind "|"; run logs it to the world's diagnostics.
    std::string pawnStates() const;

private:
    void logError(const std::string& message) const;

    tables_ptr tables_;
    int battle_type_;
    std::unique_ptr<model_admin_output> world_;
};

// A fight request as JSON: {"battle_type", "team_1", "team_2", optional "seed"}; the
// answer {"star", "damage", "frames", "seed", "battle_report"} as JSON text.
// Bad input throws a battle_error with a message for the user; a battle that fails
// answers "" and leaves its diagnostic in `log` (dropped when there is none).
std::string run_fight_request(const tables_ptr& tables, const nlohmann::json& request,
                              std::optional<int64_t> default_seed, diagnostic_sink* log = nullptr);
// The same answer added to the end of `out`, so a caller can keep one buffer for many
// answers; false (and `out` as it was) when the battle failed. The world is gone on
// return, so a lent arena may be reset then.
bool append_fight_answer(text_buffer& out, const tables_ptr& tables, const nlohmann::json& request,
                         std::optional<int64_t> default_seed, diagnostic_sink* log = nullptr,
                         world_arena* arena = nullptr);

}  // namespace battle
