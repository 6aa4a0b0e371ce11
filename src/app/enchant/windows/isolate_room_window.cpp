/*
 * Runs the room in which the summoned doctor cures the infected hero against a countdown. willOpen
 * reads the ids from the misc table and calls load, whose answer leads through layOut to the cure
 * bar, the countdown and the panels. workOutState derives state_ from the room and the player's
 * roster and showState draws from it, so the two run in that order after a load, a summon, a
 * release or the countdown's end. The taps check state_ before they act. Requests to the models
 * carry a weak pointer to the window, so an answer that comes after it is gone is dropped.
 */
#include "app/enchant/windows/isolate_room_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/model_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/isolate_room.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/star_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/isolate_button_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"

namespace ozu {

namespace {

constexpr const char* ISOLATE_COUNT_DOWN_TIMER = "isolate_count_down";

void isolateLabel(const BaseWindow& w, std::string_view node, const std::string& text, fontType font) {
    setStringByType(*w.require<engine::Label>(node), text, wire(font));
}

// A key the table lacks reads as 0, so the ids built from this can be 0; a fraction is cut off by
// the cast.
long long isolateMisc(const char* key) {
    return static_cast<long long>(app().tables().misc->getNumber(key).value_or(0));
}

// "100005|100010|..." as stage ids; pieces that are no number are left out.
std::vector<long long> isolateStageIds(const std::string& text) {
    std::vector<long long> out;
    std::size_t from = 0;
    // The bound is inclusive so that the last piece is read too. For "100005|100010", size 13, the
    // pieces start at 0 and 7; from then becomes 14 and the loop ends.
    while (from <= text.size()) {
        // With no further bar, find gives npos; the min turns that into the end of the text.
        // Without it, bar + 1 would wrap to 0 and the loop would start over.
        const std::size_t bar = std::min(text.find('|', from), text.size());
        // Zero and negative numbers are dropped along with the pieces that cannot be read.
        if (auto id = readWhole(nlohmann::json(text.substr(from, bar - from)), "stage id"); id && *id > 0)
            out.push_back(*id);
        from = bar + 1;
    }
    return out;
}

}  // namespace

void IsolateRoomWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    addBlockLayerWithNoTouchEvent();
    // Without an app there are no models or tables to read, so self_ and room_ stay null and
    // nothing is loaded.
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    room_ = app().models().load<IsolateRoom>(ModelType::ISOLATE_ROOM);
    doctor_ = isolateMisc("isolate_room_doctor");
    infected_ = isolateMisc("isolate_room_partner");
    // The order of this list matters: nextItem uses the cure progress as an index into it. A
    // missing list leaves items_ empty.
    if (const std::vector<double>* list = app().tables().misc->getNumbers("isolate_room_items"))
        for (double id : *list) items_.push_back(static_cast<long long>(id));
    isolateLabel(*this, "title", ozu::tr("ISOLATE_ROOM_DESC1"), fontType::YELLOW_LIGHT);
    isolateLabel(*this, "headline", ozu::tr("ISOLATE_ROOM_DESC2"), fontType::YELLOW_LIGHT);
    require<engine::Label>("heading_1")->setString(ozu::tr("ISOLATE_ROOM_DESC3"));
    require<engine::Label>("heading_2")->setString(ozu::tr("ISOLATE_ROOM_DESC4"));
    require<engine::Label>("heading_3")->setString(ozu::tr("ISOLATE_ROOM_DESC5"));
    isolateLabel(*this, "time_before", ozu::tr("ISOLATE_ROOM_DESC6"), fontType::RED_DARK);
    isolateLabel(*this, "time_after", ozu::tr("ISOLATE_ROOM_DESC7"), fontType::RED_DARK);
    isolateLabel(*this, "error_txt", ozu::tr("ISOLATE_ROOM_LOAD_FAILED"), fontType::RED_DARK);
    require<engine::Button>("retry_btn")->setTitleText(ozu::tr("RETRY"));
    onRelease(require("retry_btn"), [this] {
        manager().hooks().playButtonSound();
        load();
    });
    onRelease(require("summon_panel"), [this] { tapSummonPanel(); });
    onRelease(require("cure_btn"), [this] { tapCureButton(); });
    onRelease(require("item_icon"), [this] { tapCureItem(); });
    // Hidden until the room has answered, because state_ still holds its default and would show a
    // panel that may not fit the player's real state.
    for (const char* node : {"summon_panel", "cure_panel", "exclamation", "dead_bg", "load_error"})
        require(node)->setVisible(false);
    load();
}

