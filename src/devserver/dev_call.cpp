/*
 * Turns the raw JSON of a request into checked values and hands handlers the store, tables and
 * rules of the server behind the call. The number readers build on one another: whole asks
 * optionalWhole, which passes a present value to wholeOf, where the kind and range are tested. A
 * failed check leaves by a thrown DevRefusal, so a caller that gets a value back need not test it
 * again.
 */
#include "devserver/dev_call.h"

#include "devserver/dev_server.h"

namespace ozu::dev {

nlohmann::json DevRefusal::body() const {
    nlohmann::json out = nlohmann::json::object();
    // The extra fields go in first, so that the code and message written after them win over a
    // field of the same name.
    if (fields.is_object()) out = fields;
    out["error_code"] = code;
    out["error_msg"] = message;
    return out;
}

DevStore& DevCall::store() const {
    return server_.store();
}

const DevTables& DevCall::tables() const {
    return server_.tables();
}

const DevRules& DevCall::rules() const {
    return server_.rules();
}

DevPlayer& DevCall::player() {
    if (!player_)
        throw DevRefusal(code::SESSION_EXPIRED, server_.tables().messageText(code::SESSION_EXPIRED));
    return *player_;
}

long long DevCall::wholeOf(const nlohmann::json& value, Range range) const {
    const std::optional<long long> n = wholeNumber(value);
    if (!n || !range.holds(*n)) refuse(code::BAD_REQUEST);
    return *n;
}

std::optional<long long> DevCall::optionalWhole(std::string_view key, Range range) const {
    if (!params_.is_object()) return std::nullopt;
    auto it = params_.find(key);
    // An explicit null counts as missing; a present value of the wrong kind is refused in wholeOf
    // instead.
    if (it == params_.end() || it->is_null()) return std::nullopt;
    return wholeOf(*it, range);
}

long long DevCall::whole(std::string_view key, Range range) const {
    auto v = optionalWhole(key, range);
    if (!v) refuse(code::BAD_REQUEST);
    return *v;
}

const nlohmann::json& DevCall::list(std::string_view key, std::size_t most) const {
    if (!params_.is_object()) refuse(code::BAD_REQUEST);
    auto it = params_.find(key);
    if (it == params_.end() || !it->is_array() || it->size() > most) refuse(code::BAD_REQUEST);
    return *it;
}

// A missing or null field gives an empty list here, whereas list() refuses it.
std::vector<long long> DevCall::idList(std::string_view key, std::size_t most) const {
    std::vector<long long> ids;
    if (!params_.is_object()) return ids;
    auto it = params_.find(key);
    if (it == params_.end() || it->is_null()) return ids;
    if (!it->is_string()) {
        ids.push_back(wholeOf(*it, range::ID));
        return ids;
    }
    std::string_view text = it->get_ref<const std::string&>();
    while (!text.empty()) {
        const std::size_t bar = text.find('|');
        const std::string_view piece = text.substr(0, bar);
        if (!piece.empty()) {
            const std::optional<long long> id = wholeNumber(piece);
            // The count is tested before the push: with `most` 2, "3|7|9" is refused at the 9.
            if (!id || !range::ID.holds(*id) || ids.size() == most) refuse(code::BAD_REQUEST);
            ids.push_back(*id);
        }
        // Without a further bar the piece was the whole rest; "3|7|" ends through the loop
        // condition instead, its rest being empty.
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return ids;
}

// A missing field and one that is no string both read as empty, so a caller cannot tell them
// apart.
std::string DevCall::text(std::string_view key) const {
    if (!params_.is_object()) return {};
    auto it = params_.find(key);
    return it != params_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

long long DevCall::times(long long a, long long b) const {
    const std::optional<long long> n = checkedProduct(a, b);
    if (!n) refuse(code::BAD_REQUEST);
    return *n;
}

long long DevCall::plus(long long a, long long b) const {
    const std::optional<long long> n = checkedSum(a, b);
    if (!n) refuse(code::BAD_REQUEST);
    return *n;
}

}  // namespace ozu::dev
