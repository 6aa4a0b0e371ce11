/*
 * Makes the hero windows and two models known to the application by entering them in the feature
 * registries. Windows are entered by type under their class name, models as factories under a
 * model type.
 */
#include "app/features.h"
#include "app/heroes/models/inscription.h"
#include "app/heroes/models/library.h"
#include "app/heroes/windows/hero_advance_need_window.h"
#include "app/heroes/windows/hero_advance_window.h"
#include "app/heroes/windows/hero_collect_window.h"
#include "app/heroes/windows/hero_equip_compose_window.h"
#include "app/heroes/windows/hero_honor_window.h"
#include "app/heroes/windows/hero_lev_up_window.h"
#include "app/heroes/windows/hero_main_window.h"
#include "app/heroes/windows/jinjie_texiao_window.h"
#include "app/heroes/windows/pet_main_window.h"
#include "app/heroes/windows/skill_detail_window.h"
#include "app/heroes/windows/use_exp_window.h"

namespace ozu {

// The strings here are class names, while the windows of this feature are opened under names such
// as "hero_main" and "hero_advance". Renaming one form does not rename the other.
void registerHeroes(Features& f) {
    f.windows.add<HeroCollectWindow>("HeroCollectWindow");
    f.windows.add<HeroMainWindow>("HeroMainWindow");
    f.windows.add<PetMainWindow>("PetMainWindow");
    f.windows.add<SkillDetailWindow>("SkillDetailWindow");
    // Replaces the player feature's stand-in of that name.
    f.windows.add<HeroHonorWindow>("HeroHonorWindow");
    f.windows.add<HeroLevUpWindow>("HeroLevUpWindow");
    f.windows.add<UseExpWindow>("UseExpWindow");
    f.windows.add<HeroAdvanceWindow>("HeroAdvanceWindow");
    f.windows.add<HeroAdvanceNeedWindow>("HeroAdvanceNeedWindow");
    f.windows.add<JinjieTexiaoWindow>("JinjieTexiaoWindow");
    f.windows.add<HeroEquipComposeWindow>("HeroEquipComposeWindow");
    // Nothing is constructed at this point: the factory makes a new object from the context it is
    // given when it is called.
    f.models.add(ModelType::LIBRARY, [](ModelContext& c) { return std::make_unique<Library>(c); });
    f.models.add(ModelType::INSCRIPTION, [](ModelContext& c) { return std::make_unique<Inscription>(c); });
}

}  // namespace ozu
