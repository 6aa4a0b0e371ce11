/*
 * Ties the chat into the client: a factory for the model, and three windows under their class
 * names, not under names like "chat_window" that openWindow takes.
 */
#include "app/chat/models/message_manager.h"
#include "app/chat/windows/broadcast_window.h"
#include "app/chat/windows/chat_out_window.h"
#include "app/chat/windows/chat_window.h"
#include "app/features.h"

namespace ozu {

void registerChat(Features& f) {
    f.models.add(ModelType::MESSAGE_MANAGER,
                 [](ModelContext& c) { return std::make_unique<MessageManager>(c); });
    f.windows.add<ChatWindow>("ChatWindow");
    f.windows.add<BroadCastWindow>("BroadCastWindow");
    f.windows.add<ChatOutWindow>("ChatOutWindow");
}

}  // namespace ozu
