#pragma once

#include <nlohmann/json.hpp>

#include "app/driver/driver_script.h"

namespace ozu {

// The debug battle step with a "mode": the arena and peak-arena replays of a report file (3, 5),
// the world boss after its start request (6), and the developer test duel (-2).
// Throws std::invalid_argument with the reason for a step it cannot read.
DriverScript::Step battleModeStep(const nlohmann::json& arg);

}  // namespace ozu
