#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "app/helpers/guide_functions.h"
#include "app/ui/base_window.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/skeleton_node.h"

namespace ozu {

// "guide": one step of the forced guide. It dims the stage but for a hole over the step's target,
// lets touches that begin in the hole through to the target and blocks every other one, toasting
// from the third blocked touch on. The owner of the target moves the guide on, which closes it.
class GuideWindow : public BaseWindow, public GuideOverlay {
public:
    static constexpr std::array<std::string_view, 3> REQUIRED_NODES{"container", "arrow", "arrow1"};
    static constexpr int MAX_CLICK_TIME_SHOW_TIPS = 2;
    static constexpr float TIPS_TIME = 0.2f;
    static constexpr float FIRST_LEG_TIME = 0.1f;
    static constexpr float OUT_POX = 200;
    static constexpr float MIRRORED_SKIP_X = -125;
    static constexpr std::string_view DEFAULT_HAND = "skeletons/common/fx_ui_guide";
    static constexpr std::string_view HOLE_SPRITE = "images/icon_mask/guide_mask.png";
    static constexpr std::string_view TIP_LAYOUT = "windows/others/guide_window/guide_tip.json";
    static constexpr std::string_view HAND_PICTURE = "windows/others/guide_window/guide_arrow.png";
    static constexpr std::uint8_t DIM_OPACITY = 100;

    GuideWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);

    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    void setCallback(std::function<void()> callback) override { callback_ = std::move(callback); }
    void addNode() override;
    void setStencil(float width, float height, float x, float y, GuideHand hand,
                    const nlohmann::json& tip) override;

    // The hole test, in the overlay's coordinates; every point is inside with canClick.
    bool isTouchInContent(engine::Vec2 point) const;

    bool placed() const { return placed_; }
    int clickTime() const { return clickTime_; }
    bool hasTip() const { return tip_ != nullptr; }
    bool dimmed() const { return dim_ != nullptr && dim_->isVisible(); }
    const engine::NodePtr& holeSprite() const { return holeSprite_; }
    const engine::NodePtr& tip() const { return tip_; }
    const engine::SkeletonNodePtr& hand() const { return hand_; }

private:
    bool takeTouch(const engine::Touch& touch);
    void initTipWindow();
    void initSkipGuide();
    void placeTip(long long guideID);

    bool noTip_ = false;
    bool canClick_ = false;
    std::function<void()> callback_;
    int clickTime_ = 0;
    bool placed_ = false;
    bool skipTouching_ = false;
    bool captureInstalled_ = false;
    engine::NodePtr hole_;
    engine::SkeletonNodePtr hand_;
    engine::NodePtr tip_;
    engine::NodePtr skip_;
    engine::ClippingNodePtr dim_;
    engine::NodePtr holeSprite_;
    std::shared_ptr<engine::TouchListener> listener_;
    std::shared_ptr<engine::TouchListener> skipListener_;
};

}  // namespace ozu
