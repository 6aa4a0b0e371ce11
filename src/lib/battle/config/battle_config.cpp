/*
 * Derives a whole-number battle seed from two processor-clock readings: the first, reversed as
 * text, seeds a generator, and one draw from it scales the second.
 */
#include "lib/battle/config/battle_config.h"
#include "lib/battle/config/checked.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace battle {

double reversed_clock_seed(double seconds) {
    char buf[64];
    // For 0.123456 seconds the text is "123.456", reversed "654.321", cut to "654.32". Changing
    // the format or the cut changes the seeds.
    std::snprintf(buf, sizeof buf, "%.14g", seconds * 1000);
    std::string text(buf);
    std::reverse(text.begin(), text.end());
    if (text.size() > 6) text.resize(6);
    // A reversed negative or exponent form is not a number; start from 0 then.
    char* end = nullptr;
    const double s = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : s;
}

uint64_t seed_bits(double seed) {
    if (seed == 0) seed = 0;  // -0 and 0 seed alike
    uint64_t bits;
    std::memcpy(&bits, &seed, sizeof bits);
    return bits;
}

int64_t seed_from_clock(double first_seconds, double second_seconds) {
    Random r(seed_bits(reversed_clock_seed(first_seconds)));
    const double t2 = second_seconds * 1000;
    // Adding 1 makes a zero second reading give seed 1, not 0.
    return to_int64(std::floor(r.uniform() * t2)) + 1;
}

int64_t default_seed() {
    const double t1 = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    const double t2 = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    return seed_from_clock(t1, t2);
}

}  // namespace battle
