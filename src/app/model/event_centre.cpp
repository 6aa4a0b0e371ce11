/*
 * Keeps the list of buildings and the work running on them, as the server reports it. readList
 * replaces the whole list, while the requests for a single building change only that building's
 * record, and only if the list already holds it. upgradings is derived from the records, so
 * whatever changes a needed time must call rebuildUpgradings afterwards. Times are judged against
 * the server's clock at the moment of the query; nothing here ends an upgrade by itself. The
 * answer steps capture this plainly, relying on BaseModel::request to drop late answers.
 */
#include "app/model/event_centre.h"

#include <cmath>

#include "app/core/enums/building_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

// Gives the request an object even when the caller passes null or another kind of value.
nlohmann::json orEmpty(const nlohmann::json& params) {
    return params.is_object() ? params : nlohmann::json::object();
}

// Without a readable type the request is still sent, but the answer then changes no building.
std::optional<long long> typeOf(const nlohmann::json& params) {
    return params.is_object() ? readWholeField(params, "type") : std::nullopt;
}

}  // namespace

// Fields that are missing become 0, and a needed time of 0 means that no work is running.
BuildingLevelInfo readBuildingLevelInfo(const nlohmann::json& levelInfo) {
    BuildingLevelInfo info;
    if (!levelInfo.is_object()) return info;
    info.lev = readWholeField(levelInfo, "lev").value_or(0);
    info.needTime = readWholeField(levelInfo, "need_time").value_or(0);
    info.startTime = readWholeField(levelInfo, "start_time").value_or(0);
    return info;
}

EventCentre::EventCentre(ModelContext& context) : BaseModel(context) {
    context.models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

// Gives 0 without a clock or a server time; remainingTime then returns start plus needed time, so
// running work looks far from done.
long long EventCentre::now() const {
    ServerTime* clock = context().serverTime();
    return clock ? clock->getServerTime().value_or(0) : 0;
}

// Null both before a list has come and for a type it lacks. The pointer goes into the map, so it
// must not be kept past the next readList.
const BuildingRecord* EventCentre::record(long long type) const {
    if (!buildingInfo) return nullptr;
    auto it = buildingInfo->find(type);
    return it == buildingInfo->end() ? nullptr : &it->second;
}

// Builds the new list aside and then swaps it in, so buildings missing from the answer disappear.
// An answer without a usable building_list leaves an empty list that still counts as loaded.
void EventCentre::readList(const nlohmann::json& answer) {
    BuildingList list;
    const nlohmann::json buildings =
        answer.is_object() ? answer.value("building_list", nlohmann::json()) : nullptr;
    if (buildings.is_object()) {
        for (const auto& [key, value] : buildings.items()) {
            // The server's keys are text; the model keys by the number.
            const std::optional<long long> type = readWhole(nlohmann::json(key), "building type");
            // Skips an entry whose key isn't a number or whose value isn't an object, and keeps
            // the others.
            if (!type || !value.is_object()) continue;
            BuildingRecord r;
            r.levelInfo = readBuildingLevelInfo(value.value("level_info", nlohmann::json()));
            if (value.contains("detail_info") && value["detail_info"].is_object())
                r.detailInfo = value["detail_info"];
            r.newEvolve = readWholeField(value, "new_evolve").value_or(0);
            list[*type] = std::move(r);
        }
    }
    buildingInfo = std::move(list);
    rebuildUpgradings();
}

// Lists a building by its needed time alone, so one whose time has run out stays here until its
// record changes. getUpgradings does the check against the clock.
void EventCentre::rebuildUpgradings() {
    upgradings.clear();
    if (!buildingInfo) return;
    for (const auto& [type, r] : *buildingInfo)
        if (r.levelInfo.needTime != 0) upgradings.push_back(type);
}

void EventCentre::onLoadBuildingInfo(const Event& event) {
    // Without this check an event that lacks the list would make readList wipe the buildings held.
    if (!event.params.is_object() || !event.params.contains("building_list")) return;
    readList(event.params);
}

// The model is updated before the callback runs, so the callback already sees the new state. On
// failure only the callback runs, with the error.
void EventCentre::send(int mid, const nlohmann::json& params,
                       std::function<void(const nlohmann::json&)> apply, Callback callback) {
    request(mid, orEmpty(params),
            [apply = std::move(apply), callback = std::move(callback)](
                error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer) && apply) apply(answer);
                if (callback) callback(err, answer);
            });
}

void EventCentre::getBuildingList(const nlohmann::json& params, Callback callback) {
    send(
        mid::GET_BUILDING_LIST, params, [this](const nlohmann::json& a) { readList(a); },
        std::move(callback));
}

void EventCentre::getBuildingInfo(const nlohmann::json& params, Callback callback) {
    send(
        mid::GET_BUILDING_INFO, params,
        [](const nlohmann::json& a) { engine::log("building info: " + a.dump()); }, std::move(callback));
}

void EventCentre::getRecycleInfo(const nlohmann::json& params, Callback callback) {
    send(mid::GET_RECYCLE_INFO, params, {}, std::move(callback));
}

