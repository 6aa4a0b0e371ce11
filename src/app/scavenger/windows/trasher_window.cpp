/*
 * Draws the scavenger camp as a row of location cards and turns taps and the one-key buttons into
 * requests on the shared treasure model. Opening binds the buttons, asks the model for fresh
 * records, starts a one-second timer and loads the pictures; cards appear once those pictures are
 * in. A reload rebuilds the cards from the model's records, while the timer only moves existing
 * cards forward, and both keep the state map that taps and the one-key buttons read. Sending or
 * collecting goes through the model, and the answer leads back to getItemData and then
 * reloadCards, in that order, because the cards are laid out from the location list. Answers can
 * arrive after the window has closed, so the callbacks that touch it first check a weak pointer.
 */
#include "app/scavenger/windows/trasher_window.h"

#include <algorithm>
#include <memory>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/model/economy_config.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/treasure.h"
#include "app/model/treasure_awards.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/treasure_tables.h"
#include "app/ui/city_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/scroll_view.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"

namespace ozu {

namespace {

// A card and its gap take 274 + 18 = 292, which is also the width of the enlarged finished
// background. Two finished neighbours therefore just touch; a larger CAMP_BIG_W or a smaller gap
// would make them overlap.
constexpr float CAMP_CARD_W = 274, CAMP_CARD_H = 415, CAMP_CARD_GAP = 18;
constexpr float CAMP_BIG_W = 292, CAMP_BIG_H = 433;
constexpr float CAMP_BAR_W = 220;
constexpr std::size_t CAMP_CARD_AWARDS = 4;
// Fewer open locations than this fit without scrolling.
constexpr std::size_t CAMP_SCROLL_FROM = 4;
// The figure shown after a send stops here, whatever the limit.
constexpr long long CAMP_ICE_SHOWN_MAX = 50;

// Has pictures for ids 1 to 5 only. Another id gives null, and drawCard then leaves the icon out.
const char* campLocationPicture(long long id) {
    switch (id) {
        case 1:
            return "images/trasher/icon_shop.png";
        case 2:
            return "images/trasher/icon_gasstation.png";
        case 3:
            return "images/trasher/icon_gunsshop.png";
        case 4:
            return "images/trasher/icon_resi.png";
        case 5:
            return "images/trasher/icon_warehouse.png";
        default:
            return nullptr;
    }
}

// The anchor is the label's middle, so the positions passed in are centres, not left edges. The
// name matters where a later pass looks the label up again, as showRunning does with "left_time".
engine::LabelPtr campLabel(const engine::NodePtr& parent, const std::string& name, const std::string& text,
                           float size, engine::Vec2 at, fontType type = fontType::TEXT) {
    auto l = engine::Label::createWithTTF("", "", size);
    l->setName(name);
    l->setAnchorPoint({0.5f, 0.5f});
    l->setPosition(at);
    setStringByType(*l, text, wire(type));
    parent->addChild(l);
    return l;
}

// The misc table's value wins; the built-in constant stands in when the table has none. A fraction
// is cut off.
long long campSpLimit() {
    return static_cast<long long>(
        app().tables().misc->getNumber("treasure_sp_limit").value_or(economy::TREASURE_SP_LIMIT));
}

}  // namespace

std::string TrasherWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void TrasherWindow::toast(std::string_view key) {
    ToastWindow::open(manager(), tr(key));
}

// Both model pointers may be null, so later uses test them before reading; without them the window
// still opens, with zero supply or without records.
void TrasherWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    // Anything but an array is ignored and openTeams_ stays an empty array, which drawCard can
    // loop over without a check.
    if (params.is_object() && params.contains("teams_info") && params["teams_info"].is_array())
        openTeams_ = params["teams_info"];
    camp_ = app().models().load<Treasure>(ModelType::TREASURE);
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    setStringByType(*require<engine::Label>("title"), tr("TRASHER_CAMP"), wire(fontType::WHITE_TITLE));
    setStringByType(*require<engine::Label>("rule_text"), tr("RULES_DES"), wire(fontType::WHITE_TEXT));
    setStringByType(*require<engine::Label>("diary_text"), tr("TRASH_DIALOG"), wire(fontType::WHITE_TEXT));
    setStringByType(*require<engine::Label>("receive_text"), tr("ONEKEY_RECEIVE"),
                    wire(fontType::WHITE_BUTTON));
    setStringByType(*require<engine::Label>("start_text"), tr("ONEKEY_START"), wire(fontType::WHITE_BUTTON));
    onRelease(require("close_btn"), [this] { manager().closeWindow(this); });
    onRelease(require("rule_btn"), [this] {
        manager().hooks().playButtonSound();
        if (self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::TRASHER_2));
        manager().openWindow("trash_desc", {{"desc", tr("TRASH_RULE_DESC")}});
    });
    onRelease(require("diary_btn"), [this] {
        manager().hooks().playButtonSound();
        if (self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::TRASHER_1));
        if (!camp_) return;
        // The callback captures nothing from this window and goes through the app's window
        // manager, so the diary can open even if the camp was closed while the request ran. A null
        // answer becomes an empty object.
        camp_->getTreasureDiary([](error err, const nlohmann::json& answer) {
            if (succeeded(err, answer))
                app().windowManager().openWindow("treasure_diary",
                                                 answer.is_null() ? nlohmann::json::object() : answer);
        });
    });
    onRelease(require("onekey_receive"), [this] { onekeyReceive(); });
    onRelease(require("onekey_start"), [this] { onekeyStart(); });

    // A fresh load: the ticks read the newer records.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    if (camp_)
        camp_->loadTreasureInfo([this, alive](error err, const nlohmann::json& answer) {
            if (!alive.expired() && succeeded(err, answer)) reloadCards();
        });
    createScheduler(TIMER, 1.0f, [](BaseWindow& w) { static_cast<TrasherWindow&>(w).updateTime(); });
    // Must come before the picture load: its callback draws from locations_, which is filled here.
    getItemData();
    loadTrasherImageAsync([this, alive] {
        if (alive.expired()) return;
        // The record answer and the pictures may arrive in either order. A reload before this flag
        // is set draws nothing, so this one draws whatever records the model holds by then.
        atlasReady_ = true;
        reloadCards();
    });
}

void TrasherWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void TrasherWindow::onSetEventProxy() {
    // The server's event comes before the model holds the new record; the senders raise it again after.
    eventProxy().addEventListener(event::TREASURE_SET_PARTNER, [this](Event&) {
        getItemData();
        reloadCards();
    });
}

// The city window is looked up by name and may be absent or of another type; the cast then gives
// null and the red mark check is skipped.
void TrasherWindow::willClose(const nlohmann::json& params) {
    unschedule(TIMER);
    if (auto* city = dynamic_cast<CityHost*>(manager().getWindow("main_building_main").get()))
        city->checkTrasherRedMark();
    BaseWindow::willClose(params);
}

void TrasherWindow::showIce(long long shown) {
    setStringByType(*require<engine::Label>("ice_num"),
                    std::to_string(shown) + "/" + std::to_string(campSpLimit()), wire(fontType::WHITE_TEXT));
}

// Changes the label only, never the player's record. With 48 held and k = 5 the sum is 53 and the
// label shows 50; the next getItemData writes the held figure again.
void TrasherWindow::updateIceNum(long long k) {
    const long long sp = self_ ? self_->treasureSP.value_or(0) : 0;
    showIce(std::min<long long>(CAMP_ICE_SHOWN_MAX, sp + k));
}

// With "sp_info" in the answer the result is 0, and updateIceNum shows the held figure as it is.
// Otherwise campMinusFood works from the player and the heroes sent, so the caller must pass the
// team as it was at the send.
long long TrasherWindow::iceBackAfter(const nlohmann::json& answer,
                                      const std::vector<long long>& team) const {
    // The model took the server's own figure, which already counts the skilled heroes.
    if (!self_ || (answer.is_object() && answer.contains("sp_info"))) return 0;
    return campMinusFood(*self_, team);
}

// Refreshes the supply label and rebuilds locations_, but draws no cards; callers follow it with
// reloadCards. Without a player the label shows 0 and the old list stays.
void TrasherWindow::getItemData() {
    showIce(self_ ? self_->treasureSP.value_or(0) : 0);
    if (!self_) return;
    SelfPlayer* self = self_;
    // The predicate tells openLocations whether a stage is beaten: its map record must exist and
    // hold more than zero stars. No map data at all counts as not beaten.
    locations_ = openLocations(app().tables(), self->lev, [self](long long stage) {
        if (!self->worldMaps_) return false;
        auto it = self->worldMaps_->find(stage);
        return it != self->worldMaps_->end() && it->second.star > 0;
    });
}

