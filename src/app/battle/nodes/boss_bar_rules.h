#pragma once

#include <cmath>

namespace ozu {

// How a world boss's HP is cut into bar segments: segments of `SEGMENT` HP counted from the top,
// and a last segment at the bottom that takes the rest (one to two segments' worth), so the bar
// never ends on a sliver.
class BossBarSegments {
public:
    static constexpr double SEGMENT = 100000;

    explicit BossBarSegments(double startHp)
        : start_(startHp), last_(startHp < SEGMENT ? startHp : std::fmod(startHp, SEGMENT) + SEGMENT) {
        atStart_ = displayed_ = needed_ = count(startHp);
    }

    // Segments needed to show an HP value.
    int count(double hp) const {
        const double above = std::max(hp - last_, 0.0);
        return static_cast<int>(std::ceil(above / SEGMENT)) + 1;
    }
    // What is left of the segment the HP value lies in, 0..1; a value on a boundary shows the
    // segment below it full.
    double fraction(double hp) const {
        if (count(hp) == 1) return last_ > 0 ? std::max(hp, 0.0) / last_ : 0;
        const double rest = std::fmod(hp - last_, SEGMENT);
        return rest == 0 ? 1 : rest / SEGMENT;
    }
    // Takes an HP report; false when it changes nothing (at or above the start).
    bool report(double hp) {
        if (hp >= start_) return false;
        hp_ = hp;
        needed_ = count(hp);
        return true;
    }
    // Segments still shown above those the last report needs: each drains and rolls away.
    bool draining() const { return displayed_ > needed_; }
    // The top segment has drained: the next one takes the top.
    void roll() {
        if (displayed_ > needed_) --displayed_;
    }
    // The counter after a roll: segments broken plus one.
    int counter() const { return atStart_ - needed_ + 1; }

    double start() const { return start_; }
    double lastSegment() const { return last_; }
    double hp() const { return hp_; }
    int atStart() const { return atStart_; }
    int displayed() const { return displayed_; }
    int needed() const { return needed_; }

private:
    double start_;
    double last_;
    double hp_ = start_;
    int atStart_ = 1, displayed_ = 1, needed_ = 1;
};

// The healing a friendly boss receives above its starting HP: a drop below the start is no
// healing, and healing back up to the start is not counted either.
class CureCount {
public:
    explicit CureCount(double startHp) : start_(startHp), lastHp_(startHp) {}

    // Takes an HP report; true when it counted healing.
    bool report(double hp) {
        if (hp <= start_) return false;
        if (hp < lastHp_) {
            lastHp_ = hp;
            return false;
        }
        cure_ += hp - lastHp_;
        lastHp_ = hp;
        return true;
    }
    double cure() const { return cure_; }
    double lastHp() const { return lastHp_; }

private:
    double start_;
    double lastHp_;
    double cure_ = 0;
};

}  // namespace ozu
