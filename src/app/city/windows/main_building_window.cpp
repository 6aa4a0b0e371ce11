/*
 * Builds the city screen: a draggable map whose buildings, name plates, walls and marks follow the
 * building table and the player's progress, and whose taps lead to other windows. init fetches the
 * map nodes and helpers, willOpen builds the map and starts the timers, and didOpen adds the
 * figures. wallsOpen_ and nowWallsLevel_ hold the wall stage, which decides how a closed building
 * looks and so must be settled before the buttons are made. A tap runs from a button's release
 * handler to onBuildingClicked, which for several buildings loads data first and opens the window
 * in the answer.
 */
#include "app/city/windows/main_building_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/arena/models/peak_arena.h"
#include "app/city/windows/main_building_npc_window.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/enums/shop_type.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/guild/guild_home.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/window_openers.h"
#include "app/model/guide_checks.h"
#include "app/model/guide_not_force.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/shop/models/shop.h"
#include "app/tables/app_tables.h"
#include "app/tables/build_func_table.h"
#include "app/tables/building_name_pos_table.h"
#include "app/tables/new_guide_table.h"
#include "app/tables/sound_table.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/io/file_utils.h"
#include "engine/nodes/label.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/render/asset_paths.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

// The wall pieces' bases on the one scale they share with the buildings' show levels.
constexpr std::array<int, MainBuildingWindow::WALL_COUNT> WALL_BASES{8, 5, 2, 2, 4, 5, 10, 10, 2, 2};
// Building buttons are added at their show level plus 10, so a plate at 50 covers the buttons with
// a show level below 40.
constexpr int NAME_PLATE_Z = 50;
constexpr int TOP_Z = 100;
constexpr int NEW_MARK_Z = 100;
// One above TOP_Z and NEW_MARK_Z, so a mask covers siblings placed at either of them.
constexpr int MASK_Z = 101;
constexpr float CAMPAIGN_TITLE_RISE = 90;
constexpr float TOWER_TITLE_RISE = 110;

// An empty resolved path counts as a missing picture. initBuildingBtn relies on this to fall back
// to the normal picture where a building has no lit one.
bool hasImage(const std::string& path) {
    return !engine::resolveAsset(path).empty();
}

// Ten down and ten up, a second each. The two moves cancel out, so a node does not drift however
// long the loop runs, and being relative they work from whatever position the caller has set.
engine::ActionPtr bobbing() {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(1, {0, -10}), engine::MoveBy::create(1, {0, 10})}));
}

}  // namespace

// Without an app selfPlayer_ stays null, which is why later methods test it before use. The
// helpers are made here because onSetEventProxy uses activityButtons_ without a check.
void MainBuildingWindow::init() {
    BaseWindow::init();
    if (hasApp()) selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    myMap_ = require("map_2");
    mapSize_ = require("map_size");
    activityButtons_ = std::make_unique<CityActivityButtons>(*this, selfPlayer_);
    activityButtons_->worldBossShowing = [this] { return showWorldBoss(); };
    activityButtons_->attach(TOP_Z);
    newFuncTip_ = std::make_unique<CityNewFuncTip>(*this, selfPlayer_);
    newFuncTip_->attach(TOP_Z);
}

// The null test lets this be called before init has made the tip.
void MainBuildingWindow::updateFuncTip() {
    if (newFuncTip_) newFuncTip_->updateFuncTip();
}

void MainBuildingWindow::checkButtonOpen(bool hideAll) {
    if (activityButtons_) activityButtons_->checkButtonOpen(hideAll);
}

// The running scene may hold the map still by being a MapMoveGate. With no scene, or one of
// another kind, the cast gives null and the map is free to move.
bool MainBuildingWindow::mapMovable() const {
    auto* gate = dynamic_cast<MapMoveGate*>(engine::Director::getInstance().getRunningScene().get());
    return !gate || gate->mapMovable();
}

// The order matters: the story record is merged before initTouchMap, whose tower picture and title
// are chosen from the story data.
void MainBuildingWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (selfPlayer_) selfPlayer_->mergeStoryRecord();
    if (hasApp())
        if (auto* hints = app().models().load<GuideNotForce>(ModelType::GNF_GUIDE)) hints->loadGuideList();
    initTouchMap();
    // Comes after initTouchMap because the callback uses touch_ without a null check, and touch_
    // is created there.
    createScheduler("moveTimer", MapTouch::DEL_T,
                    [](BaseWindow& w) { static_cast<MainBuildingWindow&>(w).touch_->updatePosition(); });
    // Building the buttons has so far changed just the flags in wallsOpen_; the setWallsShow call
    // at the end of this one brings the wall nodes into line with them.
    setWallsZOrders();
    initLaba();
    initOnlineReward();
    checkButtonOpen();
    worldBossShown_ = false;
    createScheduler("checkWorldBossStart", WORLD_BOSS_WATCH,
                    [](BaseWindow& w) { static_cast<MainBuildingWindow&>(w).checkWorldBossStart(); });
}

