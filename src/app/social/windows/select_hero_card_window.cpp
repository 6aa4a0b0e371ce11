/*
 * Lets the player put one owned hero into a numbered showcase slot. willOpen turns the model's
 * showcase and the player's heroes into slots_ and then candidates_, and a lazy list asks buildRow
 * for rows of makeCard cards made from them. A tap goes from a card's listener to pick, which
 * sends the values of the whole showcase through the model, and the model's callback closes the
 * window. index_ and card positions count from 1, the vectors from 0. Kinds are compared by
 * getTableID, while getHeroID is what gets sent.
 */
#include "app/social/windows/select_hero_card_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/hero_cards.h"
#include "app/social/models/person_display.h"
#include "app/social/windows/card_touch.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr const char* SELECTED_FRAME = "images/quality/icon_selected.png";
// Marks the running shrink action, so that the next press or release can stop it by tag.
constexpr int PRESS_ACTION_TAG = 95;

}  // namespace

// The entry at array position i belongs to slot i + 1. The result has SHOW_CASE_SLOTS places
// whatever the input: a value that is no array gives only nulls, a short array leaves the rest
// null and surplus entries are ignored.
std::vector<HeroPtr> SelectHeroCardWindow::slotHeroes(const nlohmann::json& showCase,
                                                      const std::function<HeroPtr(long long)>& owned) {
    std::vector<HeroPtr> slots(PersonDisplay::SHOW_CASE_SLOTS);
    if (!showCase.is_array()) return slots;
    for (std::size_t i = 0; i < slots.size() && i < showCase.size(); ++i) {
        const std::optional<long long> id = readWholeField(showCase[i], "partner_id");
        if (id && *id > 0 && owned) slots[i] = owned(*id);
    }
    return slots;
}

// Splits the filled slots into the kind held by slot `index` and the kinds held elsewhere, then
// filters the owned heroes by the latter. With kinds 10 and 20 in slots 1 and 2 and index 2,
// heroes of kind 10 drop out and those of kind 20 lead the list. Several owned heroes of one kind
// each stay a candidate.
std::vector<HeroPtr> SelectHeroCardWindow::candidateHeroes(const std::vector<HeroPtr>& owned,
                                                           const std::vector<HeroPtr>& slots,
                                                           std::size_t index) {
    std::vector<long long> taken;
    long long current = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        // `index` counts from 1 and i from 0: slot 3 is met at i = 2.
        if (i + 1 == index)
            current = slots[i]->getTableID();
        else
            taken.push_back(slots[i]->getTableID());
    }
    std::vector<HeroPtr> out;
    for (const HeroPtr& hero : owned)
        if (hero && std::find(taken.begin(), taken.end(), hero->getTableID()) == taken.end())
            out.push_back(hero);
    // A hero of the current kind at level 5 still comes before another kind at level 90, because
    // level is compared only when both or neither are of the current kind. Heroes equal in
    // everything keep their order from `owned`.
    std::stable_sort(out.begin(), out.end(), [current](const HeroPtr& a, const HeroPtr& b) {
        // Zero stands for an empty slot, so the test against it keeps that from matching a hero
        // whose table ID is 0.
        const bool ac = current != 0 && a->getTableID() == current;
        const bool bc = current != 0 && b->getTableID() == current;
        if (ac != bc) return ac;
        if (a->getLevel() != b->getLevel()) return a->getLevel() > b->getLevel();
        if (a->getStar() != b->getStar()) return a->getStar() > b->getStar();
        return a->getColor() > b->getColor();
    });
    return out;
}

// Compares kinds but answers hero IDs, with 0 for an empty slot. Say slots 1 and 2 hold hero 501
// of kind 10 and hero 502 of kind 20, and index is 2: picking hero 503 of kind 30 gives 501, 503,
// 0 and so on, while picking any hero of kind 20 gives 501, 0, 0 and so on.
std::vector<long long> SelectHeroCardWindow::slotValues(const std::vector<HeroPtr>& slots, std::size_t index,
                                                        const Hero& picked) {
    std::vector<long long> values(PersonDisplay::SHOW_CASE_SLOTS, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Mixing a slot with nullptr yields a temporary HeroPtr, which the const reference keeps
        // alive for this pass of the loop.
        const HeroPtr& held = i < slots.size() ? slots[i] : nullptr;
        // This test has to come before the one for `index`; otherwise picking the current kind
        // would put a hero into the slot instead of emptying it.
        if (held && held->getTableID() == picked.getTableID())
            values[i] = 0;
        else if (i + 1 == index)
            values[i] = picked.getHeroID();
        else
            values[i] = held ? held->getHeroID() : 0;
    }
    return values;
}

void SelectHeroCardWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // A missing index becomes 1, and numbers outside the range move to its nearest end, so 0 opens
    // slot 1. Later code relies on this when it subtracts 1 from index_.
    index_ = static_cast<std::size_t>(std::clamp<long long>(readWholeField(params, "index").value_or(1), 1,
                                                            PersonDisplay::SHOW_CASE_SLOTS));
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    require<engine::Label>("title")->setString(tr("HERO_CHOOSE"));
    require<engine::Label>("heros_text")->setString(tr("HEROS_COLLECT_TITLE"));
    require<engine::Label>("friends_text")->setString(tr("FRIEND"));
    require<engine::Label>("cancel_text")->setString(tr("CANCEL"));
    require<engine::Label>("ok_text")->setString(tr("OK"));

    // Without an app the model stays null and the vectors empty: the list then has no rows and
    // pick returns at once.
    if (hasApp()) {
        model_ = app().models().load<PersonDisplay>(ModelType::PERSON_DISPLAY);
        SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        auto owned = [self](long long id) { return self ? self->getHeroByID(id) : nullptr; };
        slots_ = slotHeroes(model_ ? model_->getShowCase() : nlohmann::json(), owned);
        std::vector<HeroPtr> heroes;
        if (self && self->getHeros()) heroes = *self->getHeros();
        // Needs slots_ filled first, since the kinds in the other slots decide who is left out.
        candidates_ = candidateHeroes(heroes, slots_, index_);
    }
    // slots_ is still empty when there is no app, hence the size check before indexing.
    const HeroPtr& current = slots_.size() >= index_ ? slots_[index_ - 1] : nullptr;
    currentKind_ = current ? current->getTableID() : 0;

    onRelease(require("heros_btn"), [this] {
        manager().hooks().playButtonSound();
        selectSide(HEROS);
    });
    onRelease(require("friends_btn"), [this] {
        manager().hooks().playButtonSound();
        selectSide(FRIENDS);
    });
    // Shown as in the other pickers, without an action of their own.
    onRelease(require("cancel_btn"), [this] { manager().hooks().playButtonSound(); });
    onRelease(require("ok_btn"), [this] { manager().hooks().playButtonSound(); });
    selectSide(HEROS);

    // Rows are the candidates divided by PER_ROW, rounded up: 8 heroes give (8 + 3) / 4 = 2 rows,
    // 9 give 3 and none give 0.
    list_ = makeLazyList(
        require("hero_list"), UIScrollView::DIRECTION_VERTICAL, UIListView::ALIGNMENT_TOP,
        [this] { return static_cast<int>((candidates_.size() + PER_ROW - 1) / PER_ROW); },
        [this](UIListView& list, int row) { return buildRow(list, row); });
    list_->setName("hero_list_view");
    // The cards don't swallow touches, so the same finger can scroll the list and end on a card.
    // drag_ records the scroll, and the card's onEnded asks it before picking.
    list_->onScroll([this](const ScrollEvent& e) {
        if (e.name == "began") drag_.began(e.y);
        if (e.name == "moved") drag_.moved(e.y);
    });
    // Comes after candidates_ and currentKind_ are set, because the row builders read both.
    list_->reload();
}

void SelectHeroCardWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// Values other than FRIENDS count as HEROS. Only the buttons' faces change; candidates_ and the
// list are left as they are.
void SelectHeroCardWindow::selectSide(int side) {
    side_ = side == FRIENDS ? FRIENDS : HEROS;
    require("heros_btn_on")->setVisible(side_ == HEROS);
    require("heros_gray")->setVisible(side_ != HEROS);
    require("friends_btn_on")->setVisible(side_ == FRIENDS);
    require("friends_gray")->setVisible(side_ != FRIENDS);
}