// A location that has not been drawn since the last reload has no entry and counts as idle.
CampCardState TrasherWindow::cardState(long long location) const {
    auto it = states_.find(location);
    return it == states_.end() ? CampCardState::IDLE : it->second;
}

// The mark makes onekeyStart pass over the location and is handed to campCardOnReload when the
// card is redrawn. It stays until collect or onekeyReceive erases it; marking twice changes
// nothing.
void TrasherWindow::addStatus2(long long location) {
    sent_.insert(location);
}

namespace {

// Gives 0 while the server time is not known.
long long campNow() {
    return app().serverTime().getServerTime().value_or(0);
}

}  // namespace

// Throws away all cards and states and builds them again, so no card node may be kept across a
// call. cards_ and states_ are emptied together with the list because the timer would otherwise go
// on updating removed nodes.
void TrasherWindow::reloadCards() {
    auto list = require<engine::ScrollView>("card_list");
    list->getInnerContainer()->removeAllChildren();
    cards_.clear();
    states_.clear();
    const engine::Size view = list->getContentSize();
    // Each card brings its gap and one more closes the row: four locations need 4 * 292 + 18 =
    // 1186. A row narrower than the view is widened to it.
    const float width =
        std::max(view.width, locations_.size() * (CAMP_CARD_W + CAMP_CARD_GAP) + CAMP_CARD_GAP);
    list->setInnerContainerSize({width, view.height});
    list->setDirection(locations_.size() >= CAMP_SCROLL_FROM ? engine::ScrollView::Direction::HORIZONTAL
                                                             : engine::ScrollView::Direction::NONE);
    if (!atlasReady_) return;
    for (std::size_t i = 0; i < locations_.size(); ++i) drawCard(locations_[i], i);
}

// Builds one card from the model's record, which is null when the location has none. The idle
// fields are made in every state; showRunning and showFinished hide them and lay their own on top.
void TrasherWindow::drawCard(const OpenLocation& loc, std::size_t index) {
    auto list = require<engine::ScrollView>("card_list");
    const nlohmann::json* record = camp_ ? camp_->team(loc.id) : nullptr;
    const CampCard state = campCardOnReload(record, hasSentMark(loc.id), campNow());
    // Stored before anything is drawn, since taps, the timer and the one-key buttons go by this
    // map and not by the card's looks.
    states_[loc.id] = state.state;

    auto card = engine::Node::create();
    card->setName("card_" + std::to_string(loc.id));
    card->setContentSize({CAMP_CARD_W, CAMP_CARD_H});
    card->setAnchorPoint({0.5f, 0.5f});
    const float height = list->getContentSize().height;
    // The anchor is the centre, so half a card is added: index 0 sits at 18 + 137 = 155 and index
    // 1 at 155 + 292 = 447.
    card->setPosition({CAMP_CARD_GAP + index * (CAMP_CARD_W + CAMP_CARD_GAP) + CAMP_CARD_W / 2, height / 2});
    auto bg = engine::Sprite::create("images/trasher/trash_bg_" + std::to_string(wire(state.state)) + ".png");
    bg->setName("card_bg");
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition({CAMP_CARD_W / 2, CAMP_CARD_H / 2});
    // The larger background keeps the card's centre and sticks out 9 on every side; the card's own
    // size, and with it the layout, does not change.
    const bool big = state.state == CampCardState::FINISHED;
    bg->setContentSize(big ? engine::Size{CAMP_BIG_W, CAMP_BIG_H} : engine::Size{CAMP_CARD_W, CAMP_CARD_H});
    card->addChild(bg);
    campLabel(card, "card_name", loc.name, 28, {CAMP_CARD_W / 2, CAMP_CARD_H - 34}, fontType::YELLOW_LIGHT);
    if (const char* picture = campLocationPicture(loc.id)) {
        auto icon = engine::Sprite::create(picture);
        icon->setName("card_icon");
        icon->setPosition({CAMP_CARD_W / 2, CAMP_CARD_H - 150});
        card->addChild(icon);
    }
    // The coin mark follows the list the window opened with; the banner the model's record.
    for (const nlohmann::json& t : openTeams_)
        if (readWholeField(t, "team_id").value_or(0) == loc.id &&
            readWholeField(t, "with_external_award") == 1)
            campLabel(card, "coin_mark", "$", 30, {CAMP_CARD_W - 30, CAMP_CARD_H - 30},
                      fontType::YELLOW_LIGHT);
    if (record && readWholeField(*record, "with_external_award") == 1) {
        auto banner = engine::LayerColor::create({200, 40, 40, 230}, 70, 26);
        banner->setName("corner_banner");
        banner->setPosition({0, CAMP_CARD_H - 26});
        card->addChild(banner);
    }

    auto idle = engine::Node::create();
    idle->setName("idle_fields");
    card->addChild(idle);
    const TreasureLocationTable& table = *app().tables().treasureLocation;
    campLabel(idle, "use_time", tr("TIME_USE") + ": --:--:--", 22, {CAMP_CARD_W / 2, 130});
    campLabel(idle, "need_text",
              tr("NEED_TEXT") + ": " + std::to_string(static_cast<long long>(table.baseIce(loc.id))), 22,
              {CAMP_CARD_W / 2, 96});
    std::size_t n = 0;
    if (camp_)
        if (auto it = camp_->MemeoryTeams.find(loc.id); it != camp_->MemeoryTeams.end())
            n = it->second.size();
    // The free figure is the table's hero count for this location less the remembered team: with
    // 12 in the table and 3 remembered, the text shows 3 and 9. The signed cast keeps the
    // subtraction out of unsigned arithmetic.
    const long long all =
        static_cast<long long>(app().tables().hero->getTreasureHeros(static_cast<int>(loc.id)).size());
    campLabel(idle, "team_text",
              tr("TEAM") + std::to_string(n) + tr("PEOPLE") + "," + tr("LEISURE") +
                  std::to_string(all - static_cast<long long>(n)) + tr("PEOPLE"),
              22, {CAMP_CARD_W / 2, 62});

    if (state.state == CampCardState::RUNNING) showRunning(card, state);
    if (state.state == CampCardState::FINISHED) showFinished(card, loc.id);
    // Copied because loc refers into locations_, which getItemData replaces while the tap handler
    // is still in place.
    const long long id = loc.id;
    // The press callback locks this handle at each touch and does nothing if a reload has already
    // dropped the card.
    engine::NodeHandle held = card;
    addListTapWithin(
        card, CARD_DRAG, [this, id] { tapCard(id); },
        [held](bool down) {
            if (engine::NodePtr target = held.lock()) target->setScale(down ? CARD_PRESSED_SCALE : 1);
        },
        /*anyMoveReleases=*/true, /*horizontal=*/true);
    list->getInnerContainer()->addChild(card);
    cards_[loc.id] = card;
}

