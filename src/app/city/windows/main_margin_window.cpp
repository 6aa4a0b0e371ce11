#include "app/city/windows/main_margin_window.h"

#include "app/ui/window_manager.h"

namespace ozu {

void MainMarginWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    if (manager().isWindowOpen("chat_out_window")) manager().closeWindow("chat_out_window");
}

}  // namespace ozu
