#pragma once

#include "app/net/backend_ui.h"

namespace ozu {

class LoadingProxy;
class WindowManager;

// The connection's dialogs as the real windows: the loading overlay, the "toast" window and the
// alert dialog.
class WindowBackendUi : public BackendUi {
public:
    WindowBackendUi(WindowManager& manager, LoadingProxy& loading) : manager_(manager), loading_(loading) {}

    void addLoading(double delay) override;
    void removeLoading() override;
    void resetLoading() override;
    void showToast(const std::string& message) override;
    void showAlert(AlertType type, const std::vector<std::string>& lines, std::function<void()> onYes,
                   std::function<void()> onNo) override;
    bool isAlertOpen() const override;

private:
    WindowManager& manager_;
    LoadingProxy& loading_;
};

}  // namespace ozu
