#pragma once

#include <array>
#include <string_view>

#include "app/helpers/prompts.h"
#include "app/ui/base_window.h"

namespace ozu {

// "normal_click_tips": the small tip a page shows while a node is held: the `text` of its
// parameters (or the translation of their `key`), on a panel sized to it.
class NormalClickTipsWindow : public BaseWindow, public TipHeightSource {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"panel", "text"};
    static constexpr float PADDING = 16;
    static constexpr float WIDTH = 320;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    float getTipHeight() const override { return height_; }

private:
    float height_ = 0;
};

}  // namespace ozu
