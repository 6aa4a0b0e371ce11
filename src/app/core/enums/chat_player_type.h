#pragma once

namespace ozu {

// A player's chat role, as the server's player type.
enum class ChatPlayerType : int {
    None = 0,
    GM = 1,
    FreshManGuide = 2,
};

}  // namespace ozu
