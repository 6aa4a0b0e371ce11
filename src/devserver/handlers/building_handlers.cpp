// The city's upgradable buildings: their levels and running upgrades, kept in the player record.
// An upgrade is charged when it starts and ends when its time passes, settled at the next building
// request; finishing it at once costs the crystals of the remaining time.
#include <cmath>
#include <string>

#include "app/core/enums/building_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

namespace building_code {
// Runs building upgrades as a small state machine inside the player record, where each building is
// a JSON object with its level, start time, duration and a flag for an unconfirmed new level. No
// timer is involved: the handlers call settle before they look at a building, so an upgrade that
// ran out since the last request is finished first. Upgrade checks requirements, takes the
// resources and starts the clock; from there the upgrade ends through settle, speedUp or cancel.
// Confirm clears the flag.
inline constexpr long long NO_SUCH_BUILDING = 35000;
inline constexpr long long UPGRADE_RUNNING = 35001;
inline constexpr long long TOP_LEVEL = 35002;
inline constexpr long long REQUIREMENT_UNMET = 35003;
inline constexpr long long NOT_UPGRADING = 35004;
inline constexpr long long NOT_ENOUGH_FOOD = 35005;
inline constexpr long long NOT_ENOUGH_WOOD = 35006;
}  // namespace building_code

constexpr const char* BUILDINGS = "_buildings";
constexpr long long FOOD = 9;
constexpr long long WOOD = 10;
constexpr long long MANA = 1;
constexpr long long CRYSTAL = 2;

// Returns a reference into the live player record, so writes through it change the player
// directly. A missing or non-object entry is replaced by an empty object first, which lets callers
// iterate and search without checking.
nlohmann::json& buildings(DevPlayer& p) {
    nlohmann::json& all = p.raw()[BUILDINGS];
    if (!all.is_object()) all = nlohmann::json::object();
    return all;
}

// Uses find, not operator[], so asking for an unknown type doesn't create a building. The
// dereference after the check relies on refuse not returning.
nlohmann::json& buildingOf(DevCall& call, long long type) {
    nlohmann::json& all = buildings(call.player());
    auto it = all.find(std::to_string(type));
    if (it == all.end()) call.refuse(building_code::NO_SUCH_BUILDING);
    return *it;
}

// The level rows of a building, or null for one without a level table.
const DevTable* levelTable(const DevTables& tables, long long type) {
    if (type == static_cast<long long>(BuildingType::CITY_HALL)) return &tables.table("building_government");
    if (type == static_cast<long long>(BuildingType::FARM)) return &tables.table("building_farm");
    // A building without a table can still be listed and confirmed, but upgrade answers TOP_LEVEL
    // for it and cancel has nothing to give back.
    return nullptr;
}

// A missing member reads as 0, so an entry without timing fields counts as idle.
long long field(const nlohmann::json& b, const char* key) {
    return b.value(key, 0LL);
}

// A nonzero need_time is the sole mark of a running upgrade, which is why ending one must reset
// it.
bool running(const nlohmann::json& b) {
    return field(b, "need_time") != 0;
}

// A finished upgrade raises the level.
void settle(DevCall& call) {
    for (auto& [key, b] : buildings(call.player()).items()) {
        // The end moment itself counts as finished: started at 1000 with 600 seconds needed, it
        // still runs at 1599 and settles at 1600.
        if (!running(b) || field(b, "start_time") + field(b, "need_time") > call.now()) continue;
        b["lev"] = field(b, "lev") + 1;
        b["need_time"] = 0;
        b["start_time"] = 0;
        // Stays set until confirm clears it, so the client can learn of the new level from a later
        // list.
        b["new_evolve"] = 1;
    }
}

nlohmann::json levelInfo(const nlohmann::json& b) {
    return {{"lev", field(b, "lev")},
            {"need_time", field(b, "need_time")},
            {"start_time", field(b, "start_time")}};
}

nlohmann::json record(const nlohmann::json& b) {
    return {{"level_info", levelInfo(b)},
            {"detail_info", b.value("detail_info", nlohmann::json::object())},
            {"new_evolve", field(b, "new_evolve")}};
}