// The figures hang on the building nodes, which willOpen has made by way of initTouchMap.
void MainBuildingWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    loadNpc();
    checkRedMark();
}

void MainBuildingWindow::onAppear() {
    BaseWindow::onAppear();
    remove_online_reward_layer();
    // The cast gives null both when the window is missing and when it is no BottomBarHost; either
    // way the bottom row is left alone.
    if (auto bottom = std::dynamic_pointer_cast<BottomBarHost>(manager().getWindow("main_bottom_main")))
        bottom->carryOutButtons();
}

void MainBuildingWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    updateFuncTip();
    // A show still running no longer switches the music when its radar ends.
    isGongChengMusic = false;
}

// The car timer runs on the director's global scheduler, which knows nothing of this window, so it
// has to be stopped by hand.
void MainBuildingWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    stopCarEffect();
    stopOnlineRewardTimer();
    stopNpcRemoveTimer();
    stopArenaTimer();
}

// Can be run again: the old layer is taken off before the new one is added, so the figures do not
// double. With light_ emptied, carEffectTick returns before it animates anything.
void MainBuildingWindow::loadNpc() {
    if (buildingNpc_) buildingNpc_->removeFromParent();
    buildingNpc_ = MainBuildingNpcWindow::create(*this);
    addChild(buildingNpc_);
    light_.clear();
}

// Stops a running timer first, so repeated calls leave one timer and not several. No timer starts
// without a player or while the guide ID is 0.
void MainBuildingWindow::startCarEffect() {
    stopCarEffect();
    if (!selfPlayer_ || selfPlayer_->storyData().getGuideID() == 0) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    carTimer_ = engine::Director::getInstance().getScheduler().scheduleGlobal(
        [this, self](float) {
            // The scheduler may still hold this callback when the window is gone, so the weak
            // pointer is tested before any member is touched.
            if (!self.expired()) carEffectTick();
        },
        1);
}

// A carTimer_ below zero means no timer is running. Resetting it to -1 makes a second call do
// nothing.
void MainBuildingWindow::stopCarEffect() {
    if (carTimer_ < 0) return;
    engine::Director::getInstance().getScheduler().unscheduleGlobal(carTimer_);
    carTimer_ = -1;
}

// Runs once a second, but the countdown moves on only while the city is visible. With a cooldown
// of 5, four visible ticks return early and the fifth brings it to 0 and plays.
void MainBuildingWindow::carEffectTick() {
    if (!isVisible()) return;
    if (--carCoolDown_ > 0) return;
    // The next wait is drawn before light_ is looked at, so a turn with nothing to animate still
    // uses up its cooldown.
    carCoolDown_ =
        hasApp() ? static_cast<int>(app().random().range(CAR_COOL_MIN, CAR_COOL_MAX)) : CAR_COOL_MIN;
    if (light_.empty() || !light_.front()) return;
    light_.front()->setAnimation(0, "daiji1", false);
    // The sound needs at least 70 percent of the energy limit: with a limit of 100, 70 plays it
    // and 69 does not. The animation above runs whatever the energy is.
    if (selfPlayer_ && static_cast<double>(selfPlayer_->getEnergy()) >=
                           0.7 * static_cast<double>(selfPlayer_->getEnergyLimit())) {
        const std::string& sound = app().tables().sound->getSound("zhujiemian_qiche");
        if (!sound.empty()) engine::audio().playEffect(sound);
    }
}

// Needs init to have run, since activityButtons_ is used here without a check.
void MainBuildingWindow::onSetEventProxy() {
    activityButtons_->onSetEventProxy();
    eventProxy().addEventListener(event::PLAYER_LEVEL_UP, [this](Event&) { updateFuncTip(); });
    eventProxy().addEventListener(event::OPEN_FUNCTION, [this](Event& e) { refreshOpenBuildings(e.params); });
    eventProxy().addEventListener(event::MAIN_SCENE_BUILDING_NOTIFY,
                                  [this](Event& e) { onCheckRedPoint(e.params); });
    // A challenge purchase: the watch that stopped with the last challenge starts again.
    eventProxy().addEventListener(event::ARENA_WATCH_START, [this](Event&) { startArenaTimer(); });
    // The city shows again once the last full-screen window over it has closed: the bottom row
    // comes back out.
    eventProxy().addEventListener(event::WINDOW_DID_CLOSE, [this](Event&) {
        auto bottom = std::dynamic_pointer_cast<BottomBarHost>(manager().getWindow("main_bottom_main"));
        if (bottom && bottom->layerNum() == 0 && !manager().isWindowOpen("campaign_map"))
            bottom->carryOutButtons();
    });
}

