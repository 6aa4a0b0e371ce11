/*
 * Runs the practice map: the trial places, a world boss cell and a cell for the open challenge, on
 * a map that one finger can pan. Opening the window starts a timer and asks the model for the
 * trials; the answer builds the places and then both boss cells. From then on updateTime refreshes
 * the count-downs and, once the boss's files are there, moves the world boss state on and redraws
 * its cell. Callbacks that wait for the model or for files hold weak pointers and stop when their
 * window or cell has gone.
 */
#include "app/practice/windows/daily_practise_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/function_id.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_manager.h"
#include "app/practice/boss_figure.h"
#include "app/practice/practice_rules.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/function_open_table.h"
#include "app/tables/side_mode_tables.h"
#include "app/tables/world_boss_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

constexpr const char* PRACTISE_PLACE_LAYOUT = "windows/main_margin/daily_practise/practise_item.csb";
constexpr const char* PRACTISE_BOSS_LAYOUT = "windows/main_margin/daily_practise/boss_item.csb";
constexpr const char* PRACTISE_MAP_PICTURE = "images/map/daily_practise_map_RGB.png";

// A null root gives null, so callers can look inside a cell that may be missing.
engine::NodePtr practiceChild(const engine::NodePtr& root, std::string_view name) {
    return root ? engine::findNodeByName(root, name) : nullptr;
}

// Null both for a missing node and for a node that is not a label, so one test covers the two
// cases.
std::shared_ptr<engine::Label> practiceLabel(const engine::NodePtr& root, std::string_view name) {
    return std::dynamic_pointer_cast<engine::Label>(practiceChild(root, name));
}

// Keeps an unknown value apart from 0: a missing key, a record that is no object or a value that
// is no number gives nothing, while an hp of 0 comes back as 0. A number that wholeNumber does not
// take is read as a double.
std::optional<double> optionalNumber(const nlohmann::json& record, const char* key) {
    if (!record.is_object() || !record.contains(key)) return std::nullopt;
    if (auto whole = wholeNumber(record[key])) return static_cast<double>(*whole);
    return record[key].is_number() ? std::optional<double>(record[key].get<double>()) : std::nullopt;
}

}  // namespace

void DailyPractiseWindow::setClocks(std::function<long long()> secondsOfDay,
                                    std::function<long long()> serverSeconds) {
    secondsOfDay_ = std::move(secondsOfDay);
    serverSeconds_ = std::move(serverSeconds);
}

// A clock put in by setClocks wins over the server's; with neither an app nor a known time the
// result is 0.
long long DailyPractiseWindow::secondsOfDay() const {
    if (secondsOfDay_) return secondsOfDay_();
    return hasApp() ? app().serverTime().getSecondsOfDay().value_or(0) : 0;
}

long long DailyPractiseWindow::serverSeconds() const {
    if (serverSeconds_) return serverSeconds_();
    return hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
}

engine::NodePtr DailyPractiseWindow::place(int index) const {
    auto found = places_.find(index);
    return found == places_.end() ? nullptr : found->second;
}

void DailyPractiseWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // Ticks that arrive before the model's answer find no places and no boss cell, so they change
    // nothing on the map.
    createScheduler("timer", 1, [](BaseWindow& w) { static_cast<DailyPractiseWindow&>(w).updateTime(); });

    engine::NodePtr bg = require("map_bg");
    engine::SpritePtr picture = manager().assets().loadSprite(std::string(PRACTISE_MAP_PICTURE));
    const engine::Size area = bg->getContentSize();
    const engine::Size size = picture->getContentSize();
    // The larger ratio makes the picture cover the whole area: 1000 by 600 on an area of 1200 by
    // 900 has ratios 1.2 and 1.5, and 1.5 gives 1500 by 900. The smaller one would leave a strip
    // bare.
    if (size.width > 0 && size.height > 0)
        picture->setScale(std::max(area.width / size.width, area.height / size.height));
    picture->setPosition(area.width / 2, area.height / 2);
    bg->addChild(picture);

    setStringByType(*require<engine::Label>("open_date_txt"), manager().hooks().translate("OPEN_DATE"),
                    wire(fontType::TEXT));
    onRelease(require("open_date_btn"), [this] {
        manager().hooks().playButtonSound();
        if (selfPlayer_) selfPlayer_->saveClickButtonInfo(wire(ButtonFunctionId::ROAD_1));
        manager().openWindow("daily_opendate", nlohmann::json::object());
    });
    // Set up before the player check, so the map pans even when there is no player model.
    initTouchMap();
    if (!selfPlayer_) return;
    // The answer may come after the window has been destroyed, so this is touched only once the
    // weak pointer proves to be alive.
    std::weak_ptr<engine::Node> self = shared_from_this();
    // The places are built from what the model holds, whatever the request's result.
    selfPlayer_->loadTrialInfos([this, self](error) {
        if (!self.expired()) setupPlaces();
    });
}

