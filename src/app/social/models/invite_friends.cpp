/*
 * Keeps the player's invite missions, invited friends, code and inviter as the server last
 * reported them. The two request methods only send and pass the outcome to their callback; the
 * stored state changes in the event handlers set up by onRegister(). Both handlers replace the
 * lists and then refresh the red mark on the player. The static functions work only from their
 * arguments and compute a mission's target, progress and place in the list.
 */
#include "app/social/models/invite_friends.h"

#include <algorithm>

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/invite_mission_table.h"

namespace ozu {

namespace {

// Anything but an array becomes an empty one, so the stored lists can be iterated without a type
// check.
nlohmann::json listField(const nlohmann::json& answer, const char* key) {
    const nlohmann::json& v = jsonField(answer, key);
    return v.is_array() ? v : nlohmann::json::array();
}

// Only the JSON boolean true counts; the number 1 or a missing field does not.
bool claimable(const nlohmann::json& mission) {
    return jsonField(mission, "can_award") == true;
}

}  // namespace

InviteFriends::InviteFriends(ModelContext& context) : BaseModel(context) {}

void InviteFriends::onRegister() {
    // The player is fetched before the handlers are registered, because each ends in
    // refreshRedMark(), which writes to it.
    player_ = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    registerEvent(event::LOAD_INVITE_INFOS, [this](Event& e) { onLoadInviteInfos_(e); });
    registerEvent(event::GET_MISSION_REWARD, [this](Event& e) { onGetMissionReward_(e); });
}

void InviteFriends::loadInviteInfos(std::function<void(error)> callback) {
    request(mid::LOAD_INVITE_INFOS, nlohmann::json::object(),
            [callback = std::move(callback)](error err, const nlohmann::json&, const nlohmann::json&) {
                if (callback) callback(err);
            });
}

void InviteFriends::onLoadInviteInfos_(const Event& event) {
    const nlohmann::json& answer = event.params;
    // A refused or malformed answer leaves the earlier state and the red mark untouched.
    if (!answer.is_object() || isRefusal(answer)) return;
    inviteMissions = listField(answer, "missions");
    inviteFriends = listField(answer, "invite_players");
    const nlohmann::json& code = jsonField(answer, "invite_code");
    inviteCode = code.is_string() ? code.get<std::string>() : std::string();
    // 0 stands for no inviter, and also for an id that cannot be read.
    invitorId = readWholeField(answer, "invitor_id").value_or(0);
    const nlohmann::json& name = jsonField(answer, "invitor_name");
    invitorName = name.is_string() ? name.get<std::string>() : std::string();
    refreshRedMark(inviteMissions);
}

void InviteFriends::getMissionReward(const nlohmann::json& params, LoadCallback callback) {
    // Only mission_id is taken over from params; other fields are not sent.
    request(mid::GET_INVITE_AWARD, {{"mission_id", jsonField(params, "mission_id")}},
            [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

void InviteFriends::onGetMissionReward_(const Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || isRefusal(answer)) return;
    // This answer nests the fresh lists in new_infos. The invite code and the inviter are not read
    // from it and keep their values.
    const nlohmann::json& infos = jsonField(answer, "new_infos");
    if (!infos.is_object()) return;
    inviteMissions = listField(infos, "missions");
    inviteFriends = listField(infos, "invite_players");
    refreshRedMark(inviteMissions);
}

// The mark goes on when at least one mission is claimable, and off for an empty list or a value
// that is no array.
void InviteFriends::refreshRedMark(const nlohmann::json& missions) {
    const bool any = missions.is_array() && std::any_of(missions.begin(), missions.end(), claimable);
    if (player_) player_->setInvite(any);
}

bool InviteFriends::isInviteRedMarkShow() const {
    return std::any_of(inviteMissions.begin(), inviteMissions.end(), claimable);
}

// The first condition number is the count to reach; a mission without conditions has target 0.
long long InviteFriends::target(const InviteMissionTable& table, long long missionId) {
    const std::vector<double>& need = table.condition(missionId);
    return need.empty() ? 0 : static_cast<long long>(need[0]);
}

// The second condition number is the threshold each friend must meet. With conditions {3, 10} and
// type FRIEND_LEVEL, friends of level 8, 10 and 15 give progress 2 toward a target of 3. A friend
// without the field counts as 0, and the result is not capped at the target.
long long InviteFriends::progress(const InviteMissionTable& table, long long missionId,
                                  const nlohmann::json& friends) {
    if (!friends.is_array()) return 0;
    const std::vector<double>& need = table.condition(missionId);
    const double threshold = need.size() > 1 ? need[1] : 0;
    auto atLeast = [&](const char* key) {
        return static_cast<long long>(
            std::count_if(friends.begin(), friends.end(), [&](const nlohmann::json& f) {
                return static_cast<double>(readWholeField(f, key).value_or(0)) >= threshold;
            }));
    };
    switch (static_cast<long long>(table.type(missionId))) {
        case INVITE_FRIEND_NUM:
            // Counts the whole list; the threshold plays no part for this type.
            return static_cast<long long>(friends.size());
        case FRIEND_LEVEL:
            return atLeast("lev");
        case FRIEND_VIP_LEVEL:
            return atLeast("vip");
        default:
            return 0;
    }
}

// Two passes put claimable missions first and keep the given order inside both groups: with only B
// and D claimable, A B C D becomes B D A C.
nlohmann::json InviteFriends::sortedMissions(const nlohmann::json& missions) {
    nlohmann::json out = nlohmann::json::array();
    if (!missions.is_array()) return out;
    for (const nlohmann::json& m : missions)
        if (claimable(m)) out.push_back(m);
    for (const nlohmann::json& m : missions)
        if (!claimable(m)) out.push_back(m);
    return out;
}

}  // namespace ozu
