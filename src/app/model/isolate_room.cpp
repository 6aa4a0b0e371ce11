/*
 * Mirrors the room's server record and works out its countdown from the start time and the server
 * clock. The first accepted load fills the record and later loads answer from memory, so the cure
 * and release requests update the fields themselves once the server agrees. They also book the
 * effects on the player: the cure item leaves the backpack, and released awards become heroes or
 * items. Failures reach the callback as an error even when the transport reported OK.
 */
#include "app/model/isolate_room.h"

#include <algorithm>

#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

void IsolateRoom::loadInfo(Callback callback) {
    if (loaded_) {
        if (callback) callback(error::OK);
        return;
    }
    request(mid::ISOLATE_ROOM_INFO, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                const bool ok = succeeded(err, answer) && answer.is_object();
                if (ok) populateInfo(answer);
                // An answer can arrive with err OK and still be refused or not be an object; it is
                // then reported as ERROR, so the caller never sees OK without a filled record.
                if (callback) callback(ok ? error::OK : (err == error::OK ? error::ERROR : err));
            });
}

void IsolateRoom::populateInfo(const nlohmann::json& response) {
    if (!response.is_object()) return;
    const nlohmann::json& r =
        response.contains("params") && response["params"].is_object() ? response["params"] : response;
    startTime_ = readWholeField(r, "start_time").value_or(0);
    // Clamped while still a long long, so the cast to int cannot overflow: 5 becomes 3 and -1
    // becomes 0.
    stage_ = static_cast<int>(std::clamp<long long>(readWholeField(r, "stage").value_or(0), 0, MAX_CURE));
    released_ = readWholeField(r, "is_released").value_or(0);
    // Set for a direct call too, after which loadInfo no longer asks the server.
    loaded_ = true;
}

void IsolateRoom::useItemCure(long long itemID, Callback callback) {
    request(mid::ISOLATE_ROOM_CURE, {{"stage", stage_ + 1}},
            [this, itemID, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) {
                    if (callback) callback(err == error::OK ? error::ERROR : err);
                    return;
                }
                // The server's stage wins; without one the step is counted here. From stage 1 that
                // gives 2, and from stage 3 the computed 4 is clamped back to 3.
                const long long next = readWholeField(answer, "stage").value_or(stage_ + 1);
                stage_ = static_cast<int>(std::clamp<long long>(next, 0, MAX_CURE));
                if (auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
                    if (Backpack* bag = self->getBackpack()) bag->removeItem(itemID, 1);
                if (callback) callback(error::OK);
            });
}

void IsolateRoom::releaseHero(ReleaseCallback callback) {
    // One release in flight at a time: a second tap waits for the first answer.
    if (releasing_) return;
    // While this is set, another call returns without a request and without running its callback.
    releasing_ = true;
    request(mid::ISOLATE_ROOM_RELEASE, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // Cleared before the answer is judged, so a refused release can be tried again.
                releasing_ = false;
                if (!succeeded(err, answer)) {
                    if (callback) callback(err == error::OK ? error::ERROR : err, answer, true);
                    return;
                }
                released_ = 1;
                bool allHeroes = true;
                auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
                const nlohmann::json awards = answer.value("awards", nlohmann::json::array());
                for (const nlohmann::json& entry : awards.is_array() ? awards : nlohmann::json::array()) {
                    if (!entry.is_object() || !self) continue;
                    // Only a boolean true marks a hero. The type is checked before get<bool>,
                    // which throws on other types; any other entry counts as an item.
                    const auto partner = entry.find("is_partner");
                    if (partner != entry.end() && partner->is_boolean() && partner->get<bool>()) {
                        self->addHeroWithHeroInfo(entry);
                        continue;
                    }
                    // Cleared before the id and number are read, so even an item entry that cannot
                    // be booked makes allHeroes false. An empty award list leaves it true.
                    allHeroes = false;
                    const auto id = readWholeField(entry, "table_id");
                    const auto num = readWholeField(entry, "item_num");
                    if (Backpack* bag = self->getBackpack(); bag && id && num) bag->addItemsByID(*id, *num);
                }
                if (callback) callback(error::OK, answer, allHeroes);
            });
}

// With a start time of 1000 the end is 260200: at 260000 there are 200 seconds left, and from
// 260200 on the answer is 0.
long long IsolateRoom::secondsLeft() const {
    const ServerTime* clock = context().serverTime();
    const std::optional<long long> now = clock ? clock->getServerTime() : std::nullopt;
    if (!now) return 0;
    return std::max(0LL, getEndTime() - *now);
}

// Not the same as secondsLeft() == 0, which also holds while the server time is unknown. At the
// exact end second the room already counts as dead.
bool IsolateRoom::isDead() const {
    const ServerTime* clock = context().serverTime();
    const std::optional<long long> now = clock ? clock->getServerTime() : std::nullopt;
    return now && getEndTime() - *now <= 0;
}

}  // namespace ozu
