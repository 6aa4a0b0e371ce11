#pragma once

namespace ozu {

// Kinds of private message; stored in the friend message records.
enum class FriendMsgType : int {
    COMMON = 1,
};

}  // namespace ozu