// Serves both the first drawing and each later tick. The fields are made once and found again by
// name; after that only the time text and the bar's width change.
void TrasherWindow::showRunning(const engine::NodePtr& card, const CampCard& state) {
    if (auto idle = card->getChildByName("idle_fields")) idle->setVisible(false);
    auto running = card->getChildByName("running_fields");
    if (!running) {
        running = engine::Node::create();
        running->setName("running_fields");
        card->addChild(running);
        campLabel(running, "trash_ing", tr("TRASH_ING"), 24, {CAMP_CARD_W / 2, 130}, fontType::YELLOW_LIGHT);
        campLabel(running, "left_time", "", 22, {CAMP_CARD_W / 2, 96});
        auto back = engine::LayerColor::create({40, 30, 24, 255}, CAMP_BAR_W, 14);
        back->setPosition({(CAMP_CARD_W - CAMP_BAR_W) / 2, 56});
        running->addChild(back);
        auto bar = engine::LayerColor::create({120, 200, 90, 255}, CAMP_BAR_W, 14);
        bar->setName("progress");
        back->addChild(bar);
    }
    if (auto text = std::dynamic_pointer_cast<engine::Label>(running->getChildByName("left_time")))
        setStringByType(*text, tr("LEFT_TIME") + ":" + campTimeText(state.left), wire(fontType::TEXT));
    // The bar is a child of its unnamed backing layer, not of the running node itself, so each
    // child is asked for it. The percentage is clamped to 0 to 100 so the bar stays within its
    // back: 25 percent gives 220 * 0.25 = 55.
    for (const auto& child : running->getChildren())
        if (auto bar = child->getChildByName("progress"))
            bar->setContentSize(
                {CAMP_BAR_W * static_cast<float>(std::clamp(state.percent, 0.0, 100.0) / 100.0), 14});
}

