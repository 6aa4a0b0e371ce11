#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A text that is not one whole JSON value decodes to nothing (never an exception).
std::optional<nlohmann::json> jsonDecode(std::string_view text);

// Compact JSON text; fractional numbers as "%.14g" (0.1 stays "0.1"), integers exactly,
// and NaN or infinity (which JSON cannot hold) as null.
std::string jsonEncode(const nlohmann::json& value);

// "%.14g" of a number.
std::string numberToText(double value);

}  // namespace engine
