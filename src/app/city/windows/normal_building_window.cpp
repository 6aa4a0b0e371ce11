/*
 * Drives the level-up controls of a city building's window from the building's record in
 * EventCentre. Opening lays out the texts, attaches the buttons and then calls updateButton, which
 * picks between two states: idle, with one level-up button, and upgrading, with finish now, cancel
 * and a bar that counts down every second. The flag upgrading_ is set there and read by the button
 * handler, and the count-down calls updateButton again once the time has run out. Cancelling and
 * finishing ask the player first and change the controls when an OK answer arrives.
 */
#include "app/city/windows/normal_building_window.h"

#include "app/app_context.h"
#include "app/city/building_window_rules.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/building_type.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/text_format.h"
#include "app/core/time_helpers.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/build_func_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"

namespace ozu {

namespace {

// The values fill UpgradeControlNodes by position, in the order its fields are declared. The names
// are plain strings, so two swapped entries still compile and would drive the wrong nodes.
UpgradeControlNodes baseNodes() {
    return {"top_text",       "top_bar", "speed_up_btn", "speed_up_txt", "cancel_btn",
            "building_words", "bar_bg",  "bar",          "bar_text",     true};
}

}  // namespace

NormalBuildingWindow::NormalBuildingWindow(WindowManager& manager, std::optional<std::string> name,
                                           nlohmann::json params)
    : NormalBuildingWindow(manager, std::move(name), std::move(params), wire(BuildingType::RECYCLE),
                           baseNodes()) {}

NormalBuildingWindow::NormalBuildingWindow(WindowManager& manager, std::optional<std::string> name,
                                           nlohmann::json params, long long type, UpgradeControlNodes nodes)
    : BaseWindow(manager, std::move(name), std::move(params)), type_(type), nodes_(std::move(nodes)) {
    // Without an app both pointers stay null, and record() then answers null, which the controls
    // show as an idle building at level 0.
    if (hasApp()) {
        self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        buildings_ = app().models().load<EventCentre>(ModelType::EVENTCENTRE);
    }
}

std::string NormalBuildingWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

// Looks the record up afresh on every call. Null means that there is no building list or that it
// has no entry for this type. The pointer leads into the map itself, so countDown can change the
// record through it, and it must not be kept past a change of the list.
BuildingRecord* NormalBuildingWindow::record() {
    if (!buildings_ || !buildings_->buildingInfo) return nullptr;
    auto it = buildings_->buildingInfo->find(type_);
    return it == buildings_->buildingInfo->end() ? nullptr : &it->second;
}

// The virtual layout steps run here because a call from the base constructor would not reach a
// subclass's overrides. updateButton has to come last: layoutCommon writes SPEED_UP on the main
// button, and an idle building needs LEV_UP there.
void NormalBuildingWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    layout();
    layoutCommon();
    attachUpgradeButtons();
    updateButton();
}

void NormalBuildingWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void NormalBuildingWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::UPDATE_BUILDING, [this](Event&) { updateButton(); });
}

