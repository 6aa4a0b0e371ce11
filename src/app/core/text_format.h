#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ozu {

// One value for a placeholder of a translated text.
using FormatArg = std::variant<long long, double, std::string>;

// Fills the printf-style placeholders of a translated text ("%d天後", "VIP%d", "通關%s後開放"):
// %d %i %u %x %X %f %g %e %s %c and %%, with flags, width and precision. Translated texts come
// from tables that an update can replace, so a text whose placeholders do not match its
// arguments (too many, too few, a word for %d) gives the text itself, with an error logged. A
// number written with its groups ("3,000") fills %d as written.
std::string formatText(std::string_view pattern, const std::vector<FormatArg>& args);

// Appends month, day and hour of a time in the device's calendar, two digits each (the spans of
// the festival windows).
void appendMonthDayHour(long long seconds, std::vector<FormatArg>& out);

template <typename... Args>
std::string formatText(std::string_view pattern, const Args&... args) {
    [[maybe_unused]] const auto wrap = [](const auto& a) -> FormatArg {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<T, bool>)
            return static_cast<long long>(a);
        else if constexpr (std::is_integral_v<T>)
            return static_cast<long long>(a);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(a);
        else
            return std::string(a);
    };
    return formatText(pattern, std::vector<FormatArg>{wrap(args)...});
}

}  // namespace ozu
