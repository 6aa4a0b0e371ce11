/*
 * Adds five window classes to the window registry of the Features object passed in, under string
 * keys that match the class names; renaming a class leaves its key unchanged.
 */
#include "app/charge/windows/first_charge_window.h"
#include "app/charge/windows/function_open_guide.h"
#include "app/charge/windows/lucky_crystal_window.h"
#include "app/charge/windows/one_charge_window.h"
#include "app/features.h"

namespace ozu {

void registerCharge(Features& f) {
    f.windows.add<FirstChargeWindow>("FirstChargeWindow");
    f.windows.add<OneChargeWindow>("OneChargeWindow");
    f.windows.add<FunctionOpenGuide>("FunctionOpenGuide");
    f.windows.add<LuckyCrystalWindow>("LuckyCrystalWindow");
    f.windows.add<LuckyCrystalTwoWindow>("LuckyCrystalTwoWindow");
}

}  // namespace ozu
