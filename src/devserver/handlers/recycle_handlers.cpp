// The recycle building and the survivors' distribution. The recycle breaks items of the bag down
// for fire energy, which regenerates over time up to a cap; the energy is kept in the player record
// as it stood at its last change, so regeneration needs no clock of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "app/core/enums/building_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

namespace recycle_code {
inline constexpr long long NOT_RECYCLABLE = 37300;
inline constexpr long long NOT_ENOUGH_FIRE = 37301;
inline constexpr long long BAD_DISTRIBUTION = 37302;
}  // namespace recycle_code

constexpr const char* RECYCLE_STATE = "_recycle";
constexpr long long ENERGY_LIMIT = 100;
// Seconds per point when the misc table names no interval.
constexpr long long FIRE_DEFAULT_INTERVAL = 360;
// The survivors every player has, as the client counts them.
constexpr long long SURVIVORS = 10;
// A row's cap, and the farm's, which its level table would give.
constexpr long long ROW_CAP = 10;
// The buildings the camp sends survivors to: the rows of its distribution.
constexpr std::array<BuildingType, 3> SURVIVOR_BUILDINGS = {BuildingType::CITY_HALL, BuildingType::FARM,
                                                            BuildingType::FUMO};

long long recycleField(const nlohmann::json& b, const char* key) {
    return b.is_object() ? b.value(key, 0LL) : 0;
}

nlohmann::json& recycleState(DevPlayer& p) {
    nlohmann::json& s = p.raw()[RECYCLE_STATE];
    if (!s.is_object()) s = {{"energy", ENERGY_LIMIT}, {"energy_time", 0}};
    return s;
}

long long fireInterval(const DevTables& tables) {
    const long long v = static_cast<long long>(tables.misc("eventCentreSaturationTime").value_or(0));
    return v > 0 ? v : FIRE_DEFAULT_INTERVAL;
}

// The energy now: the kept points plus one per interval since they were kept, at most the cap.
long long energyNow(DevCall& call) {
    const nlohmann::json& s = recycleState(call.player());
    const long long kept = recycleField(s, "energy");
    const long long since = recycleField(s, "energy_time");
    if (since <= 0 || since > call.now()) return std::min(kept, ENERGY_LIMIT);
    return std::min(ENERGY_LIMIT, kept + (call.now() - since) / fireInterval(call.tables()));
}

// The recycle building's level; a building without a record stands at its first level.
long long recycleLevel(DevCall& call) {
    const nlohmann::json& all = call.player().raw()["_buildings"];
    if (!all.is_object()) return 1;
    auto it = all.find(std::to_string(static_cast<long long>(BuildingType::RECYCLE)));
    return it == all.end() ? 1 : std::max(1LL, recycleField(*it, "lev"));
}

nlohmann::json recycleInfo(DevCall& call) {
    nlohmann::json& s = recycleState(call.player());
    return {{"energy", recycleField(s, "energy")},
            {"energy_limit", ENERGY_LIMIT},
            {"energy_time", recycleField(s, "energy_time")}};
}

