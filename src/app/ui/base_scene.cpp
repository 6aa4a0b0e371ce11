/*
 * Builds a scene around a fixed-size, clipped stage centred in the visible area, with bars beside
 * it when the frame is not 16:9. Ordinary children and window layers go onto the stage, while the
 * shelter and the bars hang on the scene itself. init creates the stage and the shelter, so it has
 * to run before the other methods use them. The shelter blocks touches from init until the scene
 * has fully entered, and longer while a forced guide needs it. Leaving the scene closes its
 * windows and removes the back key handler.
 */
#include "app/ui/base_scene.h"

#include <algorithm>
#include <string>

#include "app/core/event_names.h"
#include "app/core/event_proxy.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/native/platform_info.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

constexpr double WIDE_RATIO = 16.0 / 9.0;

// to_string writes six decimals, which are trimmed: 1280 goes from "1280.000000" through "1280."
// to "1280". The zeros before the point survive because trimming stops at the point.
std::string fmt(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

bool platformHasBackKey() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

const std::vector<std::string>& BaseScene::GUIDE_SCENE_LIST() {
    // Class names of the scenes in which a forced guide may hold the shelter up.
    static const std::vector<std::string> list = {"MainScene"};
    return list;
}

BaseScene::BaseScene(WindowManager& manager) : manager_(manager) {}

BaseScene::~BaseScene() = default;

void BaseScene::init() {
    engine::Director& director = manager_.director();
    const engine::Size visible = director.getVisibleSize();
    // Half the spare room on each axis: a visible area 200 wider than the stage leaves 100 on
    // either side.
    margin_ = {(visible.width - STAGE_WIDTH) / 2, (visible.height - STAGE_HEIGHT) / 2};

    stage_ = engine::ClippingNode::create();
    stage_->setClippingRegion({0, 0, STAGE_WIDTH, STAGE_HEIGHT});
    stage_->setContentSize({STAGE_WIDTH, STAGE_HEIGHT});
    stage_->setPosition(margin_);
    // The base class's addChild is named because this class's own puts nodes onto stage_, which
    // would add the stage to itself.
    engine::Node::addChild(stage_, 0);

    // Fully transparent and as large as the visible area, so it covers the margins as well as the
    // stage.
    shelter_ = engine::LayerColor::create({0, 0, 0, 0}, visible.width, visible.height);
    shelterListener_ = std::make_shared<engine::TouchListener>();
    shelterListener_->swallowTouches = true;
    // Without the bounds test the listener takes touches wherever they fall, and onBegan claims
    // each one.
    shelterListener_->hitTestBounds = false;
    shelterListener_->onBegan = [](const engine::Touch&) { return true; };
    engine::Node::addChild(shelter_, GUILD_SHELTERLAYER_Z_ORDER);
    director.getTouchDispatcher().addListener(shelter_, shelterListener_);
    // Up from the start, so touches are blocked until onEnterTransitionDidFinish.
    showGuildShelterLayerForce();

    const engine::Size frame = director.getFrameSize();
    engine::log("frameSize: " + fmt(frame.width) + " x " + fmt(frame.height));
    engine::log("visibleSize: " + fmt(visible.width) + " x " + fmt(visible.height));
    addBorderBars();
}

void BaseScene::addBorderBars() {
    const engine::Size frame = manager_.director().getFrameSize();
    if (frame.height <= 0) return;
    const double ratio = static_cast<double>(frame.width) / static_cast<double>(frame.height);
    // The exact comparison works for true 16:9 sizes: 1280 by 720 rounds to the same double as
    // 16.0 / 9.0. A frame of 1366 by 768 gives about 1.7786 and gets bars at the sides.
    if (ratio == WIDE_RATIO) return;
    const engine::Size visible = manager_.director().getVisibleSize();
    auto make = [this] {
        engine::SpritePtr bar = manager_.assets().loadSprite(std::string(BORDER_FRAME));
        // loadSprite gives a missing frame zero size, and the scales below divide by this size.
        if (bar->getContentSize().width <= 0 || bar->getContentSize().height <= 0)
            bar->setContentSize({16, 64});  // the frame is missing: a thin bar stands in
        bar->setStretchToContentSize(true);
        return bar;
    };
    // Narrower than 16:9, such as 1024 by 768: the bars go below and above the stage.
    if (ratio < WIDE_RATIO) {
        for (int side = 0; side < 2; ++side) {
            engine::SpritePtr bar = make();
            const engine::Size fs = bar->getContentSize();
            // Turned a quarter: the frame's width is the bar's thickness, its height the length.
            const float thickness = fs.width < margin_.y ? margin_.y : fs.width;
            bar->setAnchorPoint({0.5f, 0.5f});
            bar->setRotation(side == 0 ? 90.0f : -90.0f);
            // A frame 16 wide with a margin of 40 is scaled by 2.5 and fills the margin. With a
            // margin of 10 it stays 16 thick, and the 6 left over lie outside the visible area.
            bar->setScaleX(thickness / fs.width);
            bar->setScaleY(visible.width / fs.height);
            const float y = side == 0 ? margin_.y - thickness / 2 : margin_.y + STAGE_HEIGHT + thickness / 2;
            bar->setPosition(visible.width / 2, y);
            engine::Node::addChild(bar, 0);
            bars_.push_back(bar);
        }
    } else {
        for (int side = 0; side < 2; ++side) {
            engine::SpritePtr bar = make();
            const engine::Size fs = bar->getContentSize();
            const float width = fs.width < margin_.x ? margin_.x : fs.width;
            bar->setScaleX(width / fs.width);
            if (side == 0) {
                // The left bar is the right one mirrored. Each reaches 2 units over the stage's
                // edge, so no gap shows at the seam.
                bar->setFlippedX(true);
                bar->setAnchorPoint({1, 0.5f});
                bar->setPosition(margin_.x + 2, visible.height / 2);
            } else {
                bar->setAnchorPoint({0, 0.5f});
                bar->setPosition(margin_.x + STAGE_WIDTH - 2, visible.height / 2);
            }
            engine::Node::addChild(bar, 0);
            bars_.push_back(bar);
        }
    }
}

// Puts the node on the stage, so its position counts from the stage's corner and not the screen's.
// A null node is ignored, and an empty name leaves the node's own.
void BaseScene::addChild(const engine::NodePtr& node, int zOrder, const std::string& name) {
    if (!node) return;
    if (!name.empty()) node->setName(name);
    stage_->addChild(node, zOrder);
}

// The stage's size, not the visible area's, to match where addChild puts things.
engine::Size BaseScene::getContentSize() const {
    return stage_->getContentSize();
}

void BaseScene::addWindowLayer(const engine::NodePtr& layer, int windowType) {
    if (!layer) return;
    // The window type is added to the base order, so a higher type lies in front of a lower one.
    stage_->addChild(layer, WINDOW_LAYER_FROM_Z_ORDER + windowType);
}

void BaseScene::hideGuildShelterLayer() {
    engine::log("***********hideGuildShelterLayer**********************");
    shelter_->setVisible(false);
    // Visibility and listener are switched together; isShelterShown needs both to be on.
    shelterListener_->enabled = false;
}

void BaseScene::showGuildShelterLayerForce() {
    shelter_->setVisible(true);
    shelterListener_->enabled = true;
}

bool BaseScene::isShelterShown() const {
    return shelter_->isVisible() && shelterListener_->enabled;
}

// Asks about the running scene, which need not be this one. When none is running, or it is not a
// BaseScene, the empty class name matches nothing and the answer is false.
bool BaseScene::guideKeepsShelter() const {
    auto* running = dynamic_cast<BaseScene*>(manager_.director().getRunningScene().get());
    const std::string cls = running ? running->sceneClassName() : std::string();
    const auto& list = GUIDE_SCENE_LIST();
    return std::find(list.begin(), list.end(), cls) != list.end() && manager_.hooks().forcedGuideActive();
}

void BaseScene::showGuildShelterLayerIfNeccesary() {
    // Only ever raises the shelter; when no guide needs it, its state is left alone.
    if (guideKeepsShelter()) showGuildShelterLayerForce();
}

void BaseScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    if (!guideKeepsShelter()) hideGuildShelterLayer();

    auto& touches = manager_.director().getTouchDispatcher();
    // A zero backKey_ means no handler is registered, which prevents a second one if the scene
    // enters again before it exits.
    if (platformHasBackKey() && backKey_ == 0) {
        WindowManager* manager = &manager_;
        backKey_ = touches.addBackKeyHandler(shared_from_this(), [manager] {
            AlertWindow::open(*manager, AlertType::YES_NO, {manager->hooks().translate("EXIT_GAME_PROMPT")},
                              [](std::optional<bool> yes) {
                                  // Tests whether there is an answer, not its value: AlertWindow
                                  // passes true for yes and nothing for no.
                                  if (yes) engine::exitProgram();
                              });
            return true;
        });
    }

    if (!proxy_) proxy_ = std::make_unique<EventProxy>(manager_.dispatcher(), shared_from_this());
    WindowManager* manager = &manager_;
    proxy_->addEventListener(event::SHOW_BROADCAST, [manager](Event& e) {
        // Looked up at each event, since the window can open and close in between; without a
        // BroadcastHost the message is dropped.
        WindowPtr bar = manager->getWindow("main_top_right");
        auto* host = dynamic_cast<BroadcastHost*>(bar.get());
        if (!host) return;
        const nlohmann::json& params = e.params.is_object() ? e.params : nlohmann::json::object();
        nlohmann::json broadcast = {{"time", 5}, {"msg", params.value("msg", nlohmann::json())}};
        // "params" is forwarded only along with a "type"; a bare message carries just "time" and
        // "msg".
        if (params.contains("type")) {
            broadcast["type"] = params["type"];
            broadcast["params"] = params.value("params", nlohmann::json());
        }
        host->showBroadcast(broadcast);
    });
}

void BaseScene::onExit() {
    // Windows and layers go before the base class's exit. Resetting backKey_ afterwards lets the
    // next entry register the handler again.
    manager_.closeAllWindows();
    manager_.dropLayers();
    if (backKey_ != 0) {
        manager_.director().getTouchDispatcher().removeBackKeyHandler(backKey_);
        backKey_ = 0;
    }
    engine::Scene::onExit();
}

}  // namespace ozu