// Finds the buildings that this level-up or unlock has just opened and rebuilds each one's button,
// plate and walls. The event's own figures decide, not isBuildingOpen, because that would also
// name buildings that were open long before.
void MainBuildingWindow::refreshOpenBuildings(const nlohmann::json& params) {
    if (!hasApp() || !params.is_object()) return;
    const BuildFuncTable& table = *app().tables().buildFunc;
    auto* marks = modelAccess<NewBuildingAccess>(ModelType::SELF_PLAYER);
    // Starts from the player's stored list where there is one, so marks left from earlier openings
    // are kept when the list is written back.
    std::vector<long long> built = marks ? marks->openBuildIDs() : openBuildNew_;
    const double oldLev = static_cast<double>(readWholeField(params, "oldLev").value_or(0));
    const double newLev = static_cast<double>(readWholeField(params, "newLev").value_or(0));
    std::vector<long long> newFuncs;
    // A missing or non-array list leaves newFuncs empty, and entries that do not read as whole
    // numbers are skipped.
    if (const auto it = params.find("newFuncs"); it != params.end() && it->is_array())
        for (const auto& f : *it)
            if (auto id = readWhole(f, "newFuncs")) newFuncs.push_back(*id);
    for (int64_t id = 1; id <= table.getMaxId(); ++id) {
        if (table.isShow(id) != 1.0) continue;
        const auto func = static_cast<long long>(table.funcID(id));
        bool opened = false;
        // A building tied to a function opens with that function and its level rule is ignored;
        // the rule counts only when the function ID is 0.
        if (func != 0) {
            opened = std::find(newFuncs.begin(), newFuncs.end(), func) != newFuncs.end();
        } else {
            const std::vector<double>* rule = table.openLev(id);
            // The level must be crossed by this very event. For a rule value of 12, going from 10
            // to 13 or from 11 to 12 opens the building, while going from 12 to 13 does not, as it
            // was open already.
            opened = rule && rule->size() >= 2 && oldLev < (*rule)[1] && (*rule)[1] <= newLev;
        }
        if (!opened) continue;
        const double show = table.showLev(id).value_or(0);
        // The stage goes up and not down: show level 7 lifts it to at least 2 and leaves 3 alone,
        // while show level 3 sets the last stage. This comes before initBuildingBtn, which reads
        // the stage to judge whether a building is inside the walls.
        if (show == 7) nowWallsLevel_ = std::max(nowWallsLevel_, 2);
        if (show == 3) nowWallsLevel_ = 3;
        // Both lists are searched before adding, so an event that comes twice does not enter a
        // building twice.
        if (std::find(built.begin(), built.end(), id) == built.end()) built.push_back(id);
        if (std::find(openBuildNew_.begin(), openBuildNew_.end(), id) == openBuildNew_.end())
            openBuildNew_.push_back(id);
        initBuildingBtn(id, true);
        initBuildingName(id);
        // initBuildingBtn may have changed wallsOpen_ through raiseWalls; the wall nodes follow
        // only with this call.
        setWallsShow();
    }
    // Written back once, after the loop, with the old and new ids together.
    if (marks) marks->setBuildIDs(built);
}

// Makes the touch state and fills the map with buttons, plates and titles. It must run before
// anything that uses touch_ or looks up a building node by name.
void MainBuildingWindow::initTouchMap() {
    myMap_->setName("my_map");
    touch_ = std::make_shared<MapTouch>(mapSize_, MapTouch::Config{.maxScale = MAX_SCALE, .glide = true});
    touch_->reset(DEFAULT_POS);
    // initBuildingName skips ids found in this map, so leftover entries would keep plates from
    // being made.
    buildingNameBgs_.clear();
    if (auto* marks = modelAccess<NewBuildingAccess>(ModelType::SELF_PLAYER))
        openBuildNew_ = marks->openBuildIDs();
    if (hasApp()) {
        const BuildFuncTable& table = *app().tables().buildFunc;
        // The wall stage is settled before any button is judged: a building must not stand in
        // ruins inside walls that a building of a higher id opens (the rule is the same when a
        // button is built again). Buttons then, and plates after them.
        const bool even = selfPlayer_ && selfPlayer_->playerID.value_or(1) % 2 == 0;
        // Players with an even playerID skip this pass, because initBuildingBtn gives them the
        // final walls through setFinalWalls. A missing playerID reads as 1 and so counts as odd.
        for (int64_t id = 1; id <= table.getMaxId() && !even; ++id)
            if (table.isShow(id) == 1.0 && isBuildingOpen(id)) raiseWalls(id);
        for (int64_t id = 1; id <= table.getMaxId(); ++id)
            if (table.isShow(id) == 1.0) initBuildingBtn(id);
        for (int64_t id = 1; id <= table.getMaxId(); ++id)
            if (table.isShow(id) == 1.0) initBuildingName(id);
    }
    // The titles are attached to buttons found by name, so the buttons have to be on the map by
    // now.
    addTitles();
    // One below TOP_Z, so siblings placed at TOP_Z stay in front of the map.
    myMap_->setLocalZOrder(99);
    std::weak_ptr<engine::Node> self = shared_from_this();
    // The weak pointer is tested first, so no member is read once the window is gone. An open
    // guide window holds the map still.
    mapListener_ = attachMapTouch(myMap_, touch_, [this, self] {
        return !self.expired() && mapMovable() && !manager().isWindowOpen("guide");
    });
}

