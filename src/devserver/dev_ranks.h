#pragma once

namespace ozu::dev {

class DevCall;

// The player's place among the players of its region by the power of all its heroes, as the
// power board ranks them (rank_handlers.cpp); 0 when it is not on the board.
long long powerPlace(DevCall& call, long long playerId);

}  // namespace ozu::dev
