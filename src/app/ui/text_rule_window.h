#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"
#include "app/ui/widgets/ui_list_view.h"
#include "engine/nodes/label.h"

namespace ozu {

// "text_rule": a titled, scrolling text of rules, opened by the rule buttons of the screens.
class TextRuleWindow : public BaseWindow {
public:
    static constexpr std::string_view WINDOW_NAME = "text_rule";
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title_text", "detail_container"};
    static constexpr float FONT_SIZE = 24;
    static constexpr float TEXT_MARGIN = 60;
    static constexpr float ITEM_GAP = 20;

    // Open parameters: `title_name` and `rule` (translation keys), `split` (optional separator
    // of the rule text; the line break without it).
    TextRuleWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);

    // Opens the dialog; `callback` runs when it starts closing, however it is closed.
    static WindowPtr open(WindowManager& manager, const std::string& titleKey, const std::string& ruleKey,
                          std::function<void()> callback = {}, const std::string& split = {});

    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    const UIListViewPtr& listView() const { return list_; }

private:
    engine::LabelPtr title_;
    engine::NodePtr detail_;
    UIListViewPtr list_;
    std::function<void()> callback_;
};

// A dialog that only shows its layout over a dim layer; a tap outside it closes it.
class NotEnoughMoneyDialog : public BaseWindow {
public:
    static constexpr std::string_view WINDOW_NAME = "not_enough_money";

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
};

}  // namespace ozu
