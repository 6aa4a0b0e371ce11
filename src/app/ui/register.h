#pragma once

#include "app/ui/window_class_registry.h"

namespace ozu {

// The window system's own dialogs: loading overlay, toasts, alert and rule text.
void registerCommonUi(WindowClassRegistry& windows);

}  // namespace ozu
