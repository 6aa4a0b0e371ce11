/*
 * Shows the main and daily missions, the activity bar and the day and week chests, and turns taps
 * into reward requests or other windows. willOpen loads the models and calls getMissionInfo first,
 * because chests, bar and lists draw from the copies it takes. A mission state event runs
 * onMissionChange, which takes the copies anew and redraws from them. Reward answers go to
 * openAwardWindow, which shows the awards but redraws nothing here. Requests that come back to the
 * window carry a weak pointer, so an answer after closing is dropped.
 */
#include "app/player/windows/mission_window.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/mission_ids.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/dialogs/award_window.h"
#include "app/guild/guild_home.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/model/mission.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/battle_table.h"
#include "app/tables/campaign_table.h"
#include "app/tables/gift_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/mission_reward_table.h"
#include "app/tables/mission_table.h"
#include "app/tables/vip_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/campaign_host.h"
#include "app/ui/picture_sources.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/actions/progress_to.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

using Daily = MissionIDs::DAILY;

// The pitch fillList uses for both lists; the daily height must equal it, which reloadLists
// asserts.
constexpr float MAIN_CELL_HEIGHT = 120;
constexpr float DAILY_ROW_HEIGHT = 120;
// Below this level the crystal-to-gold mission shows a toast instead of opening its window.
constexpr long long GOLD_HAND_LEVEL = 12;
// Week chests share the award index with the day chests and start after 5: week chest 1 asks for
// award 6.
constexpr int WEEK_EFFECT_FROM = 5;

engine::TouchDispatcher& touches() {
    return engine::Director::getInstance().getTouchDispatcher();
}

// Accepts a null root, so the helpers below can be used on cells whose parts are absent; a missing
// node or one of another type is passed over.
engine::NodePtr child(const engine::NodePtr& root, std::string_view name) {
    return root ? engine::findNodeByName(root, name) : nullptr;
}

void setText(const engine::NodePtr& root, std::string_view name, const std::string& text, fontType type) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(child(root, name)))
        setStringByType(*label, text, wire(type));
}

void show(const engine::NodePtr& root, std::string_view name, bool visible) {
    if (engine::NodePtr n = child(root, name)) n->setVisible(visible);
}

// The mission's own picture between the default frame and its background, filling the box.
void setMissionIcon(const engine::NodePtr& holder, const std::string& path, AssetLoader& assets) {
    // An empty path leaves the holder as it is, its present children included.
    if (!holder || path.empty()) return;
    holder->removeAllChildren();
    const engine::Size box = holder->getContentSize();
    auto [frame, background] = getBorder(assets);
    // Children added later are drawn over earlier ones, so the order here is background, picture,
    // frame. A layer that could not be had is left out.
    for (const engine::SpritePtr& layer : {background, assets.loadSprite(path), frame}) {
        if (!layer) continue;
        const engine::Size size = layer->getContentSize();
        // The smaller ratio is used for both axes, which keeps the proportions: a 50 by 100
        // picture in a 100 by 100 box gets min(2, 1) = 1.
        if (size.width > 0 && size.height > 0)
            layer->setScale(std::min(box.width / size.width, box.height / size.height));
        layer->setPosition({box.width / 2, box.height / 2});
        holder->addChild(layer);
    }
}

// Finished missions with these ids are held back in onClickDailyMission while the player has too
// much energy.
bool isMeal(long long id) {
    return id == wire(Daily::LUNCH) || id == wire(Daily::DINNER) || id == wire(Daily::LATE_SUPPER);
}

// Falls back to an empty node, so callers need no null test; the helpers then find no parts in it
// to fill.
engine::NodePtr loadCell(const char* layout) {
    engine::NodePtr cell = hasApp() ? app().assets().loadNodeFromJson(layout) : nullptr;
    return cell ? cell : engine::Node::create();
}

}  // namespace

// Absent values become empty lists and 0. Without a mission model the earlier copies stay as they
// are.
void MissionWindow::getMissionInfo() {
    if (!mission_) return;
    dayAward_ = mission_->dayAward.value_or(std::vector<long long>{});
    weekAward_ = mission_->weekAward.value_or(std::vector<long long>{});
    dayHuoyue_ = mission_->dayHuoyue.value_or(0);
    weekHuoyue_ = mission_->weekHuoyue.value_or(0);
    mainList_ = mission_->reloadMainMissions();
    dailyList_ = mission_->reloadDailyMissions();
}

void MissionWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Placed once the window stands where it opens, so the dark layer covers the whole stage.
    addBlockLayerWithNoTouchEvent();
}

