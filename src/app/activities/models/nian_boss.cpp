/*
 * Holds the boss state the server reports and asks for reloads, extra tries, sweeps and rankings.
 * A full answer arrives as an event, and take replaces the state from it; buyTimes and doSweep
 * change only single fields. getNianModel builds a figure from the ids that take found in the boss
 * table.
 */
#include "app/activities/models/nian_boss.h"

#include <algorithm>
#include <cmath>

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/nian_boss_table.h"
#include "app/ui/hero_animation.h"
#include "app/ui/picture_sources.h"

namespace ozu {

namespace {

// An absent number stays empty and is not turned into 0, so unknown and zero remain distinct.
std::optional<long long> floored(const nlohmann::json& record, const char* key) {
    auto v = readNumberField(record, key);
    if (!v) return std::nullopt;
    return static_cast<long long>(std::floor(*v));
}

nlohmann::json field(const nlohmann::json& record, const char* key) {
    return record.is_object() && record.contains(key) ? record[key] : nlohmann::json();
}

}  // namespace

void NianBoss::onRegister() {
    registerEvent(event::NIAN_BOSS, &NianBoss::onNianBoss);
}

void NianBoss::onNianBoss(Event& event) {
    // The event rides every answer of the message, a refusal too.
    if (!event.params.is_object() || isRefusal(event.params)) return;
    take(event.params);
}

// A field missing from the answer is cleared, not kept, so this suits full answers only. The last
// sweep's theDamage_ and perpose_ are left alone.
void NianBoss::take(const nlohmann::json& answer) {
    totalDamage_ = floored(answer, "total_hurt");
    totalRank_ = field(answer, "total_rank");
    challengeTimes_ = readWholeField(answer, "challenge_times");
    canSweep_ = field(answer, "can_sweep");
    buyBossTimes_ = readWholeField(answer, "buy_times");
    topInfo_ = field(answer, "top_info");
    const nlohmann::json boss = field(answer, "boss_info");
    // Rounded down, then capped at MAX_BRAVE: 3.7 becomes 3 if the cap allows it.
    if (auto brave = readNumberField(boss, "boss_brave"))
        bossBrave_ = std::min(MAX_BRAVE, static_cast<long long>(std::floor(*brave)));
    else
        bossBrave_.reset();
    bossId_ = readWholeField(boss, "boss_id");
    fireNum_ = field(boss, "fire_num");
    period_ = field(boss, "period");
    // Cleared before the lookup, so an unknown boss does not keep the previous one's model and
    // monster.
    modelId_.reset();
    monsterId_.reset();
    if (bossId_) {
        const NianBossTable* table = context().tables().nianBoss.get();
        if (auto row = table ? table->boss(*bossId_) : std::nullopt) {
            modelId_ = row->modelId;
            monsterId_ = row->monsterId;
        }
    }
}

// The callback gets only the error; the state itself is stored through onNianBoss.
void NianBoss::loadNianBoss(std::function<void(error)> callback) {
    send(mid::NIAN_BOSS, nlohmann::json::object(),
         [callback = std::move(callback)](error err, const nlohmann::json&) {
             if (callback) callback(err);
         });
}

void NianBoss::buyTimes(std::function<void(error)> callback) {
    send(
        mid::NIAN_BOSS_BUY_TIMES, nlohmann::json::object(),
        [callback = std::move(callback)](error err, const nlohmann::json&) {
            if (callback) callback(err);
        },
        [this](const nlohmann::json& answer) {
            // Unlike in take, a count missing from the answer keeps its old value.
            if (auto v = readWholeField(answer, "challenge_times")) challengeTimes_ = v;
            if (auto v = readWholeField(answer, "buy_times")) buyBossTimes_ = v;
        });
}

void NianBoss::doSweep(const nlohmann::json& fields, Callback callback) {
    send(
        mid::NIAN_BOSS_SWEEP, fields,
        [callback = std::move(callback)](error err, const nlohmann::json& answer) {
            // A failed sweep does not reach the caller's callback, whereas buyTimes passes its
            // error on.
            if (callback && succeeded(err, answer)) callback(err, answer);
        },
        [this](const nlohmann::json& answer) {
            // The used try is counted locally: 3 becomes 2, 0 stays 0, and an unknown count stays
            // unknown.
            if (challengeTimes_) *challengeTimes_ = std::max(0LL, *challengeTimes_ - 1);
            if (answer.contains("total_rank")) totalRank_ = answer["total_rank"];
            const nlohmann::json boss = field(answer, "boss_info");
            // Here the total sits inside boss_info, while take reads it from the top level of the
            // answer.
            if (auto v = floored(boss, "total_hurt")) totalDamage_ = v;
            if (auto v = floored(boss, "damage")) theDamage_ = v;
            perpose_ = field(boss, "pre_info");
        });
}

void NianBoss::getThiefRank(Callback callback) {
    send(mid::THIEF_BOSS_RANK, nlohmann::json::object(),
         [callback = std::move(callback)](error err, const nlohmann::json& answer) {
             if (callback && succeeded(err, answer)) callback(err, answer);
         });
}

// Gives null until take has found the boss's row, so callers must handle a missing figure. The row
// is read again for its scale, with 1 as the fallback.
std::shared_ptr<HeroAnimation> NianBoss::getNianModel(const PictureSources& sources) const {
    if (!bossId_ || !modelId_ || !monsterId_) return nullptr;
    const NianBossTable* table = context().tables().nianBoss.get();
    auto row = table ? table->boss(*bossId_) : std::nullopt;
    auto figure = HeroAnimation::create(static_cast<int>(*monsterId_), static_cast<int>(*modelId_),
                                        static_cast<float>(row ? row->scale : 1), sources);
    if (figure) figure->idle();
    return figure;
}

}  // namespace ozu
