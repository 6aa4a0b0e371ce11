#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"
#include "engine/base/geometry.h"

namespace ozu {

// "skill_detail": the name and description of a skill, held open while a skill icon is pressed.
class SkillDetailWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"container", "desc_bg", "name"};
    // The wrap width the layout's boxes are drawn for.
    static constexpr float LAYOUT_LINE = 210;

    struct Box {
        float width = 0;
        float height = 0;
    };
    // The container and the description ground after a wrap of `maxLine` and a label of
    // `labelHeight`: wider by maxLine - 210, taller only when the text needs it.
    static std::pair<Box, Box> fit(Box container, Box ground, float maxLine, float labelHeight);

    // The smallest shift that brings a box from `lo` to `hi` (stage points) onto the stage; a box
    // larger than the stage keeps its lower left corner on it.
    static engine::Vec2 shiftOntoStage(engine::Vec2 lo, engine::Vec2 hi);

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    // Puts the tooltip at a stage point, moved as little as needed to keep its box on the stage:
    // above a top-row icon it would leave it.
    void placeAt(engine::Vec2 point);
};

}  // namespace ozu
