#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "hire_hero_award": what a recalled hero earned, its hires' income and its posting's, each as the
// record held it; the confirm button shows the posting screen without the hero.
class HireHeroAwardWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"award_1", "award_2", "ok_btn"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void confirm();
};

}  // namespace ozu
