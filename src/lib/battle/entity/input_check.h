#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lib/battle/config/consts.h"

// Fight requests come from players' clients and reports from storage: every value is checked
// for type and range where it enters, and the first one that breaks a rule stops the request
// with a battle_error that names it. docs/BATTLE_RUNNER.md lists the rules.
namespace battle {

namespace limits {
// Team 1 starts its k-th pawn in column -1 - 2k, and the grid ends at column -18.
inline constexpr size_t team_1 = 8;
// Three waves of five, the most the game sends against one side.
inline constexpr size_t team_2 = 15;
// Every pawn of a battle, summons included.
inline constexpr size_t report_pawns = 1024;
// A report, a request and a batch line alike.
inline constexpr size_t report_bytes = 16u << 20;
// A battle runs at most one frame past its time limit.
inline constexpr int replay_frames = consts::game_loops + 1;
inline constexpr int max_level = 100;
inline constexpr int max_enchant_level = 5;
inline constexpr int max_skill_level = 100;
}  // namespace limits

// A JSON value as a whole number from lo to hi (7.0 counts as 7); refused otherwise.
int64_t whole_field(const nlohmann::json& v, const std::string& what, int64_t lo, int64_t hi);
// A JSON number from lo to hi; refused otherwise.
double number_field(const nlohmann::json& v, const std::string& what, double lo, double hi);

// A hero's PawnParams; a summon's entry may leave out star and colour.
void check_pawn_params(const nlohmann::json& params, const std::string& what, bool summon = false);
// A team list of a fight request: PawnParams, or boss entries {id, hp, mp} for team 2 of
// battle type 2.
void check_team(const nlohmann::json& team, const char* name, int battle_type);

// The top of a fight request {"battle_type", "team_1", "team_2", optional "seed"}; the teams
// point into the request and are checked by the runner that builds them.
struct fight_request {
    int battle_type = 0;
    std::optional<int64_t> seed;
    const nlohmann::json* team_1 = nullptr;
    const nlohmann::json* team_2 = nullptr;
};
fight_request read_fight_request(const nlohmann::json& request);
// One entry of a report's model list, the pawn with id `pawn_id`.
void check_report_entry(const nlohmann::json& entry, int pawn_id);
// The frame a report's command key names: decimal digits only, 1 to limits::replay_frames.
std::optional<int> report_frame(std::string_view key);

// A text from the input as a message may show it: short, printable ASCII.
std::string shown(std::string_view text);

}  // namespace battle
