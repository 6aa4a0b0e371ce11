/*
 * Scrolls a row of hero cards by handing card nodes from slot to slot while the container itself
 * stays put. startIndex_ maps slots to entries; refresh resets it and fills the slots. Each card's
 * touch listener records where a drag began and feeds moveList the total distance since then, and
 * on release slowDownList goes on feeding it from a timer until the speed runs out. moveList
 * either offsets the middle cards or shifts the cards by one slot.
 */
#include "app/team/nodes/hero_strip.h"

#include <cmath>

#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/director.h"

namespace ozu {

HeroStrip::HeroStrip(engine::NodePtr list, Hooks hooks) : list_(std::move(list)), hooks_(std::move(hooks)) {
    // Index 0 stays unused so that slot numbers index the arrays directly. A null anchor makes
    // anchorX fall back to even spacing, such as 250 for slot 3.
    for (int s = 1; s <= TOTAL_CARD; ++s)
        anchors_[s] = engine::findNodeByName(list_, "node_" + std::to_string(s));
}

float HeroStrip::anchorX(int slot) const {
    return anchors_[slot] ? anchors_[slot]->getPosition().x : (slot - 1) * CARD_DIS;
}

// Cards nearer the middle cover their neighbours.
int HeroStrip::drawOrder(int slot) {
    // Slots 1 to 3 get 1, 2, 3, slots 4 to 9 get 4, and slots 10 to 12 get 3, 2, 1.
    return std::min({slot, TOTAL_CARD + 1 - slot, 4});
}

void HeroStrip::refresh(std::vector<StripEntry> entries) {
    entries_ = std::move(entries);
    stopGlide();
    // With -2, entry 1 lands in slot 3 and slots 1 and 2 stay empty. It is set before the loop
    // because initCardCell reads it.
    startIndex_ = -2;
    for (int s = 1; s <= TOTAL_CARD; ++s) initCardCell(s);
}

HeroStripCardPtr HeroStrip::cardAt(int slot) const {
    return slot >= 1 && slot <= TOTAL_CARD ? cards_[slot] : nullptr;
}

HeroStripCardPtr HeroStrip::cardOfTable(long long tableId) const {
    for (int s = 1; s <= TOTAL_CARD; ++s)
        if (cards_[s] && cards_[s]->data && cards_[s]->data->getTableID() == tableId) return cards_[s];
    return nullptr;
}

void HeroStrip::initCardCell(int slot) {
    if (cards_[slot]) {
        cards_[slot]->removeFromParent();
        cards_[slot].reset();
    }
    const int entry = slot + startIndex_;  // entries count from 1
    if (entry < 1 || entry > static_cast<int>(entries_.size())) return;
    const HeroPtr& hero = entries_[entry - 1];
    if (!hero) return;  // the placeholder shows nothing
    HeroStripCardPtr card = hooks_.makeCard(hero);
    card->data = hero;
    list_->addChild(card);
    resetNode(card, slot);
    addCellEvent(card);
}

// Does not clear the slot the card came from; the shifting loops in moveList do that.
void HeroStrip::resetNode(const HeroStripCardPtr& card, int slot) {
    card->setName("mynode" + std::to_string(slot));
    card->setPosition({anchorX(slot), anchors_[slot] ? anchors_[slot]->getPosition().y : 0});
    card->nodeIndex = slot;
    card->setLocalZOrder(drawOrder(slot));
    cards_[slot] = card;
}

void HeroStrip::addCellEvent(const HeroStripCardPtr& card) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // Weak, so the listener does not keep a removed card alive; once the card is gone the
    // callbacks do nothing.
    std::weak_ptr<HeroStripCard> weak = card;
    listener->onBegan = [this, weak](const engine::Touch& t) {
        auto c = weak.lock();
        if (!c) return false;
        beganTouchX_ = t.location.x;
        beganCardX_ = c->getPosition().x;
        moveIndex_ = 0;
        lastX_.reset();
        finalX_.reset();
        stopGlide();
        return true;
    };
    listener->onMoved = [this, weak](const engine::Touch& t) {
        auto c = weak.lock();
        if (!c) return;
        const float d = t.location.x - beganTouchX_;
        if (std::fabs(d) > MOVE_LIMIT) moveList(d, c->nodeIndex, beganCardX_, false);
        // The difference of the last two move positions becomes the release speed, so fewer than
        // two moves start no glide.
        lastX_ = finalX_;
        finalX_ = t.location.x;
    };
    listener->onEnded = [this, weak](const engine::Touch& t) {
        auto c = weak.lock();
        if (!c) return;
        if (hooks_.playCardSound) hooks_.playCardSound();
        const float d = t.location.x - beganTouchX_;
        if (lastX_ && finalX_ && std::fabs(d) > MOVE_LIMIT)
            slowDownList(d, c->nodeIndex, beganCardX_, *lastX_ - *finalX_);
        if (c->nodeIndex > HIDE_CARD && c->nodeIndex <= TOTAL_CARD - HIDE_CARD &&
            std::fabs(t.location.x - t.startLocation.x) < MOVE_LIMIT && hooks_.onTap)
            hooks_.onTap(c);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(card, listener);
}

void HeroStrip::moveList(float d, int s, float b, bool gliding) {
    if (hooks_.frozen() || s >= TOTAL_CARD || s <= HIDE_CARD) return;
    // Offset from the anchor of the card's present slot. With anchors 125 apart, a card begun at
    // 500 in slot 5 and dragged by 30 gives 30; once shifted to slot 6 (anchor 625) the same drag
    // gives -95, so it still follows the finger.
    float o = b - anchorX(s) + d;
    const int count = static_cast<int>(entries_.size());
    const bool leftEnd = startIndex_ <= -2;
    const bool rightEnd = startIndex_ + 10 >= count;
    // At the first position card 4 may not pass its anchor to the right, and at the last one card
    // 8 may not pass its anchor to the left. A missing card blocks the move too.
    if (leftEnd) {
        if (!cards_[4] || cards_[4]->getPosition().x + o > anchorX(4)) o = 0;
    } else if (rightEnd) {
        if (!cards_[8] || cards_[8]->getPosition().x + o < anchorX(8)) o = 0;
    }
    if (o == 0) stopGlide();
    // Rounding up makes the directions differ: 30 gives 1 and shifts at once, -30 gives 0 and only
    // offsets, -130 gives -1 and shifts.
    int n = static_cast<int>(std::ceil(o / CARD_DIS));
    // One call shifts by one slot at most. The sign of o survives the cut, since it picks the
    // branch below.
    if (n > 1) {
        o -= CARD_DIS * static_cast<float>(n - 1);
        n = 1;
    } else if (n < -1) {
        o += CARD_DIS * static_cast<float>(-1 - n);
        n = -1;
    }
    auto placeAll = [this](float offset, bool exceptThird) {
        for (int k = 1; k <= TOTAL_CARD; ++k) {
            if (!cards_[k]) continue;
            const bool moving = k >= 3 && k <= 9 && !(k == 3 && exceptThird);
            cards_[k]->setPositionX(anchorX(k) + (moving ? offset : 0));
        }
    };
    if (o >= 0 && !leftEnd) {
        if (n == 1) {
            // Changed before the loop because initCardCell finds its entry through it.
            --startIndex_;
            if (cards_[TOTAL_CARD]) cards_[TOTAL_CARD]->removeFromParent();
            for (int k = TOTAL_CARD; k > 1; --k) {
                cards_[k].reset();
                if (HeroStripCardPtr c = cards_[k - 1])
                    resetNode(c, k);
                else
                    initCardCell(k);
            }
            // This card already sits in slot 2; without dropping the pointer first, initCardCell
            // would take it off the scene.
            cards_[1].reset();
            initCardCell(1);
            // A glide passes the same slot number on every tick, so its start position moves back
            // by a slot instead.
            if (gliding) glideStartX_ -= CARD_DIS;
        } else if (n == 0) {
            placeAll(0, false);
        }
    } else if (o <= 0 && startIndex_ + 10 < count) {
        if (n == -1) {
            ++startIndex_;
            if (cards_[1]) cards_[1]->removeFromParent();
            for (int k = 1; k < TOTAL_CARD; ++k) {
                cards_[k].reset();
                if (HeroStripCardPtr c = cards_[k + 1])
                    resetNode(c, k);
                else
                    initCardCell(k);
            }
            cards_[TOTAL_CARD].reset();
            initCardCell(TOTAL_CARD);
            if (gliding) glideStartX_ += CARD_DIS;
        } else if (n == 0) {
            placeAll(o, o < 0);
        }
    }
    moveIndex_ = n;
}

void HeroStrip::slowDownList(float distance, int slot, float startX, float speed) {
    stopGlide();
    glideStartX_ = startX;
    gliding_ = true;
    auto d = std::make_shared<float>(distance);
    auto v = std::make_shared<float>(speed);
    if (!hooks_.startTimer) return;
    // The speed is positive for a leftward drag. A speed of 7 becomes 4, then 1, moving the list
    // by those amounts, and the glide ends when the next step falls below 0.
    hooks_.startTimer([this, d, v, slot] {
        if (*v > 0) {
            *v -= SCROLL_SPEED;
            if (*v < 0) return stopGlide();
        } else if (*v < 0) {
            *v += SCROLL_SPEED;
            if (*v > 0) return stopGlide();
        } else {
            return;
        }
        *d -= *v;
        moveList(*d, slot, glideStartX_, true);
    });
}

void HeroStrip::stopGlide() {
    if (gliding_ && hooks_.stopTimer) hooks_.stopTimer();
    gliding_ = false;
}

}  // namespace ozu
