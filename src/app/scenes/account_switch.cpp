#include "app/scenes/account_switch.h"

#include "app/app_context.h"
#include "app/common/event_dispatcher.h"
#include "app/common/network/backend.h"
#include "app/common/server_time.h"
#include "app/common/ui/window_manager.h"
#include "app/model/model_manager.h"
#include "app/model/stand_in_models.h"
#include "app/scenes/loading_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"

namespace ozu {

void switchAccount() {
    AppContext& context = app();
    engine::audio().stopAll();
    context.windowManager().hooks().playButtonSound();
    // The listeners go before the models, so the dropped models hear nothing more.
    context.dispatcher().removeEventListenersByTag(ModelManager::LISTENER_TAG);
    Backend& backend = context.backend();
    backend.closeLeagueRoom();
    backend.closeServiceRoom();
    backend.closeChatRoom();
    if (auto* chat = context.models().load<MessageManager>(ModelType::MESSAGE_MANAGER)) chat->clear();
    context.models().reset();
    context.serverTime().reset();
    engine::Director::getInstance().replaceScene(LoadingScene::create(true));
}

}  // namespace ozu