// Hangs the campaign's and the tower's titles on their buttons, centred and raised. As children
// they move and scale with the button, and they leave with it when it is taken off the map. A
// building without a button gets no title.
void MainBuildingWindow::addTitles() {
    if (engine::NodePtr campaign =
            myMap_->getChildByName("build_" + std::to_string(wire(BuildingType::CAMPAIGN)))) {
        goTitle_ = engine::Sprite::create("images/picture_text/go/go_1.png");
        const engine::Size size = campaign->getContentSize();
        goTitle_->setPosition({size.width / 2, size.height / 2 + CAMPAIGN_TITLE_RISE});
        campaign->addChild(goTitle_, 1);
        goTitle_->runAction(bobbing());
    }
    // The tower's title calls for its repair until the guide has had it repaired.
    engine::NodePtr tower = myMap_->getChildByName("build_" + std::to_string(wire(BuildingType::TOWER)));
    if (tower && selfPlayer_ && hasApp()) {
        const GuideChecks checks(selfPlayer_->storyData(), app().tables().newGuide.get(),
                                 app().switches().GUIDE_WINDOW_NOT_SHOW);
        if (checks.nowGuideLowerThan(wire(GuideVersionB::TOWER_FIX_END))) {
            auto frame = engine::Sprite::create("images/common/tips_kuang.png");
            frame->setName("tower_title");
            const engine::Size size = tower->getContentSize();
            frame->setPosition({size.width / 2, size.height / 2 + TOWER_TITLE_RISE});
            auto text = engine::Sprite::create("images/picture_text/go/fix_text.png");
            const engine::Size box = frame->getContentSize();
            text->setPosition({box.width / 2, box.height / 2 + 5});
            frame->addChild(text);
            tower->addChild(frame, 1);
            frame->runAction(bobbing());
        }
    }
    rocket_ = engine::SkeletonNode::create("skeletons/online_reward/cjdonghua1.json",
                                           "skeletons/online_reward/cjdonghua1.atlas", 1);
    rocket_->setName("rocket");
    rocket_->setPosition({1073, 715});
    rocket_->setAnimation(0, "idle", true);
    myMap_->addChild(rocket_, NAME_PLATE_Z);
}

// Decides from the player's present state. A non-zero function ID settles it alone; otherwise the
// player's level must reach the second entry of the rule. Without a player, an app or a rule of
// two entries the building counts as closed.
bool MainBuildingWindow::isBuildingOpen(int64_t id) const {
    if (!selfPlayer_ || !hasApp()) return false;
    const BuildFuncTable& table = *app().tables().buildFunc;
    if (const auto func = static_cast<long long>(table.funcID(id)); func != 0)
        return selfPlayer_->isFuncOpen(func);
    const std::vector<double>* rule = table.openLev(id);
    return rule && rule->size() >= 2 && static_cast<double>(selfPlayer_->lev) >= (*rule)[1];
}

// Each wall stage takes in one more ring of buildings: show level 9 from stage 1, 7 from stage 2
// and 3 from stage 3. At stage 2, then, 9 and 7 are inside and 3 is not. Any other show level is
// outside at every stage.
bool MainBuildingWindow::buildingInWalls(int64_t id) const {
    const double show = hasApp() ? app().tables().buildFunc->showLev(id).value_or(0) : 0;
    return (show == 9 && nowWallsLevel_ >= 1) || (show == 7 && nowWallsLevel_ >= 2) ||
           (show == 3 && nowWallsLevel_ >= 3);
}

// Sets the last stage in one go for players with an even playerID. The numbers are those of the
// walls_ nodes, counted from 1, hence the minus one for the array; pieces 4 and 7 keep their
// state.
void MainBuildingWindow::setFinalWalls() {
    for (int wall : {1, 2}) wallsOpen_[wall - 1] = false;
    for (int wall : {3, 5, 6, 8, 9, 10}) wallsOpen_[wall - 1] = true;
    for (const char* mask : {"mask_1", "mask_2"}) require(mask)->setVisible(false);
    nowWallsLevel_ = 3;
}

// Moves the walls on for an opened building of show level 7 or 3; other levels change nothing. The
// masks change at once, but the wall pieces are only flagged here and need setWallsShow. It reads
// the tables without a check, so callers must have made sure of the app.
void MainBuildingWindow::raiseWalls(int64_t id) {
    const double show = app().tables().buildFunc->showLev(id).value_or(0);
    if (show == 7) {
        nowWallsLevel_ = std::max(nowWallsLevel_, 2);
        // Piece 2 belongs to stage 2 alone. If show level 3 was handled first, the stage is
        // already 3 and the piece stays hidden, so the result is the same in whichever order the
        // two levels come.
        if (nowWallsLevel_ == 2) wallsOpen_[1] = true;
        wallsOpen_[0] = false;
        for (int wall : {6, 8, 10}) wallsOpen_[wall - 1] = true;
        require("mask_1")->setVisible(false);
    } else if (show == 3) {
        for (int wall : {3, 5, 9}) wallsOpen_[wall - 1] = true;
        for (int wall : {1, 2}) wallsOpen_[wall - 1] = false;
        require("mask_2")->setVisible(false);
        nowWallsLevel_ = 3;
    }
}

