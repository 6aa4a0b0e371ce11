/*
 * Scrolls the translated history text upwards over a slowly zooming picture, then waits for a tap
 * or a countdown. layout builds one label per paragraph and starts the crawl timer; scrollStep
 * moves the text until it has risen far enough; stopCrawl then swaps the crawl for the countdown
 * and the tap area. The button, the tap and the countdown all end in overGuide, which closes the
 * window, moves the guide on and starts the prologue battle.
 */
#include "app/guide/windows/start_guide_window.h"

#include <algorithm>
#include <numeric>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/script_error.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/story_data.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr const char* CRAWL_TIMER = "scorll";
constexpr const char* COUNT_TIMER = "timer";
constexpr const char* EFFECT = "skeletons/common/fx_ui_victory002";

// Empty text gives no paragraphs, but a blank line inside a text is kept as an empty one: "a", two
// line breaks and "b" give three entries, so the blank line still gets its own cell.
std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

void StartGuideWindow::init() {
    BaseWindow::init();
    layout();
    if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
        scene->hideGuildShelterLayer();
}

void StartGuideWindow::willClose(const nlohmann::json& params) {
    // The shelter comes back until the next host places its step.
    if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
        scene->showGuildShelterLayerIfNeccesary();
    BaseWindow::willClose(params);
}

void StartGuideWindow::layout() {
    area_ = require("scroll_list");
    bg_ = require("bg");
    // scrollStep multiplies this starting scale afresh each time; multiplying the current scale
    // instead would compound the zoom.
    baseScale_ = bg_->getScaleX();
    const engine::Size size = area_->getContentSize();
    block_ = std::make_shared<engine::Node>();
    block_->setName("crawl_text");
    area_->addChild(block_);
    // The text block hangs down from its top edge: cells stack downwards from y = 0.
    float y = 0;
    for (const std::string& paragraph : paragraphs(manager().hooks().translate("HISTORY_OF_THE_WORLD"))) {
        LabelOptions options;
        options.size = FONT_SIZE;
        options.align = engine::TextHAlign::CENTER;
        options.dimensions = engine::Size{size.width, 0};
        engine::LabelPtr label = manager().assets().loadLabel(options);
        setStringByType(*label, paragraph, wire(fontType::TEXT));
        const float height = label->getContentSize().height + LINE_ADD_HEIHGT;
        label->setAnchorPoint({0.5f, 0.5f});
        // Centred in its cell: with a height of 40 the first label sits at y -20 and the next cell
        // starts at -40.
        label->setPosition(size.width / 2, y - height / 2);
        block_->addChild(label);
        cellHeights_.push_back(height);
        y -= height;
    }
    // Hidden until scrollStep has positioned the block for the first time.
    area_->setVisible(false);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    engine::Node::schedule(
        [this, alive](float dt) {
            if (!alive.expired()) scrollStep(dt);
        },
        0, CRAWL_TIMER);
    onRelease(require("button"), [this] {
        manager().hooks().playButtonSound();
        overGuide();
    });
    engine::NodePtr background = require("background");
    const engine::Size bs = background->getContentSize();
    if (engine::SkeletonNodePtr effect = manager().assets().loadSkeletonAnimation(
            std::string(EFFECT) + ".json", std::string(EFFECT) + ".atlas", 1.6f)) {
        effect->setPosition(bs.width / 2, bs.height / 4);
        effect->setAnimation(0, "texiao01", true);
        // The effect's art is not shipped; its stand-in figure would only cover the picture.
        effect->setVisible(false);
        background->addChild(effect);
    }
}

// The frame time is not used: text and zoom advance by a fixed amount per call, so the crawl lasts
// longer at a lower frame rate.
void StartGuideWindow::scrollStep(float) {
    if (stopped_ || ended_) return;
    block_->setPosition(0, offset_);
    area_->setVisible(true);
    offset_ += RISE_PER_TICK;
    scale_ += ZOOM_PER_TICK;
    bg_->setScale(baseScale_ * scale_);
    const float made = std::accumulate(cellHeights_.begin(), cellHeights_.end(), 0.0f);
    // Short text still has to rise by the full height of the area: 300 of text in an area of 500
    // stops once offset_ exceeds 500.
    const float h = std::max(made, area_->getContentSize().height);
    if (h < offset_) stopCrawl();
}

void StartGuideWindow::stopCrawl() {
    stopped_ = true;
    engine::Node::unschedule(CRAWL_TIMER);
    seconds_ = 0;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    engine::Node::schedule(
        [this, alive](float) {
            if (alive.expired()) return;
            // The timer's interval is one second, so counting calls counts seconds.
            if (++seconds_ >= CLOSE_TIME) overGuide();
        },
        1, COUNT_TIMER);
    engine::NodePtr background = require("background");
    tapArea_ = std::make_shared<engine::Node>();
    tapArea_->setName("crawl_tap");
    tapArea_->setContentSize({1280, 720});
    background->addChild(tapArea_);
    onRelease(tapArea_, [this] { overGuide(); });
}

void StartGuideWindow::overGuide() {
    // A tap and the countdown can both lead here; the flag lets only the first one close the
    // window and advance the guide.
    if (ended_) return;
    ended_ = true;
    engine::Node::unschedule(CRAWL_TIMER);
    engine::Node::unschedule(COUNT_TIMER);
    manager().closeWindow(this);
    if (!hasApp()) return;
    if (auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
        self->storyData().setNextGuideID();
    // A ScriptError ends in the log, since the window is already told to close and the guide step
    // is already advanced.
    try {
        if (auto admin = WorldAdmin::create(PROLOGUE_BATTLE, nlohmann::json::array())) admin->startRun();
    } catch (const ScriptError& e) {
        engine::log(std::string("start_guide: the prologue battle does not start: ") + e.what());
    }
}

}  // namespace ozu
