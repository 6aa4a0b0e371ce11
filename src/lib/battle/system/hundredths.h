#pragma once

#include <cmath>
#include <cstdint>

namespace battle::system {

// std::floor without the library call; exact, since every double of magnitude 2^52 or
// more is whole already.
inline double floor_whole(double x) {
    if (!(std::fabs(x) < 4503599627370496.0)) return std::floor(x);
    const double t = static_cast<double>(static_cast<int64_t>(x));
    return t > x ? t - 1 : t;
}

// A recorded number: floored to two decimals. Inline: the recording floors every
// number of every command.
inline double floor2(double v) {
    // The small nudge keeps values such as 0.29, whose product with 100 falls just
    // short of a whole number, from losing a hundredth; + 0.0 turns -0 into 0.
    return floor_whole(v * 100 + 1e-7) / 100 + 0.0;
}
}  // namespace battle::system