// The order matters: the models come before getMissionInfo, and setupLayer comes before
// resetActive, which animates the bar that setupLayer makes.
void MissionWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) {
        mission_ = app().models().load<Mission>(ModelType::MISSION);
        self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    }
    getMissionInfo();
    setupBtn();
    setupLayer();
    resetActive();
    setupLable();
    checkRedPoint();
    showGnfGuide(*this);
}

void MissionWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::ON_MISSION_STATE_CHANGE, [this](Event&) { onMissionChange(); });
}

// Changes may have come in meanwhile, so it goes through the same refresh as the mission event.
void MissionWindow::onRestorShow() {
    onMissionChange();
}

void MissionWindow::willClose(const nlohmann::json& params) {
    BaseWindow::willClose(params);
    if (hasApp()) app().dispatcher().dispatchEvent(Event(event::CHECK_NFGUIDE));
}

void MissionWindow::setupBtn() {
    for (int tab : {MAIN_TAB, DAILY_TAB}) {
        onRelease(require(tab == MAIN_TAB ? "main_btn" : "daily_btn"), [this, tab] {
            manager().hooks().playButtonSound();
            lightNode(tab);
            gnfWindowNext(*this);
        });
    }
    onRelease(require("achievement_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("achievement");
    });
    // The chests are numbered from 1, in the node names as well as in the reward requests.
    for (int i = 1; i <= Mission::DAY_CHESTS; ++i) setupChest(i, false);
    for (int i = 1; i <= Mission::WEEK_CHESTS; ++i) setupChest(i, true);
}

// Gives one chest its touch behaviour: a chest already reached shrinks while pressed and is
// claimed on release, one not yet reached shows its awards while held.
void MissionWindow::setupChest(int index, bool week) {
    // The listener sits on the closed picture, "box_close_" for days and "active_box_" for weeks;
    // the opened picture gets none.
    const std::string name = (week ? "active_box_" : "box_close_") + std::to_string(index);
    engine::NodePtr box = require(name);
    // Thresholds rise in equal steps: with a step of 20, the third chest needs 60 points.
    const long long threshold = (week ? Mission::WEEK_CHEST_POINTS : Mission::DAY_CHEST_POINTS) * index;
    // Compares when called, not when set up, so a chest reached while the window is open can be
    // claimed without a new listener.
    auto reached = [this, week, threshold] { return (week ? weekHuoyue_ : dayHuoyue_) >= threshold; };
    // dayTip_ is shared by the day and week chests, so clearing it before showing another keeps a
    // single tip on screen.
    auto removeTip = [this] {
        if (dayTip_) dayTip_->removeFromParent();
        dayTip_.reset();
    };
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [this, box, week, index, reached, removeTip](const engine::Touch&) {
        // setActiveBox hides the closed picture once a chest has been opened; turning the touch
        // down here keeps it from being claimed again.
        if (!box->isVisible()) return false;
        if (reached()) {
            box->setScale(0.8f);
            return true;
        }
        // A chest not yet reached shows its awards while it is held.
        removeTip();
        auto tip = MissionAwardTipWindow::create(
            {{"awards", getAwardInfo(week ? index + WEEK_EFFECT_FROM : index)}, {"isMission", true}});
        tip->setName("mission_award_tip");
        const engine::Size bs = box->getContentSize();
        // The week tip is a child of the chest and placed in the chest's own coordinates. The day
        // tip is added beside the chest, so it starts from the chest's position in their common
        // parent.
        if (week) {
            tip->setPosition(bs.width / 2, bs.height + 10);
            box->addChild(tip, 10);
        } else {
            tip->setPosition(box->getPosition() + engine::Vec2{bs.width / 2 + 10, 0});
            box->getParent()->addChild(tip, 10);
        }
        dayTip_ = tip;
        return true;
    };
    // Undoes both things a press may have done, the shrinking and the tip, without claiming.
    listener->onCancelled = [box, removeTip](const engine::Touch&) {
        removeTip();
        box->setScale(1);
    };
    listener->onEnded = [this, box, week, index, reached, removeTip](const engine::Touch&) {
        box->setScale(1);
        if (!reached()) {
            removeTip();
            return;
        }
        // The shake ends for good once the chest is opened.
        box->stopAllActions();
        // Kind 2 plays once and also takes away the waiting effect of kind 1.
        showActiveBoxEffect(box, 2, false);
        if (!mission_) return;
        std::weak_ptr<engine::Node> alive = shared_from_this();
        // Shows the awards only. The chest changes to its opened picture when setActiveBox next
        // runs with fresh data.
        auto done = [this, alive](error err, const nlohmann::json& answer) {
            if (!alive.expired()) openAwardWindow(err, answer);
        };
        if (week)
            mission_->getWeekActiveReward({{"index", index}}, done);
        else
            mission_->getDayActiveReward({{"index", index}}, done);
    };
    touches().addListener(box, listener);
}

