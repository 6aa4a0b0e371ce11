/*
 * Fills the registry it is given with one entry per shared dialog class, keyed by class name.
 * addStandInWindows skips a name that the registry already finds.
 */
#include "app/ui/register.h"

#include "app/ui/alert_window.h"
#include "app/ui/loading_window.h"
#include "app/ui/text_rule_window.h"
#include "app/ui/toast_window.h"

namespace ozu {

void registerCommonUi(WindowClassRegistry& windows) {
    windows.add<LoadingWindow>("LoadingWindow");
    windows.add<ToastWindow>("ToastWindow");
    windows.add<ToastColorWindow>("ToastColorWindow");
    windows.add<AlertWindow>("AlertWindow");
    windows.add<TextRuleWindow>("TextRuleWindow");
    windows.add<NotEnoughMoneyDialog>("NotEnoughMoneyDialog");
}

}  // namespace ozu