void IsolateRoomWindow::willClose(const nlohmann::json& params) {
    // The tick draws on this window's nodes, so it is stopped before the base class closes the
    // window.
    unschedule(ISOLATE_COUNT_DOWN_TIMER);
    BaseWindow::willClose(params);
}

// A room that could not be loaded says so and offers to ask again: its stored values would
// read as a room whose time ran out.
void IsolateRoomWindow::load() {
    if (!room_ || !self_) return;
    require("load_error")->setVisible(false);
    // The answer can arrive after the window is gone. A weak pointer lets the callback notice that
    // without keeping the window alive, and it must be checked before any member is touched
    // through this.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    room_->loadInfo([this, alive](error err) {
        if (alive.expired()) return;
        // Set on success as well as on failure, so that a retry that works clears the flag and
        // lets update() draw again.
        loadFailed_ = err != error::OK;
        if (loadFailed_) {
            for (const char* node : {"summon_panel", "cure_panel", "exclamation", "dead_bg"})
                require(node)->setVisible(false);
            require("load_error")->setVisible(true);
            return;
        }
        layOut();
    });
}

// The order matters for a released room: showState empties the bar, stops the timer and hides the
// time labels, which drawCureBar and startCountDown would undo if they ran after it.
void IsolateRoomWindow::layOut() {
    drawCureBar();
    startCountDown();
    workOutState();
    showState();
}

// Must run again after anything that changes its inputs: the room's release or death, or the
// doctor joining the roster. It draws nothing, so showState has to follow.
void IsolateRoomWindow::workOutState() {
    state_ = isolateState(room_->isRelease(), room_->isDead(), self_->getHeroByTableID(doctor_) != nullptr);
}

void IsolateRoomWindow::drawCureBar() {
    const int progress = room_->getCureProgress();
    // The cast comes before the division, as whole numbers would give 0 for any progress below
    // MAX_CURE. Progress 2 of 3 gives about 66.7 percent.
    require<engine::LoadingBar>("cure_bar")->setPercent(static_cast<float>(progress) / MAX_CURE * 100);
    // The first mark appears at progress 2 and the second at 3; at 0 and 1 both are hidden.
    require("stage_mark_1")->setVisible(progress > 1);
    require("stage_mark_2")->setVisible(progress > 2);
}

void IsolateRoomWindow::startCountDown() {
    // A reload can find the timer of an earlier layout still running, so that one is removed
    // before a new one is made.
    unschedule(ISOLATE_COUNT_DOWN_TIMER);
    showCountDown();
    // The label is drawn once even when the time is up, but no timer is started, since its first
    // tick would have nothing left to count.
    if (room_->secondsLeft() <= 0) return;
    // Ticks once a second and reads the time from the room instead of counting down itself, so a
    // late tick does not make the label drift.
    createScheduler(ISOLATE_COUNT_DOWN_TIMER, 1, [this](BaseWindow&) {
        showCountDown();
        if (room_->secondsLeft() > 0) return;
        // The timer stops itself before the state is worked out anew, so the end of the countdown
        // is handled once. The chat bar is told last, after the window shows the new state.
        unschedule(ISOLATE_COUNT_DOWN_TIMER);
        workOutState();
        showState();
        tellChatBar();
    });
}

void IsolateRoomWindow::showCountDown() {
    isolateLabel(*this, "count_down", isolateCountDown(room_->secondsLeft(), ozu::tr("UNIT_DAY")),
                 fontType::RED);
}

