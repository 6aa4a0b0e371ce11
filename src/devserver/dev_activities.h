#pragma once

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

// The festivals the activity table has no row for: the calendar lists them while they run.
inline constexpr long long KITE_FESTIVAL = 1037;
inline constexpr long long LUCKY_PACKET_FESTIVAL = 1038;

// Whether an activity runs now, and its span (0 and 0 for one without end).
struct ActivitySpan {
    bool open = false;
    long long start = 0, end = 0;
};
ActivitySpan activitySpan(DevCall& call, long long activity);

// One prize into the store: an item or an amount as it stands, a new hero as its record (also in
// `partner_info`), a hero the player already owns as its fragments (`to_stone`).
nlohmann::json grantPrize(DevCall& call, const nlohmann::json& award);
// A gift's awards into the store; a hero the player already owns comes as its fragments.
nlohmann::json grantGift(DevCall& call, long long giftId);

// The Lvbu festival's record details for the player.
nlohmann::json lvbuDetails(DevCall& call);

// A lucky ring's details for the player in the ring's current span.
nlohmann::json luckyDetails(DevCall& call, long long activity);

// A paid charge counts for the running activities that follow charges (the one-charge bag, the
// recharge tiers, the daily roll, the Christmas bags); `crystals` is what the charge brought.
void noteActivityCharge(DevCall& call, long long chargeId, long long crystals);
// The festivals a charge brings something in: bonus kites into the bag, a lucky packet to send;
// `delta` is the crystals the charge brought, as its notice says.
void noteKiteCharge(DevCall& call, long long delta);
void noteLuckyPacketCharge(DevCall& call, long long delta);
// The sakura festival's record details: the festival items the player has made.
nlohmann::json sakuraDetails(DevCall& call);
// A sakura reward: the award id is a festival item the player has made, each claimed once.
nlohmann::json claimSakura(DevCall& call, long long award);

// The activities that follow payments and spending: whether one is of them, its record's details
// for the player, a claim of one of its rewards, and the recharge tiers' count of a charge.
bool paidActivity(long long activity);
nlohmann::json paidDetails(DevCall& call, long long activity);
nlohmann::json claimPaid(DevCall& call, long long activity, long long award);
void notePaidCharge(DevCall& call, long long chargeId, long long crystals);
// A bag a running activity sells, not yet bought in its run (each sells once a run).
bool runningBagOnSale(DevCall& call, long long chargeId);

}  // namespace ozu::dev
