/*
 * Shows what one building needs for its next level and starts or speeds up upgrades. willOpen()
 * makes the two lists and asks the event centre for the buildings; the answer fills the conditions
 * and then runs layout(), which wires the buttons and a one-second timer. Conditions come from
 * nextLevelOf(), which joins the building's level table with the upgrades now running. The timer
 * and the finish-now path both go back to refreshConditions(), so conditions_, the list rows and
 * queueRows_ are rebuilt together and keep the same indexes.
 */
#include "app/city/windows/building_lev_up_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/building_type.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/text_format.h"
#include "app/core/time_helpers.h"
#include "app/helpers/prompts.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/build_func_table.h"
#include "app/tables/building_cityhall_table.h"
#include "app/tables/building_farm_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/scroll_lists.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"
#include "framework/node_text.h"

namespace ozu {

namespace {

using Kind = LevUpCondition::Kind;

// The rows of a building's level table at a level; nothing for a building without one.
struct LevelRow {
    // Two pairs of parallel arrays: resourcesNum[i] is the amount of resourcesId[i], and
    // requestLevel[i] the level wanted of building typeRequest[i].
    std::vector<double> resourcesId, resourcesNum, typeRequest, requestLevel;
    double time = 0;
};

// The city hall and farm tables answer in different shapes, so both are copied into one LevelRow.
// Another type gives nullopt, and nextLevelOf() then reports no costs and a time of 0.
std::optional<LevelRow> levelRow(long long type, long long level) {
    const AppTables& tables = app().tables();
    LevelRow row;
    if (type == wire(BuildingType::CITY_HALL)) {
        const BuildingCityhallTable& t = *tables.buildingCityhall;
        if (!t.resourcesId(level)) return std::nullopt;
        row.resourcesId = *t.resourcesId(level);
        row.resourcesNum = *t.resourcesNum(level);
        row.typeRequest = *t.typeRequest(level);
        row.requestLevel = *t.functionRequestLevel(level);
        row.time = t.time(level).value_or(0);
        return row;
    }
    if (type == wire(BuildingType::FARM)) {
        const BuildingFarmTable& t = *tables.buildingFarm;
        // This table gives plain values, so a missing level shows as no resource ids together with
        // a time of 0. A level that takes time but costs nothing still counts as a row.
        if (t.resourcesId(level).empty() && t.time(level) == 0) return std::nullopt;
        row.resourcesId = t.resourcesId(level);
        row.resourcesNum = t.resourcesNum(level);
        row.typeRequest = t.typeRequest(level);
        row.requestLevel = t.functionRequestLevel(level);
        row.time = t.time(level);
        return row;
    }
    return std::nullopt;
}

// With no player, or for an id not listed, the stock is 0, so a row asking for more than 0 of it
// shows as not met.
long long held(long long resource) {
    SelfPlayer* self = selfPlayer();
    if (!self) return 0;
    switch (resource) {
        case 1:
            return self->mana;
        case 2:
            return self->crystal;
        case 9:
            return self->food;
        case 10:
            return self->wood;
        default:
            return 0;
    }
}

// An empty result means no picture, and fillCondition() then leaves the icon node empty. Resources
// 1 and 2 are absent because fillCondition() draws them as items before asking here.
std::string iconOf(Kind kind, long long subtype) {
    if (kind == Kind::RESOURCE && subtype == 9) return "images/icon/eco/food_img.png";
    if (kind == Kind::RESOURCE && subtype == 10) return "images/icon/eco/wood_img.png";
    if (kind == Kind::BUILDING_LIST && subtype == 12) return "images/icon/building_icon/icon_cityhall.png";
    if (kind == Kind::OTHER_LEV && (subtype == 12 || subtype == 8))
        return "images/icon/building_icon/icon_cityhall.png";
    return {};
}

// Throws instead of returning null, so callers use the node unchecked and a layout lacking a name
// fails with that name in the message.
engine::NodePtr part(const engine::NodePtr& row, std::string_view name) {
    engine::NodePtr n = engine::findNodeByName(row, name);
    if (!n) throw ScriptError("building_lev_up: a condition row has no node " + std::string(name));
    return n;
}

engine::Label& levUpLabel(const engine::NodePtr& row, std::string_view name) {
    auto label = std::dynamic_pointer_cast<engine::Label>(part(row, name));
    if (!label) throw ScriptError("building_lev_up: " + std::string(name) + " is no text");
    return *label;
}

// A bare node takes the place of a layout that did not load. It has no named children, so part()
// throws on it.
engine::NodePtr loadRow(const char* layout) {
    engine::NodePtr row = hasApp() ? app().assets().loadNodeFromJson(layout) : nullptr;
    return row ? row : engine::Node::create();
}

constexpr float ROW_GAP = 6;

}  // namespace

// Touches no window state: refreshConditions() takes the conditions from it and layout() the time.
NextLevel nextLevelOf(long long type, long long lev, const EventCentre& buildings) {
    NextLevel next;
    // Read at lev + 1: a building at level 3 gets the costs and time of row 4. Without that row,
    // just the running upgrades remain as conditions.
    const std::optional<LevelRow> row = levelRow(type, lev + 1);
    if (row) {
        next.time = static_cast<long long>(row->time);
        // Stops at the shorter array, so an id without an amount is dropped. Ids 9, 10, 0 with
        // amounts 100, 50, 0 give two conditions, food 100 and wood 50, since id 0 is skipped.
        for (std::size_t i = 0; i < row->resourcesId.size() && i < row->resourcesNum.size(); ++i) {
            if (row->resourcesId[i] == 0) continue;
            next.conditions.push_back({Kind::RESOURCE, static_cast<long long>(row->resourcesId[i]),
                                       static_cast<long long>(row->resourcesNum[i])});
        }
    }
    // One condition per running upgrade, with the building in subtype. They stand between the
    // resources and the level demands, which fixes the row order on screen.
    for (const auto& [building, record] : buildings.getUpgradings())
        next.conditions.push_back({Kind::BUILDING_LIST, building, 0});
    if (row) {
        for (std::size_t i = 0; i < row->typeRequest.size() && i < row->requestLevel.size(); ++i) {
            if (row->typeRequest[i] == 0) continue;
            next.conditions.push_back({Kind::OTHER_LEV, static_cast<long long>(row->typeRequest[i]),
                                       static_cast<long long>(row->requestLevel[i])});
        }
    }
    return next;
}

void BuildingLevUpWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    type_ = params.is_object() ? params.value("type", 0LL) : 0;
    conditionList_ = makeListIn(require("condition_list"), UIScrollView::DIRECTION_VERTICAL,
                                UIListView::ALIGNMENT_LEFT, "condition_rows");
    effectList_ = makeListIn(require("right_list"), UIScrollView::DIRECTION_VERTICAL,
                             UIListView::ALIGNMENT_LEFT, "effect_rows");
    if (!hasApp()) return;
    selfPlayer();
    buildings_ = app().models().load<EventCentre>(ModelType::EVENTCENTRE);
    // Read now but drawn in layout(), once the building list has arrived.
    effects_ = app().tables().buildFunc->upgradeDesc(type_);
    if (!buildings_) return;
    // shared_from_this() needs the window already held by a shared_ptr, so this cannot move into a
    // constructor. The weak pointer lets the window go while an answer is pending.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    buildings_->getBuildingList(nlohmann::json::object(), [this, alive](error err, const nlohmann::json&) {
        // layout() uses the record without a check, so this test must come before it. A failed
        // load or an unknown building leaves the screen without its texts, buttons and timer.
        if (alive.expired() || err != error::OK || !buildings_->record(type_)) return;
        refreshConditions();
        layout();
    });
}

