/*
 * Keeps the red envelope lists and the viewer's own counters, sends the envelope requests, and
 * refreshes the window or the city view when something changes. Requests go out through one helper
 * and hand the answer to the caller without storing it; the held state is replaced only by the
 * load event and extended by the two push events. After a recharge the state is asked for again,
 * then shown in the window if open, otherwise as a point in the city. The remaining methods are
 * lookups and small calculations over that state and the misc table.
 */
#include "app/social/models/red_envelope.h"

#include <algorithm>

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/json_fields.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/ui/city_host.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// An entry that gives no whole number becomes 0 instead of being skipped, so the entries after it
// keep their positions. That matters to lists addressed by position, as ofKind does.
std::vector<long long> numbersOf(const nlohmann::json& answer, const char* key) {
    std::vector<long long> out;
    const nlohmann::json& v = jsonField(answer, key);
    if (!v.is_array()) return out;
    for (const nlohmann::json& n : v) out.push_back(readWhole(n, key).value_or(0));
    return out;
}

nlohmann::json listOf(const nlohmann::json& answer, const char* key) {
    const nlohmann::json& v = jsonField(answer, key);
    return v.is_array() ? v : nlohmann::json::array();
}

// The first match wins. The pointer leads into the list itself, so appending to that list or
// replacing it can leave the pointer dangling.
const nlohmann::json* byPacketId(const nlohmann::json& list, const nlohmann::json& packetId) {
    const std::optional<long long> want = wholeNumber(packetId);
    // Without this exit an empty id would equal the empty id of an entry that has no usable
    // packet_id.
    if (!want) return nullptr;
    for (const nlohmann::json& e : list)
        if (wholeNumber(jsonField(e, "packet_id")) == want) return &e;
    return nullptr;
}

}  // namespace

RedEnvelope::RedEnvelope(ModelContext& context) : BaseModel(context) {}

void RedEnvelope::onRegister() {
    registerEvent(event::LOAD_RED_ENVELOPE_INFO, [this](Event& e) { onLoadInfo(e); });
    registerEvent(event::BROCAST_SEND_RED_ENVELOPE, [this](Event& e) { onSendPush(e); });
    registerEvent(event::BROCAST_FINISH_RED_ENVELOPE, [this](Event& e) { onFinishPush(e); });
    registerEvent(event::RECHARGE, [this](Event&) { onRecharge(); });
}