// Redraws everything that depends on state_. It starts by hiding the panels and then shows what
// the state needs, so it can be called from any state to any other. A node changed in one case
// must be set back here or in the other cases, or it keeps its old look.
void IsolateRoomWindow::showState() {
    for (const char* node : {"summon_panel", "cure_panel", "exclamation", "dead_bg"})
        require(node)->setVisible(false);
    // Figures are added as children further down, so without this a second call would stack a new
    // one on the old.
    require("infected_figure")->removeAllChildren();
    const AppTables& tables = app().tables();
    const std::string infectedName = tables.hero->name(static_cast<int>(infected_));
    const PictureSources sources = installedPictureSources();
    // Puts the doctor's avatar and a border sprite into the named holder, emptying it first so
    // that redraws do not pile up. Grey is used while the player does not own the doctor. If the
    // border picture cannot be loaded, the avatar stands without it.
    auto doctorAvatar = [&](const char* node, bool grey) {
        engine::NodePtr holder = require(node);
        holder->removeAllChildren();
        AvatarBorderParams p;
        p.container = holder;
        p.hero = static_cast<int>(doctor_);
        p.color = 1;
        p.isGray = grey;
        p.showLevel = false;
        setAvatarBorder(p, sources);
        if (engine::SpritePtr border = app().assets().loadSprite(DOCTOR_BORDER)) {
            const engine::Size s = holder->getContentSize();
            border->setPosition({s.width / 2, s.height / 2});
            holder->addChild(border);
        }
    };
    // Shown before the switch because the RELEASE case hides them again.
    for (const char* node : {"time_before", "count_down", "time_after"}) require(node)->setVisible(true);
    switch (state_) {
        case IsolateState::UNCALL:
            require("summon_panel")->setVisible(true);
            require("exclamation")->setVisible(true);
            require("call_part")->setVisible(true);
            isolateLabel(*this, "summon_headline", ozu::tr("ISOLATE_ROOM_DESC12"), fontType::YELLOW_LIGHT);
            isolateLabel(*this, "summon_tip", ozu::tr("ISOLATE_ROOM_DESC11"), fontType::RED_DARK);
            doctorAvatar("summon_avatar", true);
            drawSummonPanel();
            break;
        case IsolateState::CURING:
            require("cure_panel")->setVisible(true);
            isolateLabel(*this, "cure_headline", ozu::tr("ISOLATE_ROOM_DESC8"), fontType::YELLOW_LIGHT);
            doctorAvatar("cure_avatar", false);
            drawItemArea();
            break;
        case IsolateState::RELEASE:
            require("cure_panel")->setVisible(true);
            require("item_area")->setVisible(false);
            require("item_icon")->removeAllChildren();
            require("cure_btn")->setVisible(false);
            isolateLabel(*this, "cure_headline", ozu::tr("ISOLATE_ROOM_DESC16"), fontType::YELLOW_LIGHT);
            require<engine::Label>("need_txt")->setString("");
            doctorAvatar("cure_avatar", false);
            // After a release there may be time left on the clock; without this the timer would go
            // on and redraw the window when it ran out.
            unschedule(ISOLATE_COUNT_DOWN_TIMER);
            for (const char* node : {"time_before", "count_down", "time_after"})
                require(node)->setVisible(false);
            // The bar is emptied here although the room's progress may be full, so drawCureBar
            // must not be called after this for a released room.
            require<engine::LoadingBar>("cure_bar")->setPercent(0);
            require("stage_mark_1")->setVisible(false);
            require("stage_mark_2")->setVisible(false);
            break;
        case IsolateState::DEAD:
            // DEAD does not tell whether the doctor was ever summoned, so the roster is asked
            // again: with the doctor the cure panel is shown without its button and items,
            // otherwise the summon panel without its call part.
            if (self_->getHeroByTableID(doctor_)) {
                require("cure_panel")->setVisible(true);
                require("item_area")->setVisible(false);
                require("cure_btn")->setVisible(false);
                require<engine::Label>("need_txt")->setString("");
                isolateLabel(*this, "cure_headline", formatText(ozu::tr("ISOLATE_ROOM_DESC10"), infectedName),
                             fontType::RED_DARK);
                doctorAvatar("cure_avatar", false);
            } else {
                require("summon_panel")->setVisible(true);
                require("call_part")->setVisible(false);
                // The UNCALL case may have filled the tip before the countdown ran out, so it has
                // to be emptied.
                require<engine::Label>("summon_tip")->setString("");
                isolateLabel(*this, "summon_headline",
                             formatText(ozu::tr("ISOLATE_ROOM_DESC13"), infectedName), fontType::RED_DARK);
                doctorAvatar("summon_avatar", true);
            }
            break;
    }
    require("name_plate")->setVisible(state_ != IsolateState::RELEASE);
    isolateLabel(*this, "infected_name", infectedName, fontType::WHITE_TEXT);
    // A released hero has no figure in the room; dead_bg was already hidden at the top.
    if (state_ == IsolateState::RELEASE) return;
    const bool dead = state_ == IsolateState::DEAD;
    require("dead_bg")->setVisible(dead);
    if (engine::SpritePtr figure = app().assets().loadSprite(dead ? DEAD_FIGURE : ALIVE_FIGURE)) {
        figure->setName(dead ? "figure_dead" : "figure_alive");
        // Anchored at the middle of its lower edge and placed at half the holder's width, the
        // figure stands centred on the holder's floor: in a holder 200 wide, x is 100.
        figure->setAnchorPoint({0.5f, 0});
        figure->setPosition({require("infected_figure")->getContentSize().width / 2, 0});
        require("infected_figure")->addChild(figure);
    }
}

