#pragma once

namespace ozu::dev {

class DevCall;
class DevPlayer;

// How many avatars and frames of the tables the player owns (avatar_handlers.cpp).
long long ownedAvatarCount(DevCall& call, const DevPlayer& p);
long long ownedFrameCount(DevCall& call, const DevPlayer& p);

}  // namespace ozu::dev
