#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/core/enums/alert_type.h"

namespace ozu {

// The dialogs the server connection shows: the loading overlay, toasts and alerts. The window
// system implements it; tests record the calls.
class BackendUi {
public:
    virtual ~BackendUi() = default;

    // One more request covers the screen; the spinner shows after `delay` seconds.
    virtual void addLoading(double delay) = 0;
    virtual void removeLoading() = 0;
    // Count to zero, overlay closed.
    virtual void resetLoading() = 0;

    virtual void showToast(const std::string& message) = 0;

    // Opening an alert replaces the one open; a replaced alert calls neither function.
    virtual void showAlert(AlertType type, const std::vector<std::string>& lines, std::function<void()> onYes,
                           std::function<void()> onNo) = 0;
    virtual bool isAlertOpen() const = 0;
};

}  // namespace ozu
