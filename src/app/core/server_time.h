#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/core/event_dispatcher.h"
#include "engine/base/clock.h"
#include "engine/scene/scheduler.h"

namespace ozu {

// What the server clock reads of, and asks of, the models of the logged-in account.
class ServerTimeModels {
public:
    virtual ~ServerTimeModels() = default;

    // Player model. The summon waits are nothing until its summon information has loaded.
    virtual std::optional<double> getNextFreeManaSummonTime() const = 0;
    virtual std::optional<double> getNextFreeCrystalSummonTime() const = 0;
    virtual int getFreeManaNum() const = 0;
    virtual double getTotalEnergyCoolTime() const = 0;
    virtual double getTotalSkillRecoverTime() const = 0;
    virtual void sendFunctionClick() = 0;

    // Scavenger-camp model: the start times of its teams, and the misc table's working time.
    virtual std::vector<double> getTreasureTeamStartTimes() const = 0;
    virtual double getTreasureWorkTimeLimit() const = 0;

    // Rank-list model.
    virtual void cleanRankInfo() = 0;
};

// The game server's clock on the client: set from the server time answers carry, run on by a
// one-second tick, and the source of the timed day events.
class ServerTime {
public:
    static constexpr int SECONDS_PER_DAY = 86400;
    // UTC+8.
    static constexpr int ZONE_OFFSET = 8 * 3600;

    // `models` may be null until an account is logged in; the clock then reads no model.
    ServerTime(EventDispatcher& dispatcher, engine::Scheduler& scheduler, const engine::Clock& clock,
               ServerTimeModels* models);
    ~ServerTime();
    ServerTime(const ServerTime&) = delete;
    ServerTime& operator=(const ServerTime&) = delete;

    // Epoch seconds from the server. Nothing (or a value that is not a finite number) leaves the
    // clock as it was. Restarts the tick, so the next one comes a second after this call.
    void resetServerTime(std::optional<double> serverTime);

    // Whole seconds; nothing before the first sync.
    std::optional<long long> getServerTime() const;
    // 0 to 86399 at UTC+8; nothing before the first sync.
    std::optional<int> getSecondsOfDay() const;
    // Seconds until local notification `id` is due, or -1 for none.
    double getNotificationDelay(int id) const;

    // Back to a fresh, unsynced clock with no tick and no models (account switch); the new
    // account's models are bound again with setModels.
    void reset();
    void setModels(ServerTimeModels* models) { models_ = models; }
    ServerTimeModels* models() const { return models_; }

    bool isSynced() const { return synced_; }

private:
    void startTick();
    void stopTick();
    void tick();
    // Day events and the click report for every second in (from, to], each at most once.
    // False when a listener resynced, reset or destroyed the clock.
    bool raiseCrossed(long long from, long long to);
    bool stillCurrent(const std::shared_ptr<bool>& alive, unsigned generation) const {
        return *alive && generation == generation_;
    }
    void dispatchSummonMark();
    int secondsOfDay(long long whole) const;
    double untilSecondOfDay(int target) const;
    double treasureDelay() const;

    EventDispatcher& dispatcher_;
    engine::Scheduler& scheduler_;
    const engine::Clock& clock_;
    ServerTimeModels* models_;

    bool synced_ = false;
    double serverTime_ = 0;
    // Every boundary second up to this one has been handled.
    long long checkedUpTo_ = 0;
    double lastClock_ = 0;
    int entry_ = 0;
    // Changes on every resync and reset, so a tick whose listeners resync stops raising.
    unsigned generation_ = 0;
    // Lets a tick notice that a listener destroyed the clock.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
