#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/heroes/models/advance_rows.h"
#include "app/ui/base_window.h"

namespace ozu {

// "hero_advance_need": what the advance still lacks; every item leads to where it comes from.
class HeroAdvanceNeedWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"des", "item_list", "advance_btn"};
    static constexpr int PER_ROW = 4;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void updateItemNums();
    // Opens the sources of an entry (by its place in the list); the gold has none.
    void openEntry(std::size_t index);
    const std::vector<AdvanceEntry>& entries() const { return entries_; }

private:
    long long held(long long id) const;

    std::vector<AdvanceEntry> entries_;
    long long heroID_ = 0;
};

}  // namespace ozu