// The walls get the same offset of 10 as the building buttons, so the two interleave by depth.
// Piece 1 with base 8 lands at 18, in front of a building of show level 7 at 17 and behind one of
// show level 9 at 19.
void MainBuildingWindow::setWallsZOrders() {
    for (int i = 0; i < WALL_COUNT; ++i)
        require("walls_" + std::to_string(i + 1))->setLocalZOrder(WALL_BASES[i] + 10);
    for (const char* mask : {"mask_1", "mask_2", "mask_3"}) require(mask)->setLocalZOrder(MASK_Z);
    for (const char* wq : {"wq1", "wq2"}) require(wq)->setLocalZOrder(TOP_Z);
    setWallsShow();
}

// Carries the flags in wallsOpen_ over to the nodes, so it has to follow any change made by
// raiseWalls or setFinalWalls.
void MainBuildingWindow::setWallsShow() {
    for (int i = 0; i < WALL_COUNT; ++i) require("walls_" + std::to_string(i + 1))->setVisible(wallsOpen_[i]);
}

// Builds or rebuilds one building's button: picture, place, marks and touch handlers. A building
// that is neither open nor inside the walls stands as ruins and cannot be pressed.
void MainBuildingWindow::initBuildingBtn(int64_t id, bool openNow) {
    if (!hasApp()) return;
    const BuildFuncTable& table = *app().tables().buildFunc;
    const std::string name = "build_" + std::to_string(id);
    if (engine::NodePtr old = myMap_->getChildByName(name)) myMap_->removeChild(old, true);
    if (lightBuildingBtn_ && lightBuildingBtn_->getName() == name) lightBuildingBtn_ = nullptr;

    // The release handler below keeps this value as it is now, so a building that opens later
    // needs its button built again before a tap can enter it.
    const bool open = isBuildingOpen(id);
    const bool even = selfPlayer_ && selfPlayer_->playerID.value_or(1) % 2 == 0;
    // Must come before buildingInWalls, which reads the stage set here.
    if (even) setFinalWalls();
    const bool inWalls = buildingInWalls(id);

    std::string image = "ruins.png";
    if (open || inWalls) {
        image = std::to_string(id) + ".png";
        if (id == wire(BuildingType::BLACK_SHOP)) {
            // The shops' list comes with the start-up data; until then the black market reads shut.
            const auto* shops = dynamic_cast<const Shop*>(app().models().existing(ModelType::SHOP));
            const bool trades = shops && shops->isOpen(wire(ShopType::BLACK_MARKET));
            image = std::to_string(id) + (trades ? "_1.png" : "_2.png");
        } else if (id == wire(BuildingType::TOWER) && selfPlayer_) {
            const GuideChecks checks(selfPlayer_->storyData(), app().tables().newGuide.get(),
                                     app().switches().GUIDE_WINDOW_NOT_SHOW);
            if (checks.nowGuideLowerThan(wire(GuideVersionB::TOWER_FIX_END)))
                image = std::to_string(id) + "_2.png";
        }
    }
    const std::string normal = "images/buildings/build_" + image;
    std::string bright = "images/buildings_light/build_" + image;
    // Without a lit picture the press shows the normal one, so the light sprite still has an image
    // to load.
    if (!hasImage(bright)) bright = normal;

    const double show = table.showLev(id).value_or(0);
    // When the map is first built the walls are already settled and this changes nothing new; it
    // matters when a building opens while the city is up. Players with an even playerID have their
    // final walls already.
    if (open && !even) raiseWalls(id);

    // All three button states share one picture, because a press is shown by the light_btn child
    // and not by the button itself.
    IrregularButtonPtr button = IrregularButton::create({normal, normal, normal});
    button->setName(name);
    // A closed building inside the walls stays enabled, so that a tap can show what opens it.
    button->setButtonEnabled(open || inWalls);
    // The touch is not kept by the button, so a drag that starts on a building can still move the
    // map.
    button->setTouchSwallowEnabled(false);
    myMap_->addChild(button, static_cast<int>(show) + 10);
    const bool placed = open || inWalls;
    // Ruins have their own place in the table, rx and ry, apart from the finished building's x and
    // y. A missing coordinate reads as 0.
    button->setPosition({static_cast<float>((placed ? table.x(id) : table.rx(id)).value_or(0)),
                         static_cast<float>((placed ? table.y(id) : table.ry(id)).value_or(0))});
    if (id == wire(BuildingType::TOWER)) button->setScale(0.9f);
    const bool isNew =
        openNow || std::find(openBuildNew_.begin(), openBuildNew_.end(), id) != openBuildNew_.end();
    // The marks hang on the map and not on the button, so they outlast a rebuild; the search by
    // name keeps a second pair from being added.
    if (isNew && id != wire(BuildingType::TOWER) && !myMap_->getChildByName("circle_" + std::to_string(id)))
        markNew(id);

    // The handlers live inside the button, so they take a plain pointer to it. A shared pointer
    // there would make the button keep itself alive.
    IrregularButton* raw = button.get();
    if (id == wire(BuildingType::MARCH)) runMarchEffect(button, false);
    if (id == wire(BuildingType::MARCH_SHADOW)) runMarchEffect(button, true);
    button->onButtonPressed([this, raw, bright](const engine::PushButtonEvent&) {
        // While an activity button is held no building lights up.
        if (activityButtons_ && activityButtons_->isClickFunctionBtn()) return;
        engine::NodePtr light = raw->getChildByName("light_btn");
        // The light is made at the first press and then kept, shown and hidden by later presses.
        if (!light) {
            light = engine::Sprite::create(bright);
            light->setName("light_btn");
            const engine::Size size = raw->getContentSize();
            light->setPosition({size.width / 2, size.height / 2});
            raw->addChild(light, -1);
        }
        light->setVisible(true);
        lightBuildingBtn_ = raw;
    });
    button->onButtonRelease([this, raw, id, open](const engine::PushButtonEvent& e) {
        // The light goes out before any early return, so a release outside the button or after a
        // drag does not leave the building lit.
        if (engine::NodePtr light = raw->getChildByName("light_btn")) light->setVisible(false);
        lightBuildingBtn_ = nullptr;
        if (!e.touchInTarget || !canClickBuilding()) return;
        auto* marks = modelAccess<NewBuildingAccess>(ModelType::SELF_PLAYER);
        // The answer is taken before the marks go, because onBuildingClicked passes it on to the
        // arena window.
        const bool wasNew = marks && marks->removeBuildID(id);
        openBuildNew_.erase(std::remove(openBuildNew_.begin(), openBuildNew_.end(), id), openBuildNew_.end());
        for (const char* mark : {"circle_", "hand_"})
            if (engine::NodePtr node = myMap_->getChildByName(mark + std::to_string(id)))
                node->removeFromParent();
        // The walls are judged again at the tap, while open dates from when the button was built.
        // The farm and the tower give no hint when closed.
        if (!open && buildingInWalls(id) && id != wire(BuildingType::FARM) && id != wire(BuildingType::TOWER))
            showOpenHint(id);
        if (open) onBuildingClicked(id, wasNew);
    });
}

