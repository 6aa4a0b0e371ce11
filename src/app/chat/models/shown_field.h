#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/model/json_fields.h"

namespace ozu {

// A broadcast's field shown as text: a text as it stands, a whole number in decimals, anything
// else empty.
inline std::string shownField(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json& v = jsonField(record, key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return {};
}

}  // namespace ozu
