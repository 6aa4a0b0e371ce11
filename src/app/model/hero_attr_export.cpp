// The hero's attributes by colour as the partner attribute table writes them.
#include <cstdio>

#include "app/model/hero.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/tables/table_item.h"
#include "lib/battle/tables/table_partner.h"

namespace ozu {

namespace {

// The shortest general form with up to 14 significant digits; whole numbers without a point.
std::string exportNumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v == 0 ? 0.0 : v);
    return buf;
}

}  // namespace

std::vector<std::string> Hero::exportAttrByColor(const battle::table_partner& heroes,
                                                 const battle::table_item& items) const {
    constexpr int SLOTS = battle::enums::attr::TOTAL_ATTR_NUM;
    const int id = static_cast<int>(tableID_);
    std::vector<double> values(SLOTS + 1, 0);
    for (int slot = 1; slot <= SLOTS; ++slot)
        values[static_cast<std::size_t>(slot)] = heroes.getInitialAttr(id, slot);
    std::vector<std::string> out;
    for (int c = 1; c <= MAX_HERO_COLOR; ++c) {
        if (c > 1) {
            if (const std::vector<int>* list = heroes.equipList(id, c - 1)) {
                for (int item : *list) {
                    const std::vector<int>& ids = items.attrIds(item);
                    const std::vector<double>& amounts = items.attrValues(item);
                    for (std::size_t k = 0; k < ids.size() && k < amounts.size(); ++k)
                        if (ids[k] >= 1 && ids[k] <= SLOTS)
                            values[static_cast<std::size_t>(ids[k])] += amounts[k];
                }
            }
            // Whole before the product: (c - 1) x c is even, so the halving never truncates.
            const double bonus = battle::consts::powerup_attr * ((c - 1) * c / 2);
            for (int slot = 1; slot <= 3; ++slot) values[static_cast<std::size_t>(slot)] += bonus;
        }
        std::string text;
        for (int slot = 1; slot <= SLOTS; ++slot) {
            if (slot > 1) text += '|';
            text += exportNumberText(values[static_cast<std::size_t>(slot)]);
        }
        out.push_back(std::move(text));
    }
    return out;
}

}  // namespace ozu
