/*
 * Shows mana, crystal and energy, and ties the taps beside them to their screens and checks. On
 * opening and on return to view all three are written from the self player; in between, an economy
 * event rewrites and pulses the amounts it carries, and a scheduler rewrites the energy. The
 * window can be reduced to the crystal alone with showOnlyCrystal and brought back afterwards with
 * restorePositions. It also puts broadcasts into a banner window and times both its closing and
 * the quiet period in which further ones are dropped.
 */
#include "app/city/windows/main_top_right_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/helpers/prompts.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Grows the node to 1.2 and back within 0.6 seconds. Stopping the old actions and resetting the
// scale lets quick successive events restart the pulse instead of overlapping; any other action
// running on the node is cut off too.
void pulse(const engine::NodePtr& node) {
    node->stopAllActions();
    node->setScale(1);
    node->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.3f, 1)}));
}

}  // namespace

// The low mark is tested first, so energy below it is red even if the limit is lower still. Above
// that mark the limit itself already counts as full: with a limit of 100, 99 is brown and 100
// yellow.
int MainTopRightWindow::energyFontType(long long energy, long long limit) {
    if (energy < LOW_ENERGY) return wire(fontType::RED);
    return energy < limit ? wire(fontType::BROWN_DESC) : wire(fontType::YELLOW_LIGHT);
}

void MainTopRightWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::ECONOMY, [this](Event& e) { onEconomy(e.params); });
}

void MainTopRightWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    layout();
    // The plus buttons shrink while pressed.
    for (const char* name : {"mana_btn", "crystal_add_btn", "power_add_btn"})
        require<engine::Button>(name)->addTouchEventListener(
            [](engine::Button& b, engine::Button::TouchEventType type) {
                using T = engine::Button::TouchEventType;
                if (type == T::BEGAN) b.setScale(PLUS_PRESSED_SCALE);
                // A cancelled touch must restore the size as well, or the button would stay small
                // after a press that never ended on it.
                if (type == T::CANCELED || type == T::ENDED) b.setScale(1);
            });
    for (const char* name : {"mana_click", "mana_btn"}) onRelease(require(name), [this] { onMana(); });
    for (const char* name : {"crystal_click", "crystal_add_btn"})
        onRelease(require(name), [this] { onCrystal(); });
    onRelease(require("power_add_btn"), [this] {
        manager().hooks().playButtonSound();
        if (SelfPlayer* self = selfPlayer()) self->saveClickButtonInfo(wire(ButtonFunctionId::TILI));
        buyEnergyCheck();
    });
    // The tips card stays while the finger rests on the energy.
    auto hold = std::make_shared<engine::TouchListener>();
    hold->swallowTouches = true;
    hold->onBegan = [this](const engine::Touch&) {
        manager().openWindow("energy_tips");
        return true;
    };
    hold->onEnded = [this](const engine::Touch&) { manager().closeWindow("energy_tips"); };
    // Without this the card would stay open when the touch is cancelled instead of lifted.
    hold->onCancelled = hold->onEnded;
    engine::Director::getInstance().getTouchDispatcher().addListener(require("power_click"), hold);
    // The callback works on the window it is handed and captures nothing. The cast holds because
    // this class creates the scheduler for itself.
    createScheduler("energy", ENERGY_TIMER, [](BaseWindow& w) {
        if (SelfPlayer* self = selfPlayer()) self->getNextEnergyCoolTime();
        static_cast<MainTopRightWindow&>(w).writeEnergy();
    });
}

void MainTopRightWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    layout();
}

void MainTopRightWindow::willClose(const nlohmann::json& params) {
    if (hasApp())
        if (Settings* s = app().db().settings())
            engine::audio().setEffectsVolume(static_cast<float>(s->getSoundEffect()));
    BaseWindow::willClose(params);
}

void MainTopRightWindow::layout() {
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    setStringByType(*require<engine::Label>("mana_text"), getDisplayNumber(static_cast<double>(self->mana)),
                    wire(fontType::BROWN_DESC));
    setStringByType(*require<engine::Label>("crystal_text"),
                    getDisplayNumber(static_cast<double>(self->crystal)), wire(fontType::BROWN_DESC));
    writeEnergy();
    // Neither amount is written here. Hiding the parent removes the whole group and not just the
    // number.
    for (const char* name : {"food_text", "wood_text"})
        if (engine::Node* group = require(name)->getParent()) group->setVisible(false);
}

// Takes the given amount, or the player's own when there is none. The optional is tested and not
// the number, so a given 0 is shown as 0. The limit is read from the player in both cases.
void MainTopRightWindow::writeEnergy(std::optional<long long> energy) {
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    const long long value = energy ? *energy : self->getEnergy();
    const long long limit = self->getEnergyLimit();
    setStringByType(*require<engine::Label>("power_text_left"), std::to_string(value),
                    energyFontType(value, limit));
    setStringByType(*require<engine::Label>("power_text_right"), "/" + std::to_string(limit),
                    wire(fontType::YELLOW_LIGHT));
}

