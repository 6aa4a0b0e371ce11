/*
 * Registers the march feature with the app: a factory that makes the March model from its context,
 * and three window classes, each under its class name.
 */
#include "app/features.h"
#include "app/march/models/march.h"
#include "app/march/windows/march_rule_window.h"
#include "app/march/windows/march_team_info_window.h"
#include "app/march/windows/march_window.h"

namespace ozu {

void registerMarch(Features& f) {
    f.models.add(ModelType::MARCH, [](ModelContext& c) { return std::make_unique<March>(c); });
    f.windows.add<MarchWindow>("MarchWindow");
    f.windows.add<MarchTeamInfoWindow>("MarchTeamInfoWindow");
    f.windows.add<MarchRuleWindow>("MarchRuleWindow");
}

}  // namespace ozu
