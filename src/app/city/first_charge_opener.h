#pragma once

#include <memory>

namespace ozu {

class WindowManager;

// The first-charge offer as the city's buttons open it: the first store award's record decides;
// while it is open and not yet awarded, "first_charge" with the first charge's state, otherwise
// "vip". A failed load, or an answer that comes after `alive` has gone, opens nothing.
void openFirstChargeOffer(WindowManager& windows, std::weak_ptr<bool> alive);

}  // namespace ozu
