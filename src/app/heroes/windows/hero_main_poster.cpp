// The hero window's poster, with its full view, and the paging arrows.
#include "app/heroes/windows/hero_main_window.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/button.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Half of a 1280 by 720 stage, in world coordinates; togglePoster converts it to the space of the
// poster's parent before moving there.
constexpr engine::Vec2 STAGE_MIDDLE{640, 360};

// The left part of the window, which holds the poster: drawn in front during the full view.
engine::Node* leftPartOf(const engine::NodePtr& poster) {
    // The part to raise is two levels above the poster. A poster without a parent or grandparent
    // gives null, so both callers test the result.
    engine::Node* container = poster->getParent();
    return container ? container->getParent() : nullptr;
}

}  // namespace

void HeroMainWindow::setupPoster() {
    // Turned and scaled about its middle, where it stands unchanged.
    engine::NodePtr poster = require("poster");
    const engine::Size s = poster->getContentSize();
    const engine::Vec2 anchor = poster->getAnchorPoint();
    // Worked out before the anchor changes, since position and anchor belong together. A 400 by
    // 600 poster at (100, 50) with anchor (0, 0) has its corner at (100, 50) and its middle,
    // posterHome_, at (300, 350).
    const engine::Vec2 corner = poster->getPosition() - engine::Vec2{anchor.x * s.width, anchor.y * s.height};
    poster->setAnchorPoint({0.5f, 0.5f});
    posterHome_ = corner + engine::Vec2{s.width / 2, s.height / 2};
    poster->setPosition(posterHome_);
    onRelease(require("poster_toggle"), [this] {
        manager().hooks().playButtonSound();
        togglePoster();
    });
}

// rotated_ flips as a move starts and posterMoving_ drops as it ends, so a press during the move
// is ignored and the next one runs the other way.
void HeroMainWindow::togglePoster() {
    if (posterMoving_) return;
    posterMoving_ = true;
    engine::NodePtr poster = require("poster");
    poster->stopAllActions();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    if (!rotated_) {
        rotated_ = true;
        if (engine::Node* left = leftPartOf(poster)) left->setLocalZOrder(POSTER_FRONT_Z);
        require("attr_container")->setVisible(false);
        require("skill_container")->setVisible(false);
        require("close")->setVisible(false);
        // MoveTo works in the parent's coordinates, so the stage's middle must be converted first.
        const engine::Vec2 middle = poster->getParent()->convertToNodeSpace(STAGE_MIDDLE);
        // The turn, scaling and move run together; the closing call waits for all three, so the
        // flags change once the poster has arrived.
        poster->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::RotateTo::create(POSTER_TIME, POSTER_FULL_ROTATION),
                                    engine::ScaleTo::create(POSTER_TIME, POSTER_FULL_SCALE),
                                    engine::MoveTo::create(POSTER_TIME, middle)}),
             engine::CallFunc::create([this, alive] {
                 if (alive.expired()) return;
                 posterMoving_ = false;
                 // The slot listeners made by setEquipNode read this flag and ignore presses while
                 // it is false.
                 itemTouchAble_ = false;
             })}));
        return;
    }
    rotated_ = false;
    require("close")->setVisible(true);
    poster->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::RotateTo::create(POSTER_TIME, 0),
                                                         engine::ScaleTo::create(POSTER_TIME, 1),
                                                         engine::MoveTo::create(POSTER_TIME, posterHome_)}),
                                  engine::CallFunc::create([this, alive] {
                                      if (alive.expired()) return;
                                      // The drawing order goes back after the move; lowering it
                                      // earlier would let other parts cover the poster on its way
                                      // home.
                                      restorePosterOrder();
                                      posterMoving_ = false;
                                      itemTouchAble_ = true;
                                  })}));
}

// Also run by showTab, so choosing a tab puts the left part back in its usual order.
void HeroMainWindow::restorePosterOrder() {
    if (engine::Node* left = leftPartOf(require("poster"))) left->setLocalZOrder(0);
}

// Each arrow swings outward first, the two in opposite phase; a press shrinks it until it is let go.
void HeroMainWindow::setupArrows() {
    // The step serves twice: its sign points the swing outward, and its value is what page adds to
    // the current place.
    for (const auto& [node, step] : {std::pair{"prev_btn", -1}, std::pair{"next_btn", 1}}) {
        auto arrow = require<engine::Button>(node);
        const engine::Vec2 swing{ARROW_SWING * static_cast<float>(step), 0};
        // The two moves cancel out, so the arrow does not drift however long it repeats.
        arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(ARROW_HALF_SWING_TIME, swing),
                                      engine::MoveBy::create(ARROW_HALF_SWING_TIME, swing * -1.f)})));
        std::weak_ptr<engine::Node> alive = shared_from_this();
        arrow->addTouchEventListener([](engine::Button& button, engine::Button::TouchEventType type) {
            if (type == engine::Button::TouchEventType::BEGAN) button.setScale(ARROW_PRESSED_SCALE);
            if (type == engine::Button::TouchEventType::CANCELED ||
                type == engine::Button::TouchEventType::ENDED)
                button.setScale(1);
        });
        arrow->addClickEventListener([this, alive, step = step](engine::Button&) {
            if (!alive.expired()) page(step);
        });
    }
}

}  // namespace ozu
