#pragma once

#include <optional>
#include <string>

#include "devserver/dev_rooms.h"

namespace ozu::dev {

class DevCall;

// The chat rooms (handlers/room_handlers.cpp): a player may enter his region's room (its id is
// the region), the cross-server room and his guild's (its id is the guild id).
inline constexpr long long SERVICE_ROOM_ID = 99999;

// The room of that id as the call's player may enter it, nothing when he may not.
std::optional<RoomEntry> admitToRoom(DevCall& call, long long roomId);
// A message a logged-in socket sent (the call's params); a line goes out as the call's room
// pushes, anything the room cannot take is dropped with a log line.
void onRoomMessage(DevCall& call, const RoomEntry& entry);

// The game master's answer to the call's player, kept with his questions
// (handlers/gm_handlers.cpp); an empty or overlong text is refused.
void addGmAnswer(DevCall& call, const std::string& msg);

}  // namespace ozu::dev
