/*
 * Builds a card for each kind of pull the player's VIP level gives, then turns the cards, prices
 * them and sends their pulls. purse() is the shared reader: it refreshes the free-pull members and
 * returns the amounts that the price and shortfall rules work on. A pull runs from pull through
 * send to summonCallback, and inFlight_ lets out one request at a time. A good answer spends a
 * ticket if one was used, opens the award window and redraws prices and free lines. checkNewGuide
 * places the guide's hand after opening, after a card is turned and after a failed pull.
 */
#include "app/summon/windows/summon_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/summon_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/backpack_host.h"
#include "app/ui/city_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

constexpr float CARD_RED_POINT_INSET = 2;
constexpr float AWARD_LIST_PRESSED_SCALE = 0.8f;
constexpr float CARD_GUIDE_W = 150, CARD_GUIDE_H = 50;
constexpr float STONE_AVATAR_SIZE = 80, STONE_STEP = 85, STONE_FIRST_X = 5;

// Row of the summon table for a card. Only Stone takes its row from SummonType; the other cards
// use their own number.
int cardRow(SummonCard kind) {
    return kind == SummonCard::Stone ? static_cast<int>(SummonType::Stone) : static_cast<int>(kind);
}

// Writes to labels only. cardChild has already insisted that the node exists, but one of another
// type is left as it is without an error.
void cardText(const engine::NodePtr& node, const std::string& text, fontType type) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
        setStringByType(*label, text, wire(type));
}

// Throws, so that a layout lacking a node fails at the lookup with the node's name and not later
// on a null pointer. A null root ends in the same error.
engine::NodePtr cardChild(const engine::NodePtr& root, std::string_view name) {
    engine::NodePtr n = root ? engine::findNodeByName(root, name) : nullptr;
    if (!n) throw ScriptError("summon card: layout has no node " + std::string(name));
    return n;
}

void enableCardButton(const engine::NodePtr& node, bool on) {
    if (auto button = std::dynamic_pointer_cast<engine::Button>(node)) button->setEnabled(on);
}

// The layout's size is read before the texture changes and put back afterwards, so a picture of
// other dimensions still fills the same box. A sprite with no width or height in the layout has
// nothing to restore.
void cardPicture(const engine::NodePtr& node, const std::string& file) {
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node)) {
        const engine::Size size = sprite->getContentSize();
        sprite->setTexture(file);
        if (size.width > 0 && size.height > 0) sprite->setContentSize(size);
    }
}

}  // namespace

void SummonWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Loaded before the cards are built, because their pictures, stone pool and prices read it. It
    // may be null, and its users test for that.
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // Fixed at opening; the guide's hands are placed on the cards' own buttons.
    const int count = summonCardCount(self_ ? self_->vip : 0);
    // Cards are added in order from position 1, so the card at position p is cards_[p - 1].
    // Turning and pulling rely on this.
    for (int position = 1; position <= count; ++position) buildCard(position, count);
    onRelease(require("close_btn"), [this] { onClose(); });

    // An item can choose the card shown turned from the start: a radar the mana card, a dog or UAV
    // the crystal card. Without a readable itemID the value is 0.
    const long long item = readWholeField(params, "itemID").value_or(0);
    // Sets the same end state as flipOpen, but without the animation and without recording a
    // button press. A kind the player has no card for is ignored.
    auto openAtOnce = [this](SummonCard kind) {
        if (Card* card = cardOf(kind)) {
            cardChild(card->root, "front")->setVisible(false);
            cardChild(card->root, "opened")->setVisible(true);
            card->isOpen = true;
        }
    };
    if (item == HAND_RADAR) openAtOnce(SummonCard::Mana);
    if (item == WATCH_DOG || item == SEARCH_UAV) openAtOnce(SummonCard::Crystal);
    // Both steps walk cards_, so they come after the cards are built.
    showFreeLines();
    for (Card& card : cards_) showPrices(card);
}

void SummonWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Each second the waits are read again, so the countdown runs and the red point appears when a
    // free pull falls due while the window is open.
    createScheduler(TICK_TIMER, 1.0f, [](BaseWindow& w) { static_cast<SummonWindow&>(w).showFreeLines(); });
    checkNewGuide();
}

void SummonWindow::willClose(const nlohmann::json& params) {
    // Stopped first, so that no tick works on the cards while the window closes.
    unschedule(TICK_TIMER);
    if (hasApp()) app().dispatcher().dispatchEvent(Event(event::CHECK_NFGUIDE));
    BaseWindow::willClose(params);
}

