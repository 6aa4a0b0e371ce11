#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

// What the red packet screen takes from its model while it is open.
class RedPacketWindowHost {
public:
    virtual ~RedPacketWindowHost() = default;
    virtual void updateEnvelopeList(const nlohmann::json& packet) = 0;
    virtual void envelopeFinishRefresh(const nlohmann::json& finish) = 0;
    virtual void updateRightList() = 0;
};

// RED_ENVELOPE: the red packet activity as the server last told it: the sending rights and last
// packet of each kind (element k-1 for kind k), the packets oldest first, the grabbed-out records
// and the activity count that keys the opened marks.
class RedEnvelope : public BaseModel, public RedEnvelopeAccess {
public:
    static constexpr long long DEFAULT_DIS_MESSAGE = 5;

    explicit RedEnvelope(ModelContext& context);
    void onRegister() override;

    void loadEnvelopeInfo(const nlohmann::json& params, std::function<void(error)> callback) override;
    void sendEnvelope(const nlohmann::json& params, LoadCallback callback);
    void grabEnvelope(const nlohmann::json& params, LoadCallback callback);
    void leaveMsg(const nlohmann::json& params, LoadCallback callback);
    void loadEnvelopRecord(const nlohmann::json& params, LoadCallback callback);
    bool anySendRight() const override;

    const std::vector<long long>& getSelfState() const { return selfState; }
    const nlohmann::json& getRedEnvelopeList() const { return redEnvelopeList; }
    const std::vector<long long>& getLastPacketList() const { return lastPacketList; }
    const nlohmann::json& getFinishLogList() const { return finishLogList; }
    std::optional<long long> getActCount() const { return actCount; }
    const nlohmann::json* getRedEnvelopeById(const nlohmann::json& packetId) const;
    const nlohmann::json* getFinishLogByPacketId(const nlohmann::json& packetId) const;
    // The entry of a kind (1 up); 0 when the list has none.
    static long long ofKind(const std::vector<long long>& list, long long kind);
    static void setOfKind(std::vector<long long>& list, long long kind, long long value);

    // A packet is expired once more than `keep` seconds old.
    static bool isExpired(const nlohmann::json& packet, long long now, long long keep);
    static bool grabbedBy(const nlohmann::json& packet, long long playerId);
    // The minutes a grabbed-out packet took, as its line shows them.
    static long long minutesOf(long long offsetSeconds);
    // How many packets the screen lists (the misc setting, never below 1) and how long one can be
    // grabbed.
    long long disMessage() const { return disMessageOf(tableNumber("redpackets_dis_message")); }
    static long long disMessageOf(std::optional<double> setting);
    long long grabSeconds() const;

    std::vector<long long> selfState;
    nlohmann::json redEnvelopeList = nlohmann::json::array();
    std::vector<long long> lastPacketList;
    nlohmann::json finishLogList = nlohmann::json::array();
    std::optional<long long> actCount;

private:
    void onLoadInfo(const Event& event);
    void onSendPush(const Event& event);
    void onFinishPush(const Event& event);
    void onRecharge();
    RedPacketWindowHost* openWindow() const;
    void showCityPoint(bool shown) const;
    std::optional<double> tableNumber(std::string_view key) const;
    void ask(int mid, nlohmann::json fields, LoadCallback callback);
};

}  // namespace ozu
