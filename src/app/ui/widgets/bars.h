#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/nodes/clipping_node.h"
#include "engine/nodes/sprite.h"

namespace ozu {

class AssetLoader;

struct ExpBarParams {
    engine::NodePtr bg;      // optional background
    engine::SpritePtr bar;   // the fill: a plain or a stretchable sprite
    engine::NodePtr barEnd;  // the end cap
    engine::Size size;       // the whole bar
    float borderSize = 0;    // inset of the fill on every side
};

// Background, fill and end cap, set by percent; never drawn empty.
class ExpBar : public engine::Node {
public:
    static constexpr float MIN_PERCENT = 0.5f;

    static std::shared_ptr<ExpBar> create(const ExpBarParams& params);
    // 0 to 100, clamped to 0.5 ... 100.
    void setPercent(float percent);
    float fillWidth() const { return fillWidth_; }

private:
    ExpBarParams parts_;
    engine::Size barImageSize_;
    float fillWidth_ = 0;
};

// A clipped fill image set by a fraction, with an optional timed animation.
class ProgressBar : public engine::Node {
public:
    using Completion = std::function<void()>;

    static std::shared_ptr<ProgressBar> create(AssetLoader& assets, const std::string& image,
                                               const std::optional<engine::Rect>& capInsets = std::nullopt);
    void setBarSize(float width, float height);
    float getPercent() const { return percent_; }
    // Animated over `duration` seconds when asked and the duration is positive; a completion still
    // pending from an earlier call runs first, once.
    void setPercent(float fraction, bool animated = false, std::optional<float> duration = std::nullopt,
                    Completion completion = {});
    const engine::SpritePtr& fill() const { return fill_; }
    bool isAnimating() const { return animating_; }

private:
    void apply(float fraction);
    void step(float dt);
    void finish();

    engine::SpritePtr fill_;
    engine::ClippingNodePtr clip_;
    float percent_ = 0;
    float shown_ = 0;
    float from_ = 0;
    float to_ = 0;
    double elapsed_ = 0;
    double duration_ = 0;
    bool animating_ = false;
    Completion pending_;
};

}  // namespace ozu
