#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace ozu {

// A record's field as the server sent it; null when the record is no map or lacks the field.
inline const nlohmann::json& jsonField(const nlohmann::json& record, std::string_view key) {
    static const nlohmann::json none;
    if (!record.is_object()) return none;
    auto it = record.find(key);
    return it == record.end() ? none : *it;
}

}  // namespace ozu
