#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "march_rule_desc": the march's rules, headings and bodies alternating in a list.
class MarchRuleWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title", "rule_desc"};
    static constexpr float DESC_SIZE = 20;
    static constexpr float MAX_LINE = 740;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

private:
    std::shared_ptr<UIListView> list_;
};

}  // namespace ozu
