#pragma once

namespace ozu {

// Result codes handed to every server-request callback.
enum class error : int {
    OK = 0,
    ERROR = 1,
};

}  // namespace ozu