nlohmann::json buildingList(DevCall& call) {
    settle(call);
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [key, b] : buildings(call.player()).items()) list[key] = record(b);
    return {{"building_list", list}};
}

// One building's record, settled like the list.
nlohmann::json buildingInfo(DevCall& call) {
    const long long type = call.whole("type", range::ID);
    settle(call);
    nlohmann::json answer = record(buildingOf(call, type));
    answer["type"] = type;
    return answer;
}

// Null means a resource without a purse in the player record; upgrade refuses such a cost and
// cancel skips it.
const char* purseOf(long long resource) {
    switch (resource) {
        case FOOD:
            return "food";
        case WOOD:
            return "wood";
        case MANA:
            return "mana";
        case CRYSTAL:
            return "crystal";
        default:
            return nullptr;
    }
}

// Called only after purseOf has accepted the resource, so the default case is crystal.
long long shortCode(long long resource) {
    switch (resource) {
        case FOOD:
            return building_code::NOT_ENOUGH_FOOD;
        case WOOD:
            return building_code::NOT_ENOUGH_WOOD;
        case MANA:
            return code::NOT_ENOUGH_MANA;
        default:
            return code::NOT_ENOUGH_CRYSTAL;
    }
}

nlohmann::json upgrade(DevCall& call) {
    const long long type = call.whole("type", range::ID);
    // Settling first keeps an upgrade whose time has already passed from blocking the next one,
    // and makes the level read below current.
    settle(call);
    nlohmann::json& b = buildingOf(call, type);
    if (running(b)) call.refuse(building_code::UPGRADE_RUNNING);
    const DevTable* table = levelTable(call.tables(), type);
    const long long next = field(b, "lev") + 1;
    // The null test has to come first, since the table is dereferenced from here on. Rows are
    // keyed by the level being reached, so a missing row for the next level means there is nothing
    // higher.
    if (!table || !table->has(next)) call.refuse(building_code::TOP_LEVEL);
    const std::vector<long long> needTypes =
        splitNumbers(table->text(std::to_string(next), "type_request").value_or(""));
    const std::vector<long long> needLevels =
        splitNumbers(table->text(std::to_string(next), "function_request_level").value_or(""));
    // The two lists are read in pairs and the longer one's surplus is ignored. Types {1, 2} with
    // levels {3, 0} ask for building 1 at level 3 or above, and for building 2 merely to exist;
    // type 0 is an empty slot.
    for (std::size_t i = 0; i < needTypes.size() && i < needLevels.size(); ++i) {
        if (needTypes[i] == 0) continue;
        const nlohmann::json& all = buildings(call.player());
        auto other = all.find(std::to_string(needTypes[i]));
        if (other == all.end() || field(*other, "lev") < needLevels[i])
            call.refuse(building_code::REQUIREMENT_UNMET);
    }
    const std::vector<long long> ids =
        splitNumbers(table->text(std::to_string(next), "resources_id").value_or(""));
    const std::vector<long long> amounts =
        splitNumbers(table->text(std::to_string(next), "resources_num").value_or(""));
    DevPlayer& p = call.player();
    // Costs are paired the same way: ids {9, 10} with amounts {500, 300} take 500 food and 300
    // wood.
    for (std::size_t i = 0; i < ids.size() && i < amounts.size(); ++i) {
        if (ids[i] == 0 || amounts[i] == 0) continue;
        const char* purse = purseOf(ids[i]);
        if (!purse) call.refuse(code::UNKNOWN);
        if (p.get(purse) < amounts[i]) call.refuse(shortCode(ids[i]));
        p.add(purse, -amounts[i]);
    }
    b["need_time"] = static_cast<long long>(table->number(next, "time").value_or(0));
    b["start_time"] = call.now();
    // A level that takes no time is there at once.
    settle(call);
    return {{"level_info", levelInfo(b)}};
}

