/*
 * Enters the team feature's windows by name, and its preset model by type, in the application's
 * registries. Windows opened by these names depend on the exact strings.
 */
#include "app/features.h"
#include "app/team/models/preload.h"
#include "app/team/windows/confirm_rent_window.h"
#include "app/team/windows/preload_choose_window.h"
#include "app/team/windows/preload_save_window.h"
#include "app/team/windows/preload_window.h"
#include "app/team/windows/select_team_mercenary_window.h"
#include "app/team/windows/select_team_window.h"

namespace ozu {

void registerTeam(Features& f) {
    f.windows.add<SelectTeamWindow>("SelectTeamWindow");
    f.windows.add<PreloadWindow>("PreloadWindow");
    f.windows.add<PreloadSaveWindow>("PreloadSaveWindow");
    f.windows.add<PreloadChooseWindow>("PreloadChooseWindow");
    f.windows.add<SelectTeamMercenaryWindow>("SelectTeamMercenaryWindow");
    f.windows.add<ConfirmRentWindow>("ConfirmRentWindow");
    // Only the recipe is stored; each call builds a new Preload and passes its ownership on.
    f.models.add(ModelType::PRELOAD, [](ModelContext& c) { return std::make_unique<Preload>(c); });
}

}  // namespace ozu
