#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/activities.h"
#include "app/model/activity_marks.h"
#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

// One activity record as the server sent it. The model's list, the activities window's copy of it
// and the pages share the records, so a page's patch after a claim is what all of them read until
// the next list replaces the record.
using ActivityRecord = std::shared_ptr<nlohmann::json>;
using ActivityList = std::vector<ActivityRecord>;
using ActivityListPtr = std::shared_ptr<ActivityList>;

// The red-mark bits of an activity: a reward can be claimed, never opened, started today.
inline constexpr long long GET_AWARD_STATE = 1;
inline constexpr long long NEW_ACTIVITY_STATE = 2;
inline constexpr long long TODAY_OPEN_STATE = 4;

struct RedMarkEntry {
    long long state = 0;
    // 1 once the start-day mark was cleared (the local record's flag).
    int flag = 0;
};

// What the model and the player model ask of the open activities window.
class ActivitiesWindowHost {
public:
    virtual ~ActivitiesWindowHost() = default;
    virtual void setActivities(ActivityListPtr list) = 0;
    // The list index of the page shown, 0 for none.
    virtual int count() const = 0;
    virtual void setCount(int count) = 0;
    virtual void setLastClickActivity(std::optional<int> index) = 0;
    virtual void leftLayout(int count) = 0;
    virtual void rightLayout() = 0;
    // The answer of the page the window holds for the activity; nothing when it holds none.
    virtual std::optional<bool> openedPageShows(long long activityId) = 0;
};

// Whether the page of an activity wants to be shown; nothing when the activity has no page.
using ActivityPageProbe = std::function<std::optional<bool>(long long activityId, int index)>;

// The activities the server runs for the player: the list of the last full load, sorted for
// showing, a red-mark state per activity, the requests that load, claim and buy, and the relays
// of list changes into the open activities window. List indexes count from 1; 0 means none.
// (The class name differs from the model's kind because the activity ids' enumeration holds it.)
class ActivitiesModel : public BaseModel, public ActivityAccess, public ActivityMarksAccess {
public:
    static constexpr std::string_view WINDOW = "activities";

    explicit ActivitiesModel(ModelContext& context);
    void onRegister() override;

    // The activities feature tells the model which activities have a page.
    void setPageProbe(ActivityPageProbe probe) { probe_ = std::move(probe); }

    // Requests. Each callback hears the result code and the answer as the connection gave them.
    void loadActivities(LoadCallback callback) override;
    // {activity_id}: one record, which the list takes (see onLoadSingleActivity_).
    void loadSingleActivity(const nlohmann::json& params, LoadCallback callback) override;
    // {activity_ids}: a map from the id as text to its record; the list stays as it is.
    void loadMutiActivity(const nlohmann::json& params, LoadCallback callback);
    // Without an award id the request carries none.
    void getActivityReward(long long activityId, std::optional<long long> awardId, LoadCallback callback);
    void getActivityReward2(long long activityId, long long awardId, long long subAwardId,
                            LoadCallback callback);
    void buyFund(LoadCallback callback);
    void selectExternalAward(const nlohmann::json& params, LoadCallback callback);

    // An ACTIVITIES answer: the list replaced, sorted and its marks rebuilt; a list of another
    // length is relayed into the open window. An answer without a list changes nothing.
    void onLoadActivities_(const nlohmann::json& answer);
    // One record: it replaces the record of its id, or goes in front of the last record.
    void onLoadSingleActivity_(const nlohmann::json& record);
    // A recharge: the list again, then the open window rebuilds from it.
    void reloadAfterRecharge();

    // Queries.
    const ActivityListPtr& getActivitiesList() const { return list_; }
    // The list as one JSON array (copies), for readers that want plain records.
    nlohmann::json listJson() const;
    // The record of that id, or null.
    ActivityRecord getActivityInfo(long long activityId) const;
    std::optional<nlohmann::json> record(Activities id) const;
    const RedMarkEntry* getRedMarkMap(long long key) const;
    const std::map<long long, RedMarkEntry>& redMarkMap() const { return redMarkMap_; }
    bool isRedMark() const { return isRedMark_; }
    bool vipFlag() const { return vipFlag_; }
    std::optional<long long> currentClickActivity() const { return currentClickActivity_; }
    bool isActivityShow(long long activityId, int index);
    bool activityVanishCheck(const nlohmann::json& record, int index);
    int getShowActivityCount();
    bool isActivityOpen(long long activityId) const;
    std::optional<std::pair<long long, long long>> getActivityTimeInterVal(long long activityId) const;
    void setActivityCount(long long count) { activityCount_ = count; }
    long long getActivityCount() const { return activityCount_; }
    // The kite and scratch-card festivals, asked by their models: shown while their activity is
    // listed, open and running now.
    bool isKiteShow() const;
    bool isScratchCardShow() const;
    // The city's point: each record's state in list order.
    std::vector<long long> redMarkStates() const override;

    // Marks. Action 1: the activity's tab was opened; action 2: one of its rewards was claimed.
    void clearRedMarkState(long long key, int actionType);
    void refreshRedMark();
    void vipchange(Event& event);

    // The festival activities the two tests above look for (they run under these ids).
    static constexpr long long KITE_ACTIVITY = 1037;
    static constexpr long long SCRATCH_CARD_ACTIVITY = 1038;

private:
    ActivitiesWindowHost* window() const;
    long long now() const;
    long long playerId() const;
    ActivityPlayerFacts playerFacts() const;
    bool festivalShown(long long activityId) const;
    void setList(ActivityListPtr list);
    void relayNewList();
    void reloadList() { loadActivities({}); }

    ActivityListPtr list_ = std::make_shared<ActivityList>();
    std::map<long long, RedMarkEntry> redMarkMap_;
    bool isRedMark_ = false;
    bool vipFlag_ = false;
    std::optional<long long> currentClickActivity_;
    long long activityCount_ = 0;
    ActivityPageProbe probe_;
};

}  // namespace ozu
