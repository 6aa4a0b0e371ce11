/*
 * Keeps a small record of the world boss up to date from two sources: the WORLD_BOSS event,
 * handled by onWorldBoss_, and the answer to a sweep, which doSweep writes in itself. Loading and
 * buying only send a request and pass the error on; neither callback touches the record. Most
 * fields keep their last value when an answer lacks them.
 */
#include "app/arena/models/world_boss.h"

#include <cmath>

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

namespace {

// Damage may come with a fraction, so it is read as a double and rounded down: 1234.7 becomes
// 1234. The fallback stands when the field gives no number.
long long floorOf(const nlohmann::json& record, const char* key, long long fallback) {
    const std::optional<double> value = readNumberField(record, key);
    return value ? static_cast<long long>(std::floor(*value)) : fallback;
}

}  // namespace

void WorldBoss::onRegister() {
    registerEvent(event::WORLD_BOSS, &WorldBoss::onWorldBoss_);
}

void WorldBoss::onWorldBoss_(Event& event) {
    const nlohmann::json& a = event.params;
    // A refusal or an answer that is no object leaves the whole record as it was.
    if (!a.is_object() || isRefusal(a)) return;
    totalDamage = floorOf(a, "total_hurt", totalDamage);
    totalRank = readWholeField(a, "total_rank").value_or(totalRank);
    challengeTimes = readWholeField(a, "challenge_times").value_or(challengeTimes);
    const nlohmann::json& boss = jsonField(a, "boss_info");
    bossBrave = readWholeField(boss, "boss_brave").value_or(bossBrave);
    bossId = readWholeField(boss, "boss_id").value_or(bossId);
    canSweep = readWholeField(a, "can_sweep").value_or(canSweep);
    buyTimesCount = readWholeField(a, "buy_times").value_or(buyTimesCount);
}

void WorldBoss::loadWorldBoss(ResultCallback callback, bool showLoading) {
    RequestOptions options;
    options.showLoading = showLoading;
    // The answer's event fills the record before the callback runs.
    request(
        mid::WORLD_BOSS, nlohmann::json::object(),
        [callback](error err, const nlohmann::json&, const nlohmann::json&) {
            if (callback) callback(err);
        },
        options);
}

void WorldBoss::buyTimes(ResultCallback callback) {
    request(mid::WORLD_BOSS_BUY_TIMES, nlohmann::json::object(),
            [callback](error err, const nlohmann::json&, const nlohmann::json&) {
                if (callback) callback(err);
            });
}

void WorldBoss::doSweep(nlohmann::json params, std::function<void()> callback) {
    request(mid::WORLD_BOSS_SWEEP, std::move(params),
            [this, callback](error err, const nlohmann::json& a, const nlohmann::json&) {
                // A failed sweep ends here without the callback, unlike loadWorldBoss and
                // buyTimes, which report their error.
                if (!succeeded(err, a)) return;
                // The count is lowered here, not read from the answer: 3 becomes 2.
                challengeTimes -= 1;
                totalRank = readWholeField(a, "total_rank").value_or(totalRank);
                totalDamage = floorOf(a, "total_hurt", totalDamage);
                // Falls back to 0 and not to the last value, so an earlier sweep's damage is not
                // shown as this one's.
                sweepDamage = floorOf(a, "damage", 0);
                preInfo = jsonField(a, "pre_info");
                if (callback) callback();
            });
}

}  // namespace ozu
