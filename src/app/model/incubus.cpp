/*
 * Keeps the counters of the incubus stages and books the results of a sweep. Loading replaces the
 * counters and the per-stage list from the answer, and buying refreshes the two counters alone. A
 * sweep's answer is booked locally instead: the stage's count goes up, the fights left go down,
 * and the awards go into the player's backpack before the callback gets them summed.
 */
#include "app/model/incubus.h"

#include <map>

#include "app/core/json_number.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

long long incubusField(const nlohmann::json& record, const char* key) {
    return readWholeField(record, key).value_or(0);
}

}  // namespace

Incubus::Incubus(ModelContext& context) : BaseModel(context) {
    context.models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

void Incubus::loadIncubusInfos(Callback callback) {
    request(
        mid::INCUBUS_LOAD_INFO, nlohmann::json::object(),
        [this, callback = std::move(callback)](error err, const nlohmann::json& a, const nlohmann::json&) {
            if (succeeded(err, a)) {
                times = incubusField(a, "left_times");
                buyPre = incubusField(a, "buy_times");
                // Cleared before the array is looked at, so an accepted answer without
                // fight_counts leaves no stages. Pointers handed out earlier by getInfoById end
                // here.
                infos.clear();
                // On a const json, operator[] needs the key to exist, so contains has to be asked
                // first.
                if (a.contains("fight_counts") && a["fight_counts"].is_array())
                    for (const nlohmann::json& e : a["fight_counts"])
                        infos.push_back({incubusField(e, "id"), incubusField(e, "count")});
            }
            if (callback) callback(err);
        });
}

void Incubus::buyTimes(Callback callback) {
    request(
        mid::INCUBUS_BUY_TIMES, nlohmann::json::object(),
        [this, callback = std::move(callback)](error err, const nlohmann::json& a, const nlohmann::json&) {
            if (succeeded(err, a)) {
                times = incubusField(a, "left_times");
                buyPre = incubusField(a, "buy_times");
            }
            if (callback) callback(err);
        });
}

// The pointer leads into infos itself, which lets sweep raise the count in place. Use it before
// the next load; null means the stage is not in the list.
Incubus::Info* Incubus::getInfoById(long long incubusId) {
    for (Info& info : infos)
        if (info.id == incubusId) return &info;
    return nullptr;
}

void Incubus::sweep(const nlohmann::json& params, std::function<void(const nlohmann::json&)> callback) {
    // Read before the request and captured, because the booking goes by the stage that was asked
    // for, not by a field of the answer.
    const long long stage = incubusField(params, "incubus_id");
    request(mid::INCUBUS_SWEEP, params.is_object() ? params : nlohmann::json::object(),
            [this, stage, callback = std::move(callback)](error err, const nlohmann::json& a,
                                                          const nlohmann::json&) {
                // A refused sweep leaves counters and backpack alone, and the callback is not run.
                if (!succeeded(err, a)) return;
                if (Info* info = getInfoById(stage))
                    ++info->count;
                else
                    engine::log("incubus sweep of a stage not held: " + std::to_string(stage));
                --times;
                auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
                Backpack* bag = self ? self->getBackpack() : nullptr;
                // Sums by item id over all runs. If one run gives 2 of item 5 and another gives 3
                // of item 5 and 1 of item 4, the backpack is called three times, but the callback
                // gets 1 of item 4 and 5 of item 5, in id order.
                std::map<long long, long long> totals;
                const nlohmann::json runs = a.value("items", nlohmann::json::array());
                // The awards are nested three deep: runs, groups within a run, items within a
                // group. A level that is not an array is skipped, and so is an item lacking its id
                // or number.
                for (const nlohmann::json& run : runs.is_array() ? runs : nlohmann::json::array()) {
                    if (!run.is_array()) continue;
                    for (const nlohmann::json& group : run) {
                        if (!group.is_array()) continue;
                        for (const nlohmann::json& item : group) {
                            const auto itemID = readWholeField(item, "item_id");
                            const auto num = readWholeField(item, "item_num");
                            if (!itemID || !num) continue;
                            if (bag) bag->addItemsByID(*itemID, *num);
                            totals[*itemID] += *num;
                        }
                    }
                }
                nlohmann::json summed = nlohmann::json::array();
                for (const auto& [itemID, num] : totals)
                    summed.push_back({{"item_id", itemID}, {"item_num", num}});
                // The summed list is wrapped in an outer array as its single group; a sweep
                // without awards gives one empty group.
                if (callback) callback(nlohmann::json::array({summed}));
            });
}

}  // namespace ozu