// Chooses the first tab by level, with a missing player counted as level 0, then fills both lists
// and builds the activity bar.
void MissionWindow::setupLayer() {
    const long long lev = self_ ? self_->lev : 0;
    lightNode(lev <= MAIN_TAB_UP_TO_LEVEL ? MAIN_TAB : DAILY_TAB);
    reloadLists();
    engine::NodePtr bg = require("progress_bg");
    auto sprite = engine::Sprite::create(PROGRESS_IMAGE);
    sprite->setContentSize(bg->getContentSize());
    progress_ = engine::ProgressTimer::create(sprite);
    progress_->setName("progress");
    progress_->setType(engine::ProgressTimer::Type::BAR);
    // With the midpoint at the left and change along x alone, the bar grows from left to right at
    // full height.
    progress_->setMidpoint({0, 0.5f});
    progress_->setBarChangeRate({1, 0});
    progress_->setAnchorPoint({0, 0});
    // Set directly so that the bar starts at its value; later changes are animated by
    // setProgressAction. Points beyond BAR_FULL are held at 100 percent.
    progress_->setPercentage(
        static_cast<float>(std::min(1.0, static_cast<double>(dayHuoyue_) / BAR_FULL) * 100));
    bg->addChild(progress_, 1);
}

// Sets the state of both tabs on every call, so exactly one list is visible. Nothing is loaded
// here, because reloadLists fills the hidden list too.
void MissionWindow::lightNode(int tab) {
    currentTab_ = tab;
    const bool main = tab == MAIN_TAB;
    require("main_node")->setVisible(main);
    require("light_main")->setVisible(main);
    require("daily_node")->setVisible(!main);
    require("light_daily")->setVisible(!main);
    require("main_btn")->setOpacity(main ? 255 : 150);
    require("daily_btn")->setOpacity(main ? 150 : 255);
}

void MissionWindow::setupLable() {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // An empty type is passed on as no type at all; it is used for the unlit tab captions and the
    // achievement button, while the lit captions get TEXT.
    auto text = [this](std::string_view node, const std::string& value, std::optional<fontType> type) {
        setStringByType(*require<engine::Label>(node), value,
                        type ? std::optional<int>(wire(*type)) : std::nullopt);
    };
    text("title_text", tr("MISSION"), fontType::TEXT);
    text("active_text", tr("LIVENESS"), fontType::BROWN_DESC);
    text("daily_text", tr("DAILY"), std::nullopt);
    text("light_daily_text", tr("DAILY"), fontType::TEXT);
    text("main_text", tr("MAIN_MISSION"), std::nullopt);
    text("light_main_text", tr("MAIN_MISSION"), fontType::TEXT);
    text("achievement_text", tr("ACHIEVE"), std::nullopt);
    text("get_text1", tr("CAN_GET"), fontType::BROWN_DESC);
    text("get_text2", tr("CAN_GET"), fontType::BROWN_DESC);
    text("week_active_text", tr("WEEK_ACTIVE") + tr("COLON"), fontType::BROWN_DESC);
    // These captions repeat the products that setupChest and setActiveBox compare with, so a
    // change to the steps has to reach all three.
    for (int i = 1; i <= Mission::DAY_CHESTS; ++i)
        text("active_num_" + std::to_string(i), std::to_string(Mission::DAY_CHEST_POINTS * i),
             fontType::TEXT);
    for (int i = 1; i <= Mission::WEEK_CHESTS; ++i)
        text("week_award_num" + std::to_string(i), std::to_string(Mission::WEEK_CHEST_POINTS * i),
             fontType::TEXT);
}

// Point 1 belongs to the daily missions and point 2 to the main ones. Without a mission model both
// are hidden.
void MissionWindow::checkRedPoint() {
    require("red_point_1")->setVisible(mission_ && mission_->hasDailyAward);
    require("red_point_2")->setVisible(mission_ && mission_->hasMissionAward);
}

void MissionWindow::resetActive() {
    setupActiveNum();
    setProgressAction();
    setActiveBox();
}

