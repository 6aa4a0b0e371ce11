#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/widgets/ui_list_view.h"

namespace ozu {

// "daily_opendate": the week's schedule, one card per trial with the weekdays it opens.
class DailyOpendateWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title", "list"};
    static constexpr int TRIALS = 5;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

private:
    UIListViewItemPtr buildCard(UIListView& list, int idx);

    UIListViewPtr list_;
    DragMark drag_{1};
};

}  // namespace ozu
