/*
 * Adds the loading, toast and alert window classes to a given registry, each under its own class
 * name as the key.
 */
#include "app/common/ui/common_windows.h"

#include "app/common/ui/alert_window.h"
#include "app/common/ui/loading_window.h"
#include "app/common/ui/toast_window.h"

namespace ozu {

void registerCommonWindows(WindowClassRegistry& registry) {
    registry.add<LoadingWindow>("LoadingWindow");
    registry.add<ToastWindow>("ToastWindow");
    registry.add<ToastColorWindow>("ToastColorWindow");
    registry.add<AlertWindow>("AlertWindow");
}

}  // namespace ozu
