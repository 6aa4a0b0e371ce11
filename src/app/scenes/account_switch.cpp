/*
 * Tears down the running session in a fixed order (sound, listeners, rooms, chat, models, clock)
 * and then replaces the scene with a LoadingScene in account-switch mode, whose entry loads the
 * player model again and opens the login window.
 */
#include "app/scenes/account_switch.h"

#include "app/app_context.h"
#include "app/chat/models/message_manager.h"
#include "app/core/event_dispatcher.h"
#include "app/core/server_time.h"
#include "app/model/model_manager.h"
#include "app/net/backend.h"
#include "app/scenes/loading_scene.h"
#include "app/ui/window_manager.h"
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
    // Runs ahead of the reset below, while the registry still holds the old session's chat.
    if (auto* chat = context.models().load<MessageManager>(ModelType::MESSAGE_MANAGER)) chat->clear();
    context.models().reset();
    context.serverTime().reset();
    engine::Director::getInstance().replaceScene(LoadingScene::create(true));
}

}  // namespace ozu
