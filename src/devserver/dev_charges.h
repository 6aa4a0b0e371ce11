#pragma once

namespace ozu::dev {

class DevCall;
class DevPlayer;

// Books a paid charge for the call's player: its crystals (the first purchase of a charge with its
// first-time bonus), the amount paid towards VIP, the month card's days; then pushes RECHARGE to
// the player. A gift bag on sale is bought the same way, for its crystals. Refuses any other id.
void bookCharge(DevCall& call, long long chargeId);
// Whole days of the month card left at `now`, a started day counting.
long long monthCardDaysLeft(const DevPlayer& player, long long now);

}  // namespace ozu::dev
