#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "huoyue_tip": what the guild's activity is, the member's limits, today's own activity and the
// guild's points; a tap anywhere closes it.
class HuoyueTipWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 5> REQUIRED_NODES{"text_1", "text_2", "text_3", "text_4",
                                                                    "text_5"};
    static constexpr float RICH_TEXT_SIZE = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
