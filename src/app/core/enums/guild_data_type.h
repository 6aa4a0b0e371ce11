#pragma once

namespace ozu {

// Types of guild log entries, as the server sends them.
enum class GuildDataType : int {
    Treat = 1,
};

}  // namespace ozu
