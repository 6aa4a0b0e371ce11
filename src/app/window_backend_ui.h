#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/common/network/backend_ui.h"

namespace ozu {

class AppContext;

// The server connection's dialogs on the real widgets: the loading proxy, the toast and the alert
// window. It finds them on the context when called, so the connection can be built before the
// window manager.
class WindowBackendUi : public BackendUi {
public:
    explicit WindowBackendUi(AppContext& context) : context_(context) {}

    void addLoading(double delay) override;
    void removeLoading() override;
    void resetLoading() override;
    void showToast(const std::string& message) override;
    void showAlert(AlertType type, const std::vector<std::string>& lines, std::function<void()> onYes,
                   std::function<void()> onNo, std::function<void()> onDismissed) override;
    bool isAlertOpen() const override;

private:
    AppContext& context_;
    // The alert we opened last, until it is answered or replaced.
    std::uint64_t alertId_ = 0;
    std::function<void()> onDismissed_;
};

}  // namespace ozu
