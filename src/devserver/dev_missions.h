#pragma once

namespace ozu::dev {

class DevCall;

// Mission task kinds that the development server counts on the requests it handles.
namespace task {
inline constexpr long long FRIEND_GIFT = 101;
inline constexpr long long NORMAL_FIGHT = 102;
inline constexpr long long ELITE_FIGHT = 103;
inline constexpr long long GOLDEN_HAND = 104;
inline constexpr long long ARENA_FIGHT = 106;
inline constexpr long long SUMMON = 108;
inline constexpr long long BUY_ENERGY = 118;
}  // namespace task

// Counts `times` for every open mission of the kind; the moved records go into the answer.
void countMissions(DevCall& call, long long taskKind, long long times = 1);
// The stage missions of a stage just passed go into the answer with their new state.
void stagePassed(DevCall& call, long long stage);

}  // namespace ozu::dev
