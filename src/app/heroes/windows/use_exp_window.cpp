/*
 * Shows copies of the player's heroes as cards and feeds them one kind of experience item by
 * touch. The card listeners turn touches into pressCard, releaseCard or dragged, and a timer calls
 * tick during a hold; applyOne grows the pressed copy at once and counts the piece in count_. send
 * passes the counted pieces on as one batch and moves before_ forward, so each batch has its own
 * state to go back to. Pieces sent but not yet answered stay in inFlight_, which available() takes
 * off held_. heroes_ and cards_ share their indexes, and pressed_ is -1 between presses.
 */
#include "app/heroes/windows/use_exp_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_tables.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/heroes/hero_pictures.h"
#include "app/heroes/models/exp_plan.h"
#include "app/heroes/models/hero_feeding.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/pictures/hero_look.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/backpack_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "framework/ui_scroll_view.h"

namespace ozu {

namespace {

constexpr float CARD_W = 420;
constexpr float CARD_H = 136;
constexpr float ROW_GAP = 8;
constexpr std::uint8_t HALF_OPACITY = 128;

engine::NodePtr cardPart(const engine::NodePtr& card, const std::string& name) {
    return engine::findNodeByName(card, name);
}

void cardText(const engine::NodePtr& card, const std::string& name, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(cardPart(card, name))) label->setString(text);
}

// Total experience needed to finish the given level. Without the table it is 0, so isFull holds
// for any hero with experience of 0 or more.
long long completedExp(long long level) {
    const PartnerExpTable* levels = app().tables().partnerExp.get();
    return levels ? static_cast<long long>(levels->totalExp(level)) : 0;
}

}  // namespace

void UseExpWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    itemID_ = readWholeField(params, "itemID").value_or(0);
    itemIndex_ = static_cast<int>(readWholeField(params, "itemIndex").value_or(0));
    pieceExp_ = static_cast<long long>(app().tables().item->exp(itemID_).value_or(0));
    held_ = self_ && self_->getBackpack() ? self_->getBackpack()->getItemNumByID(itemID_) : 0;
    cap_ = self_ ? self_->heroLevelCap() : 0;
    // Copies taken now: each fed copy then stands in for the player's own record of that hero.
    if (self_ && self_->getHeros())
        for (const HeroPtr& h : *self_->getHeros()) heroes_.push_back(std::make_shared<Hero>(*h));
    // Highest level first, then star, then colour; full ties keep the player's order. Feeding does
    // not sort again, because the cards and their listeners are tied to these indexes.
    std::stable_sort(heroes_.begin(), heroes_.end(), [](const HeroPtr& a, const HeroPtr& b) {
        if (a->getLevel() != b->getLevel()) return a->getLevel() > b->getLevel();
        if (a->getStar() != b->getStar()) return a->getStar() > b->getStar();
        return a->getColor() > b->getColor();
    });
    require<engine::Label>("title")->setString(tr("USE_EXP_TITLE"));
    buildList();
}

void UseExpWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void UseExpWindow::willClose(const nlohmann::json& params) {
    // The timer stops first so that no tick adds a piece after the count has gone out. pressed_ is
    // cleared only after send, which does nothing at -1.
    unschedule(TIMER);
    // A press cut short by the close still tells the server what the hero was given.
    if (pressed_ >= 0 && count_ > 0) send(count_);
    pressed_ = -1;
    // The bag, when open, lists what is left and keeps its place.
    if (auto* bag = dynamic_cast<BackpackHost*>(manager().getWindow("backpack").get()))
        bag->refreshDisplayOptionAfterSell(itemID_, itemIndex_);
    BaseWindow::willClose(params);
}

// A cap of 0 or less, as when there is no player, makes every hero full. Otherwise the cap level
// must be finished, not just reached: with a cap of 30, a hero who has just become level 30 can
// still be fed.
bool UseExpWindow::isFull(const Hero& hero) const {
    return cap_ <= 0 || hero.getExp() >= completedExp(cap_);
}

