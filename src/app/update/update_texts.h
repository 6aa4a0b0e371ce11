#pragma once

#include <cstdint>
#include <string>

namespace ozu {

// "%6.2f%%" of done over total: six wide, two decimals, then the percent sign.
std::string percentText(std::int64_t done, std::int64_t total);
// Kilobytes per second as "%.2fKB/S".
std::string speedText(double kilobytesPerSecond);
// "v%s".
std::string versionLabelText(const std::string& version);
// The translation's one "%s" replaced by the value; the text unchanged when it has none.
std::string fillPlaceholder(const std::string& format, const std::string& value);

// The bar shows the largest fraction given since the scene started, so it never moves back.
class ProgressMaximum {
public:
    // The fraction the bar shows after this one is given (clamped to 0..1).
    double offer(double fraction);
    double shown() const { return max_; }
    void reset() { max_ = 0; }

private:
    double max_ = 0;
};

}  // namespace ozu
