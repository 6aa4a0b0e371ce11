/*
 * Scrolls a content node behind a clipping rectangle by dragging, with inertia, snap-back and
 * fading scrollbars. init builds the backgrounds and bars, and addScrollNode attaches the content
 * and the touch listeners, so touches work only after it. onTouch_ turns phases into steps through
 * moveXY; on release scrollAuto chooses inertia, which ends in elasticScroll, or elasticScroll
 * directly. position_ mirrors the content's position during a drag but not while an action moves
 * it, so a new touch reads it again. The listener hears began, moved, ended, clicked and
 * scrollEnd.
 */
#include "framework/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

engine::TouchDispatcher& scrollTouches() {
    return engine::Director::getInstance().getTouchDispatcher();
}

constexpr std::uint8_t BAR_OPACITY = 128;

}  // namespace

UIScrollView::UIScrollView() = default;

UIScrollView::~UIScrollView() {
    // Both listeners capture this and must be gone before the view is; they are null when no
    // content was added.
    if (touchListener_) scrollTouches().removeListener(touchListener_);
    if (captureListener_) scrollTouches().removeListener(captureListener_);
}

UIScrollViewPtr UIScrollView::create(const ScrollViewParams& params) {
    auto view = std::make_shared<UIScrollView>();
    view->init(params);
    return view;
}

void UIScrollView::init(const ScrollViewParams& params) {
    if (params.viewRect) setViewRect(*params.viewRect);
    if (params.direction) setDirection(*params.direction);
    const auto bar = [this](const std::string& image) -> engine::SpritePtr {
        if (image.empty()) return nullptr;
        auto sprite = engine::NineSliceSprite::create(image);
        sprite->setAnchorPoint({0, 0});
        sprite->setVisible(false);
        sprite->setOpacity(BAR_OPACITY);
        addChild(sprite, 1);
        return sprite;
    };
    barV_ = bar(params.scrollbarImgV);
    barH_ = bar(params.scrollbarImgH);
    touchOnContent_ = true;

    const engine::Rect& r = viewRect_;
    if (params.bgColor) {
        auto layer = engine::LayerColor::create(*params.bgColor, r.size.width, r.size.height);
        layer->setPosition(r.origin);
        addChild(layer, BG_ZORDER);
    }
    if (params.bgStartColor && params.bgEndColor) {
        // The gradient runs along bgVector: the start colour where it points from.
        auto gradient = engine::DrawNode::create();
        const engine::Vec2 v = params.bgVector;
        const float len = std::hypot(v.x, v.y);
        const engine::Vec2 dir = len > 0 ? engine::Vec2{v.x / len, v.y / len} : engine::Vec2{0, -1};
        const std::vector<engine::Vec2> corners{
            {0, 0}, {r.size.width, 0}, {r.size.width, r.size.height}, {0, r.size.height}};
        float lo = 0, hi = 0;
        for (size_t i = 0; i < corners.size(); ++i) {
            // Projecting the corners on dir gives the gradient's span. For a 100 by 50 view and
            // dir (0, -1) the bottom corners give 0 and the top ones -50, so lo is -50 and hi is
            // 0.
            const float d = corners[i].x * dir.x + corners[i].y * dir.y;
            lo = i == 0 ? d : std::min(lo, d);
            hi = i == 0 ? d : std::max(hi, d);
        }
        std::vector<engine::Color4B> colors;
        for (const engine::Vec2& c : corners) {
            // With those numbers the top corners get t = 0 and the start colour, the bottom ones t
            // = 1 and the end colour. An empty view has hi equal to lo, and the test avoids
            // dividing by zero.
            const float t = hi > lo ? (c.x * dir.x + c.y * dir.y - lo) / (hi - lo) : 0;
            const auto mix = [t](std::uint8_t a, std::uint8_t b) {
                return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
            };
            const engine::Color4B& s = *params.bgStartColor;
            const engine::Color4B& e = *params.bgEndColor;
            colors.push_back({mix(s.r, e.r), mix(s.g, e.g), mix(s.b, e.b), mix(s.a, e.a)});
        }
        gradient->drawPolygon(corners, colors);
        gradient->setPosition(r.origin);
        addChild(gradient, BG_ZORDER);
    }
    if (!params.bg.empty()) {
        engine::SpritePtr image;
        if (params.bgScale9) {
            auto nine = engine::NineSliceSprite::create(params.bg, params.capInsets);
            nine->setContentSize(r.size);
            image = nine;
        } else {
            image = engine::Sprite::create(params.bg);
        }
        image->setAnchorPoint({0.5f, 0.5f});
        image->setPosition(r.getMidX(), r.getMidY());
        addChild(image, BG_ZORDER);
    }
    scheduleUpdate();
}

