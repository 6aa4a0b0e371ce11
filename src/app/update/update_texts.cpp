/*
 * Formats progress, speed and version for the update screen, and holds the largest progress
 * fraction offered so far.
 */
#include "app/update/update_texts.h"

#include <algorithm>
#include <cstdio>

namespace ozu {

std::string percentText(std::int64_t done, std::int64_t total) {
    // A total of zero or less gives 0 instead of a division: 0 of 0 reads "  0.00%", 1 of 3 reads
    // " 33.33%".
    const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6.2f%%", fraction * 100);
    return buf;
}

std::string speedText(double kilobytesPerSecond) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2fKB/S", kilobytesPerSecond);
    return buf;
}

std::string versionLabelText(const std::string& version) {
    return "v" + version;
}

std::string fillPlaceholder(const std::string& format, const std::string& value) {
    const std::size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + value + format.substr(at + 2);
}

double ProgressMaximum::offer(double fraction) {
    // Clamped before it is kept, so a stray 1.2 cannot leave the maximum above 1.
    max_ = std::max(max_, std::clamp(fraction, 0.0, 1.0));
    return max_;
}

}  // namespace ozu
