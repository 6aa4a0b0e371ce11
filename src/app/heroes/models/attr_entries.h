#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "lib/battle/config/attr_array.h"

namespace ozu {

// One line of the hero's attribute list.
struct AttrEntry {
    enum class Kind { DESCRIPTION, TITLE, GROWTH, ATTRIBUTE };
    Kind kind = Kind::ATTRIBUTE;
    // The title's or growth row's translation key.
    std::string key;
    double num = 0;
    int id = 0;
    bool stripe = false;
};

// The description, then three sections: a title, in the first the three growth values (strength,
// agility, intellect), then each attribute of the section whose base or bonus part is not 0.
// A section left without rows loses its title. `sectionOf` gives an attribute's section (1-3).
std::vector<AttrEntry> makeAttrEntries(const battle::attr_array& base, const battle::attr_array& bonus,
                                       const std::array<double, 3>& growth,
                                       const std::function<int(int)>& sectionOf);

// The value shown for a base part: whole, never below 0.
long long shownBase(double base);

}  // namespace ozu

namespace ozu {

// The chart's corner of each of the six role rates (0-100): centre (85, 74), 80 points for 100,
// the first axis at 120 degrees and each next one 60 degrees clockwise.
std::array<std::array<double, 2>, 6> chartCorners(const std::array<double, 6>& rates);

}  // namespace ozu
