/*
 * Holds the ordered list of registration functions and runs it against one Features object, so
 * start-up fills the window and model registries in a fixed order.
 */
#include "app/features.h"

#include "app/model/register.h"
#include "app/ui/register.h"

namespace ozu {

// The one list of registrations. A feature adds its function here, after what it builds on.
const std::vector<FeatureRegistration>& featureRegistrations() {
    // Built on the first call and then kept. The two lambdas adapt functions that take one
    // registry; they must stay without captures to convert to a plain function pointer.
    static const std::vector<FeatureRegistration> list = {
        [](Features& f) { registerCommonUi(f.windows); },
        [](Features& f) { registerModels(f.models); },
        registerDialogs,
        registerScenes,
        registerBattle,
        registerCity,
        registerCampaign,
        registerTeam,
        registerPlayer,
        registerShop,
        registerGuide,
        registerHeroes,
        registerPractice,
        registerMarch,
        registerSummon,
        registerEnchant,
        registerScavenger,
        registerCharge,
        registerArena,
        registerGuild,
    };
    return list;
}

void registerFeatures(Features& features) {
    for (FeatureRegistration registration : featureRegistrations()) registration(features);
}

}  // namespace ozu