void BuildingLevUpWindow::refreshConditions() {
    const BuildingRecord* record = buildings_ ? buildings_->record(type_) : nullptr;
    if (!record) return;
    conditions_ = nextLevelOf(type_, record->levelInfo.lev, *buildings_).conditions;
    // The keys are row indexes, which would point at other rows once the conditions change, so the
    // map is emptied together with the list.
    queueRows_.clear();
    conditionList_->removeAllItems();
    for (std::size_t i = 0; i < conditions_.size(); ++i) {
        engine::NodePtr row = loadRow(CONDITION_LAYOUT);
        // Names count from 1 while conditions_ and queueRows_ count from 0: condition_1 is
        // conditions_[0].
        row->setName("condition_" + std::to_string(i + 1));
        fillCondition(row, conditions_[i], static_cast<int>(i));
        addListRow(*conditionList_, row, ROW_GAP);
    }
    conditionList_->reload();
}

// Null until willOpen() has made the list.
engine::NodePtr BuildingLevUpWindow::conditionRow(std::size_t index) const {
    return conditionList_ ? listRow(*conditionList_, index) : nullptr;
}

void BuildingLevUpWindow::layout() {
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const BuildFuncTable& table = *app().tables().buildFunc;
    const BuildingRecord* record = buildings_->record(type_);
    const long long lev = record->levelInfo.lev;

    effectList_->removeAllItems();
    for (const std::string& line : effects_) {
        engine::NodePtr row = loadRow(EFFECT_LAYOUT);
        setStringByType(levUpLabel(row, "desc"), line, wire(fontType::TEXT));
        addListRow(*effectList_, row, ROW_GAP);
    }
    effectList_->reload();
    setStringByType(*require<engine::Label>("lev_up_txt"), tr("LEV_UP"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("lev_up_now_txt"), tr("LEV_UP_NOW"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("effect_title"), tr("BUILDING_LEV_UP_DES"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("condition_title"), tr("CONDITION"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("title"), table.name(type_), wire(fontType::TEXT));

    const double max = table.getMaxLevel(type_);
    require<engine::Label>("lev_text")->setString(std::to_string(lev) + "/" + numberText(max));
    // max is a double, so the division keeps its fraction: level 3 of 12 gives 25. A maximum of 0
    // gives an empty bar instead of a division by 0.
    require<engine::LoadingBar>("lev_bar")->setPercent(max > 0 ? static_cast<float>(lev / max * 100) : 0);

    // The full time of the next level, not a running count-down; the price is worked out from the
    // same number.
    const long long time = nextLevelOf(type_, lev, *buildings_).time;
    setStringByType(*require<engine::Label>("need_time"),
                    tr("NEED_TIME") + tr("COLON") + secondsToString(time), wire(fontType::TEXT));
    require<engine::Label>("lev_up_price")->setString(std::to_string(EventCentre::getUpgradeCost(time)));

    onRelease(require("lev_up_btn"), [this] {
        manager().hooks().playButtonSound();
        std::weak_ptr<engine::Node> alive = shared_from_this();
        const long long type = type_;
        buildings_->upgradeBuilding({{"type", type}}, [this, alive, type](error err, const nlohmann::json&) {
            if (alive.expired() || err != error::OK) return;
            // A refused upgrade closes the screen too: the server's text says why.
            app().dispatcher().dispatchEvent(Event(event::UPDATE_BUILDING, {{"building", type}}));
            // Comes last, since nothing here may use this once the window is closed.
            manager().closeWindow(this);
        });
    });
    onRelease(require("detail_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("levup_desc", {{"type", type_}});
    });
    // Started here and not in willOpen(), so tick() can rely on buildings_ being set.
    createScheduler("timer", 1, [](BaseWindow& w) { static_cast<BuildingLevUpWindow&>(w).tick(); });
}

void BuildingLevUpWindow::fillCondition(const engine::NodePtr& row, const LevUpCondition& c, int index) {
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    engine::NodePtr icon = part(row, "icon");
    icon->removeAllChildren();
    // Resources 1 and 2 are drawn as items with the ids -2 and -1, in that order.
    if (c.kind == Kind::RESOURCE && (c.subtype == 1 || c.subtype == 2)) {
        setItemAndAddTips(icon, c.subtype == 1 ? -2 : -1, false, std::nullopt, true);
    } else if (const std::string picture = iconOf(c.kind, c.subtype); !picture.empty()) {
        auto sprite = engine::Sprite::create(picture);
        const engine::Size size = icon->getContentSize();
        sprite->setPosition({size.width / 2, size.height / 2});
        icon->addChild(sprite);
    }
    engine::NodePtr button = part(row, "btn");
    engine::NodePtr add = part(row, "add_btn");
    engine::NodePtr cross = part(row, "red_cross");
    engine::Label& main = levUpLabel(row, "main_text");
    engine::Label& second = levUpLabel(row, "second_text");
    second.setVisible(c.kind == Kind::BUILDING_LIST);
    switch (c.kind) {
        case Kind::RESOURCE: {
            // No button on a resource row: the cross stands where it would be.
            button->setVisible(false);
            cross->setPosition(button->getPosition());
            // Having exactly the amount is enough: 100 held for 100 asked shows normal text, while
            // 99 shows red text, the cross and the add button.
            const bool enough = held(c.subtype) >= c.value;
            setStringByType(main, std::to_string(c.value), wire(enough ? fontType::TEXT : fontType::RED));
            cross->setVisible(!enough);
            add->setVisible(!enough);
            break;
        }
        case Kind::BUILDING_LIST: {
            add->setVisible(false);
            setStringByType(levUpLabel(row, "btn_txt"), tr("SPEED_UP"), wire(fontType::TEXT));
            setStringByType(main, tr("BUILDING_LIST_FULL"), wire(fontType::RED));
            // No record or no time left gives an empty count-down, not a zero or negative time.
            const BuildingRecord* record = buildings_->record(c.subtype);
            const long long left = record ? buildings_->remainingTime(*record) : 0;
            second.setString(left > 0 ? secondsToString(static_cast<double>(left)) : "");
            // Registers the row with tick(), which rewrites its count-down.
            queueRows_[index] = c.subtype;
            // Copied for the handler because c refers to an element of conditions_, which the next
            // refresh replaces.
            const long long building = c.subtype;
            onRelease(button, [this, building] { finishNow(building); });
            break;
        }
        case Kind::OTHER_LEV: {
            add->setVisible(false);
            setStringByType(levUpLabel(row, "btn_txt"), tr("GO"), wire(fontType::TEXT));
            // A building without a record counts as not met, whatever level is asked; a level
            // equal to the demand is enough.
            const BuildingRecord* record = buildings_->record(c.subtype);
            const bool met = record && record->levelInfo.lev >= c.value;
            setStringByType(
                main, formatText(tr("BUILDING_REQUEST"), app().tables().buildFunc->name(c.subtype), c.value),
                wire(met ? fontType::TEXT : fontType::RED));
            cross->setVisible(!met);
            break;
        }
    }
}

// Runs as a question, a crystal check and a request. The price is worked out at the tap from the
// time left and copied into the answer's handler, so the number checked is the one the player was
// shown.
void BuildingLevUpWindow::finishNow(long long building) {
    manager().hooks().playButtonSound();
    const BuildingRecord* record = buildings_->record(building);
    if (!record) return;
    const long long price =
        EventCentre::getUpgradeCost(static_cast<double>(buildings_->remainingTime(*record)));
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {formatText(tr("BUILDING_FINISH_NOW"), price)},
                      [this, alive, building, price, tr](std::optional<bool> yes) {
                          // Closing the question without a value counts as a no.
                          if (alive.expired() || !yes.value_or(false)) return;
                          SelfPlayer* self = selfPlayer();
                          // The balance is read after the yes, since it may have changed while the
                          // question was open. Crystals equal to the price are enough.
                          if (!self || price > self->crystal) {
                              AlertWindow::open(manager(), AlertType::YES_NO, {tr("NO_CRYSTAL_TO_CHARGE")});
                              return;
                          }
                          buildings_->speedUpBuilding(
                              {{"type", building}}, [this, alive](error err, const nlohmann::json&) {
                                  if (alive.expired() || err != error::OK) return;
                                  app().dispatcher().dispatchEvent(Event(event::UPDATE_BUILDING));
                                  // Rebuilds the rows at once instead of waiting for tick() to
                                  // notice.
                                  refreshConditions();
                              });
                      });
}

void BuildingLevUpWindow::tick() {
    for (const auto& [index, building] : queueRows_) {
        const BuildingRecord* record = buildings_->record(building);
        // A missing record becomes -1 and so fails the same test as a negative time. Exactly 0
        // with a needTime set still counts as running.
        const long long left = record ? buildings_->remainingTime(*record) : -1;
        if (!record || record->levelInfo.needTime == 0 || left < 0) {
            // A finished upgrade leaves the queue.
            refreshConditions();
            // Must leave at once: refreshConditions() has cleared and refilled queueRows_, so the
            // loop's iterator is no longer valid. The other count-downs are fresh from the
            // rebuild.
            return;
        }
        if (engine::NodePtr row = conditionRow(static_cast<std::size_t>(index)))
            levUpLabel(row, "second_text").setString(secondsToString(static_cast<double>(left)));
    }
}

}  // namespace ozu
