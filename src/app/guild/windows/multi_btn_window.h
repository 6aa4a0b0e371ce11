#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"

namespace ozu {

class SelfGuild;

// "multi_btn": an officer's choice on an open guild chapter: reset it for its cost in activity
// points, or go to it on the map.
class MultiBtnWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 4> REQUIRED_NODES{"reset_btn", "reset_text", "go_btn",
                                                                    "go_text"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void reset();
    void go();

private:
    std::string tr(std::string_view key) const;

    SelfGuild* guild_ = nullptr;
    double percent_ = 0;
    long long chapterID_ = 0;
};

}  // namespace ozu
