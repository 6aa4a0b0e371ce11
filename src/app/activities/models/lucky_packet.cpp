/*
 * Keeps the player's packet state and the current and previous packet lists as the server last
 * sent them. They change only when a LOAD_GIFT_PACKETS_INFO event arrives; sending or grabbing a
 * packet leaves them alone, so a caller that needs fresh lists must load again. Broadcasts go to
 * the lucky_packet window if it takes them, and a new packet is otherwise announced in the top
 * bar.
 */
#include "app/activities/models/lucky_packet.h"

#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/model/activities.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/translation_table.h"

namespace ozu {

namespace {

// Adapts a callback that wants only the result code to the form send expects. An empty callback is
// accepted and skipped when the answer comes.
std::function<void(error, const nlohmann::json&)> codeOnly(std::function<void(error)> callback) {
    return [callback = std::move(callback)](error e, const nlohmann::json&) {
        if (callback) callback(e);
    };
}

}  // namespace

void SakuraLuckyPacket::onRegister() {
    registerEvent(event::LOAD_GIFT_PACKETS_INFO, &SakuraLuckyPacket::onLoadSakuraLuckyPacketInfo_);
    registerEvent(event::BROCAST_SEND_GIFT_PACKETS, &SakuraLuckyPacket::onBrocastSendPacket_);
    registerEvent(event::BROCAST_FINISH_GIFT_PACKETS, &SakuraLuckyPacket::onBrocastFinishPacket_);
    registerEvent(event::RECHARGE, &SakuraLuckyPacket::onRecharge_);
}

void SakuraLuckyPacket::loadPacketInfo(const nlohmann::json& fields, std::function<void(error)> callback) {
    send(mid::LOAD_GIFT_PACKETS_INFO, fields, codeOnly(std::move(callback)));
}

// Sends the same message as loadPacketRecord, but drops the caller's fields and reports only the
// code, not the answer.
void SakuraLuckyPacket::loadGrabRecord(const nlohmann::json&, std::function<void(error)> callback) {
    send(mid::LOAD_GIFT_PACKETS_LOG, {}, codeOnly(std::move(callback)));
}

void SakuraLuckyPacket::sendPacket(const nlohmann::json& fields, Callback callback) {
    send(mid::SEND_GIFT_PACKETS, fields, std::move(callback));
}

void SakuraLuckyPacket::grabPacket(const nlohmann::json& fields, Callback callback) {
    send(mid::GRAB_GIFT_PACKETS, fields, std::move(callback));
}

void SakuraLuckyPacket::loadPacketRecord(const nlohmann::json& fields, Callback callback) {
    send(mid::LOAD_GIFT_PACKETS_LOG, fields, std::move(callback));
}

// An object here, unlike the two lists below: before the first load, or after an answer without
// self_info, the caller gets an empty object instead of null.
nlohmann::json SakuraLuckyPacket::getSelfState() const {
    return selfState_.is_object() ? selfState_ : nlohmann::json::object();
}

nlohmann::json SakuraLuckyPacket::getSakuraLuckyPacketList() const {
    return packetList_.is_array() ? packetList_ : nlohmann::json::array();
}

nlohmann::json SakuraLuckyPacket::getLastPacketList() const {
    return lastPacketList_.is_array() ? lastPacketList_ : nlohmann::json::array();
}

void SakuraLuckyPacket::onLoadSakuraLuckyPacketInfo_(Event& e) {
    const nlohmann::json& a = e.params;
    // A refusal keeps the held state. An accepted answer replaces all three values, and a missing
    // one becomes null, which the getters turn into an empty object or list.
    if (!a.is_object() || isRefusal(a)) return;
    selfState_ = a.value("self_info", nlohmann::json());
    packetList_ = a.value("red_packets", nlohmann::json());
    lastPacketList_ = a.value("last_packets", nlohmann::json());
}

void SakuraLuckyPacket::onBrocastSendPacket_(Event& e) {
    // When the window takes the update, neither banner nor red mark is shown.
    if (relay("lucky_packet", "updatePacketList", e.params)) return;
    const nlohmann::json& p = e.params;
    if (p.is_object() && p.contains("msg") && p["msg"].is_object()) {
        const nlohmann::json& msg = p["msg"];
        // A missing or non-text name leaves the text empty, so the banner then shows the
        // translated phrase alone.
        std::string text = msg.contains("player_name") && msg["player_name"].is_string()
                               ? msg["player_name"].get<std::string>()
                               : std::string();
        text += context().tables().translation->translation("PACKET_BROCAST");
        relay("main_scene_top", "showBroadcast", {{"msg", text}, {"time", BANNER_TIME}});
    }
    relay("main_scene_top", "showPacketRedMark", true);
}

void SakuraLuckyPacket::onBrocastFinishPacket_(Event& e) {
    // The refresh goes first, and the list update follows only if the window took it.
    if (relay("lucky_packet", "packetFinishRefresh", e.params))
        relay("lucky_packet", "updatePacketList", e.params);
}

void SakuraLuckyPacket::onRecharge_(Event& e) {
    auto* activities = context().models().load<ActivitiesModel>(ModelType::ACTIVITIES);
    if (!activities || !activities->isScratchCardShow()) return;
    // The params are copied into the callback because the event may be gone when the answer comes.
    // The code is ignored, so the window updates its list after a failed reload too.
    loadPacketInfo({}, [this, event = e.params](error) { relay("lucky_packet", "updateRightList", event); });
}

}  // namespace ozu
