#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/mission_type.h"
#include "app/model/base_model.h"
#include "app/model/self_player.h"

namespace ozu {

// One mission as the server reports it.
struct MissionRecord {
    bool isOpen = false;
    bool isAward = false;
    bool isComplete = false;
    long long count = 0;
};
using MissionBucket = std::map<long long, MissionRecord>;

// The daily and main missions, the activity points with their chests, the display lists of the
// mission window and the mission red mark of the city's bottom bar.
class Mission : public BaseModel, public DailyResettable {
public:
    static constexpr int DAY_CHESTS = 5;
    static constexpr int WEEK_CHESTS = 2;
    static constexpr long long DAY_CHEST_POINTS = 30;
    static constexpr long long WEEK_CHEST_POINTS = 500;
    // The second of the day at which the daily missions renew, and the preview of activity meals.
    static constexpr long long RENEW_SECOND = 18000;
    static constexpr long long ACTIVITY_MEAL_PREVIEW = 7200;

    explicit Mission(ModelContext& context);
    ~Mission() override;

    void onRegister() override;
    void onDailyReset() override { isLoaded.reset(); }

    using Callback = std::function<void(error, const nlohmann::json& answer)>;
    void loadMissionInfo(std::function<void(error)> callback = {});
    void loadMission();
    void onLoadMission_(Event& event);
    void onMissionEvent(const nlohmann::json& list);
    void updateMissions(const nlohmann::json& list);
    void DispatchChanges();
    void checkAward();
    bool canAward(MissionType kind) const;
    bool canAwardDaily() const;
    long long getCanAwardNum(MissionType kind) const;
    long long totalAwardNum_() const;
    void updateHuoyueInfo(const nlohmann::json& info);
    void addHuoyue(long long points);

    MissionBucket* getMissionInfoByType(MissionType kind);
    MissionBucket& getDailyMissions() { return buckets_[MissionType::DAILY]; }
    MissionBucket& getMainMissions() { return buckets_[MissionType::MAIN]; }
    const MissionRecord* getDailyMission(long long id) const;
    const MissionRecord* getMainMission(long long id) const;

    std::vector<long long> reloadDailyMissions();
    std::vector<long long> reloadMainMissions();
    std::vector<long long> getMissionIDs(const MissionBucket& bucket) const;
    // The time-of-day filter of the daily list at a second of the day (UTC+8).
    std::vector<long long> processDailyMissionIDs(const std::vector<long long>& ids, long long now);
    std::vector<long long> sortMissions(const MissionBucket& bucket, std::vector<long long> ids) const;
    bool isMealTypeExpose(long long id, long long now) const;
    bool isActivityMealShow(long long id, long long now) const;
    std::optional<long long> leftTime() const { return leftTime_; }
    bool hasNotice(MissionType) const { return false; }

    void getMissionReward(const nlohmann::json& params, Callback callback = {});
    void getDayActiveReward(const nlohmann::json& params, Callback callback = {});
    void getWeekActiveReward(const nlohmann::json& params, Callback callback = {});
    void addItems(const nlohmann::json& answer);

    std::optional<long long> dayHuoyue, weekHuoyue;
    std::optional<std::vector<long long>> dayAward, weekAward;
    std::optional<bool> isLoaded;
    bool hasAward = false, hasDailyAward = false, hasMissionAward = false;
    std::vector<long long> dailyMissionIDs, mainMissionIDs;

private:
    std::optional<MissionType> kindOf(long long id) const;
    void claim(int mid, const nlohmann::json& params, std::function<void(nlohmann::json&)> apply,
               Callback callback);
    void afterList(error err, const nlohmann::json& answer);
    // A chest claim: on success the chest's entry of `taken` is marked.
    void chestReward(int mid, const nlohmann::json& params, std::optional<std::vector<long long>>& taken,
                     int chests, Callback callback);

    std::map<MissionType, MissionBucket> buckets_;
    std::optional<long long> leftTime_;
    // The renewal timers of the list answers, ended with the model.
    std::vector<int> timers_;
};

}  // namespace ozu