long long finishNowPrice(long long seconds) {
    if (seconds <= 0) return 0;
    const double t = static_cast<double>(seconds);
    // The rate falls as the wait grows: 72 seconds per crystal below 4 hours, 144 up to 12 hours,
    // 432 beyond. The added 200 and 400 are what the earlier bands cost in full, so the price
    // doesn't jump at a boundary. 2 hours cost 100, 8 hours 300, 24 hours 500. Working in double
    // keeps the fraction for the rounding up, so even one second costs 1.
    const double raw = t < 14400 ? t / 72 : t < 43200 ? (t - 14400) / 144 + 200 : (t - 43200) / 432 + 400;
    return static_cast<long long>(std::ceil(raw));
}

nlohmann::json speedUp(DevCall& call) {
    const long long type = call.whole("type", range::ID);
    settle(call);
    nlohmann::json& b = buildingOf(call, type);
    if (!running(b)) call.refuse(building_code::NOT_UPGRADING);
    // The price is the server's own, whatever the client believed.
    const long long price = finishNowPrice(field(b, "start_time") + field(b, "need_time") - call.now());
    DevPlayer& p = call.player();
    if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -price);
    // The same four changes settle makes, done by hand because the end time hasn't come yet.
    b["lev"] = field(b, "lev") + 1;
    b["need_time"] = 0;
    b["start_time"] = 0;
    b["new_evolve"] = 1;
    return {{"level_info", levelInfo(b)},
            {"detail_info", b.value("detail_info", nlohmann::json::object())},
            {"cost", price}};
}

nlohmann::json cancel(DevCall& call) {
    const long long type = call.whole("type", range::ID);
    // An upgrade whose time has passed becomes a level here and is then refused below, so a
    // finished level can't be refunded.
    settle(call);
    nlohmann::json& b = buildingOf(call, type);
    if (!running(b)) call.refuse(building_code::NOT_UPGRADING);
    // The level's resources go back: a cancelled upgrade costs nothing.
    if (const DevTable* table = levelTable(call.tables(), type)) {
        // The level isn't raised while an upgrade runs, so this is the same row upgrade charged
        // from.
        const long long next = field(b, "lev") + 1;
        const std::vector<long long> ids =
            splitNumbers(table->text(std::to_string(next), "resources_id").value_or(""));
        const std::vector<long long> amounts =
            splitNumbers(table->text(std::to_string(next), "resources_num").value_or(""));
        for (std::size_t i = 0; i < ids.size() && i < amounts.size(); ++i)
            if (const char* purse = purseOf(ids[i])) call.player().add(purse, amounts[i]);
    }
    b["need_time"] = 0;
    b["start_time"] = 0;
    return {{"level_info", levelInfo(b)}};
}

nlohmann::json confirm(DevCall& call) {
    const long long type = call.whole("type", range::ID);
    settle(call);
    nlohmann::json& b = buildingOf(call, type);
    b["new_evolve"] = 0;
    return {{"type", type}};
}

}  // namespace

void registerBuildingHandlers(DevRegistry& r) {
    r.handle(mid::GET_BUILDING_LIST, buildingList);
    r.handle(mid::GET_BUILDING_INFO, buildingInfo);
    r.handle(mid::UPGRADE_BUILDING, upgrade);
    r.handle(mid::SPEED_UP_BUILDING, speedUp);
    r.handle(mid::CANCEL_EVOLVE_BUILDING, cancel);
    r.handle(mid::CONFIRM_BUILDING_UPGRADE, confirm);
    r.seed([](DevCall& call, bool veteran) {
        DevPlayer& p = call.player();
        // The veteran has the food and wood of the city hall's second level.
        p.set("food", veteran ? 2800 : 0);
        p.set("wood", veteran ? 2800 : 0);
        // Every building with levels of its own starts at the first.
        nlohmann::json& all = buildings(p);
        // A max_level of 0 or none marks a building without levels; it gets no entry, so later
        // requests for it are refused as NO_SUCH_BUILDING.
        const DevTable& table = call.tables().table("building_function");
        for (const std::string& id : table.ids())
            if (table.number(id, "max_level").value_or(0) > 0)
                all[id] = {{"lev", 1}, {"need_time", 0}, {"start_time", 0}, {"new_evolve", 0}};
    });
    r.startUp(mid::GET_BUILDING_LIST);
}

}  // namespace ozu::dev