// Loads one card, fills it for its kind and connects its buttons. Price and free-pull texts are
// left to showPrices and showFreeLines.
void SummonWindow::buildCard(int position, int count) {
    const SummonCard kind = static_cast<SummonCard>(position);
    const int row = cardRow(kind);
    const SummonTable& table = *app().tables().summon;
    engine::NodePtr root = manager().assets().loadNodeFromJson(CARD_LAYOUT);
    if (!root) throw ScriptError(std::string("summon: no layout ") + CARD_LAYOUT);
    // Looks up each required node once before the card joins the area, so an incomplete layout
    // fails at opening and not at a later tap.
    for (std::string_view name : CARD_NODES) cardChild(root, name);
    root->setName("card_" + std::to_string(position));
    engine::NodePtr area = require("card_area");
    const float width = area->getContentSize().width;
    // The width left over is split into equal gaps, one more than there are cards. If CARD_WIDTH
    // were 360, two cards in an area 1200 wide would leave 480, so three gaps of 160.
    const float gap = (width - static_cast<float>(count) * CARD_WIDTH) / static_cast<float>(count + 1);
    root->setAnchorPoint({0.5f, 0.5f});
    // x is the card's centre because of the middle anchor. With those numbers the centres are 160
    // + 180 = 340 and 340 + 520 = 860. The 180 is written out, not derived from CARD_WIDTH, so the
    // two have to be changed together.
    root->setPosition(gap + 180 + static_cast<float>(position - 1) * (CARD_WIDTH + gap),
                      area->getContentSize().height / 2);
    area->addChild(root);

    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const std::string name = table.summonName(row) ? *table.summonName(row) : std::string();
    std::string top = "images/summon_card/top_" + name + ".png";
    // The stone card's top picture follows the first main hero: ID 12 turns top_name.png into
    // top_name_12.png. An empty list keeps the plain name, and an unreadable ID counts as 0.
    if (kind == SummonCard::Stone && self_ && self_->main_ids.is_array() && !self_->main_ids.empty())
        top = "images/summon_card/top_" + name + "_" +
              std::to_string(readWhole(self_->main_ids[0], "main_ids").value_or(0)) + ".png";
    cardPicture(cardChild(root, "top"), top);
    cardPicture(cardChild(root, "mid"), "images/summon_card/mid_" + name + ".png");
    cardPicture(cardChild(root, "back"), "images/summon_card/back_" + name + ".png");
    const std::string deco = "windows/main_building/summon/" + name;
    cardPicture(cardChild(root, "ornament"), deco + "_ornaments.png");
    cardPicture(cardChild(root, "open_left"), deco + "_open_left.png");
    cardPicture(cardChild(root, "open_top"), deco + "_open_top.png");
    // A row without a name picture keeps the one from the layout.
    if (const std::string* pic = table.getNamePic(row)) cardPicture(cardChild(root, "name_pic"), *pic);
    cardText(cardChild(root, "desc"), table.desc(row), fontType::WHITE_TEXT);
    cardText(cardChild(root, "check_txt"), tr("CHECK"), fontType::WHITE_BUTTON);
    cardText(cardChild(root, "one_txt"), tr("SEARCH_ONE_TIME"), fontType::WHITE_BUTTON);
    cardText(cardChild(root, "ten_txt"),
             tr(kind == SummonCard::Stone ? "SEARCH_SIX_TIMES" : "SEARCH_TEN_TIMES"), fontType::WHITE_BUTTON);
    // Three entries, indexed by position - 1, so summonCardCount must not go above 3 unless a text
    // is added here.
    static constexpr const char* DESCS[] = {"SUMMON_DESC_NORMAL", "SUMMON_DESC_HIGH", "SUMMON_DESC_SPECIAL"};
    cardText(cardChild(root, "ten_desc"), tr(DESCS[position - 1]), fontType::WHITE_TEXT);
    // The award list is not offered yet: its button stays hidden, though it works.
    engine::NodePtr listBtn = cardChild(root, "list_btn");
    listBtn->setVisible(false);
    if (auto button = std::dynamic_pointer_cast<engine::Button>(listBtn)) {
        // Copied into the listener, which runs long after this function has returned.
        const std::string pool = table.dropbox(row);
        button->addTouchEventListener([this, pool](engine::Button& b, engine::Button::TouchEventType type) {
            using T = engine::Button::TouchEventType;
            if (type == T::BEGAN) b.setScale(AWARD_LIST_PRESSED_SCALE);
            // A cancelled touch restores the size too, or the button would stay small after the
            // finger slides off. Only a completed tap opens the list.
            if (type == T::ENDED || type == T::CANCELED) b.setScale(1);
            if (type != T::ENDED) return;
            manager().hooks().playButtonSound();
            manager().openWindow("award_list", {{"dropboxId", pool}});
        });
    }
    cardChild(root, "opened")->setVisible(false);
    const bool stone = kind == SummonCard::Stone;
    // The stone card has neither a single pull nor free pulls, so these nodes give way to its pool
    // of heroes. The two lists are shown on opposite conditions, never together.
    for (const char* n : {"one", "free2_lbl", "free2_time", "free_lbl", "free_time"})
        cardChild(root, n)->setVisible(!stone);
    for (const char* n : {"stone_main_lbl", "stone_main", "stone_second_lbl", "stone_second"})
        cardChild(root, n)->setVisible(stone);
    if (stone) showStonePool(root);
    engine::NodePtr arrow = cardChild(root, "back_arrow");
    // The two moves cancel out, so the arrow returns to its place each second and does not drift.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, {10, -10}), engine::MoveBy::create(0.5f, {-10, 10})})));

    // The handlers keep a position and not a pointer to the card: cards_ is still growing here,
    // and a vector may move its elements when it grows.
    onRelease(cardChild(root, "check"), [this, position] { flipOpen(position); });
    onRelease(cardChild(root, "back_btn"), [this, position] { flipBack(position); });
    onRelease(cardChild(root, "one"), [this, position] { pull(position, false); });
    onRelease(cardChild(root, "ten"), [this, position] { pull(position, true); });
    // Flip effect and red point start as null and are created when first needed; the card starts
    // closed and at rest.
    cards_.push_back({kind, root, nullptr, nullptr, false, false});
}