// Can run again without doubling anything: places already in places_ are skipped, and the two boss
// methods return when their cell exists. A place whose layout fails to load is left out and would
// be tried again on the next call.
void DailyPractiseWindow::setupPlaces() {
    if (!hasApp() || !selfPlayer_) return;
    const AppTables& tables = app().tables();
    const TrialConfigTable* config = tables.trialConfig.get();
    engine::NodePtr map = require("map");
    for (int i = 1; i <= PLACES && config; ++i) {
        if (places_.count(i)) continue;
        const long long id = TRIAL_ID_BASE + i;
        engine::NodePtr cell = manager().assets().loadNodeFromJson(PRACTISE_PLACE_LAYOUT);
        if (!cell) continue;
        cell->setName("place_" + std::to_string(i));
        const TrialConfigTable::Pos pos = config->getPos(id);
        // A coordinate missing from the table counts as 0.
        cell->setPosition(static_cast<float>(pos.x.value_or(0)), static_cast<float>(pos.y.value_or(0)));
        if (auto name = practiceLabel(cell, "name")) {
            setStringByType(*name, config->name(id), wire(fontType::BROWN_DESC));
            // Measured after the text is set, because the plate follows the label's width: a name
            // 120 wide gets a plate of 160.
            if (engine::NodePtr plate = practiceChild(cell, "name_bg"))
                plate->setContentSize({name->getContentSize().width + NAME_PAD, NAME_HEIGHT});
        }
        if (engine::NodePtr icon = practiceChild(cell, "icon")) {
            engine::SpritePtr picture = manager().assets().loadSprite(config->icon(id));
            const engine::Size box = icon->getContentSize();
            const engine::Size own = picture->getContentSize();
            // Here the smaller ratio is right, since the icon must fit inside its box: 200 by 50
            // in a box of 100 by 100 has ratios 0.5 and 2, and 0.5 gives 100 by 25.
            if (own.width > 0 && own.height > 0)
                picture->setScale(std::min(box.width / own.width, box.height / own.height));
            picture->setPosition(box.width / 2, box.height / 2);
            icon->addChild(picture);
        }
        if (engine::NodePtr button = practiceChild(cell, "btn")) {
            onRelease(button, [this, i, id] {
                manager().hooks().playButtonSound();
                // Looked up when the tap happens, not when the button is built, because updateTime
                // fills openToday_ later. A tap on a place that is not open makes the sound and
                // stops here.
                if (!openToday_[static_cast<std::size_t>(i)] || !selfPlayer_) return;
                nlohmann::json params = {{"id", i}};
                // The counts are read at the tap as well, so the window gets the model's present
                // numbers; with no record it gets the id alone.
                auto found = selfPlayer_->trialInfos_.find(id);
                if (found != selfPlayer_->trialInfos_.end()) {
                    params["leftTimes"] = found->second.leftTimes.value_or(0);
                    params["maxTimes"] = found->second.maxTimes.value_or(0);
                }
                manager().openWindow("challenge_win", params);
            });
        }
        map->addChild(cell);
        places_[i] = cell;
    }
    // Has to follow the loop: this first tick hides the places without a record and marks the
    // others as open, without waiting for the timer.
    updateTime();
    showBossModel();
    showPredictBossModel();
}