void MissionWindow::setupActiveNum() {
    engine::NodePtr holder = require("active_num");
    if (!hasApp()) return;
    // The label is made on the first call and found by its name afterwards, so a refresh changes
    // its text and adds no second label.
    auto label = std::dynamic_pointer_cast<engine::Label>(child(holder, "active_num_label"));
    if (!label) {
        LabelOptions options;
        options.size = 30;
        label = app().assets().loadLabel(options, std::string("vip"));
        label->setName("active_num_label");
        const engine::Size box = holder->getContentSize();
        label->setPosition({box.width / 2, box.height / 2});
        holder->addChild(label);
    }
    label->setString(std::to_string(dayHuoyue_));
    setStringByType(*require<engine::Label>("week_active_num"), std::to_string(weekHuoyue_),
                    wire(fontType::TEXT));
}

float MissionWindow::progressPercent() const {
    return progress_ ? progress_->getPercentage() : 0;
}

// Does nothing until setupLayer has made the bar.
void MissionWindow::setProgressAction() {
    if (!progress_) return;
    const double share = std::min(1.0, static_cast<double>(dayHuoyue_) / BAR_FULL);
    // An earlier run still under way is ended first, or two actions would set the percentage
    // against each other.
    progress_->stopAllActions();
    progress_->runAction(engine::ProgressTo::create(0.2f, static_cast<float>(share * 100)));
}

// Shows each chest as opened or closed, and marks those that can be claimed. Chests beyond the end
// of the taken list keep the look they have.
void MissionWindow::setActiveBox() {
    auto place = [this](const std::vector<long long>& taken, const char* open, const char* closed,
                        long long step, long long points) {
        // k counts from 0, nodes and thresholds from 1: with a step of 20, k = 2 is chest 3 and
        // needs 60 points. Exactly 60 is enough, as in setupChest.
        for (std::size_t k = 0; k < taken.size(); ++k) {
            const std::string n = std::to_string(k + 1);
            engine::NodePtr openBox = nodeByName(open + n);
            engine::NodePtr closedBox = nodeByName(closed + n);
            if (!openBox || !closedBox) continue;
            const bool isOpen = taken[k] == 1;
            openBox->setVisible(isOpen);
            closedBox->setVisible(!isOpen);
            if (!isOpen && points >= step * static_cast<long long>(k + 1)) {
                showBoxShake(closed + n);
                showActiveBoxEffect(closedBox, 1, true);
            }
        }
    };
    place(dayAward_, "box_open_", "box_close_", Mission::DAY_CHEST_POINTS, dayHuoyue_);
    place(weekAward_, "active_box_open_", "active_box_", Mission::WEEK_CHEST_POINTS, weekHuoyue_);
}

// Kind 1 marks a chest that can be claimed and is looped; kind 2 is the opening effect, played
// once.
void MissionWindow::showActiveBoxEffect(const engine::NodePtr& box, int kind, bool loop) {
    if (!box) return;
    if (kind == 2) {
        if (engine::NodePtr waiting = box->getChildByName("texiao1")) waiting->removeFromParent();
    }
    const std::string name = "texiao" + std::to_string(kind);
    // setActiveBox runs on every refresh, so an effect already on the chest is left running. The
    // kind 2 effect also stays as a child after it has played, and so is not started again.
    if (box->getChildByName(name)) return;
    // The kind is also the last digit of the file name: kind 1 loads fx_ui_nbox001, kind 2
    // fx_ui_gbox002.
    const std::string file =
        std::string(kind == 1 ? "skeletons/common/fx_ui_nbox00" : "skeletons/common/fx_ui_gbox00") +
        std::to_string(kind);
    engine::SkeletonNodePtr effect =
        hasApp() ? app().assets().loadSkeletonAnimation(file + ".json", file + ".atlas", 1)
                 : engine::SkeletonNode::create(file + ".json");
    effect->setName(name);
    const engine::Size s = box->getContentSize();
    effect->setPosition(s.width / 2, s.height / 2);
    box->addChild(effect, 100);
    effect->setAnimation(0, "texiao01", loop);
}

void MissionWindow::showBoxShake(const std::string& name) {
    // A name stays in the set for good, so refreshes do not lay a second shake over the first, and
    // a chest whose shake was stopped on claiming does not start again.
    if (shaking_.count(name)) return;
    engine::NodePtr box = nodeByName(name);
    if (!box) return;
    shaking_.insert(name);
    auto step = [](float dy, float degrees) {
        return engine::Spawn::create(
            {engine::MoveBy::create(0.08f, {0, dy}), engine::RotateBy::create(0.08f, degrees)});
    };
    // Each round waits 2 seconds and then shakes for 5 times 0.08, or 0.4 seconds. The moves 3 - 6
    // + 6 - 6 + 3 and the turns 10 - 20 + 20 - 20 + 10 both add up to 0, so the chest does not
    // drift over many rounds. Changed steps must keep these sums.
    box->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(2), step(3, 10), step(-6, -20), step(6, 20),
                                  step(-6, -20), step(3, 10)})));
}

