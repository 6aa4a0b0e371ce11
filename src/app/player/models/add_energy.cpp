/*
 * Sends the energy purchase and keeps the purchase count that arrives with the ADD_ENERGY event.
 * The callback of addEnergy reports only success or failure; the count is stored by the event
 * handler alone.
 */
#include "app/player/models/add_energy.h"

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "engine/base/log.h"

namespace ozu {

void AddEnergy::onRegister() {
    engine::log("on registering AddEnergy");
    registerEvent(event::ADD_ENERGY, &AddEnergy::onAddEnergy_);
}

void AddEnergy::onAddEnergy_(Event& e) {
    // A refusal, or an answer without a readable count, leaves both stored counts as they were.
    if (isRefusal(e.params) || !e.params.is_object()) return;
    std::optional<long long> times = readWholeField(e.params, "buy_energy_times");
    if (!times) return;
    // The count is kept here and, if the player model is available, copied to it so that the two
    // agree.
    buyEnergyTimes = times;
    if (auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
        self->buyEnergyTimes = *times;
}

void AddEnergy::addEnergy(std::function<void(error)> callback) {
    request(mid::ADD_ENERGY, nlohmann::json::object(),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // A request that went through but was refused has err OK, so it is turned into
                // ERROR; any other error is passed on unchanged.
                if (callback)
                    callback(succeeded(err, answer) ? error::OK : (err == error::OK ? error::ERROR : err));
            },
            {.skipRetryPromptOnFailure = true});
}

}  // namespace ozu
