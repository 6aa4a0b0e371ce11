/*
 * Converts between JSON text and nlohmann::json values without letting a parse error throw, and
 * with one fixed form for fractional numbers. Encoding walks the value recursively and appends to
 * a single string owned by jsonEncode. Floats are formatted here, while the other scalars are left
 * to the library.
 */
#include "engine/io/json_helpers.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::optional<nlohmann::json> jsonDecode(std::string_view text) {
    // The last argument turns exceptions off; a failed parse then yields a discarded value, which
    // has to be caught before it reaches a caller.
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string numberToText(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

namespace {

void encode(const nlohmann::json& v, std::string& out) {
    switch (v.type()) {
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                out += nlohmann::json(it.key()).dump();
                out += ':';
                encode(it.value(), out);
            }
            out += '}';
            break;
        }
        case nlohmann::json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& e : v) {
                if (!first) out += ',';
                first = false;
                encode(e, out);
            }
            out += ']';
            break;
        }
        case nlohmann::json::value_t::number_float: {
            double d = v.get<double>();
            // printf would write nan or inf, so finiteness is tested first. A whole float loses
            // its fraction: 2.0 becomes 2 and decodes as an integer.
            out += std::isfinite(d) ? numberToText(d) : "null";
            break;
        }
        default:
            // Strings, integers, booleans and null: the library's own text is already exact.
            out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            break;
    }
}

}  // namespace

std::string jsonEncode(const nlohmann::json& value) {
    std::string out;
    encode(value, out);
    return out;
}

}  // namespace engine
