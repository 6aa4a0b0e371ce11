/*
 * Keeps a running estimate of the server's time and raises the day's timed events as that time
 * passes them. A sync sets the time and restarts a scheduled tick; each tick adds the time elapsed
 * on the local clock, handles the whole seconds after checkedUpTo_ and then dispatches the summon
 * mark. Listeners run inside the tick and may resync, reset or destroy the clock, so raiseCrossed
 * checks alive_ and generation_ after each event it dispatches. Notification delays come from the
 * same time and from the models, which may be null.
 */
#include "app/core/server_time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/event_names.h"

namespace ozu {

namespace {

// `second` counts from midnight at UTC+8, so 18001 is 05:00:01. Rows with fewer than three events
// leave empty names, which raiseCrossed skips.
struct DayEvent {
    int second;
    std::array<std::string_view, 3> events;
    bool cleanRanks;
};

// Timed refreshes at UTC+8, one second past the hour.
constexpr std::array<DayEvent, 7> DAY_EVENTS{{
    {18001,
     {event::UPDATE_MISSION_ONTIME, event::UPDATE_ACTIVITIES_ONTIME, event::UPDATE_MARCH_ONTIME},
     true},
    {43201, {event::UPDATE_MISSION_ONTIME, event::UPDATE_SHOP_ONTIME}, false},
    {50401, {event::UPDATE_MISSION_ONTIME}, false},
    {64801, {event::UPDATE_MISSION_ONTIME, event::UPDATE_SHOP_ONTIME}, false},
    {72001, {event::UPDATE_MISSION_ONTIME}, false},
    {75601, {event::UPDATE_MISSION_ONTIME, event::UPDATE_SHOP_ONTIME}, true},
    {82801, {event::UPDATE_MISSION_ONTIME}, false},
}};

const DayEvent* dayEventAt(int secondOfDay) {
    for (const auto& e : DAY_EVENTS) {
        if (e.second == secondOfDay) return &e;
    }
    return nullptr;
}

constexpr int LUNCH_ENERGY = 43201;
constexpr int DINNER_ENERGY = 64801;
constexpr int SHOP_REFRESH = 32401;
constexpr int SECOND_SHOP_REFRESH = 75601;

}  // namespace

ServerTime::ServerTime(EventDispatcher& dispatcher, engine::Scheduler& scheduler, const engine::Clock& clock,
                       ServerTimeModels* models)
    : dispatcher_(dispatcher), scheduler_(scheduler), clock_(clock), models_(models) {}

ServerTime::~ServerTime() {
    *alive_ = false;
    stopTick();
}

void ServerTime::resetServerTime(std::optional<double> serverTime) {
    if (!serverTime || !std::isfinite(*serverTime)) return;
    // The first sync starts at its own second, so boundaries from before it are not raised.
    auto whole = static_cast<long long>(std::floor(*serverTime));
    // Going back re-arms the boundaries in between; going forward keeps the ones jumped over
    // pending, so the next tick still raises them.
    checkedUpTo_ = synced_ ? std::min(checkedUpTo_, whole) : whole;
    serverTime_ = *serverTime;
    synced_ = true;
    ++generation_;
    startTick();
}

std::optional<long long> ServerTime::getServerTime() const {
    if (!synced_) return std::nullopt;
    return static_cast<long long>(std::floor(serverTime_));
}

std::optional<int> ServerTime::getSecondsOfDay() const {
    if (!synced_) return std::nullopt;
    return secondsOfDay(static_cast<long long>(std::floor(serverTime_)));
}

int ServerTime::secondsOfDay(long long whole) const {
    // % keeps the sign in C++, so a day is added to bring negative times into 0 to 86399.
    long long day = ((whole % SECONDS_PER_DAY) + SECONDS_PER_DAY) % SECONDS_PER_DAY;
    // 57600 is 16:00 UTC; adding 28800 gives 86400, which wraps to 0, midnight at UTC+8.
    return static_cast<int>((day + ZONE_OFFSET) % SECONDS_PER_DAY);
}

void ServerTime::reset() {
    stopTick();
    synced_ = false;
    serverTime_ = 0;
    checkedUpTo_ = 0;
    models_ = nullptr;
    ++generation_;
}

void ServerTime::startTick() {
    stopTick();
    // Elapsed time is counted from here, so time before a sync is not added to the value just set.
    lastClock_ = clock_.now();
    entry_ = scheduler_.scheduleGlobal([this](float) { tick(); }, 1.0f);
}

void ServerTime::stopTick() {
    if (entry_ != 0) scheduler_.unscheduleGlobal(entry_);
    entry_ = 0;
}

void ServerTime::tick() {
    double now = clock_.now();
    // Measured time, not a fixed second, so a late tick loses nothing; a clock that steps back
    // adds nothing.
    double elapsed = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    serverTime_ += elapsed;

    auto whole = static_cast<long long>(std::floor(serverTime_));
    if (whole > checkedUpTo_) {
        long long from = checkedUpTo_;
        // Moved on before any listener runs, so a resync made by a listener is not overwritten
        // afterwards.
        checkedUpTo_ = whole;
        // When a listener resynced or reset the clock, what follows belongs to the new time.
        if (!raiseCrossed(from, whole)) return;
    }
    dispatchSummonMark();
}

bool ServerTime::raiseCrossed(long long from, long long to) {
    // After a long gap each boundary is raised once, not once per day missed.
    from = std::max(from, to - SECONDS_PER_DAY);
    std::vector<const DayEvent*> crossed;
    bool minute = false;
    for (long long t = from + 1; t <= to; ++t) {
        int s = secondsOfDay(t);
        if (s % 60 == 0) minute = true;
        if (const DayEvent* e = dayEventAt(s)) crossed.push_back(e);
    }

    // This copy keeps the flag readable after a listener has destroyed the clock and its own
    // pointer.
    std::shared_ptr<bool> alive = alive_;
    unsigned generation = generation_;
    for (const DayEvent* e : crossed) {
        for (std::string_view name : e->events) {
            if (name.empty()) continue;
            dispatcher_.dispatchEvent(Event(name));
            if (!stillCurrent(alive, generation)) return false;
        }
        if (e->cleanRanks && models_) models_->cleanRankInfo();
    }
    if (minute && models_) models_->sendFunctionClick();
    return stillCurrent(alive, generation);
}

// A wait that has not loaded counts as not due, and mana also needs a free summon left. With no
// models the event still goes out, with isShow false.
void ServerTime::dispatchSummonMark() {
    bool due = false;
    if (models_) {
        auto mana = models_->getNextFreeManaSummonTime();
        auto crystal = models_->getNextFreeCrystalSummonTime();
        due = (mana && *mana == 0 && models_->getFreeManaNum() > 0) || (crystal && *crystal == 0);
    }
    dispatcher_.dispatchEvent(
        Event(event::MAIN_SCENE_BUILDING_NOTIFY, {{"isShow", due}, {"index", wire(BuildingType::SUMMON)}}));
}

// Needs a synced clock, as the optional is read unchecked. At 50000 a target of 43201 gives -6799,
// so 79601 until tomorrow's; exactly on the target the answer is a full day.
double ServerTime::untilSecondOfDay(int target) const {
    int delay = target - *getSecondsOfDay();
    return delay > 0 ? delay : SECONDS_PER_DAY + delay;
}

// Time until the next team finishes: starts of 100 and 400 with a limit of 600 at time 800 leave
// -100 and 200, so 200. -1 means no models or no teams, 0 that every team has finished.
double ServerTime::treasureDelay() const {
    if (!models_) return -1;
    auto starts = models_->getTreasureTeamStartTimes();
    if (starts.empty()) return -1;
    double limit = models_->getTreasureWorkTimeLimit();
    std::optional<double> least;
    for (double start : starts) {
        double left = start + limit - serverTime_;
        if (left > 0 && (!least || left < *least)) least = left;
    }
    return least ? *least : 0;
}

double ServerTime::getNotificationDelay(int id) const {
    if (!synced_) return -1;
    switch (id) {
        case 1:
            return untilSecondOfDay(LUNCH_ENERGY);
        case 2:
            return untilSecondOfDay(DINNER_ENERGY);
        case 3: {
            double left = models_ ? models_->getTotalEnergyCoolTime() : 0;
            return left < 1 ? -1 : left;
        }
        case 6:
            return untilSecondOfDay(SHOP_REFRESH);
        case 7:
            return untilSecondOfDay(SECOND_SHOP_REFRESH);
        case 8: {
            double left = models_ ? models_->getTotalSkillRecoverTime() : 0;
            return left < 1 ? -1 : left;
        }
        case 10:
            return treasureDelay();
        default:
            return -1;  // 4, 5 and 9 have no delay of their own
    }
}

}  // namespace ozu