nlohmann::json MissionWindow::getAwardInfo(int index) const {
    nlohmann::json awards = nlohmann::json::array();
    if (!hasApp()) return awards;
    const AppTables& tables = app().tables();
    const long long lev = self_ ? self_->lev : 0;
    const long long cap = self_ ? self_->maxTeamLev : 0;
    // Below the level cap the first gift column counts, at the cap the second. Without a player
    // both levels are 0, so the second is used.
    const auto gift = static_cast<long long>(lev < cap ? tables.missionReward->gift(index)
                                                       : tables.missionReward->gift2(index));
    // Without a player no VIP level earns the extra badges.
    return giftTipAwards(*tables.gift, gift, self_ ? self_->vip : -1);
}

// A missing description gives an empty text, and one that does not match the pattern is returned
// unchanged.
std::string MissionWindow::missionDesc(long long id) const {
    const std::string* desc = hasApp() ? app().tables().mission->des(id) : nullptr;
    if (!desc) return {};
    // Matches a text that ends in a stage id, a line break and a number. "Clear 100305\n3" splits
    // into "Clear ", 100305 and 3, and the id is then replaced by the stage's name. The first
    // group takes as little as it can, so that the id keeps all its digits.
    static const std::regex withStage(R"(^([\s\S]*?)(\d+)\n(\d+)$)");
    std::smatch m;
    if (!std::regex_match(*desc, m, withStage)) return *desc;
    const long long stage = std::stoll(m[2].str());
    const std::string& name = app().tables().campaign->campaignName(stage);
    return formatText(manager().hooks().translate("MISSION_DESC"), m[1].str(), name, std::stoll(m[3].str()));
}

// Fills the two award slots of a main or daily cell. It reads the tables without a test, so it
// relies on reloadLists having checked for the app.
void MissionWindow::fillAwards(const engine::NodePtr& cell, long long id, bool daily) {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    std::vector<MissionAward> awards = app().tables().mission->getAward(id);
    setText(cell, "award_text", tr("TRASHER_DES_2") + tr("COLON"), fontType::BROWN_DESC);
    const PictureSources sources = installedPictureSources();
    for (int k = 0; k < 2; ++k) {
        // The second slot is used only when there are exactly two awards; with three, just the
        // first is shown.
        const bool shown = k < static_cast<int>(awards.size()) && (k == 0 || awards.size() == 2);
        engine::NodePtr icon = child(cell, "award_icon_" + std::to_string(k + 1));
        show(cell, "award_icon_" + std::to_string(k + 1), shown);
        show(cell, "award_num_" + std::to_string(k + 1), shown);
        if (!shown) continue;
        MissionAward a = awards[k];
        // The number for this mission comes from the player's VIP level and replaces the one in
        // the mission table.
        if (daily && k == 0 && id == wire(Daily::GET_SWEEP_CARD) && self_)
            a.num = app().tables().vip->sweepCard(self_->vip);
        const auto itemID = static_cast<std::int64_t>(a.id);
        const std::string number = std::to_string(static_cast<long long>(a.num));
        // Applies only to the first award of a daily mission. Leaving the loop round here also
        // skips the icon and the number with "x" below.
        if (daily && k == 0 && itemID == -8) {
            // Activity points only: named in the caption, the number without "x".
            setText(cell, "award_text", tr("LIVENESS") + tr("COLON"), fontType::BROWN_DESC);
            show(cell, "award_icon_1", false);
            setText(cell, "award_num_1", number, fontType::TEXT);
            continue;
        }
        if (icon) {
            icon->removeAllChildren();
            // Negative ids are drawn without a border.
            setItemBorder(icon, itemID, sources, {.noBorder = itemID < 0});
        }
        setText(cell, "award_num_" + std::to_string(k + 1), "x" + number, fontType::TEXT);
    }
}

