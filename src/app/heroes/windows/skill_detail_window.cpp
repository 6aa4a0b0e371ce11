/*
 * Fills a skill tooltip from the tables, sizes it to the wrapped description and keeps it on the
 * stage. willOpen builds the description label first, since fit needs its measured height, and
 * only then resizes the container and the ground. placeAt measures the container as it stands, so
 * it belongs after willOpen.
 */
#include "app/heroes/windows/skill_detail_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/tables/app_tables.h"
#include "app/tables/skill_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/label_options.h"
#include "app/ui/stage_size.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"

namespace ozu {

namespace {

constexpr engine::Color4B WHITE_2{235, 235, 225, 255};
constexpr engine::Color4B TITLE_YELLOW{250, 230, 150, 255};
constexpr float LABEL_SIZE = 18;
constexpr float MARGIN = 20;
constexpr engine::Color4B TIP_GROUND{30, 24, 18, 235};

}  // namespace

std::pair<SkillDetailWindow::Box, SkillDetailWindow::Box> SkillDetailWindow::fit(Box container, Box ground,
                                                                                 float maxLine,
                                                                                 float labelHeight) {
    // The change can be negative: a maxLine of 180 narrows both boxes by 30.
    container.width += maxLine - LAYOUT_LINE;
    ground.width += maxLine - LAYOUT_LINE;
    // With a ground 100 high, a label of 90 gives 90 - 100 + 20 = 10, so both boxes grow by 10; a
    // label of 80 or less leaves the heights alone.
    const float extra = labelHeight - ground.height + MARGIN;
    if (extra > 0) {
        container.height += extra;
        ground.height += extra;
    }
    return {container, ground};
}

void SkillDetailWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    const AppTables& tables = app().tables();
    const int skill = static_cast<int>(readWholeField(params, "skillId").value_or(0));
    const float maxLine = static_cast<float>(readNumberField(params, "maxLine").value_or(LAYOUT_LINE));
    const float size = static_cast<float>(readNumberField(params, "labelSize").value_or(LABEL_SIZE));
    engine::Color4B color = WHITE_2;
    if (const auto it = params.find("labelColor"); it != params.end() && it->is_array() && it->size() >= 3)
        color = {static_cast<unsigned char>(readWhole((*it)[0], "red").value_or(255)),
                 static_cast<unsigned char>(readWhole((*it)[1], "green").value_or(255)),
                 static_cast<unsigned char>(readWhole((*it)[2], "blue").value_or(255)), 255};

    auto name = require<engine::Label>("name");
    name->setString(tr(tables.skill->skillName(skill)));
    name->setTextColor(TITLE_YELLOW);
    engine::NodePtr container = require("container");
    engine::NodePtr ground = require("desc_bg");
    engine::LabelPtr desc =
        app().assets().loadLabel(labelOptions(tr(tables.skill->skillDesc(skill)), size, color, maxLine));
    desc->setName("desc");
    const auto [box, back] = fit({container->getContentSize().width, container->getContentSize().height},
                                 {ground->getContentSize().width, ground->getContentSize().height}, maxLine,
                                 desc->getContentSize().height);
    // Read before the ground is resized below; afterwards the two heights would be equal and the
    // name would not move up.
    const bool grew = back.height > ground->getContentSize().height;
    container->setContentSize({box.width, box.height});
    // A ground under the whole box, so the name reads over whatever the tooltip covers.
    auto frame = engine::LayerColor::create(TIP_GROUND, box.width, box.height);
    container->addChild(frame, -1);
    ground->setContentSize({back.width, back.height});
    if (grew) name->setPositionY(box.height - MARGIN);
    // Anchored by its top left corner, the text hangs from the ground's top edge and runs
    // downwards however many lines it has.
    desc->setAnchorPoint({0, 1});
    desc->setPosition({ground->getPositionX() + 10, ground->getPositionY() + back.height - 5});
    container->addChild(desc);
}

namespace {

float shiftInto(float lo, float hi, float size) {
    // The low edge is tested first, so it wins when both stick out. For a size of 640, a box from
    // 600 to 700 moves by -60, while one from 10 to 700 moves only by -10, where its low edge
    // meets 0.
    if (lo < 0) return -lo;
    if (hi > size) return std::max(size - hi, -lo);
    return 0;
}

}  // namespace

engine::Vec2 SkillDetailWindow::shiftOntoStage(engine::Vec2 lo, engine::Vec2 hi) {
    return {shiftInto(lo.x, hi.x, STAGE_WIDTH), shiftInto(lo.y, hi.y, STAGE_HEIGHT)};
}

void SkillDetailWindow::placeAt(engine::Vec2 point) {
    // The window has to stand at the point before the box is measured, because the world corners
    // follow its position. The final position starts from the point again.
    setPosition(point);
    engine::NodePtr box = require("container");
    const engine::Size size = box->getContentSize();
    const engine::Vec2 lo = box->convertToWorldSpace({0, 0});
    const engine::Vec2 hi = box->convertToWorldSpace({size.width, size.height});
    setPosition(point + shiftOntoStage(lo, hi));
}

}  // namespace ozu
