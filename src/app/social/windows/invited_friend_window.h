#pragma once

#include "app/ui/base_window.h"

namespace ozu {

// The window of one invited friend: no window row names it and nothing opens it, so it is the
// base window as it stands and is not registered.
class InvitedFriendWindow : public BaseWindow {
public:
    using BaseWindow::BaseWindow;
};

}  // namespace ozu
