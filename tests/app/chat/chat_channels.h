// The chat channels by the names the screens give them, for the chat tests.
#pragma once

#include "app/chat/models/message_manager.h"

namespace ozu::test::chat_channels {
inline constexpr int REGION_CH = MessageManager::WORLD_CHANNEL;
inline constexpr int PRIVATE_CH = MessageManager::PERSONAL_CHANNEL;
inline constexpr int GUILD_CH = MessageManager::GUILD_CHANNEL;
inline constexpr int GM_CH = MessageManager::GM_CHANNEL;
inline constexpr int WORLD_CH = MessageManager::SERVICE_CHANNEL;
}  // namespace ozu::test::chat_channels