// The type is copied out now because params is only a reference and the answer comes later. The
// level fields are merged: an answer with just start_time keeps the held level and needed time.
void EventCentre::upgradeBuilding(const nlohmann::json& params, Callback callback) {
    const std::optional<long long> type = typeOf(params);
    send(
        mid::UPGRADE_BUILDING, params,
        [this, type](const nlohmann::json& a) {
            if (!type || !buildingInfo || !buildingInfo->count(*type)) return;
            BuildingLevelInfo& info = (*buildingInfo)[*type].levelInfo;
            const nlohmann::json level = a.value("level_info", nlohmann::json());
            if (!level.is_object()) return;
            if (auto v = readWholeField(level, "lev")) info.lev = *v;
            if (auto v = readWholeField(level, "need_time")) info.needTime = *v;
            if (auto v = readWholeField(level, "start_time")) info.startTime = *v;
            rebuildUpgradings();
        },
        std::move(callback));
}

// Replaces the level info as a whole, unlike upgradeBuilding: an answer without level_info sets
// level and times to 0, which also takes the building out of upgradings.
void EventCentre::cancelEvolveBuilding(const nlohmann::json& params, Callback callback) {
    const std::optional<long long> type = typeOf(params);
    send(
        mid::CANCEL_EVOLVE_BUILDING, params,
        [this, type](const nlohmann::json& a) {
            if (!type || !buildingInfo || !buildingInfo->count(*type)) return;
            (*buildingInfo)[*type].levelInfo = readBuildingLevelInfo(a.value("level_info", nlohmann::json()));
            rebuildUpgradings();
        },
        std::move(callback));
}

// Replaces the detail info too, which becomes an empty object when the answer has none.
void EventCentre::speedUpBuilding(const nlohmann::json& params, Callback callback) {
    const std::optional<long long> type = typeOf(params);
    send(
        mid::SPEED_UP_BUILDING, params,
        [this, type](const nlohmann::json& a) {
            if (!type || !buildingInfo || !buildingInfo->count(*type)) return;
            BuildingRecord& r = (*buildingInfo)[*type];
            r.levelInfo = readBuildingLevelInfo(a.value("level_info", nlohmann::json()));
            const nlohmann::json detail = a.value("detail_info", nlohmann::json());
            r.detailInfo = detail.is_object() ? detail : nlohmann::json::object();
            rebuildUpgradings();
        },
        std::move(callback));
}

// Clears only the new_evolve mark. The times don't change, so upgradings needs no rebuild.
void EventCentre::confirmBuildingUpgrade(const nlohmann::json& params, Callback callback) {
    const std::optional<long long> type = typeOf(params);
    send(
        mid::CONFIRM_BUILDING_UPGRADE, params,
        [this, type](const nlohmann::json&) {
            if (type && buildingInfo && buildingInfo->count(*type)) (*buildingInfo)[*type].newEvolve = 0;
        },
        std::move(callback));
}

// The building is fixed here and not read from params. Only dist_info is replaced; the camp's
// other details stay.
void EventCentre::distributeSurvivors(const nlohmann::json& params, Callback callback) {
    send(
        mid::DISTRIBUTE_SURVIVORS, params,
        [this](const nlohmann::json& a) {
            const auto camp = static_cast<long long>(BuildingType::PEOPEL_CAMP);
            if (!buildingInfo || !buildingInfo->count(camp)) return;
            const nlohmann::json dist = a.value("dist_info", nlohmann::json());
            if (dist.is_object()) (*buildingInfo)[camp].detailInfo["dist_info"] = dist;
        },
        std::move(callback));
}

void EventCentre::recycleItems(const nlohmann::json& params, Callback callback) {
    // The window takes the items out of the bag and keeps the energy itself.
    send(mid::RECYCLE_ITEMS, params, {}, std::move(callback));
}

// Goes negative once the time is up: a start of 1000 and a need of 600 leave 400 at 1200 and -100
// at 1700.
long long EventCentre::remainingTime(const BuildingRecord& r) const {
    return r.levelInfo.startTime + r.levelInfo.needTime - now();
}

// Returns copies, so changing the result doesn't touch the model. Buildings whose time has run out
// are left out even though upgradings still names them.
BuildingList EventCentre::getUpgradings() const {
    BuildingList out;
    for (long long type : upgradings) {
        const BuildingRecord* r = record(type);
        if (r && r->levelInfo.needTime != 0 && remainingTime(*r) > 0) out[type] = *r;
    }
    return out;
}

// The first value is always false. The second is the least time left, where 0 still counts, or -1
// when no building has any: with 400, 90 and -100 left it is 90. An idle building with zero times
// comes out negative against a running clock and is passed over.
std::pair<bool, long long> EventCentre::getRedPointInfo() const {
    long long shortest = -1;
    if (buildingInfo) {
        for (const auto& [type, r] : *buildingInfo) {
            const long long left = r.levelInfo.needTime - (now() - r.levelInfo.startTime);
            if (left >= 0 && (shortest < 0 || left < shortest)) shortest = left;
        }
    }
    return {false, shortest};
}

// The price per second falls in steps, and each step starts at the cost where the one before ends:
// 7200 seconds cost 100, 14400 cost 200, 43200 cost 400 and 86400 cost 500. Part units round up,
// so 1 second costs 1. The negated test also sends a NaN to 0.
long long EventCentre::getUpgradeCost(double seconds) {
    if (!(seconds > 0)) return 0;
    double raw = 0;
    if (seconds < 14400)
        raw = seconds / 72;
    else if (seconds < 43200)
        raw = (seconds - 14400) / 144 + 200;
    else
        raw = (seconds - 43200) / 432 + 400;
    return static_cast<long long>(std::ceil(raw));
}

}  // namespace ozu
