#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"

namespace ozu {

// What a notice asks of an open achievement page.
class AchievementWindowHost {
public:
    virtual ~AchievementWindowHost() = default;
    virtual void refreshWindow() = 0;
};

// The player's achievements: the list the server sends without the hidden ones, those with no
// stage finished yet, and the point level, points, rank and level awards. Records keep the
// server's form ({achieve_id, complete_time, progress}).
class Achievement : public BaseModel {
public:
    using BaseModel::BaseModel;
    using Callback = std::function<void(error, const nlohmann::json& answer)>;

    void loadAchievementInfo(nlohmann::json params, Callback callback = {});
    void deleteHideAchievements();
    void handleNewAchievementNotice(const nlohmann::json& params);
    void initialUnfinishList();
    // The highest stage with a finishing time (from 1), 0 when none is finished.
    static long long getLatestIndex(const nlohmann::json& completeTimes);
    std::optional<long long> getLatestIndexById(long long achieveId) const;
    void getAchievementAward(nlohmann::json params, Callback callback = {});
    void checkAchievement(nlohmann::json params, Callback callback = {});
    void getOfflineInfo(nlohmann::json params, Callback callback = {});

    // The level award to show: the first level from 2 not passed over (-1 in `award_status`), or
    // the highest level that carries an award; nothing when none.
    std::optional<long long> getShowAwardLev() const;
    // The first level from 2 up to the point level whose award can be taken, 0 when none.
    long long getCanAwardLev() const;
    // "2026.01.05" in the device's time zone, then the "WILL_GET" text.
    std::string createFinishedTimeString(double time) const;

    nlohmann::json achieveList = nlohmann::json::array();
    nlohmann::json unfinishList = nlohmann::json::array();
    nlohmann::json baseInfo = nlohmann::json::object();
    bool isHasNewNotice = false;

private:
    void pass(int mid, nlohmann::json params, Callback callback);
};

}  // namespace ozu
