// The city's badges: red points on the window's own buttons and red marks on the buildings' name
// plates, set through one handler; the window's own pass, the arena watch and the scavenger check.
#include <algorithm>

#include "app/app_context.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/treasure_open_type.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/helpers/guide_functions.h"
#include "app/model/march_marks_access.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/build_func_table.h"
#include "app/tables/campaign_table.h"
#include "app/tables/function_open_table.h"
#include "app/tables/side_mode_tables.h"
#include "app/tables/treasure_tables.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

constexpr const char* RED_POINT_IMAGE = "images/common/red_point.png";
// In seconds, so the arena mark may trail the model's state by up to this long.
constexpr float ARENA_WATCH_PERIOD = 2;
constexpr long long SIGN_IN_LEVEL = 6;
// The least stamina at which an idle team lights the mark; exactly 10 is enough.
constexpr long long TRASHER_STAMINA = 10;
// The march's row of the function-open table.
constexpr int64_t MARCH_FUNCTION = 8;

// Searches depth first and returns the first match, looking through a child's whole subtree before
// its next sibling. The root's own name is not tested.
engine::NodePtr findDescendant(const engine::NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::NodePtr found = findDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Turns the index of a badge message into the name of its button. Null means the index has no
// button here, and onCheckRedPoint then drops the message.
const char* MainBuildingWindow::redPointButton(const std::string& index) {
    if (index == "activity") return "activity_btn";
    if (index == "SignIn") return "sign_btn";
    if (index == "invite") return "invite_btn";
    if (index == "red_packet") return "red_packet_btn";
    if (index == "mail") return "mail_btn";
    return nullptr;
}

engine::NodePtr MainBuildingWindow::cityButton(const std::string& name) const {
    if (engine::NodePtr node = nodeByName(name)) return node;
    // Falls back to walking the tree below the window. The cast is needed because shared_from_this
    // gives a pointer to const inside a const method.
    return findDescendant(std::const_pointer_cast<engine::Node>(shared_from_this()), name);
}

// The one entry for badge changes. A string index names one of the window's buttons, a whole
// number names a building's plate, and a message without a usable index is ignored.
void MainBuildingWindow::onCheckRedPoint(const nlohmann::json& params) {
    if (!params.is_object()) return;
    const auto index = params.find("index");
    if (index == params.end()) return;
    // Only a true shows a badge; 1, "true" and the like hide it.
    const auto shown = params.find("isShow");
    const bool isShow = shown != params.end() && shown->is_boolean() && shown->get<bool>();
    if (index->is_string()) {
        const std::string key = index->get<std::string>();
        const char* button = redPointButton(key);
        if (!button) return;
        // Below the sign-in level the message is dropped before it is stored, so applyRedPoints
        // finds no sign-in state to draw either.
        if (key == "SignIn" && (!selfPlayer_ || selfPlayer_->lev < SIGN_IN_LEVEL)) return;
        // Stored before drawing and under the button's name. If the button does not exist yet,
        // setRedPoint does nothing and applyRedPoints can draw the state later.
        redPoints_[button] = isShow;
        setRedPoint(cityButton(button), isShow);
        return;
    }
    if (auto id = readWhole(*index, "index")) setRedMark(*id, isShow, params.value("isAttention", false));
}

// Makes the point the first time it is needed, even for a hide, and from then on only switches its
// visibility. The child's name is what stops a second point from being added.
void MainBuildingWindow::setRedPoint(const engine::NodePtr& btn, bool isShow) {
    if (!btn) return;
    engine::NodePtr point = btn->getChildByName("red_point");
    if (!point) {
        point = engine::Sprite::create(RED_POINT_IMAGE);
        point->setName("red_point");
        point->setPosition({70, 70});
        btn->addChild(point);
    }
    point->setVisible(isShow);
}

// Brings a button in line with the last state stored for it. The node must bear the name that
// redPointButton returns; with no stored state it is left as it is.
void MainBuildingWindow::applyRedPoints(const engine::NodePtr& btn) {
    if (!btn) return;
    const auto it = redPoints_.find(btn->getName());
    if (it != redPoints_.end()) setRedPoint(btn, it->second);
}

// Sets the mark on a building's name plate. Unlike the button states, nothing is remembered here:
// if the building has no plate at that moment, the call has no effect.
void MainBuildingWindow::setRedMark(long long index, bool isVisible, bool /*isAttention*/) {
    const auto plate = buildingNameBgs_.find(index);
    if (plate == buildingNameBgs_.end() || !plate->second) return;
    engine::NodePtr mark = plate->second->getChildByName("red_mark");
    if (!mark) {
        mark = engine::Sprite::create(RED_POINT_IMAGE);
        mark->setName("red_mark");
        const engine::Size size = plate->second->getContentSize();
        // Placed from the plate's size at the moment the mark is made; a later change of that size
        // does not move it.
        mark->setPosition({size.width, size.height});
        plate->second->addChild(mark);
    }
    mark->setVisible(isVisible);
}

bool MainBuildingWindow::hasNotSignIn() const {
    // An unknown sign-in state counts as signed, so no point shows before the data is there. With
    // isSigned 0, level 6 lights it and level 5 does not.
    return selfPlayer_ && selfPlayer_->isSigned.value_or(1) == 0 && selfPlayer_->lev >= SIGN_IN_LEVEL;
}

bool MainBuildingWindow::hasNewActivities() const {
    auto* activities = modelAccess<ActivityMarksAccess>(ModelType::ACTIVITIES);
    if (!activities) return false;
    // States of 1, 0, 0 give false, while 0, 0, 2 give true. The local copy gives both iterators
    // one list to walk, and the min keeps the start within an empty one.
    const std::vector<long long> marks = activities->redMarkStates();
    // The first activity of the list never lights the point by itself.
    return std::any_of(marks.begin() + std::min<std::size_t>(1, marks.size()), marks.end(),
                       [](long long m) { return m > 0; });
}

void MainBuildingWindow::checkInviteRedPoint() {
    onCheckRedPoint({{"index", "invite"}, {"isShow", selfPlayer_ && selfPlayer_->isInviteAward == 1}});
}

void MainBuildingWindow::checkSignInRedPoint() {
    onCheckRedPoint({{"index", "SignIn"}, {"isShow", hasNotSignIn()}});
}

void MainBuildingWindow::checkNewActivities() {
    onCheckRedPoint({{"index", "activity"}, {"isShow", hasNewActivities()}});
}

// Works in steps: load the activity, go on if it is open, load the envelopes, then show the point
// if something can be sent. Checking for the envelope model up front saves a request whose answer
// could not be used.
void MainBuildingWindow::checkRedPacket() {
    auto* activities = modelAccess<ActivityAccess>(ModelType::ACTIVITIES);
    if (!activities || !modelAccess<RedEnvelopeAccess>(ModelType::RED_ENVELOPE)) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    activities->loadSingleActivity(
        {{"activity_id", static_cast<long long>(Activities::RedPacket)}},
        [this, self](error err, const nlohmann::json& answer) {
            if (self.expired() || !succeeded(err, answer)) return;
            if (readWholeField(answer, "is_open").value_or(0) != 1) return;
            // Asked for again by type in each callback instead of capturing the pointer, as time
            // has passed since the first look.
            auto* packets = modelAccess<RedEnvelopeAccess>(ModelType::RED_ENVELOPE);
            if (!packets) return;
            packets->loadEnvelopeInfo({}, [this, self](error) {
                if (self.expired()) return;
                auto* loaded = modelAccess<RedEnvelopeAccess>(ModelType::RED_ENVELOPE);
                // Only shown here: the red packet screen hides it when it closes.
                if (loaded && loaded->anySendRight()) showRedPacketPoint(true);
            });
        });
}

void MainBuildingWindow::showRedPacketPoint(bool shown) {
    onCheckRedPoint({{"index", "red_packet"}, {"isShow", shown}});
}

// Walks the buildings and refreshes their marks, then starts the checks for the window's own
// buttons. Several of those finish later in callbacks, so the badges are not all up to date when
// this returns.
void MainBuildingWindow::checkRedMark() {
    if (!hasApp() || !selfPlayer_) return;
    const BuildFuncTable& table = *app().tables().buildFunc;
    for (int64_t id = 1; id <= table.getMaxId(); ++id) {
        // The pass asks the function table (level and campaign progress), not the open-function
        // map; a building without a function always counts.
        if (table.isShow(id) != 1.0 || !isFunctionOpen(static_cast<int64_t>(table.funcID(id)))) continue;
        // The table's ids are used directly as BuildingType values, so the two must stay in step.
        switch (static_cast<BuildingType>(id)) {
            case BuildingType::SUMMON: {
                const auto crystal = selfPlayer_->getNextFreeCrystalSummonTime();
                const auto mana = selfPlayer_->getNextFreeManaSummonTime();
                // An unknown time is not due, and a time below 1 means no wait is left. Mana also
                // needs a free summon in hand: time 0 with none left stays dark.
                const bool due =
                    (crystal && *crystal < 1) || (mana && *mana < 1 && selfPlayer_->getFreeManaNum() > 0);
                setRedMark(id, due, false);
                break;
            }
            case BuildingType::ARENA:
                // Only starts the watch; the mark itself is first set when the timer ticks.
                startArenaTimer();
                break;
            case BuildingType::TRASHER:
                checkTrasherRedMark();
                break;
            case BuildingType::MARCH:
                // This pass only ever shows the march mark; the march window hides it.
                if (marchMarkDue()) notifyBuildingMark(id);
                break;
            case BuildingType::ACTIVITIES:
                if (practiceMarkDue()) notifyBuildingMark(id);
                break;
            default:
                break;
        }
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    if (auto* activities = modelAccess<ActivityMarksAccess>(ModelType::ACTIVITIES))
        activities->loadActivities([this, self](error err, const nlohmann::json& answer) {
            if (!self.expired() && succeeded(err, answer)) checkNewActivities();
        });
    if (auto* invite = modelAccess<InviteInfosAccess>(ModelType::INVITE_FRIENDS_INFOS))
        invite->loadInviteInfos([this, self](error err) {
            if (!self.expired() && err == error::OK) checkInviteRedPoint();
        });
    else
        checkInviteRedPoint();
    checkSignInRedPoint();
    if (auto* mail = modelAccess<MailboxAccess>(ModelType::MAILBOX)) mail->checkNewMail();
    checkRedPacket();
}

// Sends the index and isShow pair that onCheckRedPoint reads, and can only switch a mark on. It
// uses app() unchecked, so the caller must have made sure of it, as checkRedMark does.
void MainBuildingWindow::notifyBuildingMark(long long id) {
    app().dispatcher().dispatchEvent(
        Event(event::MAIN_SCENE_BUILDING_NOTIFY, {{"index", id}, {"isShow", true}}));
}

bool MainBuildingWindow::marchMarkDue() const {
    if (!hasApp() || !selfPlayer_) return false;
    // The function's own level is enough: opening at 20, it counts for a player of level 20 but
    // not of level 19.
    if (app().tables().functionOpen->level(MARCH_FUNCTION) > static_cast<double>(selfPlayer_->lev))
        return false;
    auto* march = modelAccess<MarchResetsAccess>(ModelType::MARCH);
    return march && march->resetsLeft() > 0;
}

// True as soon as one trial can be played now: its level is reached, it is open and it has
// attempts left. Missing fields count as closed or used up.
bool MainBuildingWindow::practiceMarkDue() const {
    if (!hasApp() || !selfPlayer_) return false;
    const TrialConfigTable& trials = *app().tables().trialConfig;
    const CampaignTable& campaigns = *app().tables().campaign;
    for (const auto& [id, trial] : selfPlayer_->trialInfos_) {
        const std::vector<double>& stages = trials.trials(id);
        // The first stage alone gives the trial's opening level, and front() needs a list that is
        // not empty.
        if (stages.empty()) continue;
        const double openLv = campaigns.openLv(static_cast<int64_t>(stages.front()));
        if (openLv <= static_cast<double>(selfPlayer_->lev) && trial.isOpen.value_or(0) == 1 &&
            trial.leftTimes.value_or(0) > 0)
            return true;
    }
    return false;
}

// A slot is open when at least one of its treasure types is open to the player.
bool MainBuildingWindow::trasherSlotOpen(long long slot) const {
    if (!hasApp() || !selfPlayer_) return false;
    const TreasureLocationTable& locations = *app().tables().treasureLocation;
    const TreasureTypeTable& kinds = *app().tables().treasureType;
    for (double kind : locations.treasureType(slot)) {
        const auto k = static_cast<int64_t>(kind);
        // The same number is read in two ways. A req of 12 means a star on world map 12 for the
        // chapter type, and player level 12 for the others.
        const auto req = static_cast<long long>(kinds.req(k));
        if (kinds.reqType(k) == wire(TreasureOpenType::CHAPTER)) {
            // With no world maps at hand this type cannot be judged, but another type of the slot
            // may still open it.
            if (!selfPlayer_->worldMaps_) continue;
            const auto it = selfPlayer_->worldMaps_->find(req);
            if (it != selfPlayer_->worldMaps_->end() && it->second.star.value_or(0) > 0) return true;
        } else if (req <= selfPlayer_->lev) {
            return true;
        }
    }
    return false;
}

// Due when a team in an open slot has finished, or when one is idle and there is stamina to send
// it. Started at 1000 with 600 needed, a team is finished at 1600 but not at 1599.
bool MainBuildingWindow::trasherMarkDue(const std::vector<TreasureTeamState>& teams, long long stamina,
                                        long long now) const {
    bool idle = false;
    for (long long slot = 1;; ++slot) {
        const auto team = std::find_if(teams.begin(), teams.end(),
                                       [slot](const TreasureTeamState& t) { return t.slot == slot; });
        // Slots are taken as numbered from 1 without gaps, and the first missing one ends the
        // search: with slots 1, 2 and 4, the fourth is not looked at.
        if (team == teams.end()) break;
        if (!trasherSlotOpen(slot)) continue;
        // A start time of 0 marks an idle team. It is only noted here, because a later slot may
        // hold a finished team, which needs no stamina.
        if (team->startTime == 0)
            idle = true;
        else if (team->startTime + team->needTime <= now)
            return true;
    }
    return idle && stamina >= TRASHER_STAMINA;
}

void MainBuildingWindow::checkTrasherRedMark() {
    if (!hasApp() || !selfPlayer_) return;
    auto* treasure = modelAccess<TreasureTeamsAccess>(ModelType::TREASURE);
    // With no server time, now is 0, so a team with a positive start time does not count as
    // finished.
    const long long now = app().serverTime().getServerTime().value_or(0);
    const bool due =
        treasure && trasherMarkDue(treasure->treasureTeams(), selfPlayer_->treasureSP.value_or(0), now);
    // Sets the mark both ways, so this check also clears it once nothing is due.
    setRedMark(wire(BuildingType::TRASHER), due, false);
}

void MainBuildingWindow::startArenaTimer() {
    // Each pass of checkRedMark comes through here. Without this the old handle would be
    // overwritten and its timer could no longer be stopped.
    stopArenaTimer();
    std::weak_ptr<engine::Node> self = shared_from_this();
    arenaTimer_ = engine::Director::getInstance().getScheduler().scheduleGlobal(
        [this, self](float) {
            if (!self.expired()) arenaWatchTick();
        },
        ARENA_WATCH_PERIOD);
}

void MainBuildingWindow::stopArenaTimer() {
    if (arenaTimer_ < 0) return;
    engine::Director::getInstance().getScheduler().unscheduleGlobal(arenaTimer_);
    arenaTimer_ = -1;
}

// Marks the arena while attempts are left and the wait is over. With no attempts left or at rank 1
// the watch ends and the mark goes; the next checkRedMark starts it again.
void MainBuildingWindow::arenaWatchTick() {
    auto* arena = modelAccess<ArenaWatchAccess>(ModelType::ARENA);
    const long long arenaId = wire(BuildingType::ARENA);
    if (!arena || arena->getLeftCount() == 0 || arena->getSelfRank() == 1) {
        stopArenaTimer();
        setRedMark(arenaId, false, false);
        return;
    }
    setRedMark(arenaId, arena->getLeftTime() == 0, false);
}

}  // namespace ozu