nlohmann::json recycleItemsRule(DevCall& call) {
    const long long item = call.whole("item_id", range::ID);
    const long long num = call.whole("item_num", range::COUNT);
    const DevTable& levels = call.tables().table("event_centre_recycle");
    const long long lev = recycleLevel(call);
    bool listed = false;
    double cut = 0;
    for (long long l = 1; l <= lev; ++l) {
        for (long long id : splitNumbers(levels.text(std::to_string(l), "recount_item").value_or("")))
            listed = listed || id == item;
    }
    cut = levels.number(lev, "cut_cost_energy").value_or(0);
    const DevTable& items = call.tables().table("item");
    const auto perItem = items.number(item, "resolve_energy");
    if (!listed || !perItem) call.refuse(recycle_code::NOT_RECYCLABLE);
    if (itemCount(call, item) < num) call.refuse(code::NOT_ENOUGH_ITEMS);
    const long long cost =
        call.times(num, static_cast<long long>(std::ceil(*perItem * (1 - std::clamp(cut, 0.0, 1.0)))));
    const long long energy = energyNow(call);
    if (energy < cost) call.refuse(recycle_code::NOT_ENOUGH_FIRE);
    takeItem(call, item, num);
    nlohmann::json& s = recycleState(call.player());
    s["energy"] = energy - cost;
    s["energy_time"] = call.now();
    // The yields go to the magic purses, which no client screen shows yet.
    const std::vector<long long> types =
        splitNumbers(items.text(std::to_string(item), "resolve_res_type").value_or(""));
    const std::vector<long long> nums =
        splitNumbers(items.text(std::to_string(item), "resolve_res_num").value_or(""));
    nlohmann::json outTypes = nlohmann::json::array(), outNums = nlohmann::json::array(),
                   crits = nlohmann::json::array();
    for (std::size_t i = 0; i < types.size() && i < nums.size(); ++i) {
        const long long gained = call.times(nums[i], num);
        call.player().add("magic_" + std::to_string(types[i]), gained);
        outTypes.push_back(types[i]);
        outNums.push_back(gained);
        crits.push_back(1);
    }
    return {{"energy", energy - cost},
            {"energy_time", call.now()},
            {"resolve_types", outTypes},
            {"resolve_nums", outNums},
            {"resolve_crits", crits}};
}

nlohmann::json distributeRule(DevCall& call) {
    const nlohmann::json& rows = call.list("dist_info", 64);
    nlohmann::json& all = call.player().raw()["_buildings"];
    const std::string camp = std::to_string(static_cast<long long>(BuildingType::PEOPEL_CAMP));
    if (!all.is_object() || !all.contains(camp)) call.refuse(code::NOT_BUILT_YET);
    // Every row stays in the camp's list; a building left out of the request has nobody sent.
    nlohmann::json dist = nlohmann::json::object();
    for (BuildingType t : SURVIVOR_BUILDINGS) dist[std::to_string(static_cast<long long>(t))] = 0;
    std::set<long long> named;
    long long total = 0;
    for (const nlohmann::json& row : rows) {
        if (!row.is_object()) call.refuse(code::BAD_REQUEST);
        const long long type = call.wholeOf(row.value("building_type", nlohmann::json()), range::ID);
        const long long num = call.wholeOf(row.value("num", nlohmann::json()), range::INDEX);
        if (!dist.contains(std::to_string(type))) call.refuse(code::BAD_REQUEST);
        // The farm's level table names no survivor cap yet, so it takes none.
        const long long cap = type == static_cast<long long>(BuildingType::FARM) ? 0 : ROW_CAP;
        if (num > cap || !named.insert(type).second) call.refuse(recycle_code::BAD_DISTRIBUTION);
        total += num;
        dist[std::to_string(type)] = num;
    }
    if (total > SURVIVORS) call.refuse(recycle_code::BAD_DISTRIBUTION);
    nlohmann::json& detail = all[camp]["detail_info"];
    if (!detail.is_object()) detail = nlohmann::json::object();
    detail["dist_info"] = dist;
    return {{"dist_info", dist}};
}

}  // namespace

void registerRecycleHandlers(DevRegistry& r) {
    r.handle(mid::GET_RECYCLE_INFO, recycleInfo);
    r.handle(mid::RECYCLE_ITEMS, recycleItemsRule);
    r.handle(mid::DISTRIBUTE_SURVIVORS, distributeRule);
    r.seed([](DevCall& call, bool) {
        // The survivors' camp starts with nobody sent to the buildings that take them.
        nlohmann::json& all = call.player().raw()["_buildings"];
        const std::string camp = std::to_string(static_cast<long long>(BuildingType::PEOPEL_CAMP));
        if (!all.is_object() || !all.contains(camp)) return;
        nlohmann::json dist = nlohmann::json::object();
        for (BuildingType t : SURVIVOR_BUILDINGS) dist[std::to_string(static_cast<long long>(t))] = 0;
        all[camp]["detail_info"] = {{"dist_info", dist}};
    });
}

}  // namespace ozu::dev
