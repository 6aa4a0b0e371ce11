/*
 * Both the ordering and the strict three-part check rest on one parser that turns a dotted text
 * into numbers. Since the parts compare as numbers, 1.10.0 is newer than 1.9.9, though as text it
 * would sort below it.
 */
#include "app/update/version_text.h"

#include <array>
#include <charconv>
#include <vector>

namespace ozu {

namespace {

// Nine digits stay below 2^31, so a part fits even where long has 32 bits.
constexpr std::size_t MAX_DIGITS = 9;

// The numbers of a version text; nothing when it is not one.
std::optional<std::vector<long>> parts(std::string_view text) {
    std::vector<long> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('.', start);
        std::string_view p =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        if (p.empty() || p.size() > MAX_DIGITS) return std::nullopt;
        long v = 0;
        auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
        // from_chars stops at the first character it cannot use, so the pointer check is what
        // refuses "1.2.3a".
        if (ec != std::errc() || ptr != p.data() + p.size()) return std::nullopt;
        out.push_back(v);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (out.size() < 3) return std::nullopt;
    return out;
}

}  // namespace

int compareVersion(std::string_view a, std::string_view b) {
    auto pa = parts(a);
    if (!pa) return -1;
    auto pb = parts(b);
    if (!pb) return 1;
    for (std::size_t i = 0; i < 3; ++i) {
        if ((*pa)[i] != (*pb)[i]) return (*pa)[i] < (*pb)[i] ? -1 : 1;
    }
    return 0;
}

bool isVersionText(std::string_view text) {
    auto p = parts(text);
    return p && p->size() == 3;
}

}  // namespace ozu
