#include "app/features.h"
#include "app/player/models/add_energy.h"
#include "app/player/models/edit_player_name.h"
#include "app/player/windows/buy_power_window.h"
#include "app/player/windows/edit_player_name_window.h"
#include "app/player/windows/energy_tips_window.h"
#include "app/player/windows/player_levup_window.h"

namespace ozu {

void registerPlayer(Features& f) {
    f.windows.add<EditPlayerNameWindow>("EditPlayerNameWindow");
    f.windows.add<BuyPowerWindow>("BuyPowerWindow");
    f.windows.add<EnergyTipsWindow>("EnergyTipsWindow");
    f.windows.add<PlayerLevupWindow>("PlayerLevupWindow");
    f.models.add(ModelType::EDIT_PLAYER_NAME,
                 [](ModelContext& c) { return std::make_unique<EditPlayerName>(c); });
    f.models.add(ModelType::ADD_ENERGY, [](ModelContext& c) { return std::make_unique<AddEnergy>(c); });
}

}  // namespace ozu
