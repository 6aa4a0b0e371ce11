#pragma once

namespace ozu {

// Friend lists, the server's list_type.
enum class FriendInfoType : int {
    FRIEND = 1,
    REQUEST = 2,
    BLACKLIST = 3,
    NOTICE = 4,
};

}  // namespace ozu
