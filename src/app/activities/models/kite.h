#pragma once

#include <array>

#include <nlohmann/json.hpp>

#include "app/activities/models/festival_model.h"

namespace ozu {

class Event;

// The kite festival: per kind, the kites the player may still send and has sent, the current and
// the previous kites, and the grabs of the day. Broadcasts only reach the windows.
class Kite : public FestivalModel {
public:
    enum SELF_STATE { INITIAL = 0, FIRST_CAN_SEND = 1, CAN_SEND_AGIN = 2, GO_TO_CHARGE = 3 };
    // The bag item of each kind 1 to 3; its count is what the player may still send.
    static constexpr std::array<long long, 3> kiteItemIDList{50001091, 50001092, 50001093};
    static constexpr int BANNER_TIME = 7;

    using FestivalModel::FestivalModel;
    void onRegister() override;

    // The answer reaches the state through the info event, before the callback.
    void loadKiteInfo(const nlohmann::json& fields, std::function<void(error)> callback);
    void loadGrabRecord(const nlohmann::json& fields, Callback callback);
    void sendKite(const nlohmann::json& fields, Callback callback);
    void grabKite(const nlohmann::json& fields, Callback callback);
    void anserQuestion(const nlohmann::json& fields, Callback callback);
    void loadKiteRecord(const nlohmann::json& fields, Callback callback);
    // The list is the same for everyone: nothing of the caller's is sent.
    void getElectionList(const nlohmann::json& fields, Callback callback);
    void signUpKiteKing(const nlohmann::json& fields, Callback callback);
    void kiteKingVote(const nlohmann::json& fields, Callback callback);

    const nlohmann::json& getSelfState() const { return selfState_; }
    nlohmann::json getCanSendNum() const { return listOrEmpty(canSendNum_); }
    nlohmann::json getHaveSend() const { return listOrEmpty(haveSend_); }
    nlohmann::json getKiteList() const { return listOrEmpty(kiteList_); }
    nlohmann::json getLastKiteList() const { return listOrEmpty(lastKiteList_); }
    const nlohmann::json& grabPacketId() const { return grabPacketId_; }
    const nlohmann::json& dailyGrabTimes() const { return dailyGrabTimes_; }
    long long totalSend() const { return totalSend_; }
    bool isHaveKitesToSend() const;
    void initSelfState();

    void onLoadKiteInfo_(Event& event);
    void onBrocastSendKite_(Event& event);
    void onBrocastFinishKite_(Event& event);
    void onRecharge_(Event& event);

private:
    static nlohmann::json listOrEmpty(const nlohmann::json& v) {
        return v.is_array() ? v : nlohmann::json::array();
    }

    nlohmann::json canSendNum_ = nlohmann::json::array();
    nlohmann::json haveSend_ = nlohmann::json::array();
    nlohmann::json kiteList_ = nlohmann::json::array();
    nlohmann::json lastKiteList_ = nlohmann::json::array();
    nlohmann::json grabPacketId_;
    nlohmann::json dailyGrabTimes_ = 0;
    nlohmann::json selfState_ = nlohmann::json::array({INITIAL, INITIAL, INITIAL});
    long long totalSend_ = 0;
};

}  // namespace ozu
