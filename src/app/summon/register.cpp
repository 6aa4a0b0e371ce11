#include "app/features.h"
#include "app/summon/windows/award_list_window.h"
#include "app/summon/windows/summon_award_window.h"
#include "app/summon/windows/summon_hero_window.h"
#include "app/summon/windows/summon_window.h"

namespace ozu {

// Registered after the features whose stand-ins held these names until now.
void registerSummon(Features& f) {
    f.windows.add<SummonWindow>("SummonWindow");
    f.windows.add<SummonAwardWindow>("SummonAwardWindow");
    f.windows.add<SummonHeroWindow>("SummonHeroWindow");
    f.windows.add<AwardListWindow>("AwardListWindow");
}

}  // namespace ozu
