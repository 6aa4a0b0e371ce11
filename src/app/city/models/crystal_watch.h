#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace ozu {

// The city's watch on the player's crystal: charging lights the activities point once the day's
// charge reaches the daily-charge price with its box untaken, and spending once it reaches the
// first untaken tier of the spending activity. It reads the activity list in its own order.
class CrystalWatch {
public:
    // The starting values from the activity list, and the crystal the player holds now.
    void start(const nlohmann::json& list, long long now, long long crystal);
    // The crystal count changed (or stayed); true when the activities point is due.
    bool checkCrystalChange(long long crystal, const nlohmann::json& list, long long now, long long price);

    long long oldcrystal() const { return oldcrystal_; }
    std::optional<long long> hasCharge() const { return hasCharge_; }
    std::optional<long long> hasConsume() const { return hasConsume_; }

private:
    bool chargeRose(long long rise, const nlohmann::json& list, long long now, long long price);
    bool spent(long long fall, const nlohmann::json& list, long long now);

    long long oldcrystal_ = 0;
    std::optional<long long> hasCharge_, hasConsume_;
};

}  // namespace ozu