// Shows how many of the doctor's stones the player holds against the number the hero's base star
// asks for. It is called from showState and again from update(), so it sets every text and bar it
// owns each time.
void IsolateRoomWindow::drawSummonPanel() {
    const AppTables& tables = app().tables();
    const int doctor = static_cast<int>(doctor_);
    isolateLabel(*this, "doctor_name", tables.hero->name(doctor), fontType::GRAY_SYSTEM);
    const auto stone = static_cast<long long>(tables.hero->stoneID(doctor));
    const auto need =
        static_cast<long long>(tables.star->summonNum(static_cast<int64_t>(tables.hero->baseStar(doctor))));
    const Backpack* bag = self_->getBackpack();
    // A player without a backpack counts as holding none.
    const long long held = bag ? bag->getItemNumByID(stone) : 0;
    require<engine::Label>("summon_state")->setString(ozu::tr(held < need ? "NOT_HAVE_HERO" : "CAN_SUMMON"));
    require("summon_glow")->setVisible(held >= need);
    // Holding more than needed is capped at a full bar, and a need of 0 is kept out of the
    // division. Held 3 of 10 gives 30, held 15 of 10 gives 100.
    require<engine::LoadingBar>("fragment_bar")
        ->setPercent(need > 0 ? std::min(100.0f, static_cast<float>(held) / static_cast<float>(need) * 100)
                              : 0);
    require<engine::Label>("fragment_txt")->setString(std::to_string(held) + "/" + std::to_string(need));
}

// Progress counts the cures already done, so it is also the index of the next item: 0 picks the
// first. Past the end of the list the answer is 0, which callers pass on as the item id.
long long IsolateRoomWindow::nextItem() const {
    const auto at = static_cast<std::size_t>(room_->getCureProgress());
    return at < items_.size() ? items_[at] : 0;
}

