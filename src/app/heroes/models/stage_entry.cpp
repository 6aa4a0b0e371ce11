/*
 * Turns the verdict of the shared stage check into an optional toast key, where an empty key means
 * the stage may be entered.
 */
#include "app/heroes/models/stage_entry.h"

namespace ozu {

std::optional<std::string> stageEntryRefusal(long long stage, const StageProgress& p,
                                             const CampaignTable& campaigns) {
    const std::string_view toast = stageEntryToast(checkStageEntry(stage, p, campaigns, false));
    if (toast.empty()) return std::nullopt;
    return std::string(toast);
}

}  // namespace ozu