void RedEnvelope::ask(int mid, nlohmann::json fields, LoadCallback callback) {
    request(mid, std::move(fields),
            [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

// Params that are not an object, such as the {} passed by onRecharge, are sent as an empty object.
// The callback learns only the error; the lists are written by onLoadInfo.
void RedEnvelope::loadEnvelopeInfo(const nlohmann::json& params, std::function<void(error)> callback) {
    ask(mid::LOAD_RED_ENVELOPE_INFO, params.is_object() ? params : nlohmann::json::object(),
        [callback = std::move(callback)](error err, const nlohmann::json&) {
            if (callback) callback(err);
        });
}

void RedEnvelope::sendEnvelope(const nlohmann::json& params, LoadCallback callback) {
    ask(mid::SEND_RED_ENVELOPE,
        {{"id", jsonField(params, "id")},
         {"num", jsonField(params, "num")},
         {"content", jsonField(params, "content")}},
        std::move(callback));
}

void RedEnvelope::grabEnvelope(const nlohmann::json& params, LoadCallback callback) {
    ask(mid::GRAB_RED_ENVELOPE, {{"packet_id", jsonField(params, "packet_id")}}, std::move(callback));
}

void RedEnvelope::leaveMsg(const nlohmann::json& params, LoadCallback callback) {
    ask(mid::RED_PACKET_LEAVE_MSG,
        {{"packet_id", jsonField(params, "packet_id")}, {"msg", jsonField(params, "msg")}},
        std::move(callback));
}

void RedEnvelope::loadEnvelopRecord(const nlohmann::json& params, LoadCallback callback) {
    ask(mid::LOAD_RED_ENVELOPE_LOG, {{"packet_id", jsonField(params, "packet_id")}}, std::move(callback));
}

void RedEnvelope::onLoadInfo(const Event& event) {
    const nlohmann::json& answer = event.params;
    // A refusal carries none of the lists; the state the player saw stays.
    if (!answer.is_object() || isRefusal(answer)) return;
    // Each list is replaced whole, so a pushed entry that the answer lacks is gone afterwards. A
    // field that is not an array empties its list.
    selfState = numbersOf(answer, "self_info");
    redEnvelopeList = listOf(answer, "red_packets");
    // Oldest first; equal times keep the answer's order, and a packet without a time counts as 0.
    // Later pushes are appended without sorting again.
    std::stable_sort(redEnvelopeList.begin(), redEnvelopeList.end(),
                     [](const nlohmann::json& a, const nlohmann::json& b) {
                         return readWholeField(a, "time").value_or(0) < readWholeField(b, "time").value_or(0);
                     });
    lastPacketList = numbersOf(answer, "last_packets");
    finishLogList = listOf(answer, "finish_log");
    actCount = readWholeField(answer, "act_count");
}

void RedEnvelope::onSendPush(const Event& event) {
    const nlohmann::json& packet = jsonField(event.params, "msg");
    if (!packet.is_object()) return;
    redEnvelopeList.push_back(packet);
    if (RedPacketWindowHost* w = openWindow())
        w->updateEnvelopeList(packet);
    else
        showCityPoint(true);
}

// The packet stays in redEnvelopeList; only the finish log grows. With the window closed, no city
// point is shown.
void RedEnvelope::onFinishPush(const Event& event) {
    const nlohmann::json& finish = jsonField(event.params, "msg");
    if (!finish.is_object()) return;
    finishLogList.push_back(finish);
    if (RedPacketWindowHost* w = openWindow()) w->envelopeFinishRefresh(finish);
}

void RedEnvelope::onRecharge() {
    // The answer may arrive after this model is gone, so the callback tests the weak pointer
    // before it touches any member.
    std::weak_ptr<bool> alive = lifetime();
    loadEnvelopeInfo({}, [this, alive](error) {
        if (alive.expired()) return;
        if (RedPacketWindowHost* w = openWindow())
            w->updateRightList();
        else if (anySendRight())
            showCityPoint(true);
    });
}

bool RedEnvelope::anySendRight() const {
    return std::any_of(selfState.begin(), selfState.end(), [](long long n) { return n > 0; });
}

// Null when there is no window manager, no such window, or one of another type. The raw pointer
// does not keep the window alive, so use it at once and do not store it.
RedPacketWindowHost* RedEnvelope::openWindow() const {
    WindowManager* windows = context().windows();
    return windows ? dynamic_cast<RedPacketWindowHost*>(windows->getWindow("red_packet").get()) : nullptr;
}

void RedEnvelope::showCityPoint(bool shown) const {
    WindowManager* windows = context().windows();
    if (!windows) return;
    if (auto* city = dynamic_cast<CityHost*>(windows->getWindow("main_building_main").get()))
        city->showRedPacketPoint(shown);
}

const nlohmann::json* RedEnvelope::getRedEnvelopeById(const nlohmann::json& packetId) const {
    return byPacketId(redEnvelopeList, packetId);
}

const nlohmann::json* RedEnvelope::getFinishLogByPacketId(const nlohmann::json& packetId) const {
    return byPacketId(finishLogList, packetId);
}

// Kinds count from 1: in {5, 7} kind 2 gives 7, while kinds 0 and 3 give 0.
long long RedEnvelope::ofKind(const std::vector<long long>& list, long long kind) {
    return kind >= 1 && static_cast<std::size_t>(kind) <= list.size()
               ? list[static_cast<std::size_t>(kind - 1)]
               : 0;
}

// Grows the list with zeros up to the kind: setting kind 4 to 9 in {2} gives {2, 0, 0, 9}. Kinds
// below 1 are ignored.
void RedEnvelope::setOfKind(std::vector<long long>& list, long long kind, long long value) {
    if (kind < 1) return;
    if (list.size() < static_cast<std::size_t>(kind)) list.resize(static_cast<std::size_t>(kind), 0);
    list[static_cast<std::size_t>(kind - 1)] = value;
}

// The limit itself still counts as valid: with time 100 and keep 50, a packet is live at 150 and
// expired at 151.
bool RedEnvelope::isExpired(const nlohmann::json& packet, long long now, long long keep) {
    return now - readWholeField(packet, "time").value_or(0) > keep;
}

bool RedEnvelope::grabbedBy(const nlohmann::json& packet, long long playerId) {
    const nlohmann::json& players = jsonField(packet, "grab_players");
    if (!players.is_array()) return false;
    return std::any_of(players.begin(), players.end(),
                       [&](const nlohmann::json& p) { return wholeNumber(p) == playerId; });
}

long long RedEnvelope::minutesOf(long long offsetSeconds) {
    // Whole minutes plus one: 0 and 59 give 1, 60 gives 2, 125 gives 3.
    return offsetSeconds / 60 + 1;
}

std::optional<double> RedEnvelope::tableNumber(std::string_view key) const {
    return context().tables().misc->getNumber(key);
}

long long RedEnvelope::disMessageOf(std::optional<double> setting) {
    // Fewer than one would list nothing, not even the packet just pushed.
    return std::max(1LL, setting ? static_cast<long long>(*setting) : DEFAULT_DIS_MESSAGE);
}

// A missing setting gives 0, and a fraction of a second is dropped.
long long RedEnvelope::grabSeconds() const {
    return static_cast<long long>(tableNumber("redpackets_get_time").value_or(0));
}

}  // namespace ozu
