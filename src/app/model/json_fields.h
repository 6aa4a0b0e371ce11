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

// The list of an answer that is one: bare, or in the field the development server wraps it in
// (an answer there must be a map). Empty when it holds neither.
inline nlohmann::json answerList(const nlohmann::json& answer, std::string_view key = "list") {
    if (answer.is_array()) return answer;
    const nlohmann::json& wrapped = jsonField(answer, key);
    return wrapped.is_array() ? wrapped : nlohmann::json::array();
}

}  // namespace ozu
