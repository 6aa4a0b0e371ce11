#pragma once

#include <nlohmann/json.hpp>

#include "app/activities/models/festival_model.h"
#include "app/model/model_access.h"

namespace ozu {

// The single-day festival: the player paired with a fellow, their applications, removals, missions,
// fights and ranks. The record comes with the activities' single load.
class SingleDay : public FestivalModel, public SingleDayAccess {
public:
    using FestivalModel::FestivalModel;

    // The record, asked for the festival alone whatever the params hold; the callback runs only
    // when one came.
    void loadInfo(const nlohmann::json& params, std::function<void()> callback) override;

    // Callback only on OK.
    void getRecommendFellows(const nlohmann::json& params, Callback callback);
    // The rest call back with every result.
    void getApplyList(const nlohmann::json& params, Callback callback);
    void getRankInfo(const nlohmann::json& params, Callback callback);
    void searchPlayers(const nlohmann::json& params, Callback callback);
    void applyFellow(const nlohmann::json& params, Callback callback);
    void acceptFellow(const nlohmann::json& params, Callback callback);
    void cancelApply(const nlohmann::json& params, Callback callback);
    void removeFellow(const nlohmann::json& params, Callback callback);
    void acceptRemove(const nlohmann::json& params, Callback callback);
    void denyRemove(const nlohmann::json& params, Callback callback);
    void openMission(const nlohmann::json& params, Callback callback);
    void startFight(const nlohmann::json& params, Callback callback);
    void fightResult(const nlohmann::json& params, Callback callback);
    void forceDeletePartener(const nlohmann::json& params, Callback callback);
    void addPartener(const nlohmann::json& params, Callback callback);
    void selectTask(const nlohmann::json& params, Callback callback);

    // Whether the mark is on; handed to the top bar when it is open.
    bool updateRedMark();
    void updateSingleDayWindow();
    void refreshRedMark() {}
    // The fellow and the removal state into the player's state variables.
    void refreshStateInfo();

    // Null until the first record.
    const nlohmann::json& activity() const { return activity_; }
    const nlohmann::json& details() const { return details_; }
    bool isApplyRedMarkShow() const { return applyRedMark_; }
    const nlohmann::json& applyList() const { return applyList_; }

private:
    // Replaces the named fields of the details by the answer's.
    void replace(const nlohmann::json& answer, std::initializer_list<const char*> keys);
    void sendReplacing(int mid, const nlohmann::json& params, Callback callback,
                       std::initializer_list<const char*> keys);

    nlohmann::json activity_;
    nlohmann::json details_;
    bool applyRedMark_ = false;
    nlohmann::json applyList_ = nlohmann::json::array();
};

}  // namespace ozu
