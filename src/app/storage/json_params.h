#pragma once

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ozu {

// A parameter counts as given when present and not null; 0, false and "" are values.
inline bool hasParam(const nlohmann::json& params, std::string_view key) {
    if (!params.is_object()) return false;
    auto it = params.find(key);
    return it != params.end() && !it->is_null();
}

inline bool hasParams(const nlohmann::json& params, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys)
        if (!hasParam(params, key)) return false;
    return true;
}

// The parameter, or a fallback when it is absent.
inline nlohmann::json paramOr(const nlohmann::json& params, std::string_view key, nlohmann::json fallback) {
    return hasParam(params, key) ? params.find(key).value() : fallback;
}

}  // namespace ozu
