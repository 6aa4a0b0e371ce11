/*
 * Tracks, for each kind of kite, how many the player may still send and how many were sent, and
 * derives from these two lists a state per kind and a total. The lists are loaded whole through
 * the LOAD_KITES_INFO event, and a successful send adjusts them locally. Code that changes either
 * list must call initSelfState afterwards, or the derived values go stale. Kinds count from 1
 * while the lists are indexed from 0. Broadcasts and recharges are passed on to the windows by
 * operation name.
 */
#include "app/activities/models/kite.h"

#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/model/activities.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/festival_tables.h"
#include "app/tables/translation_table.h"

namespace ozu {

namespace {

// A value that is no list, an index past the end and an unreadable entry all count as 0, so two
// lists of different lengths can be read side by side.
long long countAt(const nlohmann::json& list, std::size_t i) {
    if (!list.is_array() || i >= list.size()) return 0;
    return wholeNumber(list[i]).value_or(0);
}

}  // namespace

void Kite::onRegister() {
    registerEvent(event::LOAD_KITES_INFO, &Kite::onLoadKiteInfo_);
    registerEvent(event::BROCAST_SEND_KITES, &Kite::onBrocastSendKite_);
    registerEvent(event::BROCAST_FINISH_KITES, &Kite::onBrocastFinishKite_);
    registerEvent(event::RECHARGE, &Kite::onRecharge_);
}

// Gives send no update of its own, because onLoadKiteInfo_ takes in the answer; the callback gets
// only the result code.
void Kite::loadKiteInfo(const nlohmann::json& fields, std::function<void(error)> callback) {
    send(mid::LOAD_KITES_INFO, fields, [callback = std::move(callback)](error e, const nlohmann::json&) {
        if (callback) callback(e);
    });
}

void Kite::loadGrabRecord(const nlohmann::json& fields, Callback callback) {
    send(mid::LOAD_KITES_LOG, fields, std::move(callback));
}

void Kite::sendKite(const nlohmann::json& fields, Callback callback) {
    // Read before sending, since the update runs on the answer and gets none of the request's
    // fields.
    const long long kind = readWholeField(fields, "id").value_or(0);
    const long long num = readWholeField(fields, "num").value_or(0);
    send(mid::SEND_KITES, fields, std::move(callback), [this, kind, num](const nlohmann::json&) {
        // A kind the lists do not count is left alone.
        if (kind < 1 || static_cast<std::size_t>(kind) > canSendNum_.size() ||
            static_cast<std::size_t>(kind) > haveSend_.size())
            return;
        const auto i = static_cast<std::size_t>(kind - 1);
        // Sending 3 of kind 2 with 5 left and 1 sent gives index 1, 4 sent and 2 left; the bag
        // item 50001092 is then set to 2.
        haveSend_[i] = countAt(haveSend_, i) + num;
        canSendNum_[i] = countAt(canSendNum_, i) - num;
        // Must follow both changes, as it reads the two lists together.
        initSelfState();
        // The lists may count more kinds than there are bag items; such a kind has its counts
        // updated but no item to set.
        if (kind > static_cast<long long>(kiteItemIDList.size())) return;
        if (auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
            if (Backpack* bag = self->getBackpack())
                bag->setItemNumByID(kiteItemIDList[i], countAt(canSendNum_, i));
    });
}

void Kite::grabKite(const nlohmann::json& fields, Callback callback) {
    send(mid::GRAB_KITES, fields, std::move(callback));
}

void Kite::anserQuestion(const nlohmann::json& fields, Callback callback) {
    send(mid::ANS_KITE_QUESTION, fields, std::move(callback));
}

void Kite::loadKiteRecord(const nlohmann::json& fields, Callback callback) {
    send(mid::LOAD_SEND_KITES_LOG, fields, std::move(callback));
}

void Kite::getElectionList(const nlohmann::json&, Callback callback) {
    // send turns fields that are not an object into an empty one, so this request goes out without
    // any.
    send(mid::LOAD_KITE_KING_INFO, {}, std::move(callback));
}

void Kite::signUpKiteKing(const nlohmann::json& fields, Callback callback) {
    send(mid::SIGN_UP_KITE_KING, fields, std::move(callback));
}

void Kite::kiteKingVote(const nlohmann::json& fields, Callback callback) {
    send(mid::kITE_KING_VOTE, fields, std::move(callback));
}

bool Kite::isHaveKitesToSend() const {
    for (std::size_t i = 0; canSendNum_.is_array() && i < canSendNum_.size(); ++i)
        if (countAt(canSendNum_, i) != 0) return true;
    return false;
}

// Starts from three INITIAL states, so the list has at least three entries even when fewer kinds
// are counted; further kinds are appended. With 0, 2, 0 left and 4, 0, 0 sent, the states are
// GO_TO_CHARGE, FIRST_CAN_SEND and INITIAL, and the total is 4.
void Kite::initSelfState() {
    selfState_ = nlohmann::json::array({INITIAL, INITIAL, INITIAL});
    totalSend_ = 0;
    const std::size_t kinds = canSendNum_.is_array() ? canSendNum_.size() : 0;
    for (std::size_t i = 0; i < kinds; ++i) {
        const long long c = countAt(canSendNum_, i);
        const long long h = countAt(haveSend_, i);
        // For counts of 0 or more, this is what the tests below leave over: none left to send but
        // some already sent.
        SELF_STATE s = GO_TO_CHARGE;
        if (c == 0 && h == 0)
            s = INITIAL;
        else if (c > 0 && h == 0)
            s = FIRST_CAN_SEND;
        else if (c > 0 && h > 0)
            s = CAN_SEND_AGIN;
        if (i < selfState_.size())
            selfState_[i] = s;
        else
            selfState_.push_back(s);
        totalSend_ += h;
    }
}

void Kite::onLoadKiteInfo_(Event& e) {
    const nlohmann::json& a = e.params;
    // A refused answer or one without the player's part changes nothing, so the last good state
    // stays.
    if (!a.is_object() || isRefusal(a) || !a.contains("self_info") || !a["self_info"].is_object()) return;
    const nlohmann::json& self = a["self_info"];
    auto field = [](const nlohmann::json& r, const char* key) {
        return r.contains(key) ? r[key] : nlohmann::json();
    };
    // The counts still to send sit under a second self_info inside the first. Missing lists become
    // null here, and the list getters turn that into an empty list.
    canSendNum_ = field(self, "self_info");
    haveSend_ = field(self, "have_send");
    grabPacketId_ = field(self, "grab_packet_id");
    dailyGrabTimes_ = self.contains("daily_grab_times") ? self["daily_grab_times"] : nlohmann::json(0);
    kiteList_ = field(a, "red_packets");
    lastKiteList_ = field(a, "last_packets");
    initSelfState();
}

void Kite::onBrocastSendKite_(Event& e) {
    // An open kite window takes the update itself; the banner and the red mark are only for when
    // it is not there.
    if (relay("kite", "updateKiteList", e.params)) return;
    const nlohmann::json& p = e.params;
    if (p.is_object() && p.contains("msg") && p["msg"].is_object()) {
        const nlohmann::json& msg = p["msg"];
        const std::string sender = msg.contains("player_name") && msg["player_name"].is_string()
                                       ? msg["player_name"].get<std::string>()
                                       : std::string();
        const long long kind = readWholeField(msg, "id").value_or(0);
        const AppTables& tables = context().tables();
        const std::string kindName = tables.kite ? tables.kite->name(kind) : std::string();
        const std::string& pattern = tables.translation->translation("KITE_BROCAST");
        relay("main_scene_top", "showBroadcast",
              {{"msg", formatText(pattern, sender, kindName)}, {"time", BANNER_TIME}});
    }
    // Set even when the broadcast carries no usable message and no banner was shown.
    relay("main_scene_top", "showKiteRedMark", true);
}

void Kite::onBrocastFinishKite_(Event& e) {
    // The list is updated only if the first call found the window.
    if (relay("kite", "packetFinishRefresh", e.params)) relay("kite", "updateKiteList", e.params);
}

// Adds bag items for each kind whose amount the recharge reaches, so one recharge can credit
// several kinds: with amounts 10, 30 and 100, a delta of 50 credits the first two if their
// activityAmount is above 0. The reload then follows whether or not anything was added, and its
// callback keeps a copy of the event's params because the answer comes later.
void Kite::onRecharge_(Event& e) {
    auto* activities = context().models().load<ActivitiesModel>(ModelType::ACTIVITIES);
    if (!activities || !activities->isKiteShow()) return;
    const nlohmann::json& p = e.params;
    const nlohmann::json& notice = p.is_object() && p.contains("params") ? p["params"] : nlohmann::json();
    const long long delta = readWholeField(notice, "delta").value_or(0);
    const KiteTable* kites = context().tables().kite.get();
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    Backpack* bag = self ? self->getBackpack() : nullptr;
    if (kites && bag)
        for (std::size_t i = 0; i < kiteItemIDList.size(); ++i) {
            const auto kind = static_cast<long long>(i + 1);
            if (kites->amount(kind) <= delta && kites->activityAmount(kind) > 0)
                bag->addItemsByID(kiteItemIDList[i], kites->activityAmount(kind));
        }
    // Whatever the reload's result, the open screen redraws its side list.
    loadKiteInfo({}, [this, event = e.params](error) { relay("kite", "updateRightList", event); });
}

}  // namespace ozu
