#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ozu {

// The boss display's damage counter: from the damage shown to the new one, the trailing digits
// that differ spin, and every sixth tick the leftmost spinning digit stops at its final value.
class DamageRoll {
public:
    static constexpr int UPDATE_FRAMES = 6;

    // The decimal digits of n, padded with leading zeros to at least `width`.
    static std::vector<int> getSplitNumber(long long n, std::size_t width = 0);

    // Starts a roll from `shown` to `damage`; false when there is nothing to roll (a damage below 1
    // or not above the one shown).
    bool start(long long damage, long long shown);
    // One tick of the roll; true once every digit stands at its final value.
    bool tick();

    std::string text() const;
    int rolling() const { return rolling_; }
    long long damage() const { return damage_; }

private:
    std::vector<int> digits_, final_;
    int rolling_ = 0;
    int counter_ = 1;
    long long damage_ = 0;
};

}  // namespace ozu