engine::NodePtr UseExpWindow::card(int index) const {
    return index >= 0 && index < static_cast<int>(cards_.size()) ? cards_[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

void UseExpWindow::buildList() {
    engine::NodePtr holder = require("hero_list");
    holder->removeAllChildren();
    cards_.clear();
    const engine::Size box = holder->getContentSize();
    // Two cards to a row, rounded up: five heroes take three rows.
    const int rows = static_cast<int>((heroes_.size() + 1) / 2);
    const float height = std::max(box.height, rows * (CARD_H + ROW_GAP));
    auto content = engine::Node::create();
    content->setContentSize({box.width, height});
    for (std::size_t i = 0; i < heroes_.size(); ++i) {
        engine::NodePtr c = app().assets().loadNodeFromJson(CARD_LAYOUT);
        c->setName("hero_card_" + std::to_string(i + 1));
        const float x = i % 2 == 0 ? 0 : box.width - CARD_W;
        // y counts up from the bottom, so the first row gets the largest value. Three rows of 136
        // + 8 need a height of 432, which puts them at 288, 144 and 0.
        const float y = height - static_cast<float>(i / 2 + 1) * (CARD_H + ROW_GAP);
        c->setPosition(x, y);
        content->addChild(c);
        // The card must be in cards_ before drawCard, which looks it up there by index.
        cards_.push_back(c);
        drawCard(static_cast<int>(i));
        attachCardTouch(c, static_cast<int>(i));
    }
    ScrollViewParams params;
    params.viewRect = engine::Rect{0, 0, box.width, box.height};
    params.direction = UIScrollView::DIRECTION_VERTICAL;
    UIScrollViewPtr list = UIScrollView::create(params);
    list->setName("hero_scroll");
    list->addScrollNode(content);
    // Brings the top row into view: a box of 400 with content of 432 scrolls to -32, and content
    // no taller than the box stays at 0.
    list->scrollTo(0, box.height - height);
    holder->addChild(list);
}

void UseExpWindow::drawCard(int index) {
    engine::NodePtr c = card(index);
    if (!c) return;
    const Hero& h = *heroes_[static_cast<std::size_t>(index)];
    const AppTables& tables = app().tables();
    const PictureSources sources = installedPictureSources();
    const int id = static_cast<int>(h.getTableID());
    // drawCard runs again after every piece fed, so the portrait is added only while its holder is
    // empty; otherwise copies would pile up.
    if (engine::NodePtr avatar = cardPart(c, "avatar"); avatar && avatar->getChildren().empty()) {
        HeroAvatarParams p;
        p.color = h.getColor();
        p.star = h.getStar();
        if (engine::NodePtr icon = setHeroAvatar(id, p, sources)) avatar->addChild(icon);
    }
    if (auto icon = std::dynamic_pointer_cast<engine::Sprite>(cardPart(c, "class_icon")))
        setSpritePicture(icon, heroKindIcon(tables.hero->heroType(id).value_or(0)));
    if (auto plate = std::dynamic_pointer_cast<engine::Sprite>(cardPart(c, "name_plate")))
        setSpritePicture(plate, heroNamePlate(h.getColor()));
    cardText(c, "name", tables.hero->name(id));
    if (auto grade = std::dynamic_pointer_cast<engine::Label>(cardPart(c, "grade"))) {
        grade->setString(std::string(color2Level(h.getColor()).value_or("")));
        const Rgba tint = getColorByJinjie(h.getColor());
        grade->setTextColor({tint.r, tint.g, tint.b, tint.a});
    }
    cardText(c, "lev", "LV." + std::to_string(h.getLevel()));
    const bool full = isFull(h);
    double percent = 100;
    if (!full) {
        // getExp is a running total, so the levels already finished are taken off; level 1 has
        // none below it. A level 5 hero with 1150, where levels 1 to 4 take 1000 and level 5 takes
        // 400, has 150 / 400 = 37.5, shown as 37%.
        const long long inLevel = h.getExp() - (h.getLevel() > 1 ? completedExp(h.getLevel() - 1) : 0);
        const double span = tables.heroExp ? tables.heroExp->addExp(h.getLevel()) : 0;
        percent =
            span > 0 ? std::floor(std::clamp(static_cast<double>(inLevel) / span * 100.0, 0.0, 100.0)) : 0;
    }
    if (auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(cardPart(c, "exp_bar")))
        bar->setPercent(static_cast<float>(percent));
    cardText(c, "exp_txt", std::to_string(static_cast<long long>(percent)) + "%");
    if (engine::NodePtr mark = cardPart(c, "exp_full")) {
        mark->setVisible(full);
        cardText(c, "exp_full", tr("EXP_FULL"));
    }
    c->setOpacity(full ? HALF_OPACITY : 255);
    c->setCascadeOpacityEnabled(true);
}

void UseExpWindow::attachCardTouch(const engine::NodePtr& node, int index) {
    auto listener = std::make_shared<engine::TouchListener>();
    // The listener keeps a handle that must be locked, not the card itself, so it does not hold
    // the card alive.
    engine::NodeHandle handle = node;
    listener->onBegan = [this, index](const engine::Touch& touch) {
        drag_ = false;
        const HeroPtr& h = heroes_[static_cast<std::size_t>(index)];
        // Refusing the touch here means a full hero never starts a press.
        if (isFull(*h)) return false;
        touchStart_ = touch.location;
        pressCard(index);
        return true;
    };
    listener->onMoved = [this, handle](const engine::Touch& touch) {
        if (drag_ || pressed_ < 0) return;
        // Only the sideways distance counts: going from x 100 to 120 ends the press as a drag,
        // while going to 119 just restores the card's size and the press goes on.
        if (std::abs(touch.location.x - touchStart_.x) >= DRAG_DISTANCE) {
            dragged();
            return;
        }
        if (engine::NodePtr c = handle.lock()) c->setScale(1);
    };
    listener->onEnded = [this](const engine::Touch&) {
        if (!drag_) releaseCard();
    };
    listener->onCancelled = [this](const engine::Touch&) { dragged(); };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

void UseExpWindow::pressCard(int index) {
    if (index < 0 || index >= static_cast<int>(heroes_.size())) return;
    // A press still counting on another card ends first, so its pieces are not lost.
    if (pressed_ >= 0 && count_ > 0) send(count_);
    // Set only after the send above, which uses pressed_ and before_ to tell which hero the old
    // count belongs to.
    pressed_ = index;
    count_ = 0;
    ticks_ = 0;
    repeated_ = false;
    const Hero& h = *heroes_[static_cast<std::size_t>(index)];
    // The state to return to if the first batch of this press is refused; it must be read before
    // any piece is applied.
    before_ = {h.getLevel(), h.getExp()};
    if (engine::NodePtr c = card(index)) c->setScale(0.95f);
    createScheduler(TIMER, TICK, [](BaseWindow& w) { static_cast<UseExpWindow&>(w).tick(); });
}

void UseExpWindow::tick() {
    // Every tick is counted, but expRepeatStep decides from the count which of them feed a piece.
    ++ticks_;
    if (drag_ || pressed_ < 0 || !expRepeatStep(ticks_)) return;
    // Set even if applyOne can give nothing, so that releasing after a hold is not taken for a tap
    // and does not feed or show a message again.
    repeated_ = true;
    applyOne();
}

bool UseExpWindow::applyOne() {
    Hero& h = *heroes_[static_cast<std::size_t>(pressed_)];
    // Sending here and zeroing count_ closes the batch, and true tells releaseCard not to send it
    // again. Both other outcomes return false and leave the sending to the caller.
    if (isFull(h)) {
        if (count_ > 0) send(count_);
        count_ = 0;
        unschedule(TIMER);
        ToastWindow::open(manager(), tr("EXP_FULL"));
        return true;
    }
    // count_ is not yet part of inFlight_, so it is compared with what is left: 10 held and 3 in
    // flight allow 7 pieces in this batch.
    if (count_ < available()) {
        ++count_;
        if (const PartnerExpTable* levels = app().tables().partnerExp.get())
            h.addExp(pieceExp_, cap_, *levels);
        drawCard(pressed_);
        if (self_) self_->updateHero(heroes_[static_cast<std::size_t>(pressed_)]);
    } else {
        ToastWindow::open(manager(), tr("EXP_ITEM_ABSENCE"));
    }
    return false;
}

void UseExpWindow::releaseCard() {
    if (pressed_ < 0) return;
    manager().hooks().playButtonSound();
    unschedule(TIMER);
    // Letting go after a hold feeds one more piece before the batch goes out: a count of 4 is sent
    // as 5, or as 4 when no piece is left.
    if (count_ != 0) {
        if (!applyOne()) send(count_);
        count_ = 0;
    } else if (!repeated_) {
        // A tap shorter than the first repeat step lands here with a count of 0 and feeds exactly
        // one piece.
        if (count_ < available()) {
            applyOne();
            if (count_ > 0) send(count_);
            count_ = 0;
        } else {
            ToastWindow::open(manager(), tr("EXP_ITEM_ABSENCE"));
        }
    }
    if (engine::NodePtr c = card(pressed_)) c->setScale(1);
    pressed_ = -1;
}

void UseExpWindow::dragged() {
    // Set even when no card is pressed, so that a later tick or touch end does nothing; the next
    // touch clears it.
    drag_ = true;
    if (pressed_ < 0) return;
    unschedule(TIMER);
    // What the hero was given before the list moved still goes to the server.
    if (count_ > 0) send(count_);
    count_ = 0;
    if (engine::NodePtr c = card(pressed_)) c->setScale(1);
    pressed_ = -1;
}

void UseExpWindow::send(long long pieces) {
    if (!self_ || pieces <= 0 || pressed_ < 0) return;
    HeroPtr hero = heroes_[static_cast<std::size_t>(pressed_)];
    // The old snapshot goes with this batch, and before_ moves to the present state for the next
    // one. If a hero goes from 100 to 160 and then to 200 in two batches, refusing the second
    // returns to 160.
    const Snapshot undo = before_;
    const Hero& now = *hero;
    before_ = {now.getLevel(), now.getExp()};
    // Raised before feedHero is called, since its callback lowers it again.
    inFlight_ += pieces;
    const long long item = itemID_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // A refused batch leaves the store's hero as it was; keeping the pieces shown on the card
    // would show a level the server never gave, so the hero is put back.
    feedHero(*self_, hero, {{item, pieces}}, {.undo = HeroGrowth{undo.lev, undo.exp}},
             [this, alive, hero, undo, pieces, item](bool ok) {
                 // The answer may arrive after the window is gone, so this test comes before any
                 // member is touched.
                 if (alive.expired()) return;
                 inFlight_ -= pieces;
                 // The number held is read again from the backpack rather than worked out, in step
                 // with the drop in inFlight_.
                 if (self_ && self_->getBackpack()) held_ = self_->getBackpack()->getItemNumByID(item);
                 // If the same hero is being pressed again, its snapshot was taken with the
                 // refused pieces included and has to go back as well.
                 if (!ok && pressed_ >= 0 && heroes_[static_cast<std::size_t>(pressed_)] == hero)
                     before_ = undo;
                 // The card is found through the hero, because pressed_ may by now be -1 or point
                 // to another card.
                 const auto at = std::find(heroes_.begin(), heroes_.end(), hero);
                 if (at != heroes_.end()) drawCard(static_cast<int>(at - heroes_.begin()));
             });
}

}  // namespace ozu
