/*
 * Adds the shared window classes to the app's feature set, each under its own class name: loading,
 * toasts and alert, plus the text rule, not-enough-money and award windows.
 */
#include "app/common/ui/alert_window.h"
#include "app/common/ui/award_window.h"
#include "app/common/ui/loading_window.h"
#include "app/common/ui/text_rule_window.h"
#include "app/common/ui/toast_window.h"
#include "app/features.h"

namespace ozu {

void registerCommonUi(Features& f) {
    f.windows.add<LoadingWindow>("LoadingWindow");
    f.windows.add<ToastWindow>("ToastWindow");
    f.windows.add<ToastColorWindow>("ToastColorWindow");
    f.windows.add<AlertWindow>("AlertWindow");
    f.windows.add<TextRuleWindow>("TextRuleWindow");
    f.windows.add<NotEnoughMoneyDialog>("NotEnoughMoneyDialog");
    f.windows.add<AwardWindow>("AwardWindow");
}

}  // namespace ozu
