/*
 * Adds the practice windows to the registry held by Features, pairing each class with a string
 * equal to its class name. A further practice window joins them by one more line in the function
 * below.
 */
#include "app/features.h"
#include "app/practice/windows/daily_challenge_window.h"
#include "app/practice/windows/daily_dialog_window.h"
#include "app/practice/windows/daily_opendate_window.h"
#include "app/practice/windows/daily_practise_window.h"
#include "app/practice/windows/predict_main_window.h"
#include "app/practice/windows/sweep_window.h"

namespace ozu {

void registerPractice(Features& f) {
    f.windows.add<DailyPractiseWindow>("DailyPractiseWindow");
    f.windows.add<DailyChallengeWindow>("DailyChallengeWindow");
    f.windows.add<DailyOpendateWindow>("DailyOpendateWindow");
    f.windows.add<DailyDialogWindow>("DailyDialogWindow");
    f.windows.add<PredictMainWindow>("PredictMainWindow");
    f.windows.add<SweepWindow>("SweepWindow");
}

}  // namespace ozu
