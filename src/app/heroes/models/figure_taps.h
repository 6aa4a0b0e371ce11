#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ozu::figure_taps {

// What a tap on the hero's figure may play, by index 1 to 9.
inline constexpr std::array<std::string_view, 9> ANIMATIONS{"win",    "run",    "attack", "skill1", "skill2",
                                                            "skill3", "skill4", "skill5", "skill6"};
inline constexpr std::string_view IDLE = "wait3";

// The index played after `last` (0 before the first tap) with a random step of 1 to 8: the first
// index from there, going round once, that the model has and that was not played last. None when
// no index qualifies.
std::optional<int> pick(int last, int step, const std::function<bool(std::string_view)>& has);

// What loops once a tapped animation has played: the victory's own loop when the model has one,
// the run again, else the idle.
std::string after(std::string_view played, const std::function<bool(std::string_view)>& has);

}  // namespace ozu::figure_taps
