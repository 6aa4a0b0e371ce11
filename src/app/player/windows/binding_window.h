#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "binding": offers to bind the game account to a social or a game account of the phone's
// platform. The desktop build has no platform account to bind to, so its buttons do nothing.
class BindingWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 5> REQUIRED_NODES{"fb_words", "gg_words", "des", "fb_btn",
                                                                    "google_btn"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
