#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "framework/ui_scroll_view.h"

namespace ozu {

// "sweep": what each run of a sweep dropped, row by row with a short pop, and the sweep's extra
// award; a drag shows everything at once. It only displays the answer it is given.
class SweepWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title", "list"};
    static constexpr float ROW_STEP = 204;
    static constexpr float SCROLL_ABOVE = 430;
    static constexpr float POP_TIME = 0.08f;
    static constexpr float POP_SCALE = 1.2f;
    static constexpr float AUTO_STEP_TIME = 0.2f;
    static constexpr float SKIP_TIME = 0.1f;
    static constexpr float SKIP_DRAG = 10;
    static constexpr float ICON_SIZE = 85;
    static constexpr float ICON_GAP = 90;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool isAnimating() const { return animating_; }
    // The content's height above where it started.
    float contentOffset() const;
    void scrollToEnd();
    // A move of the list's touch from where it began: 10 points or more skip the reveal.
    void listMoved(float from, float to);

private:
    engine::NodePtr buildRow(int index, const nlohmann::json& drops, const nlohmann::json* economy,
                             bool extra);
    void showRow();
    void popIcon(std::size_t row, int icon);
    void nextRow();

    std::vector<engine::NodePtr> rows_;
    UIScrollViewPtr list_;
    engine::NodePtr content_;
    float startY_ = 0;
    float touchY_ = 0;
    std::size_t shown_ = 0;
    float height_ = ROW_STEP;
    bool animating_ = false;
};

}  // namespace ozu
