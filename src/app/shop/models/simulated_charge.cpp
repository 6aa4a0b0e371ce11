/*
 * Turns the game server's web address into its charge address and posts a player id and charge id
 * there as a form value. The outcome is only logged, and the whole unit exists only under
 * OZU_DEBUG.
 */
#include "app/shop/models/simulated_charge.h"

#ifdef OZU_DEBUG

#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace ozu {

namespace {

constexpr std::string_view API_PATH = "/api";
constexpr std::string_view CHARGE_PATH = "/charge";
constexpr double TIMEOUT = 10;

}  // namespace

SimulatedCharge::SimulatedCharge(engine::Scheduler& scheduler) : scheduler_(scheduler) {
    // The scheduled call captures this and drives the HTTP client, so the destructor has to
    // unschedule it.
    pollEntry_ = scheduler_.scheduleGlobal([this](float dt) { http_.poll(dt); }, 0);
}

SimulatedCharge::~SimulatedCharge() {
    scheduler_.unscheduleGlobal(pollEntry_);
}

std::optional<std::string> SimulatedCharge::chargeUrl(const std::string& webApiUrl) {
    const std::size_t at = webApiUrl.rfind(API_PATH);
    if (at == std::string::npos || at + API_PATH.size() != webApiUrl.size()) return std::nullopt;
    // Searching backwards from position 0 can match only at the start, so this tests for a
    // loopback prefix with a port. Together with the required "/api" ending it rejects other
    // hosts.
    if (webApiUrl.rfind("http://127.0.0.1:", 0) != 0 && webApiUrl.rfind("http://localhost:", 0) != 0)
        return std::nullopt;
    return webApiUrl.substr(0, at) + std::string(CHARGE_PATH);
}

bool SimulatedCharge::request(const std::string& webApiUrl, long long playerId, long long chargeId) {
    std::optional<std::string> url = chargeUrl(webApiUrl);
    if (!url) {
        engine::log("simulated charge: " + webApiUrl + " is no development server");
        return false;
    }
    engine::HttpRequest request;
    request.url = *url;
    request.timeout = TIMEOUT;
    request.formValues.push_back(
        {"payload", nlohmann::json{{"player_id", playerId}, {"charge_id", chargeId}}.dump()});
    http_.send(std::move(request), [chargeId](const engine::HttpResponse& answer) {
        engine::log("simulated charge " + std::to_string(chargeId) + ": " +
                    (answer.completed ? "status " + std::to_string(answer.status) + " " + answer.body
                                      : "no answer " + answer.error));
    });
    // True means the request was handed over, not that the charge succeeded.
    return true;
}

}  // namespace ozu

#endif