// Draws the lower part of the cure panel in one of two forms: below MAX_CURE the next item, its
// count and a use button, at MAX_CURE no item and a button that releases the hero. tapCureButton
// makes the same split and must stay in step with it.
void IsolateRoomWindow::drawItemArea() {
    require("item_area")->setVisible(true);
    auto button = require<engine::Button>("cure_btn");
    button->setVisible(true);
    // The button may still be off from an earlier request, so it is switched on with every redraw.
    button->setEnabled(true);
    button->setBright(true);
    engine::NodePtr icon = require("item_icon");
    icon->removeAllChildren();
    if (room_->getCureProgress() < MAX_CURE) {
        const long long item = nextItem();
        setItemBorder(icon, item, installedPictureSources());
        const Backpack* bag = self_->getBackpack();
        // A cure takes one item, hence the fixed "/1"; update() writes the same form.
        isolateLabel(*this, "item_count", std::to_string(bag ? bag->getItemNumByID(item) : 0) + "/1",
                     fontType::GRAY_SYSTEM);
        isolateLabel(*this, "need_txt", ozu::tr("ISOLATE_ROOM_DESC9") + app().tables().item->name(item),
                     fontType::RED_DARK);
        button->setTitleText(ozu::tr("USE"));
    } else {
        require<engine::Label>("item_count")->setString("");
        isolateLabel(*this, "need_txt", ozu::tr("ISOLATE_ROOM_DESC14"), fontType::RED_DARK);
        button->setTitleText(ozu::tr("ISOLATE_ROOM_DESC15"));
    }
}

void IsolateRoomWindow::update() {
    // Until a load has succeeded the room's values mean nothing, and after a failed one the error
    // message is on show, so nothing is drawn over it.
    if (!room_ || loadFailed_ || !room_->isLoaded()) return;
    if (state_ == IsolateState::UNCALL) drawSummonPanel();
    // At full progress the count label is empty on purpose, and writing to it would bring a count
    // back beside the release button. The state itself is not worked out again here.
    if (state_ == IsolateState::CURING && room_->getCureProgress() < MAX_CURE) {
        const Backpack* bag = self_->getBackpack();
        require<engine::Label>("item_count")
            ->setString(std::to_string(bag ? bag->getItemNumByID(nextItem()) : 0) + "/1");
    }
}

void IsolateRoomWindow::tapSummonPanel() {
    // UNCALL is also the value of state_ before anything is loaded, so the state alone does not
    // prove that self_ is set.
    if (state_ != IsolateState::UNCALL || !self_) return;
    manager().hooks().playButtonSound();
    const AppTables& tables = app().tables();
    const int doctor = static_cast<int>(doctor_);
    const auto stone = static_cast<long long>(tables.hero->stoneID(doctor));
    const auto star = static_cast<int64_t>(tables.hero->baseStar(doctor));
    const auto need = static_cast<long long>(tables.star->summonNum(star));
    const Backpack* bag = self_->getBackpack();
    // Too few stones: instead of the summon question, the window for the stone opens with the
    // stage ids from the misc table. If that text is missing, the list is sent empty.
    if ((bag ? bag->getItemNumByID(stone) : 0) < need) {
        nlohmann::json stages = nlohmann::json::array();
        if (const std::string* text = tables.misc->getText("junyi_campaign_id"))
            for (long long id : isolateStageIds(*text)) stages.push_back(id);
        manager().openWindow("hero_honor", {{"force_go", true}, {"itemId", stone}, {"fake_map", stages}});
        return;
    }
    const auto price = static_cast<long long>(tables.star->summonPrice(star));
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The price is captured by value so that the check after the answer uses the sum the player
    // was shown.
    AlertWindow::open(manager(), AlertType::YES_NO,
                      {formatText(ozu::tr("SUMMON_HERO_DIA"), price, tables.hero->name(doctor))},
                      [this, alive, price](std::optional<bool> yes) {
                          // An alert closed without a choice gives no value and counts as no.
                          if (alive.expired() || !yes.value_or(false)) return;
                          // Compared when the player confirms, not when the alert opens, because
                          // mana can change while the question stands.
                          if (self_->mana < price) {
                              ToastWindow::open(manager(), ozu::tr("MANA_NEEDED"));
                              return;
                          }
                          summonDoctor();
                      });
}

