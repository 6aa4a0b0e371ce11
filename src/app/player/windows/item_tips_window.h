#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/helpers/prompts.h"
#include "app/ui/base_window.h"

namespace ozu {

// "item_tips": the card shown while an item or hero icon is held: name, a requirement line, the
// description or attributes, and for items the count held and the mana value.
class ItemTipsWindow : public BaseWindow, public TipHeightSource {
public:
    static constexpr std::array<std::string_view, 10> REQUIRED_NODES{
        "tip_bg",    "name_part",  "name_text", "second_text", "icon_area",
        "desc_area", "extra_part", "own_text",  "mana_text",   "mana_icon"};
    static constexpr std::int64_t HEAD_FRAME_ITEM = 80010007;
    static constexpr float FONT_SIZE = 18;
    static constexpr float WRAP = 280;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    float getTipHeight() const override;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    void showHero(int tableID);
    void showItem(std::int64_t id);
    void layLines();

    std::vector<std::string> lines_;
};

}  // namespace ozu