// Fills the stone card's two hero areas. The labels are set even without a player; the avatars
// need one.
void SummonWindow::showStonePool(const engine::NodePtr& card) {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    cardText(cardChild(card, "stone_main_lbl"), tr("MAIN_STONE_SUMMON"), fontType::YELLOW_LIGHT);
    cardText(cardChild(card, "stone_second_lbl"), tr("SECOND_STONE_SUMMON"), fontType::YELLOW_LIGHT);
    if (!self_) return;
    const PictureSources sources = installedPictureSources();
    // With row true the slots stand at x 5, 90, 175 and so on. With row false each slot goes to x
    // 0, which suits a single main hero.
    auto place = [&](const nlohmann::json& ids, const engine::NodePtr& area, bool row) {
        if (!ids.is_array()) return;
        int i = 0;
        for (const auto& id : ids) {
            const auto hero = readWhole(id, "hero");
            // Skipped before i is raised, so an unreadable ID leaves no hole in the row.
            if (!hero) continue;
            auto slot = engine::Node::create();
            slot->setContentSize({STONE_AVATAR_SIZE, STONE_AVATAR_SIZE});
            slot->setPosition(row ? STONE_FIRST_X + static_cast<float>(i) * STONE_STEP : 0, 0);
            area->addChild(slot);
            AvatarBorderParams avatar;
            avatar.container = slot;
            avatar.hero = static_cast<int>(*hero);
            avatar.color = 1;
            avatar.star = 1;
            avatar.showStar = false;
            avatar.showLevel = false;
            setAvatarBorderWithTips(avatar, sources);
            ++i;
        }
    };
    place(self_->main_ids, cardChild(card, "stone_main"), false);
    place(self_->second_ids, cardChild(card, "stone_second"), true);
}

// Besides returning the purse, this overwrites manaWait_, crystalWait_ and manaLeft_;
// showFreeLines calls it for that alone. Without a player the members stay as they were and a
// default purse comes back. Without a bag the ticket counts keep their defaults.
SummonPurse SummonWindow::purse() {
    SummonPurse p;
    if (!self_) return p;
    manaWait_ = self_->getNextFreeManaSummonTime();
    crystalWait_ = self_->getNextFreeCrystalSummonTime();
    manaLeft_ = self_->getFreeManaNum();
    p.mana = self_->mana;
    p.crystal = self_->crystal;
    if (Backpack* bag = self_->getBackpack()) {
        p.radars = bag->getItemNumByID(HAND_RADAR);
        p.dogs = bag->getItemNumByID(WATCH_DOG);
        p.uavs = bag->getItemNumByID(SEARCH_UAV);
    }
    // Worked out from the members written above, so these lines have to follow those reads.
    p.manaFree = manaFreeDue(manaWait_, manaLeft_);
    p.crystalFree = crystalFreeDue(crystalWait_);
    return p;
}

