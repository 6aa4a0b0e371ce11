#pragma once

#include <nlohmann/json.hpp>

#include "app/core/error_code.h"

namespace ozu {

class ModelContext;

// The server's notice that a piece is on (a hero's or a pet's): it comes as an error code but is
// a success, not a refusal.
inline constexpr long long EQUIP_DONE_NOTICE = 30001;

// True when the answer carries the notice; the `message` table's text for it then shows as a toast.
bool equipDoneNotice(const ModelContext& context, error err, const nlohmann::json& answer);

}  // namespace ozu