// Each amount is handled on its own and comes from the event, not from the self player. With only
// mana in the data, the mana text changes and pulses while crystal and energy stay untouched; an
// amount of 0 is still written.
void MainTopRightWindow::onEconomy(const nlohmann::json& params) {
    if (!params.is_object() || params.empty()) return;
    if (auto mana = readWholeField(params, "mana")) {
        setStringByType(*require<engine::Label>("mana_text"), getDisplayNumber(static_cast<double>(*mana)),
                        wire(fontType::BROWN_DESC));
        pulse(require("mana_text"));
    }
    if (auto crystal = readWholeField(params, "crystal")) {
        setStringByType(*require<engine::Label>("crystal_text"),
                        getDisplayNumber(static_cast<double>(*crystal)), wire(fontType::BROWN_DESC));
        pulse(require("crystal_text"));
    }
    if (auto energy = readWholeField(params, "energy")) {
        writeEnergy(*energy);
        pulse(require("power_text_left"));
        pulse(require("power_text_right"));
    }
}

void MainTopRightWindow::onMana() {
    manager().hooks().playButtonSound();
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    // Saved before the level check, so a tap by a player below GOLD_HAND_LEVEL is recorded too,
    // although it only brings up the toast.
    self->saveClickButtonInfo(wire(ButtonFunctionId::GOLD_HAND));
    if (self->lev < GOLD_HAND_LEVEL) {
        const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
        ToastWindow::open(manager(), formatText(tr("OPEN_LEV_TOAST"), tr("GOLD_HAND"), GOLD_HAND_LEVEL));
        return;
    }
    manager().openWindow("golden_hand", nlohmann::json::object());
}

// The VIP screen opens only after the charge data has been fetched without error and if this
// window still exists; otherwise the tap has no visible result.
void MainTopRightWindow::onCrystal() {
    manager().hooks().playButtonSound();
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self->queryChargeData([this, alive](error err) {
        if (!alive.expired() && err == error::OK) manager().openWindow("vip", nlohmann::json::object());
    });
}

void MainTopRightWindow::showOnlyCrystal() {
    require("mana_bg")->setVisible(false);
    require("power_bg")->setVisible(false);
    // Stored for restorePositions before the crystal takes the energy's place. A second call
    // without a restore between would store the energy's place instead.
    crystalPlace_ = require("crystal_bg")->getPosition();
    require("crystal_bg")->setPosition(require("power_bg")->getPosition());
}

// A broadcast that comes during the quiet period is dropped, not queued. Otherwise its text goes
// into the banner already open, or opens one, and both timers start afresh.
void MainTopRightWindow::showBroadcast(const nlohmann::json& broadcast) {
    if (marquee_->quiet >= 0) return;
    const nlohmann::json& b = broadcast.is_object() ? broadcast : nlohmann::json::object();
    nlohmann::json params = {{"text", b.value("msg", nlohmann::json())}};
    if (b.contains("type")) {
        params["type"] = b["type"];
        params["params"] = b.value("params", nlohmann::json());
    }
    if (auto shown = std::dynamic_pointer_cast<BroadcastBannerHost>(manager().getWindow("broadcast_window")))
        shown->updateText(params);
    else
        manager().openWindow("broadcast_window", params);
    engine::Scheduler& clock = engine::Director::getInstance().getScheduler();
    // A close timer from the previous broadcast may still be pending when the quiet time is the
    // shorter one. With 5 seconds of quiet and 10 of showing, a text arriving at second 6 would
    // otherwise vanish at second 10.
    if (marquee_->close >= 0) clock.unscheduleGlobal(marquee_->close);
    const auto misc = [](const char* key) {
        // Without the app, the table or the key the number is 0; the timers are then still
        // scheduled, with no delay.
        return hasApp() && app().tables().misc ? app().tables().misc->getNumber(key).value_or(0) : 0.0;
    };
    const double times = readNumberField(b, "time").value_or(1);
    // The clock is global and can fire after this window is gone, so the callbacks share ownership
    // of the state that holds the timer ids. An id of -1 means that no timer is pending.
    std::shared_ptr<Marquee> marquee = marquee_;
    marquee->quiet = clock.scheduleGlobalOnce([marquee](float) { marquee->quiet = -1; },
                                              static_cast<float>(misc("announce_screen_time")));
    std::weak_ptr<engine::Node> alive = shared_from_this();
    WindowManager* windows = &manager();
    marquee->close = clock.scheduleGlobalOnce(
        [marquee, alive, windows](float) {
            marquee->close = -1;
            if (!alive.expired()) windows->closeWindow("broadcast_window");
        },
        static_cast<float>(misc("announce_last_time") * times));
}

void MainTopRightWindow::restorePositions() {
    require("mana_bg")->setVisible(true);
    require("power_bg")->setVisible(true);
    // Without an earlier showOnlyCrystal no place is stored, and the crystal stays where it is.
    if (crystalPlace_) require("crystal_bg")->setPosition(*crystalPlace_);
}

}  // namespace ozu