// Also turns a card that was drawn as running into a finished one in place, which is why it hides
// the running fields and swaps the background itself.
void TrasherWindow::showFinished(const engine::NodePtr& card, long long location) {
    if (auto idle = card->getChildByName("idle_fields")) idle->setVisible(false);
    if (auto running = card->getChildByName("running_fields")) running->setVisible(false);
    if (auto bg = card->getChildByName("card_bg")) {
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(bg))
            sprite->setTexture("images/trasher/trash_bg_3.png");
        bg->setContentSize({CAMP_BIG_W, CAMP_BIG_H});
    }
    // A second call on the same card stops here, so the award slots are not added twice.
    if (card->getChildByName("finished_fields")) return;
    auto finished = engine::Node::create();
    finished->setName("finished_fields");
    card->addChild(finished);
    campLabel(finished, "can_get", tr("CAN_GET_AWARD"), 26, {CAMP_CARD_W / 2, 140}, fontType::YELLOW_LIGHT);
    const nlohmann::json* record = camp_ ? camp_->team(location) : nullptr;
    const nlohmann::json entries = record && record->contains("award")
                                       ? treasureAwardEntries((*record)["award"])
                                       : nlohmann::json::array();
    // Shows the first four awards at most, at x = 22, 82, 142 and 202; the last one ends at 252,
    // inside the 274 of the card. Further awards are not shown here.
    for (std::size_t i = 0; i < entries.size() && i < CAMP_CARD_AWARDS; ++i) {
        auto slot = engine::Node::create();
        slot->setName("award_" + std::to_string(i + 1));
        slot->setContentSize({50, 50});
        slot->setPosition({22 + i * 60.0f, 50});
        finished->addChild(slot);
        setItemAndAddTips(slot, readWholeField(entries[i], "item_id").value_or(0), false, std::nullopt, true);
        campLabel(slot, "num", "x" + std::to_string(readWholeField(entries[i], "item_num").value_or(0)), 18,
                  {25, -10});
    }
}

// Runs once a second and changes cards in place, without a reload. Locations with no card yet or
// no record are passed over, as are those for which campCardOnTick gives nothing.
void TrasherWindow::updateTime() {
    const long long now = campNow();
    for (const OpenLocation& loc : locations_) {
        auto card = cards_.find(loc.id);
        const nlohmann::json* record = camp_ ? camp_->team(loc.id) : nullptr;
        if (card == cards_.end() || !record) continue;
        std::optional<CampCard> tick = campCardOnTick(record, now);
        if (!tick) continue;
        if (tick->state == CampCardState::FINISHED) {
            // Only the first tick after the end redraws the card; later ones find the state
            // already set.
            if (states_[loc.id] != CampCardState::FINISHED) {
                states_[loc.id] = CampCardState::FINISHED;
                showFinished(card->second, loc.id);
            }
        } else if (states_[loc.id] == CampCardState::RUNNING) {
            // Reached only by cards already marked running. A tick does not turn an idle card into
            // a running one; that takes a reload.
            showRunning(card->second, *tick);
        }
    }
}

void TrasherWindow::tapCard(long long location) {
    manager().hooks().playButtonSound();
    if (self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::TRASHER_4));
    // The list may have been replaced since the card was drawn, so the id is looked up again and a
    // location no longer in it is ignored.
    auto loc = std::find_if(locations_.begin(), locations_.end(),
                            [&](const OpenLocation& l) { return l.id == location; });
    if (loc == locations_.end()) return;
    switch (cardState(location)) {
        case CampCardState::IDLE:
            manager().openWindow("trasher_detail", loc->toJson());
            break;
        case CampCardState::RUNNING:
            manager().openWindow("trash_tip", loc->toJson());
            break;
        case CampCardState::FINISHED:
            collect(location);
            break;
    }
}

