#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"
#include "engine/nodes/label.h"

namespace ozu {

// "world_boss_rule": rule texts in a scrolling list. Without labels handed in (`labels`, a list of
// {`text`, `font_type`}), the world boss's own two; the new-year monster screen hands in its own.
class WorldBossRuleWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"title", "rule_area", "close"};
    static constexpr float TEXT_SIZE = 20;
    static constexpr float ROW_WIDTH = 740;
    static constexpr float ROW_EXTRA = 20;

    using BaseWindow::BaseWindow;
    // A rule label as this window makes them: size 20, wrapping at 740 anywhere in the text.
    static engine::LabelPtr makeLabel(const std::string& text, int fontType);

    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    const std::vector<engine::LabelPtr>& labels() const { return labels_; }
    const UIListViewPtr& list() const { return list_; }

private:
    std::vector<engine::LabelPtr> labels_;
    UIListViewPtr list_;
};

}  // namespace ozu
