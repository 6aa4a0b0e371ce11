/*
 * Declares a festival model that keeps three JSON values behind by-value getters, beside requests
 * that take JSON fields with a callback and handlers that take an Event.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "app/activities/models/festival_model.h"

namespace ozu {

class Event;

// The sakura festival's lucky packets: the player's own packet state and the current and
// previous packets, as the server last described them.
class SakuraLuckyPacket : public FestivalModel {
public:
    static constexpr int BANNER_TIME = 7;

    using FestivalModel::FestivalModel;
    void onRegister() override;

    void loadPacketInfo(const nlohmann::json& fields, std::function<void(error)> callback);
    void loadGrabRecord(const nlohmann::json& fields, std::function<void(error)> callback);
    void sendPacket(const nlohmann::json& fields, Callback callback);
    void grabPacket(const nlohmann::json& fields, Callback callback);
    void loadPacketRecord(const nlohmann::json& fields, Callback callback);

    // Each getter hands out its own copy, so changing it leaves the model alone and later updates
    // need a new call.
    nlohmann::json getSelfState() const;
    nlohmann::json getSakuraLuckyPacketList() const;
    nlohmann::json getLastPacketList() const;

    void onLoadSakuraLuckyPacketInfo_(Event& event);
    void onBrocastSendPacket_(Event& event);
    void onBrocastFinishPacket_(Event& event);
    void onRecharge_(Event& event);

private:
    // An empty object here and empty arrays below give readers the expected JSON kind before
    // anything is stored.
    nlohmann::json selfState_ = nlohmann::json::object();
    nlohmann::json packetList_ = nlohmann::json::array();
    nlohmann::json lastPacketList_ = nlohmann::json::array();
};

}  // namespace ozu
