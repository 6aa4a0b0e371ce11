#pragma once

#include <memory>

#include <nlohmann/json.hpp>

namespace ozu {

class WindowManager;

// The first-charge offer as the city's buttons open it: the first store award's record decides;
// while it is open and not yet awarded, "first_charge" with the first charge's state, otherwise
// "vip". A failed load, or an answer that comes after `alive` has gone, opens nothing.
void openFirstChargeOffer(WindowManager& windows, std::weak_ptr<bool> alive);
// The first-charge window's parameters: the first store award's record with the first charge's
// state (`firstIsAward`, `firstCanAward`, `firstTableId`).
nlohmann::json firstChargeParams(const nlohmann::json& storeAward, const nlohmann::json& firstCharge);

}  // namespace ozu