void NormalBuildingWindow::layoutCommon() {
    setStringByType(*require<engine::Label>("cancel_txt"), tr("CANCEL"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("speed_up_txt"), tr("SPEED_UP"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("ok_txt"), tr("RECOUNT"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("building_words"), tr("BUILDING"), wire(fontType::TEXT));
    onRelease(require("detail_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("building_detail");
    });
}

// One button serves both states: upgrading_ is read at the press, not when the handler is
// attached, so the handlers need attaching just once.
void NormalBuildingWindow::attachUpgradeButtons() {
    onRelease(require(nodes_.speedButton), [this] {
        manager().hooks().playButtonSound();
        if (upgrading_)
            finishNow();
        else
            manager().openWindow("building_lev_up", {{"type", type_}});
    });
    onRelease(require(nodes_.cancelButton), [this] {
        manager().hooks().playButtonSound();
        askCancel();
    });
}

// Both callbacks hold a weak pointer next to this and test it first, as the window may be gone
// when the player or the server answers. A dialog closed without an answer counts as no.
void NormalBuildingWindow::askCancel() {
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {tr("CANCEL_UPGRADE")},
                      [this, alive](std::optional<bool> yes) {
                          if (alive.expired() || !yes.value_or(false) || !buildings_) return;
                          buildings_->cancelEvolveBuilding({{"type", type_}},
                                                           [this, alive](error err, const nlohmann::json&) {
                                                               if (!alive.expired() && err == error::OK)
                                                                   updateButton();
                                                           });
                      });
}

void NormalBuildingWindow::finishNow() {
    BuildingRecord* r = record();
    if (!r || !buildings_) return;
    // The price is fixed before the question and captured, so the amount compared with the
    // crystals below is the one the player read, although the remaining time goes on falling.
    const long long price = EventCentre::getUpgradeCost(static_cast<double>(buildings_->remainingTime(*r)));
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {formatText(tr("BUILDING_FINISH_NOW"), price)},
                      [this, alive, price](std::optional<bool> yes) {
                          if (alive.expired() || !yes.value_or(false)) return;
                          if (!self_ || price > self_->crystal) {
                              AlertWindow::open(manager(), AlertType::YES_NO, {tr("NO_CRYSTAL_TO_CHARGE")});
                              return;
                          }
                          buildings_->speedUpBuilding({{"type", type_}},
                                                      [this, alive](error err, const nlohmann::json& answer) {
                                                          if (alive.expired() || err != error::OK) return;
                                                          engine::log("finished now: " + answer.dump());
                                                          updateButton();
                                                      });
                      });
}

void NormalBuildingWindow::updateButton() {
    BuildingRecord* r = record();
    const long long lev = r ? r->levelInfo.lev : 0;
    // The table gives 10 for an empty cell; a top level of 0 stands as written.
    const double max = hasApp() ? app().tables().buildFunc->getMaxLevel(type_) : 0;
    auto levelText = require<engine::Label>(nodes_.levelText);
    const std::string level = std::to_string(lev) + "/" + std::to_string(static_cast<long long>(max));
    if (nodes_.typedTexts)
        setStringByType(*levelText, level, wire(fontType::TEXT));
    else
        levelText->setString(level);
    // A top level of 0 leaves the bar empty rather than dividing by it.
    require<engine::LoadingBar>(nodes_.levelBar)
        ->setPercent(max > 0 ? static_cast<float>(lev / max * 100) : 0);

    const engine::NodePtr speed = require(nodes_.speedButton);
    // A needTime other than 0 marks a running upgrade; a missing record counts as idle.
    upgrading_ = r && r->levelInfo.needTime != 0;
    if (!upgrading_) {
        setStringByType(*require<engine::Label>(nodes_.speedCaption), tr("LEV_UP"), wire(fontType::TEXT));
        speed->setPosition(require("button_pos_2")->getPosition());
        require(nodes_.cancelButton)->setVisible(false);
        require(nodes_.upgradeLabel)->setVisible(false);
        require(nodes_.barBackground)->setVisible(false);
        unschedule("timer");
        return;
    }
    setStringByType(*require<engine::Label>(nodes_.speedCaption), tr("SPEED_UP"), wire(fontType::TEXT));
    speed->setPosition(require("button_pos_1")->getPosition());
    require(nodes_.cancelButton)->setVisible(true);
    require(nodes_.upgradeLabel)->setVisible(true);
    require(nodes_.barBackground)->setVisible(true);
    // Draws the bar and the text at once instead of a second later. If the time is already over,
    // countDown clears the record and runs updateButton itself, which sets upgrading_ to false, so
    // the test below keeps a finished upgrade from getting a new timer.
    countDown();
    if (upgrading_)
        createScheduler("timer", 1, [](BaseWindow& w) { static_cast<NormalBuildingWindow&>(w).countDown(); });
}

void NormalBuildingWindow::countDown() {
    BuildingRecord* r = record();
    if (!r || !buildings_) return;
    const long long remaining = buildings_->remainingTime(*r);
    if (remaining < 0) {
        unschedule("timer");
        // The record keeps its level until the next list answer brings the new one.
        r->levelInfo.needTime = 0;
        r->levelInfo.startTime = 0;
        // needTime has to be 0 by now: otherwise updateButton would see a running upgrade and call
        // countDown again, and the two would recurse without end.
        updateButton();
        return;
    }
    const long long need = r->levelInfo.needTime;
    // The bar shows what is left, so it runs empty: 50 of 200 seconds left gives 25 percent.
    require<engine::LoadingBar>(nodes_.bar)
        ->setPercent(
            need > 0 ? static_cast<float>(static_cast<double>(remaining) / static_cast<double>(need) * 100)
                     : 0);
    auto text = require<engine::Label>(nodes_.barText);
    if (nodes_.typedTexts)
        setStringByType(*text, secondsToString(static_cast<double>(remaining)), wire(fontType::TEXT));
    else
        text->setString(secondsToString(static_cast<double>(remaining)));
}

}  // namespace ozu