void SummonWindow::showPrice(const engine::NodePtr& card, std::string_view price, std::string_view icon,
                             const SummonPrice& p) {
    // A free pull shows the word in place of the amount; the icon is set in either case.
    const std::string text =
        p.free ? manager().hooks().translate("FREE") : getDisplayNumber(static_cast<double>(p.amount));
    cardText(cardChild(card, price), text, fontType::YELLOW_LIGHT);
    cardPicture(cardChild(card, icon), p.icon);
}

void SummonWindow::showPrices(Card& card) {
    const SummonTable& table = *app().tables().summon;
    const SummonPurse p = purse();
    // The stone card's single pull is hidden by buildCard, so it gets no price.
    if (card.kind != SummonCard::Stone)
        showPrice(card.root, "one_price", "one_icon", pullPrice(table, card.kind, false, p));
    showPrice(card.root, "ten_price", "ten_icon", pullPrice(table, card.kind, true, p));
}

void SummonWindow::showFreeLines() {
    if (!self_) return;
    purse();
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    for (Card& card : cards_) {
        if (card.kind == SummonCard::Stone) continue;
        // An absent wait counts as 0 here, the same as one that has run out.
        const long long wait = (card.kind == SummonCard::Mana ? manaWait_ : crystalWait_).value_or(0);
        std::string label, time;
        bool shown = true, ready = false;
        // Any wait comes first and shows the countdown. For mana, wait 0 with 3 pulls left shows
        // the number 3 and the red point, and wait 0 with none left hides the line. Crystal has no
        // such count, so without a wait it is free.
        if (wait > 0) {
            label = tr("AFTER_FREE");
            time = freeTimeText(wait);
        } else if (card.kind == SummonCard::Mana && manaLeft_ > 0) {
            label = tr("LEFT_FREE_TIMES") + tr("COLON");
            time = std::to_string(manaLeft_);
            ready = true;
        } else if (card.kind == SummonCard::Mana) {
            shown = false;
        } else {
            label = tr("FREE");
            ready = true;
        }
        for (const auto& [l, t] :
             {std::pair{"free_lbl", "free_time"}, std::pair{"free2_lbl", "free2_time"}}) {
            cardChild(card.root, l)->setVisible(shown);
            cardChild(card.root, t)->setVisible(shown);
            cardText(cardChild(card.root, l), label, fontType::WHITE_TEXT);
            cardText(cardChild(card.root, t), time, fontType::GREEN);
        }
        engine::NodePtr check = cardChild(card.root, "check");
        // Created the first time a free pull is ready, then only shown or hidden, so ticks do not
        // pile up sprites. With the top-right anchor and an inset of 2, a button of 100 by 40 has
        // it at 98, 38.
        if (!card.redPoint && ready) {
            card.redPoint = manager().assets().loadSprite(std::string("images/common/red_point.png"));
            card.redPoint->setName("red_point");
            card.redPoint->setAnchorPoint({1, 1});
            const engine::Size s = check->getContentSize();
            card.redPoint->setPosition(s.width - CARD_RED_POINT_INSET, s.height - CARD_RED_POINT_INSET);
            check->addChild(card.redPoint);
        }
        if (card.redPoint) card.redPoint->setVisible(ready);
    }
}

// Gives null for a kind the player has no card for. The pointer goes into cards_, so it holds only
// while no card is added.
SummonWindow::Card* SummonWindow::cardOf(SummonCard kind) {
    for (Card& card : cards_)
        if (card.kind == kind) return &card;
    return nullptr;
}

// A kind without a card gives null, but an unknown node name on an existing card throws from
// cardChild.
engine::NodePtr SummonWindow::cardNode(SummonCard kind, std::string_view name) const {
    for (const Card& card : cards_)
        if (card.kind == kind) return cardChild(card.root, name);
    return nullptr;
}

