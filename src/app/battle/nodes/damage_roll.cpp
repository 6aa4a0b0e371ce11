/*
 * Rolls a shown number up to a higher one digit by digit. After start() returns true, tick() is
 * called until it returns true, and text() gives the digits to draw in between.
 */
#include "app/battle/nodes/damage_roll.h"

#include <algorithm>

namespace ozu {

std::vector<int> DamageRoll::getSplitNumber(long long n, std::size_t width) {
    std::vector<int> digits;
    do {
        digits.insert(digits.begin(), static_cast<int>(n % 10));
        n /= 10;
    } while (n > 0);
    while (digits.size() < width) digits.insert(digits.begin(), 0);
    return digits;
}

bool DamageRoll::start(long long damage, long long shown) {
    if (damage < 1 || damage <= shown) return false;
    damage_ = damage;
    final_ = getSplitNumber(damage);
    digits_ = getSplitNumber(std::max(shown, 0LL), final_.size());
    const auto length = static_cast<int>(final_.size());
    // A carry can change one place beyond the digits of the difference. From 1200 to 1250 three
    // places are taken, then the matching 2 is dropped, so two digits spin.
    int rolling = static_cast<int>(getSplitNumber(damage - shown).size()) + 1;
    rolling = std::min(rolling, length);
    if (digits_[static_cast<std::size_t>(length - rolling)] ==
        final_[static_cast<std::size_t>(length - rolling)])
        --rolling;
    rolling_ = rolling;
    counter_ = 1;
    return true;
}

bool DamageRoll::tick() {
    ++counter_;
    const std::size_t length = final_.size();
    if (counter_ % UPDATE_FRAMES == 0 && rolling_ > 0) {
        const std::size_t left = length - static_cast<std::size_t>(rolling_);
        digits_[left] = final_[left];
        --rolling_;
    }
    // The full copy also sets places a longer carry changed left of the spinning ones, as in 999
    // to 1000.
    if (rolling_ <= 0) {
        digits_ = final_;
        return true;
    }
    for (std::size_t i = length - static_cast<std::size_t>(rolling_); i < length; ++i)
        digits_[i] = (digits_[i] + 1) % 10;
    return false;
}

std::string DamageRoll::text() const {
    std::string text;
    for (int d : digits_) text += static_cast<char>('0' + d);
    return text;
}

}  // namespace ozu
