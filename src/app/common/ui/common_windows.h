#pragma once

#include "app/common/ui/window_manager.h"

namespace ozu {

// Registers the window classes of the common dialogs: loading overlay, toasts and alert.
void registerCommonWindows(WindowClassRegistry& registry);

}  // namespace ozu