void SummonWindow::flipOpen(int position) {
    if (position < 1 || position > static_cast<int>(cards_.size())) return;
    Card& card = cards_[static_cast<std::size_t>(position - 1)];
    // flipping locks the card for both directions until the clip ends; a second turn would replace
    // the listener that finishes the first.
    if (card.isOpen || card.flipping) return;
    manager().hooks().playButtonSound();
    card.flipping = true;
    engine::NodePtr front = cardChild(card.root, "front");
    // Both buttons stay disabled while the card is open; flipBack enables them again when it has
    // finished.
    enableCardButton(cardChild(card.root, "check"), false);
    enableCardButton(cardChild(card.root, "list_btn"), false);
    front->runAction(engine::FadeOut::create(0.3f));
    // Made once per card and used for both directions; between turns it is only hidden.
    if (!card.effect) {
        card.effect = manager().assets().loadSkeletonAnimation(std::string(FLIP_SKELETON) + ".json",
                                                               std::string(FLIP_SKELETON) + ".atlas", 1);
        card.effect->setName("flip_effect");
        card.effect->setPosition(card.root->getContentSize().width / 2,
                                 card.root->getContentSize().height / 2);
        card.root->addChild(card.effect, 10);
    }
    card.effect->setVisible(true);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Takes the place of the listener from the last turn. The card is looked up again by position,
    // and the clip's name is compared because the two directions use different clips on one
    // skeleton.
    card.effect->setCompleteListener([this, alive, position](int, const std::string& clip, int) {
        if (alive.expired() || clip != "texiao01") return;
        Card& c = cards_[static_cast<std::size_t>(position - 1)];
        if (!c.flipping) return;
        c.flipping = false;
        cardChild(c.root, "front")->setVisible(false);
        cardChild(c.root, "opened")->setVisible(true);
        c.isOpen = true;
        c.effect->setVisible(false);
        if (c.kind == SummonCard::Mana && self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::SUMMON_1));
        if (c.kind == SummonCard::Crystal) {
            // The guide moves on only when the crystal card has really turned, not when its button
            // is tapped.
            if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
                if (nowGuideEqualTo(wire(GuideVersionB::HIGH_SUMMON_1))) progress->setNextGuideID();
            if (self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::SUMMON_2));
        }
        // Comes after isOpen and the guide step have been set, since checkNewGuide reads both to
        // choose the button.
        checkNewGuide();
    });
    card.effect->setAnimation(0, "texiao01", false);
}

void SummonWindow::flipBack(int position) {
    if (position < 1 || position > static_cast<int>(cards_.size())) return;
    Card& card = cards_[static_cast<std::size_t>(position - 1)];
    if (!card.isOpen || card.flipping || !card.effect) return;
    manager().hooks().playButtonSound();
    card.flipping = true;
    cardChild(card.root, "opened")->setVisible(false);
    engine::NodePtr front = cardChild(card.root, "front");
    front->setVisible(true);
    // The front was faded out by flipOpen, so it is made visible at zero opacity and faded in
    // again.
    front->setOpacity(0);
    front->runAction(engine::FadeIn::create(0.2f));
    card.effect->setVisible(true);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    card.effect->setCompleteListener([this, alive, position](int, const std::string& clip, int) {
        if (alive.expired() || clip != "texiao02") return;
        Card& c = cards_[static_cast<std::size_t>(position - 1)];
        c.flipping = false;
        c.isOpen = false;
        // Enabled only at the end of the clip, so a tap cannot start a new turn halfway through
        // this one.
        enableCardButton(cardChild(c.root, "check"), true);
        enableCardButton(cardChild(c.root, "list_btn"), true);
        c.effect->setVisible(false);
    });
    card.effect->setAnimation(0, "texiao02", false);
}