// Builds a cell from the state at this moment; it is not updated later, as every refresh makes new
// cells.
engine::NodePtr MissionWindow::mainCell(long long id) {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    engine::NodePtr cell = loadCell(MAIN_CELL);
    cell->setName("main_cell_" + std::to_string(id));
    const MissionTable& table = *app().tables().mission;
    const std::string* name = table.name(id);
    setText(cell, "name", name ? *name : std::string(), fontType::YELLOW_LIGHT);
    setText(cell, "desc", missionDesc(id), fontType::BROWN_DESC);
    setMissionIcon(child(cell, "icon"), table.icon(id), manager().assets());
    fillAwards(cell, id, false);
    setText(cell, "get_text", tr("GET"), fontType::WHITE_BUTTON);
    setText(cell, "go_text", tr("GO"), fontType::WHITE_BUTTON);
    // A mission without a record counts as unfinished, with a progress of 0.
    const MissionRecord* record = mission_ ? mission_->getMainMission(id) : nullptr;
    const bool complete = record && record->isComplete;
    // At most one of the two buttons is shown: get for a finished mission, go for an unfinished
    // one that has somewhere to lead.
    show(cell, "go_btn", !complete && table.goto_type(id) != 0);
    show(cell, "get_btn", complete);
    show(cell, "highlight", complete);
    show(cell, "progress", !complete);
    if (!complete) {
        long long count = record ? record->count : 0;
        // For the two level missions the player's present level is the progress; the recorded
        // count is used only without a player.
        if (id == wire(MissionIDs::MISSION::PLAYER_LEVEL) ||
            id == wire(MissionIDs::MISSION::PLAYER_LEVEL_BIG))
            count = self_ ? self_->lev : count;
        const auto target = static_cast<long long>(table.task_num(id).count.value_or(0));
        setText(cell, "progress", formatText("%d/%d", count, target), fontType::TEXT);
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    if (engine::NodePtr get = child(cell, "get_btn")) {
        onRelease(get, [this, alive, id] {
            if (alive.expired() || !mission_) return;
            manager().hooks().playButtonSound();
            mission_->getMissionReward({{"id", id}}, [this, alive](error err, const nlohmann::json& answer) {
                // The window may have closed since the request went out, so it is tested again
                // before the awards are shown.
                if (!alive.expired()) openAwardWindow(err, answer);
            });
            finishNFGuide(*this);
        });
    }
    if (engine::NodePtr go = child(cell, "go_btn")) {
        onRelease(go, [this, id] {
            manager().hooks().playButtonSound();
            onClickMainMission(id);
        });
    }
    return cell;
}

// Fills one half of a daily row and makes the whole half tappable, where a main cell has separate
// buttons.
void MissionWindow::fillDailyHalf(const engine::NodePtr& half, long long id) {
    const MissionTable& table = *app().tables().mission;
    const MissionRecord* record = mission_ ? mission_->getDailyMission(id) : nullptr;
    const bool complete = record && record->isComplete;
    half->setName("daily_cell_" + std::to_string(id));
    const std::string* name = table.name(id);
    const std::string* desc = table.des(id);
    setText(half, "name", name ? *name : std::string(), fontType::YELLOW_LIGHT);
    setText(half, "desc", desc ? *desc : std::string(), fontType::BROWN_DESC);
    setMissionIcon(child(half, "icon"), table.icon(id), manager().assets());
    show(half, "highlight", complete);
    show(half, "progress", !complete);
    if (!complete) {
        // A target with a time span shows that it is too early in place of a count such as "2/5".
        const MissionTarget target = table.task_num(id);
        const std::string text = !target.span.empty()
                                     ? manager().hooks().translate("TIME_TOO_EARLY")
                                     : std::to_string(record ? record->count : 0) + "/" +
                                           std::to_string(static_cast<long long>(target.count.value_or(0)));
        setText(half, "progress", text, fontType::BROWN_DESC);
    }
    fillAwards(half, id, true);
    auto listener = std::make_shared<engine::TouchListener>();
    listener->onBegan = [this, half](const engine::Touch& t) {
        // These two fields are shared by all halves, so each press has to reset them.
        scrolled_ = false;
        touchStartY_ = t.location.y;
        half->setScale(0.95f);
        return true;
    };
    listener->onMoved = [this, half](const engine::Touch& t) {
        // Once the finger has moved this far the touch stays a scroll, even if it returns to where
        // it began.
        if (std::abs(t.location.y - touchStartY_) >= SCROLL_THRESHOLD) scrolled_ = true;
        if (scrolled_) half->setScale(1);
    };
    listener->onCancelled = [half](const engine::Touch&) { half->setScale(1); };
    // The completeness the cell was built with decides what the tap does.
    listener->onEnded = [this, half, complete, id](const engine::Touch&) {
        half->setScale(1);
        if (scrolled_) return;
        manager().hooks().playButtonSound();
        onClickDailyMission(complete, id);
    };
    touches().addListener(half, listener);
}

// first is the index of the row's left mission, so 0, 2 and 4 become rows 1, 2 and 3. With five
// missions the third row fills its left half from index 4 and hides the right one.
engine::NodePtr MissionWindow::dailyRow(std::size_t first) {
    engine::NodePtr row = loadCell(DAILY_CELL);
    row->setName("daily_row_" + std::to_string(first / 2 + 1));
    for (std::size_t k = 0; k < 2; ++k) {
        engine::NodePtr half = child(row, "cell_" + std::to_string(k + 1));
        if (!half) continue;
        if (first + k < dailyList_.size())
            fillDailyHalf(half, dailyList_[first + k]);
        else
            half->setVisible(false);
    }
    return row;
}

// Replaces the contents of a list and sets the cells downwards from its top.
void MissionWindow::fillList(engine::ScrollView& list, const std::vector<engine::NodePtr>& cells) {
    list.getInnerContainer()->removeAllChildren();
    const engine::Size view = list.getContentSize();
    const float height = static_cast<float>(cells.size()) * MAIN_CELL_HEIGHT;
    list.setInnerContainerSize({view.width, std::max(view.height, height)});
    // The content is at least as high as the view, so a short list hangs from the top. In a view
    // of 400, two cells stand at 280 and 160; five cells need 600 and stand at 480, 360, 240, 120
    // and 0.
    const float top = std::max(view.height, height);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        cells[k]->setPosition(0, top - MAIN_CELL_HEIGHT * static_cast<float>(k + 1));
        list.addItem(cells[k]);
    }
    // Every refresh therefore takes the list back to its start, wherever the player had scrolled.
    list.jumpToTop();
}

