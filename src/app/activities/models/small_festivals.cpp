/*
 * Keeps the state of four small festivals and sends their requests. Firework takes its record from
 * the activities model, and ScratchCard only passes requests on. BeachActivity mirrors the game's
 * fields from startBeach's answer or from what setParams is given, and its queries judge the game
 * by them. StarTreasure runs its floor answers through applyFloor, which rebuilds the grid and the
 * values that belong to that floor.
 */
#include "app/activities/models/small_festivals.h"

#include <algorithm>

#include "app/core/enums/activities.h"
#include "app/core/json_number.h"
#include "app/model/activities.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/festival_tables.h"

namespace ozu {

namespace {

// Asked before a const record is indexed, because operator[] on const json requires the key to
// exist. Records that are no object simply have no keys.
bool has(const nlohmann::json& record, const char* key) {
    return record.is_object() && record.contains(key);
}

// A missing or non-numeric value is not at most zero, so unknown hit points never count as a
// beaten boss.
bool atMostZero(const nlohmann::json& v) {
    return v.is_number() && v.get<double>() <= 0;
}

}  // namespace

void Firework::loadActivityInfo(const nlohmann::json&, const std::function<void()>& callback) {
    // The old record is dropped first, so activity_ is null when the activities model or its
    // record is missing. The callback runs in either case, before this method returns.
    activity_ = nullptr;
    if (auto* activities = context().models().load<ActivitiesModel>(ModelType::ACTIVITIES))
        activity_ = activities->record(Activities::FIREWORK).value_or(nullptr);
    if (callback) callback();
}

void Firework::takePhoto(const nlohmann::json& fields, Callback callback) {
    send(mid::FIREWORK_TAKE_PHOTO, fields, std::move(callback));
}

void Firework::sendFirework(const nlohmann::json& fields, Callback callback) {
    send(mid::FIREWORK_SEND, fields, std::move(callback));
}

void ScratchCard::shuffleScratchCard(const nlohmann::json& fields, Callback callback) {
    send(mid::SHUFFLE_SCRATCH_CARD, fields, std::move(callback));
}

void ScratchCard::changeCardsGroup(const nlohmann::json& fields, Callback callback) {
    send(mid::CHANGE_CARDS_GROUP, fields, std::move(callback));
}

void ScratchCard::buyLuckyCoins(const nlohmann::json& fields, Callback callback) {
    send(mid::BUY_LUCKY_COINS, fields, std::move(callback));
}

void ScratchCard::changeAutoStatus(Callback callback) {
    send(mid::CHANGE_AUTO_STATUS, {}, std::move(callback));
}

void BeachActivity::startBeach(Callback callback) {
    send(mid::START_BEACH, {}, std::move(callback), [this](const nlohmann::json& a) {
        // Fields the answer lacks keep their value. Unlike setParams, this path leaves bossChange_
        // alone, so starting a game does not report a new boss.
        auto copy = [&a](const char* key, nlohmann::json& into) {
            if (has(a, key)) into = a[key];
        };
        copy("boss_hp", bossHp_);
        copy("boss_card_index", matrixID_);
        copy("boss_attack_times", bossAttackTimes_);
        copy("boss_index", bossID_);
        copy("buy_attack_times", buyAttackTimes_);
        copy("buy_critical_times", buyCritTimes_);
        copy("can_attack_times", canAttackTimes_);
        copy("is_fighting", isStarting_);
        copy("play_times", startTimes_);
        copy("awards", awards_);
    });
}

// Takes over just the fields present. With 50 hit points and boss 2 held, hit points of 0 alone
// set bossChange_; 0 together with index 2 clears it again, and with index 3 sets it. When neither
// field came, the flag keeps its last value.
void BeachActivity::setParams(const nlohmann::json& r) {
    if (!r.is_object()) return;
    // The boss index decides over the hit points when both came.
    if (has(r, "boss_hp")) {
        // The comparison needs the old hit points, so it must come before they are overwritten;
        // the boss index below follows the same order.
        bossChange_ = r["boss_hp"] != bossHp_ && atMostZero(r["boss_hp"]);
        bossHp_ = r["boss_hp"];
    }
    if (has(r, "boss_card_index")) matrixID_ = r["boss_card_index"];
    if (has(r, "boss_attack_times")) bossAttackTimes_ = r["boss_attack_times"];
    if (has(r, "boss_index")) {
        bossChange_ = r["boss_index"] != bossID_;
        bossID_ = r["boss_index"];
    }
    if (has(r, "buy_attack_times")) buyAttackTimes_ = r["buy_attack_times"];
    if (has(r, "buy_critical_times")) buyCritTimes_ = r["buy_critical_times"];
    if (has(r, "can_attack_times")) canAttackTimes_ = r["can_attack_times"];
    if (has(r, "is_fighting")) isStarting_ = r["is_fighting"];
    if (has(r, "play_times")) startTimes_ = r["play_times"];
    if (has(r, "awards")) awards_ = r["awards"];
}

// The answer goes to the callback alone; the fields kept here change only when they are handed to
// setParams.
void BeachActivity::attack(const nlohmann::json& fields, Callback callback) {
    send(mid::BEACH_ATTACK, fields, std::move(callback));
}

void BeachActivity::buyCrit(Callback callback) {
    send(mid::BUY_CRIT, {}, std::move(callback));
}

void BeachActivity::buyAttack(Callback callback) {
    send(mid::BUY_ATTACK_TIMES, {}, std::move(callback));
}

void BeachActivity::giveUpGame(Callback callback) {
    send(mid::BEACH_GIVE_UP, {}, std::move(callback));
}

void BeachActivity::getBeachActivityInfo(Callback callback) {
    send(mid::GET_REARENA_INFO, {}, std::move(callback));
}

const nlohmann::json& BeachActivity::getMatrixID() {
    // A missing, non-numeric or non-positive index is replaced by 1 and the 1 is kept, which is
    // why this getter is not const.
    if (!matrixID_.is_number() || matrixID_.get<double>() <= 0) matrixID_ = 1;
    return matrixID_;
}

bool BeachActivity::isStart() const {
    return isStarting_.is_number() && isStarting_.get<double>() == 1;
}

bool BeachActivity::isGameOver() const {
    const BeachBossTable* table = context().tables().beachBoss.get();
    const long long count = table ? table->getBossCount() : 0;
    // The game is over only when the last boss is beaten. With five bosses, index 5 at 0 hit
    // points ends it, while index 4 at 0 does not.
    return bossID_.is_number() && bossID_.get<double>() == static_cast<double>(count) && atMostZero(bossHp_);
}

// Null and an empty list both come back as null, so callers have one case to test.
nlohmann::json BeachActivity::getAwards() const {
    if (awards_.is_null() || awards_.empty()) return nullptr;
    return awards_;
}

void StarTreasure::loadInfo(Callback callback) {
    send(mid::STAR_TREASURE_INFO, {}, std::move(callback), [this](const nlohmann::json& a) {
        info_ = a;
        // Here the floor sits under details; the answers for the next floor and the restart carry
        // it at their top level.
        if (has(a, "details")) applyFloor(a["details"]);
    });
}

void StarTreasure::entreNextFloor(const nlohmann::json& fields, Callback callback) {
    send(mid::STAR_TREASURE_NEXT, fields, std::move(callback),
         [this](const nlohmann::json& a) { applyFloor(a); });
}

void StarTreasure::reStart(Callback callback) {
    send(mid::STAR_TREASURE_RESTART, {}, std::move(callback),
         [this](const nlohmann::json& a) { applyFloor(a); });
}

void StarTreasure::buyGameTool(const nlohmann::json& fields, Callback callback) {
    send(mid::STAR_TREASURE_BUY, fields, std::move(callback));
}

void StarTreasure::getAwardRecord(const nlohmann::json& fields, Callback callback) {
    send(mid::STAR_TREASURE_RECORD, fields, std::move(callback), [this](const nlohmann::json& a) {
        // Without the player's own records the whole answer is passed over, and both lists stay as
        // they were.
        if (!has(a, "self_record")) return;
        nlohmann::json kept = nlohmann::json::array();
        if (a["self_record"].is_array())
            for (const nlohmann::json& r : a["self_record"])
                if (has(r, "awards") && r["awards"].is_array() && !r["awards"].empty()) kept.push_back(r);
        // Sorts by rising floor; a record without one counts as floor 0 and comes first. Floors 3,
        // 1, 3 become 1, 3, 3, and the two equal ones keep the order they came in.
        std::stable_sort(kept.begin(), kept.end(), [](const nlohmann::json& x, const nlohmann::json& y) {
            return readWholeField(x, "floor").value_or(0) < readWholeField(y, "floor").value_or(0);
        });
        selfRecord_ = std::move(kept);
        worldRecord_ = has(a, "world_record") ? a["world_record"] : nlohmann::json::array();
    });
}

void StarTreasure::applyFloor(const nlohmann::json& r) {
    // An answer without a map leaves the current floor untouched. With one, the other values are
    // replaced too, and those missing become null.
    if (!has(r, "shadow_map")) return;
    hasHole_ = fillGrid(r["shadow_map"]);
    maxFloor_ = r.value("max_floor", nlohmann::json());
    currentFloor_ = r.value("current_floor", nlohmann::json());
    awardStatus_ = r.value("award_status", nlohmann::json());
}

// Lays the flat list out row by row, so row 1, column 2 takes element COLUMNS + 2, and surplus
// elements are ignored. Returns whether a cell equals HOLE. A value that is no array gives an
// empty grid.
bool StarTreasure::fillGrid(const nlohmann::json& list) {
    Grid grid(ROWS, std::vector<nlohmann::json>(COLUMNS));
    bool hole = false;
    const std::size_t n = list.is_array() ? list.size() : 0;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * COLUMNS + c);
            // A short list leaves the rest of the grid empty.
            if (i >= n) continue;
            grid[r][c] = list[i];
            if (list[i].is_number() && list[i].get<double>() == HOLE) hole = true;
        }
    }
    shadowMap_ = std::move(grid);
    return hole;
}

