#pragma once

#include "app/ui/base_window.h"

namespace ozu {

// The window of one invited friend: nothing opens it yet, so it is the base window as it stands.
class InvitedFriendWindow : public BaseWindow {
public:
    using BaseWindow::BaseWindow;
};

}  // namespace ozu
