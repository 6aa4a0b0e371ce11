#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/touch.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/sprite.h"

namespace ozu {

class UIScrollView;
using UIScrollViewPtr = std::shared_ptr<UIScrollView>;

// What a scroll view tells its one listener.
struct ScrollEvent {
    std::string name;  // "began", "moved", "ended", "clicked", "scrollEnd"
    float x = 0;       // the touch point in world coordinates (none for "scrollEnd")
    float y = 0;
    UIScrollView* scrollView = nullptr;
};

// Construction record; every key is optional.
struct ScrollViewParams {
    std::optional<engine::Rect> viewRect = std::nullopt;
    std::optional<int> direction = std::nullopt;
    std::string scrollbarImgV;
    std::string scrollbarImgH;
    std::optional<engine::Color4B> bgColor = std::nullopt;
    std::optional<engine::Color4B> bgStartColor = std::nullopt;
    std::optional<engine::Color4B> bgEndColor = std::nullopt;
    engine::Vec2 bgVector{0, -1};
    std::string bg;
    bool bgScale9 = false;
    engine::Rect capInsets;
};

// A clipped view onto one content node (the scroll node) that follows the finger, carries on
// after a fast release and springs back when pulled past an edge. Every rectangle it compares is
// taken in its own coordinate space, so scaled ancestors do not skew the edges.
class UIScrollView : public engine::ClippingNode {
public:
    static constexpr int DIRECTION_BOTH = 0;
    static constexpr int DIRECTION_VERTICAL = 1;
    static constexpr int DIRECTION_HORIZONTAL = 2;
    static constexpr int BG_ZORDER = -100;
    static constexpr int TOUCH_ZORDER = -99;
    static constexpr float SHAKE_VAL = 5;
    static constexpr float INERTIA_MIN_STEP = 10;
    static constexpr float INERTIA_FACTOR = 10;
    static constexpr float AUTO_SCROLL_TIME = 0.3f;
    static constexpr float ELASTIC_TIME = 0.3f;

    using Listener = std::function<void(const ScrollEvent&)>;

    UIScrollView();
    ~UIScrollView() override;
    // The view made and given its record (a subclass is made through make_shared and init).
    static UIScrollViewPtr create(const ScrollViewParams& params = {});
    virtual void init(const ScrollViewParams& params);

    virtual UIScrollView& setViewRect(const engine::Rect& rect);
    const engine::Rect& getViewRect() const { return viewRect_; }
    UIScrollView& setDirection(int direction);
    int getDirection() const { return direction_; }
    UIScrollView& setBounceable(bool bounce);
    bool isBounceable() const { return bounce_; }
    UIScrollView& setTouchType(bool onContent);
    UIScrollView& addScrollNode(const engine::NodePtr& node);
    const engine::NodePtr& getScrollNode() const { return scrollNode_; }
    UIScrollView& onScroll(Listener listener);

    // Puts the content there at once: no bounds, no animation, no event.
    void scrollTo(engine::Vec2 p);
    void scrollTo(float x, float y) { scrollTo(engine::Vec2{x, y}); }
    // One drag step through the step rule.
    void scrollBy(float dx, float dy);
    void scrollAuto();
    void elasticScroll();
    void setViewCanNotScroll(bool locked) { listViewCanNotScroll_ = locked; }
    void disableScrollAuto(bool off) { disScrollAuto_ = off; }

    // The content and the view in world coordinates.
    engine::Rect getScrollNodeRect() const;
    engine::Rect getViewRectInWorldSpace() const;
    bool isTouchInViewRect(const engine::Touch& touch) const;
    void setTouchEnabled(bool enabled);

    engine::Vec2 position() const { return position_; }
    engine::Vec2 speed() const { return speed_; }
    bool isDragging() const { return drag_; }

    void update(float dt) override;

protected:
    void raise(const std::string& name, engine::Vec2 point = {});
    // The content rectangle in this view's own space.
    engine::Rect contentRect() const;
    bool isSideShow() const;

private:
    bool onTouch_(engine::TouchPhase phase, const engine::Touch& touch);
    // The step limited by the edges when bounce is off.
    engine::Vec2 limitedStep(engine::Vec2 step) const;
    void moveXY(engine::Vec2 step);
    void twiningScroll();
    void prepareBars();
    void placeBars();
    void fadeBars();

    engine::Rect viewRect_;
    bool viewRectSet_ = false;
    int direction_ = DIRECTION_BOTH;
    bool bounce_ = true;
    bool touchOnContent_ = true;
    engine::NodePtr scrollNode_;
    engine::Vec2 position_;
    engine::Vec2 speed_;
    engine::Vec2 prev_;
    bool drag_ = false;
    bool touching_ = false;
    bool listViewCanNotScroll_ = false;
    bool disScrollAuto_ = false;
    Listener listener_;
    engine::NodePtr touchNode_;
    std::shared_ptr<engine::TouchListener> touchListener_;
    std::shared_ptr<engine::TouchListener> captureListener_;
    engine::SpritePtr barV_;
    engine::SpritePtr barH_;
};

}  // namespace ozu
