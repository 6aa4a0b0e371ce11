#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ozu {

// The server sends many numbers either as JSON numbers or as their decimal text ("12"). These are
// the one way to read them.

// A finite JSON number, or a text that is exactly one decimal number; nothing for anything else
// (booleans, empty text, "12abc", "0x1f", "nan").
std::optional<double> parseNumber(const nlohmann::json& value);

// As parseNumber, a fraction cut toward zero; nothing outside the range of a long long.
std::optional<long long> wholeNumber(const nlohmann::json& value);

// What models read from answers: an absent (null) value gives nothing quietly; a present value
// that is no number logs an error naming `what` and gives nothing, so a bad field never stops the
// rest of an answer.
std::optional<double> readNumber(const nlohmann::json& value, std::string_view what);
std::optional<long long> readWhole(const nlohmann::json& value, std::string_view what);

// The field of a record (nothing when the record is no object or lacks the key), read as above.
std::optional<double> readNumberField(const nlohmann::json& record, std::string_view key);
std::optional<long long> readWholeField(const nlohmann::json& record, std::string_view key);

}  // namespace ozu