// Checks a tap on a pull button and sends the request if it can be paid for. While another request
// is out, the tap does nothing, not even a sound.
void SummonWindow::pull(int position, bool ten) {
    if (position < 1 || position > static_cast<int>(cards_.size()) || inFlight_ || !self_) return;
    const SummonCard kind = cards_[static_cast<std::size_t>(position - 1)].kind;
    manager().hooks().playButtonSound();
    if (kind == SummonCard::Mana)
        self_->saveClickButtonInfo(wire(ten ? ButtonFunctionId::SUMMON_4 : ButtonFunctionId::SUMMON_3));
    if (kind == SummonCard::Crystal)
        self_->saveClickButtonInfo(wire(ten ? ButtonFunctionId::SUMMON_6 : ButtonFunctionId::SUMMON_5));
    // Tickets and amounts are read again; the free pulls are as last read.
    const std::optional<long long> manaWait = manaWait_, crystalWait = crystalWait_;
    const long long manaLeft = manaLeft_;
    // purse() overwrites the free-pull members, so they are saved above and put back below. If the
    // wait last read was 1 and has just become 0, the pull is still judged with 1, in line with
    // what the free lines show.
    SummonPurse p = purse();
    manaWait_ = manaWait;
    crystalWait_ = crystalWait;
    manaLeft_ = manaLeft;
    // Worked out once more, because purse() set both flags from the fresh values.
    p.manaFree = manaFreeDue(manaWait_, manaLeft_);
    p.crystalFree = crystalFreeDue(crystalWait_);
    switch (pullShortfall(*app().tables().summon, kind, ten, p)) {
        case SummonShortfall::Mana:
            ToastWindow::open(manager(), manager().hooks().translate("MANA_NEEDED"));
            return;
        case SummonShortfall::Crystal:
            ToastWindow::open(manager(), manager().hooks().translate("CRYSTAL_NEEDED"));
            return;
        // Ends without a message, unlike the two shortages.
        case SummonShortfall::Refused:
            return;
        case SummonShortfall::None:
            break;
    }
    // Built from the same purse as the shortfall test, so the request cannot disagree with what
    // was checked.
    send(pullRequest(kind, ten, p));
}

// fromScreen plays no part in the request itself; it is handed on to summonCallback, which uses it
// when the pull fails.
void SummonWindow::send(SummonPull pull, bool fromScreen) {
    if (!self_ || inFlight_) return;
    // Set before the request goes out, so that an answer arriving at once finds it set and can
    // clear it.
    inFlight_ = true;
    // The guide's hand goes while the pull is on its way; the step moves on only with its answer.
    const bool guided = (pull.type == 1 || pull.type == 3) && isDuringForceGuide();
    if (guided) manager().closeWindow("guide");
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self_->summonHero({{"summon_type", pull.type}, {"summon_index", pull.index}},
                      [this, alive, pull, fromScreen](error err, const nlohmann::json& answer,
                                                      const nlohmann::json&, const nlohmann::json&) {
                          if (alive.expired()) return;
                          // Cleared for failures too, or one lost request would block all later
                          // pulls. It comes before the callback so that a new pull can follow from
                          // there.
                          inFlight_ = false;
                          summonCallback(err, answer, pull, fromScreen);
                      });
}

// Removes one ticket from the player's own bag. summonCallback calls it only after a good answer,
// so a failed pull costs no ticket here.
void SummonWindow::takeTicket(long long item) {
    Backpack* bag = self_ ? self_->getBackpack() : nullptr;
    if (!bag) return;
    bag->removeItem(item, 1);
    // An open bag shows the count left and keeps its place.
    if (auto* open = dynamic_cast<BackpackHost*>(manager().getWindow("backpack").get()))
        open->refreshDisplayOptionAfterSell(item, open->currentItemIndex());
}

void SummonWindow::summonCallback(error err, const nlohmann::json& response, SummonPull sent,
                                  bool fromScreen) {
    // The order matters: the tests for an object and for the key must pass before result is
    // indexed, as a const JSON value may not be indexed by a key it lacks.
    const bool ok = err == error::OK && response.is_object() && response.contains("result") &&
                    response["result"].is_array() && succeeded(err, response);
    if (!ok) {
        // The card's price is drawn afresh from the current purse, though nothing was pulled.
        if (Card* card = cardOf(cardOfKind(sent.type))) showPrices(*card);
        // A refusal closes an open result window; a lost repeat request leaves it as it is.
        if (fromScreen || err == error::OK) manager().closeWindow("summon_award");
        // A refused guide pull leaves the step where it was: the hand comes back to the same button.
        checkNewGuide();
        return;
    }
    // Type 2 counts only with index 1, type 1 with any index but 3, and types 3 and 7 with any. So
    // type 1 with index 3 leaves the guide step alone.
    const bool onePull = (sent.type == 1 && sent.index != 3) || sent.type == 3 || sent.type == 7 ||
                         (sent.type == 2 && sent.index == 1);
    if (onePull && isDuringForceGuide()) {
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER)) {
            // Both steps are compared before the guide moves, so one answer moves it by one step
            // at most.
            const bool step = nowGuideEqualTo(wire(GuideVersionB::NORMAL_SUMMON_2)) ||
                              nowGuideEqualTo(wire(GuideVersionB::HIGH_SUMMON_2));
            if (step) progress->setNextGuideID();
        }
    }
    const CardPull own = cardPullOf(sent);
    // A ticket of 0 means that the pull used none.
    if (own.ticket) takeTicket(own.ticket);
    // The old results close before the new ones open under the same name, so a repeated pull
    // starts with a fresh window.
    manager().closeWindow("summon_award");
    manager().openWindow(
        "summon_award",
        {{"reward", response["result"]}, {"summon_type", own.pull.type}, {"summon_index", own.pull.index}});
    // The ticket has been taken by now, so the price no longer counts it.
    if (Card* card = cardOf(cardOfKind(sent.type))) showPrices(*card);
    showFreeLines();
}