// The rectangle is in the view's own coordinates. The touch node copies it in addScrollNode, so
// set it before adding the content.
UIScrollView& UIScrollView::setViewRect(const engine::Rect& rect) {
    viewRect_ = rect;
    viewRectSet_ = true;
    setClippingRegion(rect);
    return *this;
}

UIScrollView& UIScrollView::setDirection(int direction) {
    direction_ = direction;
    return *this;
}

UIScrollView& UIScrollView::setBounceable(bool bounce) {
    bounce_ = bounce;
    return *this;
}

UIScrollView& UIScrollView::setTouchType(bool onContent) {
    touchOnContent_ = onContent;
    return *this;
}

UIScrollView& UIScrollView::onScroll(Listener listener) {
    listener_ = std::move(listener);
    return *this;
}

UIScrollView& UIScrollView::addScrollNode(const engine::NodePtr& node) {
    if (!node) return *this;
    addChild(node);
    scrollNode_ = node;
    // Without a given rectangle the content's box at this moment becomes the view, and counts as
    // set from then on.
    if (!viewRectSet_) setViewRect(node->getBoundingBoxWithChildren());

    // The capture listener is registered on the content node, so new content gets a new one; the
    // touch node below is made once and reused.
    if (captureListener_) scrollTouches().removeListener(captureListener_);
    captureListener_ = std::make_shared<engine::TouchListener>();
    captureListener_->swallowTouches = false;
    captureListener_->onCapture = [this](engine::TouchPhase phase, const engine::Touch& touch) {
        if (phase == engine::TouchPhase::CANCELLED) return false;
        return isTouchInViewRect(touch);
    };
    scrollTouches().addListener(node, captureListener_);

    if (!touchNode_) {
        touchNode_ = engine::Node::create();
        addChild(touchNode_, TOUCH_ZORDER);
        touchListener_ = std::make_shared<engine::TouchListener>();
        touchListener_->swallowTouches = true;
        touchListener_->onBegan = [this](const engine::Touch& t) {
            return onTouch_(engine::TouchPhase::BEGAN, t);
        };
        touchListener_->onMoved = [this](const engine::Touch& t) { onTouch_(engine::TouchPhase::MOVED, t); };
        touchListener_->onEnded = [this](const engine::Touch& t) { onTouch_(engine::TouchPhase::ENDED, t); };
        touchListener_->onCancelled = [this](const engine::Touch& t) {
            onTouch_(engine::TouchPhase::CANCELLED, t);
        };
        scrollTouches().addListener(touchNode_, touchListener_);
    }
    touchNode_->setContentSize(viewRect_.size);
    touchNode_->setPosition(viewRect_.origin);
    return *this;
}

void UIScrollView::setTouchEnabled(bool enabled) {
    if (!scrollNode_ || !captureListener_) return;
    captureListener_->enabled = enabled;
    if (touchListener_) touchListener_->enabled = enabled;
}

void UIScrollView::raise(const std::string& name, engine::Vec2 point) {
    if (!listener_) return;
    // A listener may drop the last hold on the view.
    auto keep = shared_from_this();
    // A copy is called, so the running function survives if it replaces listener_ through
    // onScroll.
    Listener listener = listener_;
    listener(ScrollEvent{name, point.x, point.y, this});
}

engine::Rect UIScrollView::contentRect() const {
    return scrollNode_ ? scrollNode_->getBoundingBoxWithChildren() : engine::Rect{};
}

engine::Rect UIScrollView::getScrollNodeRect() const {
    return scrollNode_ ? scrollNode_->getCascadeBoundingBox() : engine::Rect{};
}