// Rows count from 1: row 2 covers candidates_[4] to candidates_[7], whose cards get positions 5 to
// 8. The last row may hold fewer cards.
UIListViewItemPtr SelectHeroCardWindow::buildRow(UIListView& list, int row) {
    UIListViewItemPtr item = list.dequeueItem();
    if (!item) item = list.newItem();
    // A dequeued item may still carry the cards of the row it showed before.
    item->removeAllChildren();
    auto holder = engine::Node::create();
    const float width = list.getViewRect().size.width;
    holder->setContentSize({width, ROW_HEIGHT});
    for (int k = 0; k < PER_ROW; ++k) {
        const std::size_t at = static_cast<std::size_t>((row - 1) * PER_ROW + k);
        if (at >= candidates_.size()) break;
        engine::NodePtr card = makeCard(candidates_[at], at + 1);
        // Centres each card in its quarter of the row: at a width of 480 the centres lie at 60,
        // 180, 300 and 420. This depends on the card's middle anchor set in makeCard.
        card->setPosition(width / PER_ROW * (static_cast<float>(k) + 0.5f), ROW_HEIGHT / 2);
        holder->addChild(card);
    }
    item->addContent(holder);
    item->setItemSize(holder->getContentSize());
    return item;
}

// `position` is the candidate's place counted from 1. It names the node and is what the tap hands
// to pick, so it has to match candidates_.
engine::NodePtr SelectHeroCardWindow::makeCard(const HeroPtr& hero, std::size_t position) {
    auto card = engine::Node::create();
    card->setName("hero_card_" + std::to_string(position));
    card->setContentSize({CARD_WIDTH, CARD_HEIGHT});
    card->setAnchorPoint({0.5f, 0.5f});
    if (hasApp()) {
        PartnerCardParams look;
        look.hero = hero.get();
        look.width = CARD_WIDTH;
        look.height = CARD_HEIGHT;
        look.isShowLevel = true;
        if (engine::NodePtr picture = setPartnerCard(look, installedPictureSources())) {
            picture->setPosition({CARD_WIDTH / 2, CARD_HEIGHT / 2});
            card->addChild(picture);
        }
        if (hero->getTableID() == currentKind_ && currentKind_ != 0) {
            engine::SpritePtr frame = manager().assets().loadSprite(std::string(SELECTED_FRAME));
            const engine::Size box = frame->getContentSize();
            // Stretches the frame to the card's size, so a 59 by 80 picture is scaled by 2 both
            // ways. A picture without a size is left unscaled, which avoids dividing by zero.
            if (box.width > 0 && box.height > 0) {
                frame->setScaleX(CARD_WIDTH / box.width);
                frame->setScaleY(CARD_HEIGHT / box.height);
            }
            frame->setName("selected_frame");
            frame->setPosition({CARD_WIDTH / 2, CARD_HEIGHT / 2});
            card->addChild(frame, 5);
        }
    }
    // The listener holds the card weakly, so it doesn't keep a removed card alive, and a late
    // touch finds null.
    engine::NodeHandle handle = card;
    auto press = [handle](bool down) {
        engine::NodePtr c = handle.lock();
        if (!c) return;
        // A shrink still running would go on changing the scale after the reset below, so it is
        // stopped first.
        c->stopActionByTag(PRESS_ACTION_TAG);
        if (!down) {
            c->setScale(1);
            return;
        }
        auto shrink = engine::ScaleTo::create(PRESS_SECONDS, PRESSED_SCALE);
        shrink->setTag(PRESS_ACTION_TAG);
        c->runAction(shrink);
    };
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = false;
    // The dispatcher only starts touches inside the card.
    listener->onBegan = [press](const engine::Touch&) {
        press(true);
        return true;
    };
    listener->onCancelled = [press](const engine::Touch&) { press(false); };
    listener->onEnded = [this, handle, press, position](const engine::Touch& touch) {
        // The size is restored before the checks, so a drag or a release outside the card doesn't
        // leave it shrunken.
        press(false);
        if (!touchEndsOn(handle.lock(), touch) || drag_.isMoved()) return;
        pick(position);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(card, listener);
    return card;
}

// Takes positions from 1 and ignores those outside candidates_. The entry can be dereferenced
// because candidateHeroes lets no null through.
void SelectHeroCardWindow::pick(std::size_t position) {
    if (!model_ || position < 1 || position > candidates_.size()) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The model calls back on success only: after a refusal the picker stays open.
    model_->modifyShowCase(slotValues(slots_, index_, *candidates_[position - 1]),
                           [this, alive](error, const nlohmann::json&) {
                               // The window may have been closed while the request ran, so this is
                               // tested before a member is touched. callback_ runs before
                               // closeWindow, after which the window may no longer exist.
                               if (alive.expired()) return;
                               if (callback_) callback_();
                               manager().closeWindow(this);
                           });
}

}  // namespace ozu
