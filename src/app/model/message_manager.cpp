#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/stand_in_models.h"

namespace ozu {

void MessageManager::onRegister() {
    BaseModel::onRegister();
    // A game master's broadcast runs on the banner; the top-right bar paces them.
    registerEvent(event::GM_BROADCAST, [this](Event& e) {
        const nlohmann::json& pushed = e.params.is_object() ? e.params : nlohmann::json::object();
        const nlohmann::json& msg = pushed.value("msg", nlohmann::json());
        if (!msg.is_string() || msg.get<std::string>().empty()) return;
        nlohmann::json shown = {{"msg", msg}, {"time", BROADCAST_TIME}, {"msg_type", GM_CHANNEL}};
        if (pushed.contains("type")) {
            shown["type"] = pushed["type"];
            shown["params"] = pushed.value("params", nlohmann::json());
        }
        context().dispatcher().dispatchEvent(Event(event::SHOW_BROADCAST, shown));
    });
    auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
    if (!self || self->playerID.value_or(0) <= 0) return;
    Backend& backend = context().backend();
    backend.enterChatRoom(wholeNumber(self->region));
    backend.enterServiceChatRoom(Backend::SERVICE_ROOM_ID);
    if (self->guildID != 0) backend.enterLeagueRoom(self->guildID);
}

}  // namespace ozu
