#pragma once

namespace ozu {

// Animation state of figures in the city.
enum class ModelState : int {
    Idle = 1,
    Walk = 2,
};

}  // namespace ozu
