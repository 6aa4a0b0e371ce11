#pragma once

namespace ozu {

// The partner_id of a hired mercenary or an assistant in a team handed to the battle; never a real hero id
// (and not -1, the empty slot).
enum class ExtraHeroID : int {
    MERCENARY = -2,
    ASSISTANT = -3,
};

}  // namespace ozu