// Sends the summon request; tapSummonPanel has checked stones and mana by then. Stone and amount
// are read from the tables again, by the same path that the check used.
void IsolateRoomWindow::summonDoctor() {
    const AppTables& tables = app().tables();
    const int doctor = static_cast<int>(doctor_);
    const auto stone = static_cast<long long>(tables.hero->stoneID(doctor));
    const auto need =
        static_cast<long long>(tables.star->summonNum(static_cast<int64_t>(tables.hero->baseStar(doctor))));
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self_->stoneSummonHero({{"table_id", doctor_}, {"stone_num", need}, {"stone", stone}},
                           [this, alive](error err, const nlohmann::json& answer) {
                               if (alive.expired()) return;
                               if (err != error::OK) {
                                   ToastWindow::open(manager(), ozu::tr("MANA_NEEDED"));
                                   return;
                               }
                               // A refusal's own message is all the player sees.
                               if (!succeeded(err, answer) || !self_->getHeroByTableID(doctor_)) return;
                               manager().openWindow("summon_hero", {{"heros", {{"table_id", doctor_}}}});
                               // The roster now holds the doctor, which changes the outcome of
                               // isolateState, so the state is worked out before the panels are
                               // drawn.
                               workOutState();
                               showState();
                           });
}

void IsolateRoomWindow::tapCureItem() {
    // The state is tested first because it also guards room_: CURING can only come from
    // workOutState, which has already used the room.
    if (state_ != IsolateState::CURING || room_->getCureProgress() >= MAX_CURE) return;
    manager().hooks().playButtonSound();
    manager().openWindow("hero_equip_compose", {{"item", {{"table_id", nextItem()}}},
                                                {"collected", false},
                                                {"onlyShowItem", true},
                                                {"force_go", true}});
}

// One button with two jobs: at full progress it releases the hero, below that it uses the next
// item. Both switch the button off and set busy_ before they send, so a second tap cannot send
// another request while the first is open.
void IsolateRoomWindow::tapCureButton() {
    auto button = require<engine::Button>("cure_btn");
    if (state_ != IsolateState::CURING || busy_ || !button->isEnabled()) return;
    manager().hooks().playButtonSound();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    if (room_->getCureProgress() >= MAX_CURE) {
        button->setEnabled(false);
        button->setBright(false);
        busy_ = true;
        room_->releaseHero([this, alive](error err, const nlohmann::json& answer, bool allHeroes) {
            if (alive.expired()) return;
            // Cleared before the error check, so a failed request does not leave the window busy.
            busy_ = false;
            // A refused release keeps the button off until the window opens again.
            if (err != error::OK) return;
            // The flag decides which window shows the result: the reveal of the infected hero, or
            // an award list taken from the answer, empty if the answer has no awards.
            if (allHeroes)
                manager().openWindow("summon_hero", {{"heros", {{"table_id", infected_}}}});
            else
                manager().openWindow("summon_award",
                                     {{"is_fake", true},
                                      {"summon_index", 1},
                                      {"summon_type", 1},
                                      {"reward", answer.value("awards", nlohmann::json::array())}});
            workOutState();
            showState();
            tellChatBar();
        });
        return;
    }
    const long long item = nextItem();
    const Backpack* bag = self_->getBackpack();
    // A missing backpack and an item count of 0 both end here, before the button is switched off,
    // so the player can tap again once an item is there.
    if (!bag || bag->getItemNumByID(item) < 1) {
        ToastWindow::open(manager(), ozu::tr("ISOLATE_ROOM_DESC17"));
        return;
    }
    button->setEnabled(false);
    button->setBright(false);
    busy_ = true;
    room_->useItemCure(item, [this, alive](error err) {
        if (alive.expired()) return;
        busy_ = false;
        // Switched on again before the error check, so that a failed cure can be tried once more.
        auto b = require<engine::Button>("cure_btn");
        b->setEnabled(true);
        b->setBright(true);
        if (err != error::OK) return;
        // The state stays CURING after a cure, so redrawing the item area and the bar is enough.
        // When the third cure brings progress to 3, this call turns the button into the release
        // button.
        drawItemArea();
        drawCureBar();
    });
}

void IsolateRoomWindow::tellChatBar() {
    // The cast gives null when the window is not there or does not host the button; then there is
    // nothing to refresh.
    if (auto bar = std::dynamic_pointer_cast<IsolateButtonHost>(manager().getWindow("chat_out_window")))
        bar->isolateButtonShow();
}

}  // namespace ozu
