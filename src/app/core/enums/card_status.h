#pragma once

namespace ozu {

// Which picture a hero card shows.
enum class CardStatus : int {
    NORMAL_CARD = 1,
    AWAKE_CARD = 2,
    SKIN_CARD = 3,
};

}  // namespace ozu