void DailyPractiseWindow::updateTime() {
    if (!selfPlayer_) return;
    // One text serves all the places, since they count down to the same end of day.
    const std::string left = clockText(secondsToDayEnd(serverSeconds()));
    for (auto& [i, cell] : places_) {
        if (!cell->isVisible()) continue;
        // A trial counts as open when the model holds a record under its table id.
        if (!selfPlayer_->trialInfos_.count(TRIAL_ID_BASE + i)) {
            // A place hidden here stays hidden while the map is open.
            cell->setVisible(false);
            continue;
        }
        openToday_[static_cast<std::size_t>(i)] = true;
        if (auto label = practiceLabel(cell, "time_left"))
            setStringByType(*label, left, wire(fontType::YELLOW_LIGHT));
    }
    // bossDriven_ turns true only when the boss's files have loaded; until then the cell keeps the
    // view drawn when it was made.
    if (!worldBoss_ || !bossDriven_ || !bossCell_) return;
    std::optional<double> hp, total;
    for (const auto& [index, record] : selfPlayer_->worldBossInfos_) {
        // The record is found by its own id on each tick, so a changed list does not matter. A
        // record without a whole id compares as empty and never equals bossRow_.
        if (wholeNumber(record.is_object() ? record.value("id", nlohmann::json()) : nlohmann::json()) !=
            bossRow_)
            continue;
        hp = optionalNumber(record, "hp");
        total = optionalNumber(record, "total_hp");
        break;
    }
    // With no matching record both numbers go in empty, which is not the same as an hp of 0.
    worldBoss_->tick(secondsOfDay(), hp, total);
    applyBossView();
}

// Copies the state's view onto the cell. A removed view ends the cell for good: both the node and
// the state are dropped, so later ticks stop at their first check and a late file callback finds
// that its cell is no longer the current one.
void DailyPractiseWindow::applyBossView() {
    if (!bossCell_ || !worldBoss_) return;
    const WorldBossView& view = worldBoss_->view();
    if (view.removed) {
        bossCell_->removeFromParent();
        bossCell_ = nullptr;
        // The view may live inside worldBoss_, so nothing reads it after the reset and the method
        // returns.
        worldBoss_.reset();
        bossDriven_ = false;
        return;
    }
    engine::NodePtr bar = practiceChild(bossCell_, "progress_node");
    if (bar) bar->setVisible(view.barShown);
    if (auto fill = std::dynamic_pointer_cast<engine::LoadingBar>(practiceChild(bossCell_, "hp_progress")))
        fill->setPercent(static_cast<float>(view.percent));
    if (auto tips = practiceLabel(bossCell_, "tips")) {
        setStringByType(*tips, view.tips, view.font);
        // The text stands over the bar while it shows.
        engine::NodePtr mark = practiceChild(bossCell_, view.barShown ? "up_node" : "down_node");
        if (mark) tips->setPositionY(mark->getPositionY());
    }
}

// Both boss cells share this layout. The touch area starts hidden and is shown by the file
// callbacks, so the cell takes no taps before its figure's files are there. Null means that the
// layout did not load.
engine::NodePtr DailyPractiseWindow::makeBossCell(const std::string& parentName) {
    engine::NodePtr cell = manager().assets().loadNodeFromJson(PRACTISE_BOSS_LAYOUT);
    if (!cell) return nullptr;
    require(parentName)->addChild(cell);
    if (engine::NodePtr touch = practiceChild(cell, "boss_touch")) touch->setVisible(false);
    return cell;
}