engine::Rect UIScrollView::getViewRectInWorldSpace() const {
    const engine::Vec2 a = convertToWorldSpace(viewRect_.origin);
    const engine::Vec2 b = convertToWorldSpace({viewRect_.getMaxX(), viewRect_.getMaxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool UIScrollView::isTouchInViewRect(const engine::Touch& touch) const {
    return viewRect_.containsPoint(convertToNodeSpace(touch.location));
}

// Returns whether the view takes the touch. touching_ spans began to ended or cancelled, and drag_
// turns true once the finger leaves the slop, which is what separates a drag from a click.
bool UIScrollView::onTouch_(engine::TouchPhase phase, const engine::Touch& touch) {
    if (listViewCanNotScroll_) return false;
    const engine::Vec2 p = touch.location;
    switch (phase) {
        case engine::TouchPhase::BEGAN: {
            if (!isTouchInViewRect(touch)) {
                engine::log("UIScrollView - touch didn't in viewRect");
                return false;
            }
            // With touchOnContent_ the finger must also hit the content's box, so an empty part of
            // the view does not start a drag.
            if (touchOnContent_ && !contentRect().containsPoint(convertToNodeSpace(p))) return false;
            prev_ = p;
            drag_ = false;
            touching_ = true;
            if (scrollNode_) {
                // Inertia or snap-back may still be running: it is stopped, and position_ takes
                // over from where the content is.
                position_ = scrollNode_->getPosition();
                scrollNode_->stopAllActions();
            }
            raise("began", p);
            prepareBars();
            return true;
        }
        case engine::TouchPhase::MOVED: {
            if (!touching_) return false;
            // The slop counts from where the finger went down, not from the last move.
            if (std::fabs(p.x - prev_.x) < SHAKE_VAL && std::fabs(p.y - prev_.y) < SHAKE_VAL) return false;
            drag_ = true;
            // The step is the finger's last movement. In a vertical view, from (100, 200) to (104,
            // 215) gives (4, 15), cut to (0, 15). A direction that is neither constant keeps both
            // axes.
            engine::Vec2 step = p - touch.previousLocation;
            if (direction_ == DIRECTION_VERTICAL) step.x = 0;
            if (direction_ == DIRECTION_HORIZONTAL) step.y = 0;
            speed_ = step;
            scrollBy(step.x, step.y);
            raise("moved", p);
            return true;
        }
        case engine::TouchPhase::ENDED: {
            if (!touching_) return false;
            touching_ = false;
            if (drag_) {
                drag_ = false;
                scrollAuto();
                raise("ended", p);
                fadeBars();
            } else {
                raise("clicked", p);
            }
            return true;
        }
        case engine::TouchPhase::CANCELLED: {
            // A scene change or the background took the touch: the content must not stay past an
            // edge where the finger left it.
            if (!touching_) return false;
            touching_ = false;
            if (drag_) {
                drag_ = false;
                // No inertia and no ended event here, only the pull back to the edges.
                elasticScroll();
                fadeBars();
            }
            return true;
        }
    }
    return false;
}

void UIScrollView::scrollTo(engine::Vec2 p) {
    position_ = p;
    if (scrollNode_) scrollNode_->setPosition(p);
}

void UIScrollView::scrollBy(float dx, float dy) {
    moveXY({dx, dy});
}

engine::Vec2 UIScrollView::limitedStep(engine::Vec2 step) const {
    if (bounce_) return step;
    const engine::Rect c = contentRect();
    const engine::Rect& v = viewRect_;
    const auto axis = [](float s, float contentMin, float contentMax, float viewMin, float viewMax) {
        // A step may only use up the content still hidden on that side. With the view at 0 to 200
        // and the content at -80 to 300, a step of 100 becomes 80 and one of -150 becomes -100;
        // content that fits inside cannot move.
        if (s > 0) return contentMin < viewMin ? std::min(s, viewMin - contentMin) : 0.0f;
        return contentMax > viewMax ? std::max(s, viewMax - contentMax) : 0.0f;
    };
    return {axis(step.x, c.getMinX(), c.getMaxX(), v.getMinX(), v.getMaxX()),
            axis(step.y, c.getMinY(), c.getMaxY(), v.getMinY(), v.getMaxY())};
}

void UIScrollView::moveXY(engine::Vec2 step) {
    const engine::Vec2 s = limitedStep(step);
    position_ = position_ + s;
    if (scrollNode_) scrollNode_->setPosition(position_);
}

void UIScrollView::scrollAuto() {
    // This switch turns off the snap-back as well as the inertia.
    if (disScrollAuto_) return;
    const bool slow = std::fabs(speed_.x) < INERTIA_MIN_STEP && std::fabs(speed_.y) < INERTIA_MIN_STEP;
    // Inertia needs a fast last step and content that covers the view; with a gap already showing,
    // the content goes straight back.
    if (!isSideShow() && !slow) {
        twiningScroll();
        return;
    }
    elasticScroll();
}

void UIScrollView::twiningScroll() {
    if (!scrollNode_) return;
    const engine::Vec2 distance = limitedStep(speed_ * INERTIA_FACTOR);
    // The action runs on the view's own child, so a strong hold here would let the view keep
    // itself alive until the action ends.
    engine::NodeHandle self = weak_from_this();
    auto move = engine::EaseSineOut::create(engine::MoveBy::create(AUTO_SCROLL_TIME, distance));
    scrollNode_->runAction(
        engine::Sequence::create({move, engine::CallFunc::create([self] {
                                      if (auto view = self.lock())
                                          static_cast<UIScrollView&>(*view).elasticScroll();
                                  })}));
}

bool UIScrollView::isSideShow() const {
    const engine::Rect c = contentRect();
    const engine::Rect& v = viewRect_;
    // A gap shows when an edge of the content lies inside the view: content from -50 to 180 in a
    // view from 0 to 200 leaves 20 at the top. Content shorter than the view always counts.
    const bool vertical = c.getMinY() > v.getMinY() || c.getMaxY() < v.getMaxY();
    const bool horizontal = c.getMinX() > v.getMinX() || c.getMaxX() < v.getMaxX();
    if (direction_ == DIRECTION_VERTICAL) return vertical;
    if (direction_ == DIRECTION_HORIZONTAL) return horizontal;
    return vertical || horizontal;
}

void UIScrollView::elasticScroll() {
    if (!scrollNode_) return;
    const engine::Rect c = contentRect();
    const engine::Rect& v = viewRect_;
    engine::Vec2 fix;
    if (c.size.width < v.size.width || c.getMinX() > v.getMinX()) {
        fix.x = v.getMinX() - c.getMinX();
    } else if (c.getMaxX() < v.getMaxX()) {
        fix.x = v.getMaxX() - c.getMaxX();
    }
    if (c.size.height < v.size.height) {
        // Shorter content is aligned to the top, as narrower content is to the left: 0 to 150 in a
        // view of 0 to 200 moves up by 50.
        fix.y = v.getMaxY() - c.getMaxY();
    } else if (c.getMinY() > v.getMinY()) {
        fix.y = v.getMinY() - c.getMinY();
    } else if (c.getMaxY() < v.getMaxY()) {
        fix.y = v.getMaxY() - c.getMaxY();
    }
    // With nothing to correct, no move runs and scrollEnd is not raised.
    if (fix.x == 0 && fix.y == 0) return;
    engine::NodeHandle self = weak_from_this();
    auto back = engine::EaseBackOut::create(engine::MoveBy::create(ELASTIC_TIME, fix));
    scrollNode_->runAction(engine::Sequence::create({back, engine::CallFunc::create([self] {
                                                         if (auto view = self.lock())
                                                             static_cast<UIScrollView&>(*view).raise(
                                                                 "scrollEnd");
                                                     })}));
}

void UIScrollView::prepareBars() {
    const engine::Rect c = contentRect();
    const engine::Rect& v = viewRect_;
    if (barV_) {
        // A fade from the previous drag may still run and would hide the bar in the middle of this
        // one.
        barV_->stopAllActions();
        barV_->setVisible(false);
        barV_->setOpacity(BAR_OPACITY);
        const float thick = barV_->getContentSize().width;
        if (c.size.height > v.size.height) {
            // The bar's share of the view equals the view's share of the content: a view of 200
            // over 800 gives 50. It is kept at least as long as it is thick.
            const float len = std::max(thick, v.size.height * v.size.height / c.size.height);
            barV_->setContentSize({thick, len});
        }
    }
    if (barH_) {
        barH_->stopAllActions();
        barH_->setVisible(false);
        barH_->setOpacity(BAR_OPACITY);
        const float thick = barH_->getContentSize().height;
        if (c.size.width > v.size.width) {
            const float len = std::max(thick, v.size.width * v.size.width / c.size.width);
            barH_->setContentSize({len, thick});
        }
    }
}

void UIScrollView::placeBars() {
    const engine::Rect c = contentRect();
    const engine::Rect& v = viewRect_;
    if (barV_ && c.size.height > v.size.height) {
        const engine::Size s = barV_->getContentSize();
        // 0 at the top of the content, 1 at the bottom. Content from -300 to 500 in a view of 0 to
        // 200 gives 300 / 600 = 0.5, and a bar 50 long sits at 200 - 50 - 0.5 * 150 = 75. The
        // clamp holds the bar inside while the content overshoots.
        const float scrolled =
            std::clamp((c.getMaxY() - v.getMaxY()) / (c.size.height - v.size.height), 0.0f, 1.0f);
        barV_->setVisible(true);
        barV_->setPosition(v.getMaxX() - s.width,
                           v.getMaxY() - s.height - scrolled * (v.size.height - s.height));
    }
    if (barH_ && c.size.width > v.size.width) {
        const engine::Size s = barH_->getContentSize();
        const float scrolled =
            std::clamp((v.getMinX() - c.getMinX()) / (c.size.width - v.size.width), 0.0f, 1.0f);
        barH_->setVisible(true);
        barH_->setPosition(v.getMinX() + scrolled * (v.size.width - s.width), v.getMinY());
    }
}

void UIScrollView::fadeBars() {
    const auto fade = [](const engine::SpritePtr& bar, float seconds) {
        if (!bar) return;
        // The bar is hidden before its opacity is restored, so it does not flash back.
        bar->runAction(engine::Sequence::create(
            {engine::FadeOut::create(seconds), engine::Hide::create(),
             engine::CallFunc::create([b = bar.get()] { b->setOpacity(BAR_OPACITY); })}));
    };
    fade(barV_, 0.3f);
    fade(barH_, 1.5f);
}

void UIScrollView::update(float) {
    // The bars follow the content only during a drag; in the inertia that follows they fade where
    // they were last placed.
    if (drag_) placeBars();
}

}  // namespace ozu
