/*
 * Sends rename and random-name requests, and keeps the latest batch of names. The names arrive
 * through the event registered in onRegister, not through the request's callback, which reports
 * only success or failure.
 */
#include "app/player/models/edit_player_name.h"

#include "app/core/event_names.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "engine/base/log.h"

namespace ozu {

void EditPlayerName::onRegister() {
    engine::log("on registering EditPlayerName");
    registerEvent(event::GENERATE_PLAYER_NAME, &EditPlayerName::onGenerateName);
}

void EditPlayerName::onGenerateName(Event& e) {
    if (isRefusal(e.params) || !e.params.is_object()) return;
    const nlohmann::json& list = e.params.value("player_name_list", nlohmann::json());
    if (!list.is_array()) return;
    // Cleared only once the new list has proved usable, so a refusal keeps the earlier names,
    // while an empty list empties the batch.
    nameList.clear();
    for (const auto& name : list)
        if (name.is_string()) nameList.push_back(name.get<std::string>());
}

void EditPlayerName::editPlayerName(nlohmann::json fields, Callback callback) {
    request(mid::EDIT_PLAYER_NAME, std::move(fields),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

void EditPlayerName::getGenerateName(std::function<void(error)> callback) {
    request(mid::GENERATE_PLAYER_NAME, nlohmann::json::object(),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // A code of OK with an answer that succeeded() rejects becomes ERROR.
                if (callback)
                    callback(succeeded(err, answer) ? error::OK : (err == error::OK ? error::ERROR : err));
            });
}

}  // namespace ozu