// Puts the light out without waiting for a release. With no building lit it does nothing.
void MainBuildingWindow::hideBuildingLight() {
    if (!lightBuildingBtn_) return;
    if (engine::NodePtr light = lightBuildingBtn_->getChildByName("light_btn")) light->setVisible(false);
    lightBuildingBtn_ = nullptr;
}

// The march building floats down and up while its shadow changes scale and returns to 1. Both use
// the same half period, so the two stay in step if they start together.
void MainBuildingWindow::runMarchEffect(const engine::NodePtr& button, bool isShadow) {
    if (!button) return;
    engine::FiniteActionPtr there, back;
    if (isShadow) {
        there = engine::ScaleTo::create(MARCH_EFFECT_HALF, MARCH_SHADOW_SCALE);
        back = engine::ScaleTo::create(MARCH_EFFECT_HALF, 1);
    } else {
        there = engine::MoveBy::create(MARCH_EFFECT_HALF, {0, -MARCH_FLOAT});
        back = engine::MoveBy::create(MARCH_EFFECT_HALF, {0, MARCH_FLOAT});
    }
    button->runAction(engine::RepeatForever::create(engine::Sequence::create({there, back})));
}

// Puts a pulsing ring and a pointing hand at a newly opened building. Their names carry the id,
// which is how the release handler finds and removes them.
void MainBuildingWindow::markNew(int64_t id) {
    const BuildFuncTable& table = *app().tables().buildFunc;
    const engine::Vec2 at{static_cast<float>(table.x(id).value_or(0)),
                          static_cast<float>(table.y(id).value_or(0))};
    auto ring = engine::Sprite::create("windows/main_building/main/guide_circle.png");
    ring->setName("circle_" + std::to_string(id));
    ring->setPosition(at);
    // The pulse ends at this same scale, 2 by 1.4, so the loop starts and repeats without a jump.
    ring->setScaleX(2);
    ring->setScaleY(1.4f);
    ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(1, 1.7f, 1.1f), engine::ScaleTo::create(1, 2, 1.4f)})));
    myMap_->addChild(ring, NEW_MARK_Z);
    auto hand = engine::Sprite::create("windows/others/guide_window/guide_arrow.png");
    hand->setName("hand_" + std::to_string(id));
    hand->setPosition(at + engine::Vec2{100, 20});
    hand->setRotation(-90);
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(1, {-10, 0}), engine::MoveBy::create(1, {10, 0})})));
    myMap_->addChild(hand, NEW_MARK_Z);
}

