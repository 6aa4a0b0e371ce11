/*
 * Builds the plain row lists behind the advance windows: what is still lacking, and what grew.
 * Neither function changes a hero or the bag; they compare the values passed in, and the order of
 * the rows is the order in which they are added.
 */
#include "app/heroes/models/advance_rows.h"

#include <algorithm>
#include <cmath>

#include "app/model/hero.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu {

// Lists shortages alone: needing 5 and holding 3 gives a row of 2, and a full count gives none. If
// all the experience stacks together fall short, the rest gets no row of its own. Gold comes last.
std::vector<AdvanceEntry> advanceNeedList(const std::vector<AdvanceEntry>& items, long long needExp,
                                          long long needGold, const std::vector<ExpItem>& expItems,
                                          const std::function<long long(long long)>& held, long long gold) {
    std::vector<AdvanceEntry> out;
    for (const AdvanceEntry& e : items) {
        const long long have = held(e.id);
        if (have < e.num) out.push_back({e.id, e.num - have});
    }
    if (needExp > 0) {
        for (const ExpItem& item : expItems) {
            if (item.exp <= 0 || item.stack <= 0) continue;
            const long long full = item.stack * item.exp;
            if (needExp <= full) {
                out.push_back({item.id, (needExp + item.exp - 1) / item.exp});
                break;
            }
            out.push_back({item.id, item.stack});
            needExp -= full;
        }
    }
    if (needGold > gold) out.push_back({GOLD_ENTRY, needGold - gold});
    return out;
}

namespace {

long long shownAttr(const Hero& h, int attr) {
    return static_cast<long long>(
        std::floor(std::max(0.0, h.panelPrefixAttr()[static_cast<std::size_t>(attr)])));
}

// A hero without a battle model counts as level 0 in each slot.
double skillLevel(const Hero& h, int slot) {
    const auto& model = h.battleModel();
    return model ? model->getSkillLevel()[static_cast<std::size_t>(slot)] : 0;
}

}  // namespace

std::vector<GrowthRow> growthRows(const Hero& before, const Hero& after, bool advance) {
    namespace a = battle::enums::attr;
    std::vector<GrowthRow> rows;
    const std::vector<int> attrs =
        advance ? std::vector<int>{a::HP} : std::vector<int>{a::STRENGTH, a::INTELLECT, a::AGILE};
    for (int attr : attrs) {
        const long long was = shownAttr(before, attr);
        const long long now = shownAttr(after, attr);
        // Compares the rounded values: growth from 10.2 to 10.9 gives no row, since both show as
        // 10.
        if (was < now) rows.push_back({GrowthRow::Kind::ATTR, attr, was, now});
    }
    // Unlike the attributes, the power row is added on an advance even if the number did not
    // change.
    if (advance) rows.push_back({GrowthRow::Kind::POWER, 0, before.getZhandouli(), after.getZhandouli()});
    for (int slot = 1; slot <= 4; ++slot)
        if (skillLevel(before, slot) == 0 && skillLevel(after, slot) != 0)
            rows.push_back({GrowthRow::Kind::SKILL, slot, 0, 0});
    return rows;
}

}  // namespace ozu
