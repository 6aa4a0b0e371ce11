/*
 * Connects the player feature to the application by filling two registries in the Features object
 * it is given: windows under a text name, models under a ModelType. Windows are registered by type
 * alone, while models come with a factory that builds them from a ModelContext. Registration
 * itself creates no model.
 */
#include "app/features.h"
#include "app/player/models/add_energy.h"
#include "app/player/models/change_avatar.h"
#include "app/player/models/edit_player_name.h"
#include "app/player/windows/achievement_get_window.h"
#include "app/player/windows/achievement_window.h"
#include "app/player/windows/backpack_item_select.h"
#include "app/player/windows/backpack_use_more_window.h"
#include "app/player/windows/backpack_window.h"
#include "app/player/windows/binding_window.h"
#include "app/player/windows/buy_power_window.h"
#include "app/player/windows/change_avatar_window.h"
#include "app/player/windows/edit_player_name_window.h"
#include "app/player/windows/energy_tips_window.h"
#include "app/player/windows/evaluate_window.h"
#include "app/player/windows/exchange_code_window.h"
#include "app/player/windows/item_detail_window.h"
#include "app/player/windows/item_tips_window.h"
#include "app/player/windows/item_usage_window.h"
#include "app/player/windows/mission_window.h"
#include "app/player/windows/player_levup_window.h"

namespace ozu {

// Needs to run before anything looks up one of these windows or models through the registries.
void registerPlayer(Features& f) {
    // The text is the key the window is registered under, separate from the C++ type beside it, so
    // renaming the class does not change the key.
    f.windows.add<EditPlayerNameWindow>("EditPlayerNameWindow");
    f.windows.add<BuyPowerWindow>("BuyPowerWindow");
    f.windows.add<EnergyTipsWindow>("EnergyTipsWindow");
    f.windows.add<PlayerLevupWindow>("PlayerLevupWindow");
    f.windows.add<MissionWindow>("MissionWindow");
    f.windows.add<ExchangeCodeWindow>("ExchangeCodeWindow");
    f.windows.add<BindingWindow>("BindingWindow");
    f.windows.add<ChangeAvatarWindow>("ChangeAvatarWindow");
    f.windows.add<BackpackWindow>("BackpackWindow");
    f.windows.add<BackpackUseMoreWindow>("BackpackUseMoreWindow");
    f.windows.add<ItemDetailWindow>("ItemDetailWindow");
    f.windows.add<BackpackItemSelect>("BackpackItemSelect");
    f.windows.add<ItemTipsWindow>("ItemTipsWindow");
    f.windows.add<ItemUsageWindow>("ItemUsageWindow");
    f.windows.add<EvaluateWindow>("EvaluateWindow");
    f.windows.add<AchievementWindow>("AchievementWindow");
    f.windows.add<AchievementGetWindow>("AchievementGetWindow");
    // The factory returns a new model on each call and gives up ownership through the unique_ptr;
    // the context is passed by reference and goes straight to the model's constructor.
    f.models.add(ModelType::EDIT_PLAYER_NAME,
                 [](ModelContext& c) { return std::make_unique<EditPlayerName>(c); });
    f.models.add(ModelType::ADD_ENERGY, [](ModelContext& c) { return std::make_unique<AddEnergy>(c); });
    f.models.add(ModelType::CHANGE_AVATAR, [](ModelContext& c) { return std::make_unique<ChangeAvatar>(c); });
}

}  // namespace ozu
