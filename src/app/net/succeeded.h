#pragma once

#include <nlohmann/json.hpp>

#include "app/core/error_code.h"

namespace ozu {

// The one test of whether a request did what it asked: the answer arrived (OK) and carries no
// error code, or the code 0. A model changes its state only when this holds.
bool succeeded(error err, const nlohmann::json& answer);

}  // namespace ozu
