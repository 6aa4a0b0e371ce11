/*
 * Steps through the frames of a function guide: init() collects the frame ids and installs a touch
 * listener, willOpen() shows the first frame, and each ended touch calls nextGuide() until the
 * list runs out and the window closes. setStencil() draws one frame from its table row, first the
 * tip bubble, then the clear rectangle in the dim layer. The tip, mask and dim layer are made on
 * first need and reused, so each frame must reset what the one before it left behind.
 */
#include "app/charge/windows/function_open_guide.h"

#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/guide_functions.h"
#include "app/tables/app_tables.h"
#include "app/tables/function_guide_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Null when there is no app or the table is not loaded; both users test for that.
const FunctionGuideTable* functionGuideRows() {
    return hasApp() ? app().tables().functionGuide.get() : nullptr;
}

// The slide-in takes its right edge and its middle from this width, so a missing app, table or
// entry falls back to the stage width.
float functionGuideDesignWidth() {
    if (!hasApp() || !app().tables().misc) return STAGE_WIDTH;
    return static_cast<float>(app().tables().misc->getNumber("design_width").value_or(STAGE_WIDTH));
}

}  // namespace

FunctionOpenGuide::FunctionOpenGuide(WindowManager& manager, std::optional<std::string> name,
                                     nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {}

void FunctionOpenGuide::init() {
    BaseWindow::init();
    // The window's default listener would take the touch without telling when it ends.
    engine::Director::getInstance().getTouchDispatcher().removeListenersForNode(this);
    // Larger than the stage: the window manager's clamp makes it the stage exactly.
    setContentSize({STAGE_WIDTH * 2, STAGE_HEIGHT * 2});
    // When no whole number can be read, function 0 is looked up; without the table frames_ stays
    // empty.
    const long long function = readWholeField(openParams(), "function_guide").value_or(0);
    if (const FunctionGuideTable* rows = functionGuideRows()) frames_ = rows->getFunctionIDs(function);
    listener_ = std::make_shared<engine::TouchListener>();
    listener_->swallowTouches = true;
    listener_->hitTestBounds = false;
    listener_->onBegan = [](const engine::Touch&) { return true; };
    listener_->onEnded = [this](const engine::Touch&) { nextGuide(); };
    // A cancelled touch moves nothing on.
    listener_->onCancelled = [](const engine::Touch&) {};
    engine::Director::getInstance().getTouchDispatcher().addListener(shared_from_this(), listener_);
}

void FunctionOpenGuide::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    for (const char* hidden : {"container", "arrow", "arrow1"})
        if (engine::NodePtr n = nodeByName(hidden)) n->setVisible(false);
    // The first frame takes the same path as the later ones, so an empty frame list closes the
    // window right here.
    nextGuide();
}

void FunctionOpenGuide::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    // The callback is moved to a local before the call, so it may replace the member while it
    // runs. An unset one is skipped.
    if (auto callback = std::move(callback_)) callback();
}

void FunctionOpenGuide::nextGuide() {
    // next_ counts from 1: with three frames, values 1 to 3 show frames_[0] to frames_[2], and 4
    // closes the window.
    if (next_ > frames_.size()) {
        manager().closeWindow(this);
        return;
    }
    setStencil(frames_[next_ - 1]);
    // Advanced only after the frame is drawn, so shownFrame() then gives the frame on the screen.
    ++next_;
}

void FunctionOpenGuide::initTipWindow() {
    // Built once. If the layout fails to load, tip_ stays null and the next frame with a text
    // tries again.
    if (tip_) return;
    tip_ = manager().assets().loadNodeFromJson(std::string(TIP_LAYOUT));
    if (!tip_) return;
    // Above the dim layer, which is added at 1, so the bubble is not darkened.
    addChild(tip_, 3);
    for (const char* hidden : {"tip_bg", "tip_txt", "skip"})
        if (engine::NodePtr n = engine::findNodeByName(tip_, hidden)) n->setVisible(false);
    addGuideTipAvatar(manager().assets(), tip_);
}

