#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "app/activities/models/new_year_rules.h"
#include "app/ui/base_window.h"

namespace ozu {

// "new_year_buffs": the new-year fight's three buffs, raised with crystals before a fight. Owned
// levels come from the kept record and are never sold back; plus and minus repeat while held.
class NewYearBuffsWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 21> REQUIRED_NODES{
        "background", "title",       "explain",    "desc_1",    "level_1", "plus_1",   "minus_1",
        "desc_2",     "level_2",     "plus_2",     "minus_2",   "desc_3",  "level_3",  "plus_3",
        "minus_3",    "bonus_title", "bonus_text", "cost_text", "buy_btn", "buy_text", "cost_icon"};

    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    void update(float dt) override;

    const new_year::BuffCart& cart() const { return cart_; }
    bool repeating() const { return repeat_.running(); }
    // The buy button's work.
    void tapBuy();

private:
    void refresh();
    void installStepper(std::size_t row, bool plus);

    new_year::BuffCart cart_{{}};
    new_year::HoldRepeat repeat_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