// Does nothing when the player has no card of this kind. The marked area has a fixed size of 150
// by 50, whatever the size of the button.
void SummonWindow::pointAt(SummonCard kind, std::string_view node) {
    engine::NodePtr target = cardNode(kind, node);
    if (!target) return;
    GuideWindowOptions options;
    options.size = engine::Size{CARD_GUIDE_W, CARD_GUIDE_H};
    options.hand = GuideHand::BOTTOM;
    showGuideWnd(target, options);
}

// Places the hand for the current guide step and, for some steps, moves the guide on first.
// closingResults names a result window that is about to go: the manager may still list it, and
// without this argument it would stop the hand from being placed.
void SummonWindow::checkNewGuide(const BaseWindow* closingResults) {
    if (!hasApp() || !isDuringForceGuide()) return;
    // A result window over the screen places its own hand.
    if (WindowPtr results = manager().getWindow("summon_award"); results && results.get() != closingResults)
        return;
    auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER);
    auto advance = [progress] {
        if (progress) progress->setNextGuideID();
    };
    const Card* mana = cardOf(SummonCard::Mana);
    const Card* crystal = cardOf(SummonCard::Crystal);
    if (nowGuideEqualTo(wire(GuideVersionB::SUMMON_FIND))) {
        // The guide moves on as soon as the screen is found, and the hand then goes to the next
        // thing to press.
        advance();
        pointAt(SummonCard::Mana, "check");
    } else if (nowGuideEqualTo(wire(GuideVersionB::NORMAL_SUMMON_1))) {
        // Reopened before the card was turned: the hand goes to its check button first.
        if (mana && !mana->isOpen) return pointAt(SummonCard::Mana, "check");
        advance();
        pointAt(SummonCard::Mana, "one");
    } else if (nowGuideEqualTo(wire(GuideVersionB::NORMAL_SUMMON_2))) {
        // The hand waits for an open card. This step moves on in summonCallback, after the pull
        // has been answered.
        if (mana && mana->isOpen) pointAt(SummonCard::Mana, "one");
    } else if (nowGuideEqualTo(wire(GuideVersionB::NORMAL_SUMMON_END))) {
        advance();
        // Runs again to place the hand for the step just reached; the argument is passed on so
        // that the same window is still left out of account.
        checkNewGuide(closingResults);
    } else if (nowGuideEqualTo(wire(GuideVersionB::HIGH_SUMMON_1))) {
        // The step is not moved here; flipOpen does that when the crystal card has finished
        // turning.
        pointAt(SummonCard::Crystal, "check");
    } else if (nowGuideEqualTo(wire(GuideVersionB::HIGH_SUMMON_2))) {
        if (crystal && crystal->isOpen) pointAt(SummonCard::Crystal, "one");
    } else if (nowGuideEqualTo(wire(GuideVersionB::HIGH_SUMMON_3))) {
        // The close button belongs to the window and not to a card, so pointAt cannot be used; it
        // gets its own area of 120 by 50 and a hand on the right.
        GuideWindowOptions options;
        options.size = engine::Size{120, CARD_GUIDE_H};
        options.hand = GuideHand::RIGHT;
        showGuideWnd(require("close_btn"), options);
    }
}

void SummonWindow::onClose() {
    manager().hooks().playExitButtonSound();
    // The city is asked for its guide while this window is still open; closing comes last, and no
    // member is used after it.
    if (auto host = std::dynamic_pointer_cast<CityHost>(manager().getWindow("main_building_main")))
        host->checkGuide();
    manager().closeWindow(this);
}

}  // namespace ozu