// Rebuilds both lists, the hidden one included, so that changing tabs only has to switch
// visibility.
void MissionWindow::reloadLists() {
    if (!hasApp()) return;
    std::vector<engine::NodePtr> mains;
    for (long long id : mainList_) mains.push_back(mainCell(id));
    fillList(*require<engine::ScrollView>("main_container"), mains);
    std::vector<engine::NodePtr> rows;
    for (std::size_t k = 0; k < dailyList_.size(); k += 2) rows.push_back(dailyRow(k));
    static_assert(MAIN_CELL_HEIGHT == DAILY_ROW_HEIGHT, "both lists share one pitch");
    fillList(*require<engine::ScrollView>("daily_container"), rows);
}

// The copies must be renewed first, since the other three steps draw from them.
void MissionWindow::onMissionChange() {
    getMissionInfo();
    resetActive();
    checkRedPoint();
    reloadLists();
}

// An error or an answer of another shape opens nothing and shows no message.
void MissionWindow::openAwardWindow(error err, const nlohmann::json& answer) {
    if (err != error::OK || !answer.is_object()) return;
    nlohmann::json awards = answer.value("awards", nlohmann::json::array());
    if (!awards.is_array()) return;
    // Takes out the first entry that carries activity points, so it is not listed among the
    // awards. The loop has to stop there, because erasing makes the iterator invalid. If nothing
    // else was won, no window opens.
    for (auto it = awards.begin(); it != awards.end(); ++it) {
        if (it->is_object() && it->contains("mission_huoyue")) {
            awards.erase(it);
            break;
        }
    }
    if (awards.empty()) return;
    manager().openWindow("award",
                         {{"reward", awards}, {"mission_id", answer.value("mission_id", nlohmann::json())}});
}

void MissionWindow::onClickMainMission(long long id) {
    // Only this kind of target leads to a campaign stage; with others the tap ends here.
    if (!hasApp() || app().tables().mission->goto_type(id) != 11) return;
    enterCampaign({{"campaign_id", static_cast<long long>(app().tables().mission->goto_value(id))}});
}

// Opens the campaign map, at a stage if campaign_id is given, otherwise for the given type alone.
void MissionWindow::enterCampaign(const nlohmann::json& params) {
    if (isEnterCampaign_ || !self_) return;
    const std::optional<long long> stage = wholeNumber(params.value("campaign_id", nlohmann::json()));
    long long type =
        wholeNumber(params.value("campaign_type", nlohmann::json())).value_or(wire(CampaignType::NORMAL));
    // When a stage is known its type is looked up through its fight and overrides campaign_type,
    // so the map opens for the kind the stage belongs to.
    if (stage)
        type = static_cast<long long>(
            app().tables().battle->campaignType(getFightID(*stage)).value_or(wire(CampaignType::NORMAL)));
    // Set before the load starts and cleared on failure or when the map is open; taps in between
    // are ignored.
    isEnterCampaign_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self_->loadWorldMap([this, alive, type, stage](error err) {
        if (alive.expired()) return;
        // A failed load leaves the window free to try again.
        if (err != error::OK) {
            isEnterCampaign_ = false;
            return;
        }
        openChapterWindowAsync({{"campaign_type", type}}, [this, alive, stage] {
            if (alive.expired()) return;
            isEnterCampaign_ = false;
            // Without a stage the map stays as it opened.
            if (!stage) return;
            if (auto* map = dynamic_cast<CampaignStageHost*>(manager().getWindow("campaign_map").get()))
                map->goToCampaign(*stage, false);
        });
    });
}