// Sends the team remembered in the model for this location. A missing or empty team, or one over
// the table's limit, ends in a toast and no request; with a limit of 5, five heroes go and six are
// refused.
void TrasherWindow::sendOneTeam(long long location) {
    if (!camp_) return;
    auto team = camp_->MemeoryTeams.find(location);
    if (team == camp_->MemeoryTeams.end() || team->second.empty()) return toast("TREASURE_NO_HEROS_TIP");
    const TreasureLocationTable& table = *app().tables().treasureLocation;
    if (static_cast<double>(team->second.size()) > table.maxMember(location))
        return toast("TRASHER_HERO_FULL");
    nlohmann::json params = {{"partners", team->second},
                             {"team_id", location},
                             {"sp_num", static_cast<long long>(table.baseIce(location))}};
    // The type goes into the request only if one was remembered for this location; otherwise the
    // key is left out.
    if (auto kind = camp_->MemoryTreasureType.find(location); kind != camp_->MemoryTreasureType.end())
        params["treasure_type"] = kind->second;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The team is copied into the callback because the remembered one may change before the answer
    // arrives, and iceBackAfter needs the heroes that were really sent.
    camp_->setTreasurePartner(
        [this, alive, location, team = team->second](error err, const nlohmann::json& answer) {
            // The model has booked the send; a closed window has nothing to draw.
            if (alive.expired() || !succeeded(err, answer)) return;
            app().dispatcher().dispatchEvent(Event(event::TREASURE_SET_PARTNER));
            addStatus2(location);
            // Comes after the event: this window's own listener runs getItemData, which writes the
            // plain held figure over the label.
            updateIceNum(iceBackAfter(answer, team));
        },
        params);
}

void TrasherWindow::onekeyStart() {
    manager().hooks().playButtonSound();
    const long long sp = self_ ? self_->treasureSP.value_or(0) : 0;
    const TreasureLocationTable& table = *app().tables().treasureLocation;
    int handled = 0;
    // Walks a copy, since the answer to a send leads to getItemData, which replaces locations_ and
    // would invalidate a loop over it.
    for (const OpenLocation& loc : std::vector<OpenLocation>(locations_)) {
        if (hasSentMark(loc.id) || cardState(loc.id) != CampCardState::IDLE) continue;
        // The first idle location that costs more than the supply ends the whole pass; sends
        // already made before it stand.
        if (table.baseIce(loc.id) > static_cast<double>(sp)) {
            toast("TREASURE_SP_NOT_ENOUGH");
            return;
        }
        sendOneTeam(loc.id);
        // Counts attempts, not successes. A location whose team is empty has already shown its own
        // toast, so the closing one appears only when no location was tried.
        ++handled;
    }
    if (handled == 0) toast("NO_MISSION_CAN_START");
}

// Drops the sent mark before the request goes out, so the reload after the answer judges the card
// without it.
void TrasherWindow::collect(long long location) {
    if (!camp_) return;
    sent_.erase(location);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    camp_->finishOneTeam(
        [this, alive](error err, const nlohmann::json& answer) {
            if (alive.expired() || !succeeded(err, answer)) return;
            showAwards(treasureAwardEntries(answer.value("award", nlohmann::json())));
            getItemData();
            reloadCards();
        },
        location);
}

void TrasherWindow::onekeyReceive() {
    manager().hooks().playButtonSound();
    if (self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::TRASHER_3));
    // The ids are gathered first because a reload in an answer's callback clears states_, which
    // must not happen during a loop over it.
    std::vector<long long> finished;
    for (const auto& [id, state] : states_)
        if (state == CampCardState::FINISHED) finished.push_back(id);
    if (finished.empty() || !camp_) return toast("NO_AWARD_TO_RECEIVE");
    // Shared by the callbacks of one press, which outlive this function; each press gets its own
    // tally.
    struct Pass {
        std::size_t expected = 0, answered = 0;
        nlohmann::json merged = nlohmann::json::array();
    };
    auto pass = std::make_shared<Pass>();
    // Set before the first request, because every answer compares its count with it.
    pass->expected = finished.size();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    for (long long id : finished) {
        sent_.erase(id);
        // Every collection the server grants is booked by the model, answered here or not.
        camp_->finishOneTeam(
            [this, alive, pass](error err, const nlohmann::json& answer) {
                if (alive.expired() || err != error::OK) return;
                // An answer that came through but was refused still counts, so it does not hold
                // back the others. With three finished and one refused this way, the third answer
                // opens one window with the awards of the other two.
                ++pass->answered;
                if (succeeded(err, answer))
                    mergeTreasureAwards(pass->merged,
                                        treasureAwardEntries(answer.value("award", nlohmann::json())));
                getItemData();
                reloadCards();
                if (pass->answered == pass->expected) showAwards(pass->merged);
            },
            id);
    }
}

// An empty list opens no window, so a collection without awards passes silently.
void TrasherWindow::showAwards(const nlohmann::json& entries) {
    if (entries.is_array() && !entries.empty()) manager().openWindow("award", {{"awards", entries}});
}

}  // namespace ozu
