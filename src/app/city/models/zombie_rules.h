#pragma once

#include <algorithm>

namespace ozu {

// The misc table's zombie settings: the day's mana and crystal rewards, the active count at which
// no new zombie wakes, minutes per new zombie, and minutes before a fallen figure stands again.
struct ZombieRules {
    long long dailyMana = 0;      // click_js_par1
    long long dailyCrystal = 0;   // click_js_par3
    long long activeCap = 0;      // click_js_par5
    double minutesPerZombie = 0;  // click_js_par6
    double reviveMinutes = 0;     // click_js_par7

    // Rewards still to be had today.
    long long remain(long long crystalTaken, long long manaTaken) const {
        return dailyMana + dailyCrystal - crystalTaken - manaTaken;
    }
    // The zombies that should carry a halo now: those the server counted at its last refresh plus
    // one per period since, never more than the rewards left.
    long long target(long long remainNow, long long zombieNum, long long lastRefresh, long long now) const {
        long long grown = 0;
        if (minutesPerZombie > 0 && now > lastRefresh)
            grown = static_cast<long long>(static_cast<double>(now - lastRefresh) / 60.0 / minutesPerZombie);
        return std::min(remainNow, zombieNum + grown);
    }
    // A figure tapped at `tappedAt` stands again only once strictly more than the wait has passed.
    bool revives(long long tappedAt, long long now) const {
        return static_cast<double>(now - tappedAt) / 60.0 > reviveMinutes;
    }
};

}  // namespace ozu
