/*
 * Turns id lists into text and back, and splits text at a separator. readIds accepts what both
 * writers produce, so 3 and 7 come back with or without the closing bar.
 */
#include "app/storage/id_text.h"

#include <charconv>

namespace ozu {

// The plain comparison also holds for negative char values, for which std::isdigit is undefined.
static bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::vector<std::int64_t> readIds(std::string_view text) {
    std::vector<std::int64_t> ids;
    std::size_t i = 0;
    while (i < text.size()) {
        // A minus counts only right before a digit: "5-3" reads as 5 and -3, and "--4" as -4.
        bool negative = text[i] == '-' && i + 1 < text.size() && isDigit(text[i + 1]);
        if (!negative && !isDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        if (negative) ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        std::int64_t value = 0;
        // A run too long for 64 bits is dropped rather than read as a wrong id.
        auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, value);
        if (ec == std::errc()) ids.push_back(value);
    }
    return ids;
}

std::string teamText(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += std::to_string(id) + "|";
    return text;
}

std::string joinIds(const std::vector<std::int64_t>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) text += "|";
        text += std::to_string(ids[i]);
    }
    return text;
}

std::vector<std::string> splitText(std::string_view text, char separator) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            segments.emplace_back(text.substr(start));
            return segments;
        }
        segments.emplace_back(text.substr(start, at - start));
        // start may now equal the text's size, which find and substr accept: "3|7|" split at the
        // bar gives "3", "7" and an empty last segment.
        start = at + 1;
    }
}

}  // namespace ozu
