#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/heroes/models/advance_rows.h"
#include "app/ui/base_window.h"

namespace ozu {

// "hero_advance": what a one-key advance or a one-key wear will spend, and the confirmation that
// hands back to the hero detail window.
class HeroAdvanceWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 6> REQUIRED_NODES{"des1",      "des2",        "des3",
                                                                    "item_list", "confirm_btn", "cancel_btn"};
    static constexpr int PER_ROW = 5;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void confirm();
    // Held counts may have changed under the list.
    void updateItemNums();
    // Opens the sources of an entry (by its place in the list); the gold has none.
    void openEntry(std::size_t index);
    const std::vector<AdvanceEntry>& entries() const { return entries_; }
    bool isEquip() const { return equip_; }

private:
    std::vector<AdvanceEntry> entries_;
    bool equip_ = false;
    long long heroID_ = 0;
};

}  // namespace ozu
