#include "app/charge/windows/first_charge_window.h"
#include "app/charge/windows/function_open_guide.h"
#include "app/charge/windows/lucky_crystal_window.h"
#include "app/charge/windows/one_charge_window.h"
#include "app/features.h"
#include "app/ui/stand_in_window.h"

namespace ozu {

void registerCharge(Features& f) {
    f.windows.add<FirstChargeWindow>("FirstChargeWindow");
    f.windows.add<OneChargeWindow>("OneChargeWindow");
    f.windows.add<FunctionOpenGuide>("FunctionOpenGuide");
    f.windows.add<LuckyCrystalWindow>("LuckyCrystalWindow");
    f.windows.add<LuckyCrystalTwoWindow>("LuckyCrystalTwoWindow");
    // The screens the city's activity buttons open before their features are built.
    addStandInWindows(f.windows,
                      {"RankWindow", "BindingWindow", "InviteWindow", "LuckyCrystalWindow",
                       "LuckyCrystalTwoWindow", "WorldBossWindow", "TimeLimitActWindow",
                       "ChrismasActivityWindow", "RedPacketWindow", "NewYearMonsterWindow", "MailBoxWindow"});
}

}  // namespace ozu