// Makes the world boss cell in two steps: the cell and its first view at once, the figure and the
// tap after the files have loaded. Nothing is made below the opening level, without the tables or
// when no boss is due at this time of day.
void DailyPractiseWindow::showBossModel() {
    if (!hasApp() || !selfPlayer_ || bossCell_) return;
    const AppTables& tables = app().tables();
    if (!tables.functionOpen || !tables.worldBoss) return;
    if (static_cast<double>(selfPlayer_->lev) < tables.functionOpen->level(wire(FunctionID::ID_WORLD_BOSS)))
        return;
    const WorldBossTable& rows = *tables.worldBoss;
    const long long now = secondsOfDay();
    // A row needs all four times; if one is missing, the row yields none.
    auto timesOf = [&rows](long long id) -> std::optional<WorldBossTimes> {
        auto a = rows.showTimeStart(id), b = rows.showTimeEnd(id), c = rows.openTimeStart(id),
             d = rows.openTimeEnd(id);
        if (!a || !b || !c || !d) return std::nullopt;
        return WorldBossTimes{static_cast<long long>(*a), static_cast<long long>(*b),
                              static_cast<long long>(*c), static_cast<long long>(*d)};
    };
    const auto index = shownWorldBoss(selfPlayer_->worldBossInfos_, now, timesOf);
    if (!index) return;
    // Two numbers are in play: index is the key in worldBossInfos_ and goes to the world boss
    // window, while bossRow_ is the record's id and selects the table row.
    const nlohmann::json& record = selfPlayer_->worldBossInfos_.at(*index);
    bossRow_ = wholeNumber(record.value("id", nlohmann::json())).value_or(0);
    bossCell_ = makeBossCell("boss");
    if (!bossCell_) return;
    worldBoss_.emplace(*timesOf(bossRow_), now, optionalNumber(record, "hp"),
                       optionalNumber(record, "total_hp"),
                       [this](std::string_view key) { return manager().hooks().translate(key); });
    applyBossView();
    const long long monster = static_cast<long long>(rows.monsterId(bossRow_).value_or(0));
    // If the view just drawn removed the cell, this pointer is empty and the callback returns at
    // once.
    std::weak_ptr<engine::Node> cell = bossCell_;
    const long long position = *index;
    assetDownload().preloadCharacters({monster}, [this, cell, monster, position] {
        // Files that come after the cell has gone are not used.
        engine::NodePtr alive = cell.lock();
        if (!alive || alive != bossCell_) return;
        putBossFigure(alive, monster);
        if (engine::NodePtr touch = practiceChild(alive, "boss_touch")) {
            touch->setVisible(true);
            onRelease(touch, [this, position] {
                manager().hooks().playButtonSound();
                manager().openWindow("world_boss", {{"index", position}});
            });
        }
        // Set last, so that ticking starts only when the figure and the tap are in place.
        bossDriven_ = true;
    });
}

// Uses the world boss layout with its bar and tips hidden and the name part shown. The name is set
// before the search for an open challenge, so it shows even when none is found.
void DailyPractiseWindow::showPredictBossModel() {
    if (!hasApp() || !selfPlayer_ || predictCell_) return;
    predictCell_ = makeBossCell("predict_pool");
    if (!predictCell_) return;
    for (const char* hidden : {"progress_node", "tips"})
        if (engine::NodePtr node = practiceChild(predictCell_, hidden)) node->setVisible(false);
    if (engine::NodePtr node = practiceChild(predictCell_, "predict_node")) node->setVisible(true);
    if (auto name = practiceLabel(predictCell_, "predict_name"))
        setStringByType(*name, manager().hooks().translate("YYC_TXT02"), wire(fontType::BROWN_DESC));
    // The screen expects one open challenge; with none the cell shows its name and no boss.
    long long open = 0;
    // The first record with isOpen 1 is taken, and a record without the flag counts as closed.
    for (const auto& [id, info] : selfPlayer_->challengeInfos_)
        if (info.isOpen.value_or(0) == 1) {
            open = id;
            break;
        }
    // An id of 0 stands for none found.
    if (!open || !app().tables().challengeConfig) return;
    const long long monster = static_cast<long long>(app().tables().challengeConfig->monster(open));
    std::weak_ptr<engine::Node> cell = predictCell_;
    assetDownload().preloadCharacters({monster}, [this, cell, monster, open] {
        engine::NodePtr alive = cell.lock();
        if (!alive) return;
        putBossFigure(alive, monster);
        if (engine::NodePtr touch = practiceChild(alive, "boss_touch")) {
            touch->setVisible(true);
            onRelease(touch, [this, open] {
                manager().hooks().playButtonSound();
                // The 2 is the same value as DailyChallengeWindow::CHALLENGE; id here is the
                // challenge's own key, without TRIAL_ID_BASE.
                manager().openWindow("challenge_win", {{"id", open}, {"challenge_type", 2}});
            });
        }
    });
}

// Without a holder or a figure the cell stays as it is, and the caller still makes it tappable.
void DailyPractiseWindow::putBossFigure(const engine::NodePtr& cell, long long monsterId) {
    engine::NodePtr holder = practiceChild(cell, "boss");
    if (!holder) return;
    if (engine::NodePtr figure = makeBossFigure(monsterId, BOSS_HEIGHT)) holder->addChild(figure);
}

