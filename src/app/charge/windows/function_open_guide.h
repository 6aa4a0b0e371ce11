#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/helpers/guide_functions.h"
#include "app/ui/base_window.h"
#include "engine/nodes/clipping_node.h"

namespace ozu {

// "function_open_guide": a function's screen introduced frame by frame the first time it opens.
// The stage dims but for one rectangle per frame, each with a tip bubble; every ended touch shows
// the next frame, and the one after the last closes the window and calls the opener back. It
// takes every touch.
class FunctionOpenGuide : public BaseWindow, public CallbackOnClose {
public:
    static constexpr std::string_view MASK = "images/icon_mask/function_guide_mask.png";
    static constexpr std::string_view TIP_LAYOUT = "windows/others/guide_window/guide_tip.json";
    static constexpr std::uint8_t DIM_OPACITY = 200;
    static constexpr float OUT_POX = 200;
    static constexpr float FIRST_LEG_TIME = 0.1f;
    static constexpr float TIPS_TIME = 0.2f;

    FunctionOpenGuide(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // The opener's callback, run once when the window closes.
    void setCallback(std::function<void()> callback) override { callback_ = std::move(callback); }
    // Shows the next frame, or closes the window after the last.
    void nextGuide();

    std::size_t shownFrame() const { return next_ - 1; }
    std::size_t frameCount() const { return frames_.size(); }
    const engine::NodePtr& tip() const { return tip_; }
    const engine::SpritePtr& mask() const { return mask_; }
    bool dimmed() const { return dim_ && dim_->isVisible(); }

private:
    void setStencil(std::int64_t id);
    void initTipWindow();

    std::vector<std::int64_t> frames_;
    std::size_t next_ = 1;
    std::function<void()> callback_;
    engine::NodePtr tip_;
    engine::SpritePtr mask_;
    engine::Size maskBase_;
    engine::ClippingNodePtr dim_;
    std::shared_ptr<engine::TouchListener> listener_;
};

}  // namespace ozu