// Replaces the grid only; hasHole_ keeps what the last applyFloor found.
void StarTreasure::setShadowMap(const nlohmann::json& list) {
    fillGrid(list);
}

void StarTreasure::setAwardStatus(const nlohmann::json& values) {
    awardStatus_ = nlohmann::json::object();
    const StarTreasureExploreTable* table = context().tables().starTreasureExplore.get();
    if (!table) return;
    // The items depend on currentFloor_, so a floor must have been applied first; until then floor
    // 0 is looked up.
    const std::vector<int64_t>& items =
        table->specialItem(currentFloor_.is_number() ? currentFloor_.get<long long>() : 0);
    const std::size_t n = values.is_array() ? values.size() : 0;
    // Pairs values with items by position and stops at the shorter list. Items 501 and 502 with
    // values 1 and 0 give "501": 1 and "502": 0.
    for (std::size_t k = 0; k < items.size() && k < n; ++k)
        awardStatus_[std::to_string(items[k])] = values[k];
}

void StarTreasure::setFirstOpenFlag(const nlohmann::json& flag) {
    // Null and false are ignored, so a flag once set cannot be cleared through this method.
    if (flag.is_null() || (flag.is_boolean() && !flag.get<bool>())) return;
    isFirstOpen_ = flag;
}

}  // namespace ozu