// A finished mission is claimed and goes nowhere else; an unfinished one leads to the place where
// it can be done.
void MissionWindow::onClickDailyMission(bool complete, long long id) {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    if (complete) {
        const double limit = app().tables().misc->getNumber("energy_max_limit").value_or(0);
        // Energy must be above the limit to be refused; at exactly the limit the meal can still be
        // claimed. A missing limit counts as 0, so any energy then blocks it.
        if (isMeal(id) && self_ && self_->energy.value_or(0) > limit) {
            ToastWindow::open(manager(), tr("TILI_LIMIT_INFO"));
            return;
        }
        if (!mission_) return;
        std::weak_ptr<engine::Node> alive = shared_from_this();
        mission_->getMissionReward({{"id", id}}, [this, alive](error err, const nlohmann::json& answer) {
            if (!alive.expired()) openAwardWindow(err, answer);
        });
        return;
    }
    WindowManager& windows = manager();
    // The id is read as the enum directly; ids without a case reach the default and do nothing.
    switch (static_cast<Daily>(id)) {
        case Daily::CRYSTAL_TO_GOLD:
            if (self_ && self_->lev < GOLD_HAND_LEVEL)
                ToastWindow::open(windows,
                                  formatText(tr("OPEN_LEV_TOAST"), tr("GOLD_HAND"), GOLD_HAND_LEVEL));
            else
                windows.openWindow("golden_hand");
            break;
        case Daily::GET_CRYSTAL:
            if (self_)
                self_->queryChargeData([](error err) {
                    // Goes through the app's window manager and captures nothing of this window,
                    // so it works even if this window has closed by then. The other load callbacks
                    // below do the same.
                    if (err == error::OK) app().windowManager().openWindow("vip");
                });
            break;
        case Daily::CAMPAIGN_COUNT:
            enterCampaign({{"campaign_type", wire(CampaignType::NORMAL)}});
            break;
        case Daily::SUPER_CAMPAIGN_COUNT:
            enterCampaign({{"campaign_type", wire(CampaignType::SUPER)}});
            break;
        case Daily::SKILL_UP_COUNT:
            windows.openWindow("hero_collect");
            break;
        case Daily::RUNE_POWERUP:
            windows.openWindow("fumo");
            break;
        case Daily::RUN_SUMMON:
            if (self_)
                self_->loadSummonInfo(nlohmann::json::object(), [](error err, const nlohmann::json&) {
                    if (err == error::OK) app().windowManager().openWindow("summon");
                });
            break;
        case Daily::MARCH_COUNT:
            openMarchWindowAsync();
            break;
        case Daily::ARENA_BATTLE_COUNT:
            // Without an arena model the tap does nothing, and the window opens only with the
            // loaded answer.
            if (auto* arena = modelAccess<ArenaLoadAccess>(ModelType::ARENA))
                arena->loadArenaInfo([](error err, const nlohmann::json& answer) {
                    if (succeeded(err, answer))
                        app().windowManager().openWindow("exercise_window", {{"response", answer}});
                });
            break;
        case Daily::TREASURE:
            // Here a missing model still opens the window, just without data; a failed load opens
            // nothing.
            if (auto* treasure = modelAccess<TreasureAccess>(ModelType::TREASURE))
                treasure->loadTreasureInfo([](error err, const nlohmann::json& answer) {
                    if (succeeded(err, answer)) app().windowManager().openWindow("trasher", answer);
                });
            else
                windows.openWindow("trasher");
            break;
        case Daily::GET_ENERGY:
            buyEnergyCheck(true);
            break;
        case Daily::FRIEND_GIFT:
            if (auto* social = modelAccess<SocialAccess>(ModelType::SOCIAL_SYSTEM))
                social->loadFriends(nlohmann::json::object(), [](error err, const nlohmann::json& answer) {
                    if (succeeded(err, answer)) app().windowManager().openWindow("social_system");
                });
            break;
        case Daily::MERCENARY:
            // A guildless player gets nothing.
            openGuildWindow(
                windows, [](GuildHome& home) { home.enterBorrow(); }, false);
            break;
        default:
            break;
    }
}

}  // namespace ozu