void FunctionOpenGuide::setStencil(std::int64_t id) {
    const FunctionGuideTable* rows = functionGuideRows();
    if (!rows) return;
    const std::string* desc = rows->desc(id);
    if (desc && !desc->empty()) {
        initTipWindow();
        if (tip_) {
            tip_->setVisible(true);
            const float dx = static_cast<float>(rows->dx(id)), dy = static_cast<float>(rows->dy(id));
            // A touch can come while the last frame's slide still runs; its remaining moves would
            // carry the bubble away from the new place.
            tip_->stopAllActions();
            if (rows->isMove(id)) {
                const float width = functionGuideDesignWidth();
                // The bubble enters from the nearer side. With a width of 720, dx 200 starts at
                // -200, reaches 0 unseen in 0.1 s, is shown, then glides to 200 in 0.2 s; dx 500
                // starts at 920 and passes 720.
                const bool fromLeft = dx < width / 2;
                tip_->setPosition(fromLeft ? -OUT_POX : width + OUT_POX, dy);
                tip_->setVisible(false);
                tip_->runAction(engine::Sequence::create(
                    {engine::MoveTo::create(FIRST_LEG_TIME, {fromLeft ? 0 : width, dy}),
                     engine::Show::create(), engine::MoveTo::create(TIPS_TIME, {dx, dy})}));
            } else {
                tip_->setPosition(dx, dy);
            }
            const bool flip = rows->dflip(id);
            if (auto bg =
                    std::dynamic_pointer_cast<engine::Sprite>(engine::findNodeByName(tip_, "new_tip_bg")))
                bg->setFlippedX(flip);
            const char* textName = flip ? "new_tip_text_2" : "new_tip_text";
            const char* titleName = flip ? "new_tip_name_2" : "new_tip_name";
            // The mirrored bubble has its own pair of labels. The loop also hides the other pair,
            // which the previous frame may have used.
            for (const char* n : {"new_tip_text", "new_tip_name", "new_tip_text_2", "new_tip_name_2"})
                if (engine::NodePtr node = engine::findNodeByName(tip_, n))
                    node->setVisible(std::string_view(n) == textName || std::string_view(n) == titleName);
            if (auto text = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(tip_, textName)))
                setStringByType(*text, *desc, wire(fontType::BROWN_DESC));
            if (auto title =
                    std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(tip_, titleName)))
                setStringByType(*title, manager().hooks().translate("GUIDE_TITLE"),
                                wire(fontType::YELLOW_LIGHT));
        }
    } else if (tip_) {
        // A frame without text must hide the bubble left by an earlier one.
        tip_->setVisible(false);
    }
    if (!dim_) {
        mask_ = engine::NineSliceSprite::create(std::string(MASK), {30, 30, 30, 30});
        const engine::Size own = mask_->getContentSize();
        // The unscaled size is kept, rounded up and at least 1, because it divides the frame's
        // width and height below.
        maskBase_ = {std::max(1.0f, std::ceil(own.width)), std::max(1.0f, std::ceil(own.height))};
        dim_ = engine::ClippingNode::create(mask_);
        // Inverted, the clipping draws the dark layer everywhere but under the mask, which leaves
        // the rectangle clear.
        dim_->setInverted(true);
        dim_->setAlphaThreshold(0.5f);
        dim_->addChild(engine::LayerColor::create({0, 0, 0, DIM_OPACITY}, STAGE_WIDTH, STAGE_HEIGHT));
        addChild(dim_, 1);
    }
    mask_->setPosition(static_cast<float>(rows->getKuangX(id)), static_cast<float>(rows->getKuangY(id)));
    // Scaled from the stored base, not from the current size, so frames do not compound: a base of
    // 60 and a frame width of 180 give 3.
    mask_->setScaleX(static_cast<float>(rows->getKuangWidth(id)) / maskBase_.width);
    mask_->setScaleY(static_cast<float>(rows->getKuangHeight(id)) / maskBase_.height);
}

}  // namespace ozu
