#pragma once

#ifdef OZU_DEBUG

#include <memory>
#include <optional>
#include <string>

#include "engine/net/http_client.h"
#include "engine/scene/scheduler.h"

namespace ozu {

// Debug builds only: a recharge tile asks the development server for a simulated payment, its
// operator call POST /charge, so a purchase can be tried without a payment platform. The server
// books it and pushes the recharge notice as a paid charge would; nothing here changes the player.
class SimulatedCharge {
public:
    explicit SimulatedCharge(engine::Scheduler& scheduler);
    ~SimulatedCharge();
    SimulatedCharge(const SimulatedCharge&) = delete;
    SimulatedCharge& operator=(const SimulatedCharge&) = delete;

    // False (and nothing sent) when the game server's address is no development server's.
    bool request(const std::string& webApiUrl, long long playerId, long long chargeId);
    std::size_t pending() const { return http_.pending(); }

    // The operator address beside a development server's web interface ("/api" -> "/charge").
    static std::optional<std::string> chargeUrl(const std::string& webApiUrl);

private:
    engine::Scheduler& scheduler_;
    engine::HttpClient http_;
    int pollEntry_ = 0;
};

}  // namespace ozu

#endif