void DailyPractiseWindow::initTouchMap() {
    engine::NodePtr map = require("map");
    auto listener = std::make_shared<engine::TouchListener>();
    // Not swallowed: the place buttons on the map still take their taps.
    listener->swallowTouches = false;
    // The touch-down points stay until a new first touch: a finger that went down and up again
    // during a gesture still counts, so a second finger never turns the gesture into a pan.
    listener->onBegan = [this, map](const engine::Touch& touch) {
        // Only the first finger of a gesture clears the old points, as the count is 0 just then.
        if (fingersDown_++ == 0) touchStarts_.clear();
        touchStarts_[touch.id] = touch.location;
        mapStart_ = map->getPosition();
        return true;
    };
    listener->onMoved = [this, map](const engine::Touch& touch) {
        // Two recorded points mean a second finger took part, so the map stays still until a new
        // gesture.
        if (touchStarts_.size() != 1) return;
        const engine::Vec2 start = touchStarts_.begin()->second;
        const engine::Vec2 d{touch.location.x - start.x, touch.location.y - start.y};
        // A finger may stray 10 units on either axis and not move the map. Once panning has begun
        // the limit no longer applies, so the map can follow the finger back to its start.
        if (!moving_ && std::abs(d.x) <= PAN_START && std::abs(d.y) <= PAN_START) return;
        moving_ = true;
        const engine::Vec2 anchor = map->getAnchorPoint();
        const engine::Size size = map->getContentSize();
        // Limits that keep the map over the stage, with positions counted from the stage's centre.
        // For an anchor of 0.5, a map 2000 wide and a stage 1000 wide they are -1000 + 500 = -500
        // and 1000 - 500 = 500.
        const float minX = (anchor.x - 1) * size.width + STAGE_WIDTH / 2,
                    maxX = anchor.x * size.width - STAGE_WIDTH / 2;
        const float minY = (anchor.y - 1) * size.height + STAGE_HEIGHT / 2,
                    maxY = anchor.y * size.height - STAGE_HEIGHT / 2;
        // A map smaller than the stage turns the limits round: 800 wide on 1000 gives 100 and
        // -100. std::clamp needs the lower one first, hence the min and max.
        map->setPosition(std::clamp(mapStart_.x + d.x, std::min(minX, maxX), std::max(minX, maxX)),
                         std::clamp(mapStart_.y + d.y, std::min(minY, maxY), std::max(minY, maxY)));
    };
    listener->onEnded = [this](const engine::Touch&) {
        fingersDown_ = std::max(0, fingersDown_ - 1);
        moving_ = false;
    };
    // A cancelled touch must count as lifted too; otherwise fingersDown_ would never get back to
    // 0, the old points would stay and panning would stop working.
    listener->onCancelled = listener->onEnded;
    engine::Director::getInstance().getTouchDispatcher().addListener(map, listener);
}

void DailyPractiseWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    if (!selfPlayer_) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    selfPlayer_->loadTrialInfos([this, self](error err) {
        // A failed reload leaves the list and the mark as they were.
        if (!self.expired() && err == error::OK) checkRedPoint();
    });
}

// Works out the mark from the trial records, the player's level, each trial's stages and the level
// that opens a stage. A missing trial table gives no stages and a missing campaign table gives
// level 0. The event is sent for either result, so listeners also learn when there is nothing to
// mark.
void DailyPractiseWindow::checkRedPoint() {
    if (!hasApp() || !selfPlayer_) return;
    const AppTables& tables = app().tables();
    const bool show = practiceRedMark(
        selfPlayer_->trialInfos_, selfPlayer_->lev,
        [&tables](long long id) {
            std::vector<long long> stages;
            if (tables.trialConfig)
                for (double s : tables.trialConfig->trials(id)) stages.push_back(static_cast<long long>(s));
            return stages;
        },
        [&tables](long long stage) {
            return tables.campaign ? static_cast<long long>(tables.campaign->openLv(stage)) : 0LL;
        });
    app().dispatcher().dispatchEvent(Event(event::MAIN_SCENE_BUILDING_NOTIFY,
                                           {{"isShow", show}, {"index", wire(BuildingType::ACTIVITIES)}}));
}

}  // namespace ozu