// Tells the player what a closed building needs, as a row of text runs, some coloured, in reading
// order. A missing rule reads as type 0 with value 0.
void MainBuildingWindow::showOpenHint(int64_t id) {
    const BuildFuncTable& table = *app().tables().buildFunc;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    auto run = [](std::string text, std::optional<Rgba> colour = std::nullopt) {
        nlohmann::json r = {{"message", std::move(text)}};
        // A run without a colour leaves the key out altogether.
        if (colour) r["color"] = {colour->r, colour->g, colour->b, colour->a};
        return r;
    };
    const std::vector<double>* rule = table.openLev(id);
    const double type = rule && !rule->empty() ? (*rule)[0] : 0;
    const double value = rule && rule->size() >= 2 ? (*rule)[1] : 0;
    nlohmann::json messages = nlohmann::json::array();
    // Rules of any type but 2 show the name, the needed value in orange and a closing text, so a
    // rule of {1, 12} puts 12 in the middle. Type 2 uses set phrases around the name and does not
    // show the value.
    if (type != 2) {
        messages = {run(table.name(id)), run(numberText(value), color::ORANGE), run(tr("FUNC_OPEN"))};
    } else {
        messages = {run(tr("OPEN_FUNC_TEXT4")), run(tr("OPEN_FUNC_TEXT5"), color::BROWN),
                    run(tr("OPEN_FUNC_TEXT2")), run(table.name(id), color::BROWN),
                    run(tr("OPEN_FUNC_TEXT3"))};
    }
    ToastColorWindow::open(manager(), messages);
}

// Adds a building's name plate once; ids already in buildingNameBgs_ are skipped, so it can be
// called again after an opening.
void MainBuildingWindow::initBuildingName(int64_t id) {
    if (!hasApp() || buildingNameBgs_.count(id)) return;
    const BuildFuncTable& table = *app().tables().buildFunc;
    const std::vector<double>* rule = table.openLev(id);
    const bool openByLevel = rule && rule->size() >= 2 && (*rule)[0] == 1 && selfPlayer_ &&
                             static_cast<double>(selfPlayer_->lev) >= (*rule)[1];
    // A plate needs either a rule of type 1 whose level is reached or a place inside the walls.
    // Being open through a function is not enough by itself.
    if (!openByLevel && !buildingInWalls(id)) return;
    const auto ox = app().tables().buildingNamePos->returnX(id);
    const auto oy = app().tables().buildingNamePos->returnY(id);
    // Nothing is recorded here, so a building without plate offsets is simply tried again at the
    // next call.
    if (!ox || !oy) return;
    auto plate = engine::Sprite::create("images/common/building_name_bg.png");
    plate->setName("name_bg" + std::to_string(id));
    plate->setPosition({static_cast<float>(table.x(id).value_or(0) + *ox),
                        static_cast<float>(table.y(id).value_or(0) + *oy)});
    myMap_->addChild(plate, NAME_PLATE_Z);
    auto label = engine::Label::createWithTTF("", {}, 20);
    label->setName("name_str");
    setStringByType(*label, table.name(id), wire(fontType::YELLOW_LIGHT));
    const engine::Size size = plate->getContentSize();
    label->setPosition({size.width / 2, size.height / 2 + 1});
    plate->addChild(label);
    // An empty name hides the plate, but it is still recorded below and so not built twice.
    plate->setVisible(!table.name(id).empty());
    buildingNameBgs_[id] = plate;
}

// The scene must leave the map free and the touch state must accept the tap. Before initTouchMap
// there is no touch state, and the answer is no.
bool MainBuildingWindow::canClickBuilding() const {
    return mapMovable() && touch_ && touch_->canClickBuilding();
}

