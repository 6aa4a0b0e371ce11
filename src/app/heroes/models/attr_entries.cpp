/*
 * Prepares the data for the attribute list and the six-cornered chart of a hero. The list has a
 * description, then up to three titled sections whose attributes are assigned by the caller's
 * sectionOf; the chart function turns six rates into points and shares no state with it.
 */
#include "app/heroes/models/attr_entries.h"

#include <algorithm>
#include <cmath>

#include "app/core/enums/attribute_type.h"
#include "lib/battle/config/enums.h"

namespace ozu {

std::vector<AttrEntry> makeAttrEntries(const battle::attr_array& base, const battle::attr_array& bonus,
                                       const std::array<double, 3>& growth,
                                       const std::function<int(int)>& sectionOf) {
    using Kind = AttrEntry::Kind;
    static const std::array<const char*, 3> TITLES{"BASE_ATTR", "STRENGTH_ATTR", "TECH_ATTR"};
    static const std::array<const char*, 3> GROWTHS{
        "HERO_BUTTON_LILIANGCHENGZHANG", "HERO_BUTTON_MINJIECHENGZHANG", "HERO_BUTTON_ZHILICHENGZHANG"};
    std::vector<AttrEntry> out{{Kind::DESCRIPTION, "", 0, 0, false}};
    for (int section = 1; section <= 3; ++section) {
        const std::size_t titleAt = out.size();
        out.push_back({Kind::TITLE, TITLES[static_cast<std::size_t>(section - 1)], 0, 0, false});
        // growth is read in the order of GROWTHS, so the two must stay aligned. The stripes run
        // on, off, on, and the first attribute after them is off.
        if (section == 1)
            for (std::size_t g = 0; g < GROWTHS.size(); ++g)
                out.push_back({Kind::GROWTH, GROWTHS[g], growth[g], 0, g != 1});
        int counted = 0;
        // The attributes that enter the power; the battle's own extras stay out of the list.
        for (int a = 1; a <= static_cast<int>(AttributeType::TOTAL_NUM); ++a) {
            const auto i = static_cast<std::size_t>(a);
            if (sectionOf(a) != section || (base[i] == 0 && bonus[i] == 0)) continue;
            ++counted;
            // After the three growth rows the stripes go on alternating.
            const bool stripe = section == 1 ? counted % 2 == 0 : counted % 2 == 1;
            out.push_back({Kind::ATTRIBUTE, "", 0, a, stripe});
        }
        // The title goes in before it is known whether anything follows. An empty section takes it
        // out again; section 1 keeps it for its growth rows.
        if (section != 1 && counted == 0) out.erase(out.begin() + static_cast<std::ptrdiff_t>(titleAt));
    }
    return out;
}

// Rounds down and stops at zero: 12.9 shows as 12 and -3.5 as 0.
long long shownBase(double base) {
    return std::max(0LL, static_cast<long long>(std::floor(base)));
}

}  // namespace ozu

namespace ozu {

std::array<std::array<double, 2>, 6> chartCorners(const std::array<double, 6>& rates) {
    constexpr double PI = 3.14159265358979323846;
    std::array<std::array<double, 2>, 6> out{};
    for (std::size_t k = 0; k < rates.size(); ++k) {
        // Starts at 120 degrees and goes down by 60 per corner: 120, 60, 0, -60, -120, -180. The
        // centre is (85, 74), and a rate of 100 reaches 80 units out, so corner 2 at that rate
        // lies at (165, 74). Rates are not clamped here.
        const double angle = (120.0 - 60.0 * static_cast<double>(k)) * PI / 180.0;
        const double r = 0.8 * rates[k];
        out[k] = {85 + r * std::cos(angle), 74 + r * std::sin(angle)};
    }
    return out;
}

}  // namespace ozu
