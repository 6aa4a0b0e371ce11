#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "engine/nodes/skeleton_node.h"

namespace ozu {

// "player_levup": the summary of a level rise (levels, energy, energy cap, hero level cap and the
// functions opened), played in as a short show that a touch skips; the next touch closes it, and
// closing lets the city show its new buildings and the guide move on.
class PlayerLevupWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 7> REQUIRED_NODES{
        "title", "title_bg", "title_text", "background", "line_root", "list", "hint_text"};
    static constexpr const char* ITEM_LAYOUT = "windows/main_bottom/PlayerLevUp/up_item.csb";
    static constexpr float ROW_HEIGHT = 53;
    static constexpr float ROW_WIDTH = 532.34f;
    // The background grows by this much per row past four (not the row height).
    static constexpr float ROW_STRETCH = 52;

    // Row kinds, which also number their title keys ("LEVUP_NAME_" and the kind).
    enum class RowKind : int { LEVEL = 1, ENERGY = 2, FUNCTION = 3, ENERGY_CAP = 4, HERO_LEV_CAP = 5 };
    struct Row {
        RowKind kind;
        std::string left;
        std::string right;
        long long functionID = 0;
    };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // The rows a level-up record gives, in their order.
    static std::vector<Row> rowsOf(const nlohmann::json& vals);

    // A touch on the window: skips the show, or closes once it has ended.
    void onTouch();
    bool isAnimating() const { return animating_; }
    bool rowsBuilt() const { return rowsBuilt_; }
    const std::vector<engine::NodePtr>& rowNodes() const { return rowNodes_; }

private:
    float offset() const;
    void stretchBackground();
    void buildRows();
    void dropRow(std::size_t index);
    void endShow();
    void runGuideStep();

    nlohmann::json vals_;
    std::vector<Row> rows_;
    std::vector<engine::NodePtr> rowNodes_;
    std::vector<bool> dropped_;
    engine::SkeletonNodePtr effect_;
    bool animating_ = true;
    bool rowsBuilt_ = false;
    float finalScaleY_ = 1;
    engine::ActionPtr drops_;
};

}  // namespace ozu
