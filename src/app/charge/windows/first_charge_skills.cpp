// The first-charge hero's skill descriptions: one bubble per skill icon, shown by a tap and hidden
// by the next touch, which still reaches what it lands on.
#include "app/app_context.h"
#include "app/charge/windows/first_charge_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/skill_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr const char* SKILL_DESC_LAYOUT = "windows/main_bottom/activity/first_charge/skill_node.csb";
constexpr float SKILL_DESC_FONT = 18;
// The bubble's pointer sits under it, between the bubble and the icon.
constexpr float SKILL_DESC_RISE = 62;
// Above the icons (0), their frames (1) and the touch nodes (2) in the same list, so an open
// bubble covers the neighbouring icons.
constexpr int SKILL_DESC_Z = 20;
constexpr int DESC_CLOSE_Z = 1000;

}  // namespace

// Returns how far to move a bubble vertically, given its lower and upper edge in world
// coordinates: negative moves it down, positive up, 0 leaves it. A top at 720 gives -10 less the
// spare room. The top is tested first, so a bubble too tall for both limits is aligned to the
// upper one and runs over the lower.
float FirstChargeWindow::skillDescShift(float bottom, float top) {
    if (top + SKILL_DESC_SPARE > SKILL_DESC_TOP) return SKILL_DESC_TOP - SKILL_DESC_SPARE - top;
    if (bottom - SKILL_DESC_SPARE < SKILL_DESC_BOTTOM) return SKILL_DESC_BOTTOM + SKILL_DESC_SPARE - bottom;
    return 0;
}

// Builds the hidden bubble and the touch node for one skill slot, centred on `icon`, a point in
// the gift list's own coordinates. The bubble's name, "desc_" and the slot, is how showSkillDesc
// and hideSkillDesc find it again, so the three must agree on it. Without the layout the slot gets
// neither bubble nor touch node; without the tables or the skill the bubble is built with an empty
// text.
void FirstChargeWindow::addSkillDesc(int slot, engine::Vec2 icon) {
    engine::NodePtr list = require("first_gift_list_1");
    engine::NodePtr bubble = manager().assets().loadNodeFromJson(SKILL_DESC_LAYOUT);
    if (!bubble) return;
    bubble->setName("desc_" + std::to_string(slot));
    std::string text;
    if (hasApp() && app().tables().hero && app().tables().skill && app().tables().misc) {
        const auto hero = static_cast<int>(app().tables().misc->getNumber("first_charge_hero").value_or(0));
        if (std::optional<int> skill = app().tables().hero->getSkill(hero, slot))
            text = manager().hooks().translate(app().tables().skill->skillDesc(*skill));
    }
    auto label = engine::Label::createWithTTF(text, {}, SKILL_DESC_FONT);
    label->setName("desc_text");
    // Wrapped at 400; a shorter text keeps its own width.
    if (label->getContentSize().width > SKILL_DESC_WIDTH) label->setMaxLineWidth(SKILL_DESC_WIDTH);
    label->setTextColor({255, 255, 255, 255});
    const engine::Size ts = label->getContentSize();
    // The frame is sized from the label after wrapping; measured earlier, it would keep the width
    // and height of the single long line.
    const engine::Size frame{ts.width + SKILL_DESC_PAD, ts.height + SKILL_DESC_PAD};
    if (engine::NodePtr win = engine::findNodeByName(bubble, "float_win")) {
        // The bubble's origin is the middle of its lower edge: a frame 300 wide and 80 high is put
        // at x -150, and the label's centre at (0, 40).
        win->setContentSize(frame);
        win->setPosition({-frame.width / 2, 0});
    }
    if (engine::NodePtr tri = engine::findNodeByName(bubble, "float_tri")) tri->setPosition({0, 0});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({0, frame.height / 2});
    bubble->addChild(label, 2);
    bubble->setPosition({icon.x, icon.y + SKILL_DESC_RISE});
    // Kept on the screen: its top under 710 and its bottom over -13, with room to spare.
    const float bottom = list->convertToWorldSpace(bubble->getPosition()).y;
    bubble->setPositionY(bubble->getPositionY() + skillDescShift(bottom, bottom + frame.height));
    bubble->setVisible(false);
    list->addChild(bubble, SKILL_DESC_Z);

    // An empty node over the icon takes the tap, so the tap area stays SKILL_ICON square whatever
    // the picture's size or scale, and exists even when no picture was loaded.
    auto hit = engine::Node::create();
    hit->setName("skill_" + std::to_string(slot));
    hit->setContentSize({SKILL_ICON, SKILL_ICON});
    hit->setPosition({icon.x - SKILL_ICON / 2, icon.y - SKILL_ICON / 2});
    list->addChild(hit, 2);
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // Accepting the touch here is what brings the later onEnded call, so the bubble appears on
    // release.
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [this, slot](const engine::Touch&) { showSkillDesc(slot); };
    engine::Director::getInstance().getTouchDispatcher().addListener(hit, listener);
}

// Shows one slot's bubble and arms the layer that hides it. The layer is made on the first call
// and reused afterwards, just switched between visible and hidden. Tapping a second icon works in
// two halves: the press hides the old bubble through the layer and goes on to the icon, and the
// release comes back here with the new slot.
void FirstChargeWindow::showSkillDesc(int slot) {
    engine::NodePtr list = require("first_gift_list_1");
    engine::NodePtr bubble = list->getChildByName("desc_" + std::to_string(slot));
    if (!bubble) return;
    bubble->setVisible(true);
    currentSkillDesc_ = slot;
    if (!descClose_) {
        engine::NodePtr background = require("background");
        descClose_ = engine::Node::create();
        descClose_->setName("desc_close");
        descClose_->setContentSize(background->getContentSize());
        // The background's lower left corner, worked out from its anchor: at (400, 300) with size
        // 800 by 600 and anchor (0.5, 0.5) it is (0, 0). The layer is added to the background's
        // parent, where this position holds.
        descClose_->setPosition(
            background->getPosition() -
            engine::Vec2{background->getAnchorPoint().x * background->getContentSize().width,
                         background->getAnchorPoint().y * background->getContentSize().height});
        background->getParent()->addChild(descClose_, DESC_CLOSE_Z);
        auto listener = std::make_shared<engine::TouchListener>();
        // It only hears the touch: refusing it lets the touch go on to what lies below.
        listener->onBegan = [this](const engine::Touch&) {
            // The layer stays registered while hidden, so the visibility test keeps touches from
            // hiding anything when no bubble is open.
            if (descClose_ && descClose_->isVisible()) hideSkillDesc();
            return false;
        };
        engine::Director::getInstance().getTouchDispatcher().addListener(descClose_, listener);
    }
    descClose_->setVisible(true);
}

void FirstChargeWindow::hideSkillDesc() {
    // 0 means no bubble has been shown yet, as slots count from 1. The slot is kept after hiding;
    // a second call merely hides the same bubble again.
    if (currentSkillDesc_ != 0)
        if (engine::NodePtr bubble =
                require("first_gift_list_1")->getChildByName("desc_" + std::to_string(currentSkillDesc_)))
            bubble->setVisible(false);
    if (descClose_) descClose_->setVisible(false);
}

}  // namespace ozu
