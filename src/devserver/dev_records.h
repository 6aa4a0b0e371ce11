#pragma once

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

// The day's world bosses and the session player's tries for them, as the world boss answers give
// them: {boss_infos, self_info}, both by boss index.
nlohmann::json worldBossInfo(DevCall& call);

}  // namespace ozu::dev
