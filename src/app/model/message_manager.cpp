/*
 * Connects the chat to its rooms and turns pushed broadcasts into banner events. Registration
 * hooks up the listeners first and then, if a player is already known, enters the region, service
 * and guild rooms. Later room updates and guild chat closings go through guildRoom_, which holds
 * the entered guild room, or 0 for none.
 */
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/stand_in_models.h"
#include "engine/base/log.h"

namespace ozu {

void MessageManager::onRegister() {
    BaseModel::onRegister();
    // A game master's broadcast runs on the banner; the top-right bar paces them.
    registerEvent(event::GM_BROADCAST, [this](Event& e) {
        const nlohmann::json& pushed = e.params.is_object() ? e.params : nlohmann::json::object();
        const nlohmann::json& msg = pushed.value("msg", nlohmann::json());
        if (!msg.is_string() || msg.get<std::string>().empty()) return;
        nlohmann::json shown = {{"msg", msg}, {"time", BROADCAST_TIME}, {"msg_type", GM_CHANNEL}};
        // The params travel only together with a type; a broadcast without one is shown as plain
        // text.
        if (pushed.contains("type")) {
            shown["type"] = pushed["type"];
            shown["params"] = pushed.value("params", nlohmann::json());
        }
        context().dispatcher().dispatchEvent(Event(event::SHOW_BROADCAST, shown));
    });
    registerEvent(event::ROOMID_UPDATE, [this](Event& e) { onRoomIdUpdate(e); });
    registerEvent(event::CLOSE_GUILD_CHAT, [this](Event&) { closeGuildRoom(); });
    // No guild channel is kept yet, so there is nothing to empty.
    registerEvent(event::LEAVE_GUILD, [](Event&) { engine::log("chat: left the guild"); });
    auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
    // The listeners above stay registered even when there is no player to enter rooms for.
    if (!self || self->playerID.value_or(0) <= 0) return;
    Backend& backend = context().backend();
    backend.enterChatRoom(wholeNumber(self->region));
    backend.enterServiceChatRoom(Backend::SERVICE_ROOM_ID);
    if (self->guildID != 0) {
        guildRoom_ = self->guildID;
        backend.enterLeagueRoom(guildRoom_);
    }
}

// With room 7 entered, a roomID of 7 or -1 changes nothing, 9 enters room 9, and a null or absent
// one closes the room.
void MessageManager::onRoomIdUpdate(const Event& e) {
    if (!e.params.is_object()) return;
    const nlohmann::json& room = jsonField(e.params, "roomID");
    if (room.is_null()) {
        closeGuildRoom();
        return;
    }
    const std::optional<long long> id = wholeNumber(room);
    if (!id || *id <= 0 || *id == guildRoom_) return;
    guildRoom_ = *id;
    context().backend().enterLeagueRoom(guildRoom_);
}

// Zeroing guildRoom_ lets a later update with the same id enter again.
void MessageManager::closeGuildRoom() {
    guildRoom_ = 0;
    context().backend().closeLeagueRoom();
}

}  // namespace ozu
