#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/stand_in_models.h"

namespace ozu {

void MessageManager::onRegister() {
    BaseModel::onRegister();
    auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
    if (!self || self->playerID.value_or(0) <= 0) return;
    Backend& backend = context().backend();
    backend.enterChatRoom(wholeNumber(self->region));
    backend.enterServiceChatRoom(Backend::SERVICE_ROOM_ID);
    if (self->guildID != 0) backend.enterLeagueRoom(self->guildID);
}

}  // namespace ozu
