/*
 * Passes loading, toast and alert requests on to the UI: loading calls go to a shared loading_
 * object, while toasts and alerts are opened through the window manager.
 */
#include "app/ui/window_backend_ui.h"

#include "app/ui/alert_window.h"
#include "app/ui/loading_proxy.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"

namespace ozu {

void WindowBackendUi::addLoading(double delay) {
    loading_.addLoading(static_cast<float>(delay));
}

void WindowBackendUi::removeLoading() {
    loading_.removeLoading();
}

void WindowBackendUi::resetLoading() {
    loading_.reset();
}

void WindowBackendUi::showToast(const std::string& message) {
    ToastWindow::open(manager_, message);
}

void WindowBackendUi::showAlert(AlertType type, const std::vector<std::string>& lines,
                                std::function<void()> onYes, std::function<void()> onNo) {
    // The callbacks are moved into the handler because the answer may come after this call
    // returns.
    AlertWindow::open(manager_, type, lines,
                      [onYes = std::move(onYes), onNo = std::move(onNo)](std::optional<bool> answer) {
                          // An absent answer counts as no. Either callback may be empty, and then
                          // that answer does nothing.
                          if (answer.value_or(false)) {
                              if (onYes) onYes();
                          } else if (onNo) {
                              onNo();
                          }
                      });
}

bool WindowBackendUi::isAlertOpen() const {
    return manager_.isWindowOpen("alert");
}

}  // namespace ozu
