#pragma once

namespace ozu {

// Showcase entry keys of the player card: ids of the card line table.
enum class PlayerCardShowType : int {
    CREATE_TIME = 1006,
};

}  // namespace ozu
