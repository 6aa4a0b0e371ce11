#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/node.h"

namespace ozu {

// One hero of an arena opponent's defence ({table_id, color, star, level}) as an avatar of that
// size, with its border, stars and level.
engine::NodePtr defenceAvatar(const nlohmann::json& hero, float size, const std::string& name);

}  // namespace ozu
