#pragma once

namespace ozu {

// State parameter of a charge page.
enum class ChargeState : int {
    diamond = 1,
};

}  // namespace ozu
