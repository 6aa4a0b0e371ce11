#pragma once

namespace ozu {

// Kinds of pet star step, as the pet star table gives them.
enum class PetStarType : int {
    ADD_SKILL = 1,
};

}  // namespace ozu