// Sends a tap on an open building to its window. Where data is needed the window opens in the
// load's answer, and a failed load or a city already gone opens nothing.
void MainBuildingWindow::onBuildingClicked(int64_t id, bool wasNew) {
    const bool towerDone = !nowGuideLowerThan(wire(GuideVersionB::TOWER_FIX_END));
    // Once the guide has passed the tower's repair, a tap on it ends here, before any sound.
    if (id == wire(BuildingType::TOWER) && towerDone) return;
    if (id != wire(BuildingType::FARM) && id != wire(BuildingType::RECYCLE))
        manager().hooks().playButtonSound();
    if (!selfPlayer_) return;
    auto click = [this](ButtonFunctionId button) { selfPlayer_->saveClickButtonInfo(wire(button)); };
    std::weak_ptr<engine::Node> self = shared_from_this();
    // Opens the window once the answer is in, while the city is still there.
    auto openOnSuccess = [this, self](std::string window,
                                      std::function<nlohmann::json(const nlohmann::json&)> params) {
        return [this, self, window = std::move(window), params = std::move(params)](
                   error err, const nlohmann::json& answer) {
            if (self.expired() || !succeeded(err, answer)) return;
            manager().openWindow(window, params ? params(answer) : nlohmann::json::object());
        };
    };
    switch (static_cast<BuildingType>(id)) {
        case BuildingType::TOWER:
            // can_fix is false until the guide reaches THIRD_CAMPAIGN_END, so before then the
            // window opens without the repair allowed.
            manager().openWindow("tower",
                                 {{"can_fix", !nowGuideLowerThan(wire(GuideVersionB::THIRD_CAMPAIGN_END))}});
            break;
        case BuildingType::CITY_HALL:
            manager().openWindow("city_hall");
            break;
        case BuildingType::GUILD:
            openGuildWindow(manager());
            break;
        case BuildingType::ACTIVITIES:
            manager().openWindow("daily_practise", nlohmann::json::object());
            break;
        case BuildingType::FUMO:
            click(ButtonFunctionId::FUMO);
            manager().openWindow("fumo", nlohmann::json::object());
            break;
        case BuildingType::SUMMON:
            click(ButtonFunctionId::SUMMON);
            selfPlayer_->loadSummonInfo(nlohmann::json::object(),
                                        [this, self](error err, const nlohmann::json& answer) {
                                            if (self.expired() || !succeeded(err, answer)) return;
                                            takeGuideRestPos();
                                            manager().openWindow("summon", nlohmann::json::object());
                                        });
            break;
        case BuildingType::TRASHER:
            click(ButtonFunctionId::TRASHER);
            // With no treasure model there is nothing to load, so the window opens at once with
            // empty parameters.
            if (auto* treasure = modelAccess<TreasureAccess>(ModelType::TREASURE))
                treasure->loadTreasureInfo(
                    openOnSuccess("trasher", [](const nlohmann::json& a) { return a; }));
            else
                manager().openWindow("trasher", nlohmann::json::object());
            break;
        // The farm's window stays built but nothing in the city leads to it: the tap is only counted.
        case BuildingType::FARM:
            click(ButtonFunctionId::FARM);
            break;
        case BuildingType::BUS:
            click(ButtonFunctionId::BUS);
            break;
        case BuildingType::SINCITY:
            // The screen draws the state just loaded; a refused load opens nothing.
            if (auto* peak = app().models().load<PeakArena>(ModelType::PEAK_ARENA))
                peak->loadPeakArena([this, self](error err, const nlohmann::json& answer) {
                    if (self.expired() || !succeeded(err, answer)) return;
                    manager().openWindow("sin_city", nlohmann::json::object());
                });
            break;
        case BuildingType::ARENA:
            click(ButtonFunctionId::ARENA);
            // The screen is opened with the answer it draws; a refused load opens nothing.
            if (auto* arena = modelAccess<ArenaLoadAccess>(ModelType::ARENA))
                arena->loadArenaInfo([this, self, wasNew](error err, const nlohmann::json& answer) {
                    if (self.expired() || !succeeded(err, answer)) return;
                    // wasNew is true on the tap that takes the building off the player's new list,
                    // so the window learns whether this is that first visit.
                    manager().openWindow("exercise_window", {{"response", answer}, {"is_need_gnf", wasNew}});
                });
            break;
        case BuildingType::SHOP:
            openShop(ShopType::NORMAL);
            break;
        case BuildingType::BLACK_SHOP: {
            // Shut from each daily refresh point until the shop list says it is open again.
            auto* shops = app().models().load<Shop>(ModelType::SHOP);
            if (shops && shops->isOpen(wire(ShopType::BLACK_MARKET)))
                openShop(ShopType::BLACK_MARKET);
            else
                ToastWindow::open(manager(), manager().hooks().translate("BLACK_MARKET_TIPS"));
            break;
        }
        case BuildingType::MARCH:
            openMarchWindowAsync();
            break;
        case BuildingType::CAMPAIGN:
            openCampaign();
            break;
        default:
            break;
    }
}

// Opens the shop window for one type, after its goods are loaded if there is a shop model and
// straight away if not. The parameters are copied into the callback because the answer may come
// after this method has returned.
void MainBuildingWindow::openShop(ShopType type) {
    const nlohmann::json params = {{"shopType", wire(type)}};
    auto* shops = modelAccess<ShopAccess>(ModelType::SHOP);
    if (!shops) {
        manager().openWindow("shop_window", params);
        return;
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    shops->loadShopInfo({{"shop_type", wire(type)}},
                        [this, self, params](error err, const nlohmann::json& answer) {
                            if (!self.expired() && succeeded(err, answer))
                                manager().openWindow("shop_window", params);
                        });
}

// Expects selfPlayer_ to be set, which onBuildingClicked has checked. The click is counted even
// when the campaign map is already open and nothing more happens.
void MainBuildingWindow::openCampaign() {
    selfPlayer_->saveClickButtonInfo(wire(ButtonFunctionId::CAMPAIGN));
    if (manager().isWindowOpen("campaign_map")) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    selfPlayer_->loadWorldMap([this, self](error err) {
        if (self.expired() || err != error::OK) return;
        // The guide window is closed before the chapter window is asked for, and only once the
        // world map has loaded, so a failed load leaves the guide standing.
        if (manager().isWindowOpen("guide")) manager().closeWindow("guide");
        takeGuideRestPos();
        const std::string& sound = app().tables().sound->getSound("zhujiemian_qiche");
        if (!sound.empty()) engine::audio().playEffect(sound);
        openChapterWindowAsync(nlohmann::json::object());
    });
}

}  // namespace ozu
