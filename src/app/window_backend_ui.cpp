/*
 * Forwards the connection's loading, toast and alert requests to the widgets. Its own state is the
 * number and the dismissal callback of the latest alert, through which showAlert tells a replaced
 * alert's owner.
 */
#include "app/window_backend_ui.h"

#include "app/app_context.h"
#include "app/common/ui/alert_window.h"
#include "app/common/ui/loading_proxy.h"
#include "app/common/ui/toast_window.h"
#include "app/common/ui/window_manager.h"

namespace ozu {

void WindowBackendUi::addLoading(double delay) {
    context_.loadingProxy().addLoading(static_cast<float>(delay));
}

void WindowBackendUi::removeLoading() {
    context_.loadingProxy().removeLoading();
}

void WindowBackendUi::resetLoading() {
    context_.loadingProxy().reset();
}

void WindowBackendUi::showToast(const std::string& message) {
    ToastWindow::open(context_.windowManager(), message);
}

void WindowBackendUi::showAlert(AlertType type, const std::vector<std::string>& lines,
                                std::function<void()> onYes, std::function<void()> onNo,
                                std::function<void()> onDismissed) {
    // The alert open now goes without an answer: its owner hears of it first.
    std::function<void()> dismissed = std::move(onDismissed_);
    // Cleared before the call, so a callback that opens an alert itself is not run a second time.
    onDismissed_ = nullptr;
    if (dismissed && isAlertOpen()) dismissed();

    std::uint64_t id = ++alertId_;
    onDismissed_ = std::move(onDismissed);
    AlertWindow::open(
        context_.windowManager(), type, lines,
        [this, id, onYes = std::move(onYes), onNo = std::move(onNo)](std::optional<bool> answer) {
            // A late answer to alert 1 must not clear the callback of alert 2. Clearing comes
            // before onYes and onNo, since either may open a new alert with its own callback.
            if (id == alertId_) onDismissed_ = nullptr;
            // Closing the window without an answer counts as no.
            if (answer.value_or(false)) {
                if (onYes) onYes();
            } else if (onNo) {
                onNo();
            }
        });
}

bool WindowBackendUi::isAlertOpen() const {
    return context_.windowManager().isWindowOpen("alert");
}

}  // namespace ozu
