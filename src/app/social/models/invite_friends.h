#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

class InviteMissionTable;
class SelfPlayer;

// INVITE_FRIENDS_INFOS: the player's invite code, who invited him, the players he invited and his
// invite missions; every new mission list sets the player's invite award flag again.
class InviteFriends : public BaseModel, public InviteInfosAccess {
public:
    // From this level on a code can no longer be entered.
    static constexpr long long LEV_LIMIT = 50;
    enum MissionType { INVITE_FRIEND_NUM = 1, FRIEND_LEVEL = 3, FRIEND_VIP_LEVEL = 5 };

    explicit InviteFriends(ModelContext& context);
    void onRegister() override;

    void loadInviteInfos(std::function<void(error)> callback) override;
    void onLoadInviteInfos_(const Event& event) override;
    void getMissionReward(const nlohmann::json& params, LoadCallback callback);
    void onGetMissionReward_(const Event& event);
    void refreshRedMark(const nlohmann::json& missions);
    bool isInviteRedMarkShow() const;

    const nlohmann::json& getInviteMissions() const { return inviteMissions; }
    const nlohmann::json& getInviteFriends() const { return inviteFriends; }
    const std::string& getInviteCode() const { return inviteCode; }
    long long getInvitorID() const { return invitorId; }
    const std::string& getInvitorName() const { return invitorName; }
    void setInvitorName(std::string name) { invitorName = std::move(name); }
    void setInvitorId(long long id) { invitorId = id; }

    // How far the invited players have come for a mission, uncapped; and its target count.
    static long long progress(const InviteMissionTable& table, long long missionId,
                              const nlohmann::json& friends);
    static long long target(const InviteMissionTable& table, long long missionId);
    // The missions with the claimable ones first, the server's order kept inside each group.
    static nlohmann::json sortedMissions(const nlohmann::json& missions);

    nlohmann::json inviteMissions = nlohmann::json::array();
    nlohmann::json inviteFriends = nlohmann::json::array();
    std::string inviteCode;
    long long invitorId = 0;
    std::string invitorName;

private:
    SelfPlayer* player_ = nullptr;
};

}  // namespace ozu
