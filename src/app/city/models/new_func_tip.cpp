/*
 * Picks the next locked function to announce and fills in its condition and texts. getNewTip()
 * searches by opening level first, may then replace that result with a stage function, and looks
 * up name, description and image only for the final choice.
 */
#include "app/city/models/new_func_tip.h"

#include <cstdio>

#include "app/tables/function_open_table.h"

namespace ozu::new_func_tip {

namespace {

void describe(const FunctionOpenTable& table, NewFuncTip& tip) {
    if (const std::string* s = table.name(tip.id)) tip.name = *s;
    if (const std::string* s = table.desc(tip.id)) tip.desc = *s;
    if (const std::string* s = table.image(tip.id)) tip.image = *s;
}

}  // namespace

// The last two digits are the stage, padded with a zero: 200003 gives "2-03".
std::string stageText(long long stageId) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld-%02lld", stageId / 100000, stageId % 100);
    return buf;
}

std::optional<NewFuncTip> getNewTip(const FunctionOpenTable& table, long long lev, long long maxTeamLev,
                                    long long normalCampaignId) {
    std::optional<NewFuncTip> tip;
    const int64_t maxId = table.getMaxId();
    for (int64_t id = 1; id <= maxId; ++id) {
        const auto open = static_cast<long long>(table.level(id));
        if (open <= 1 || lev >= open || open > maxTeamLev) continue;
        // Strictly lower, so the lowest id keeps a shared level.
        if (tip && open >= tip->level) continue;
        tip.emplace();
        tip->id = id;
        tip->conditionText = std::to_string(open);
        tip->level = open;
    }
    // The level tip stands if no stage qualifies. At level 15 with campaign 200018, a function due
    // at level 18 gives way to one opened by stage 200021.
    if (!tip || (lev >= STAGE_TIP_FROM_LEV && lev <= STAGE_TIP_TO_LEV)) {
        for (int64_t id = 1; id <= maxId; ++id) {
            const auto stage = static_cast<long long>(table.stage(id));
            // A stage equal to normalCampaignId still counts, and the lowest id wins, not the
            // lowest stage.
            if (stage <= 0 || stage < normalCampaignId) continue;
            tip.emplace();
            tip->id = id;
            tip->condition = NewFuncTip::Condition::STAGE;
            tip->conditionText = stageText(stage);
            break;
        }
    }
    if (tip) describe(table, *tip);
    return tip;
}

}  // namespace ozu::new_func_tip
