#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/core/json_number.h"
#include "app/model/json_fields.h"

namespace ozu::guild_fields {

// A whole-number field of a guild record; 0 when absent.
inline long long whole(const nlohmann::json& record, std::string_view key, long long fallback = 0) {
    return readWholeField(record, key).value_or(fallback);
}

// A text field of a guild record; a number as its digits, anything else empty.
inline std::string text(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json& v = jsonField(record, key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return v.dump();
    return {};
}

}  // namespace ozu::guild_fields
