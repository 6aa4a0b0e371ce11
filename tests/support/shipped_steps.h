// A shipped script of scripts/steps run through the driver one step at a time, so that a test can
// act between steps (move the server's clock, book a charge) and compare the client with the store
// after each. The screenshots go where the driver's go (or $OZU_SCREENSHOT_DIR).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/driver/driver_script.h"
#include "app/net/backend.h"
#include "devserver/dev_clock.h"
#include "engine/render/texture.h"
#include "support/driver.h"

namespace ozu::test {

struct ShippedStepHooks {
    // Before step `n` (counted from 1) runs.
    std::function<void(std::size_t n, const nlohmann::json& step)> before;
    // After step `n` held and no request is in flight.
    std::function<void(std::size_t n, const nlohmann::json& step)> settled;
    // When given, the server's clock follows the client's virtual time from the start, step by
    // step, so that what falls due on one falls due on the other.
    dev::ManualDevClock* serverClock = nullptr;
    // When given, the run ends, as passed, before this step (counted from 1): a test takes over there.
    std::size_t stopBefore = 0;
};

inline testing::AssertionResult runShippedSteps(ClientDriver& driver, const std::string& file,
                                                const ShippedStepHooks& hooks = {}) {
    const char* shots = std::getenv("OZU_SCREENSHOT_DIR");
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : driver.sandbox().dir();
    std::ifstream in(std::filesystem::path(OZU_SOURCE_DIR) / "scripts/steps" / file);
    if (!in) return testing::AssertionFailure() << "no script " << file;
    nlohmann::json steps = nlohmann::json::parse(in);
    std::vector<std::filesystem::path> pictures;
    for (auto& step : steps)
        for (auto& [key, value] : step.items()) {
            if (key != "screenshot") continue;
            pictures.push_back(dir / std::filesystem::path(value.get<std::string>()).filename());
            value = pictures.back().string();
        }
    if (auto r = driver.start(); !r) return r;
    const double clientStart = driver.context().clock().now();
    const long long serverStart = hooks.serverClock ? hooks.serverClock->now() : 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::size_t n = i + 1;
        if (n == hooks.stopBefore) return testing::AssertionSuccess();
        if (hooks.serverClock)
            hooks.serverClock->set(serverStart +
                                   static_cast<long long>(driver.context().clock().now() - clientStart));
        if (hooks.before) hooks.before(n, steps[i]);
        std::string error;
        const auto one = DriverScript::parse(nlohmann::json::array({steps[i]}).dump(), error);
        if (!one) return testing::AssertionFailure() << file << " step " << n << ": " << error;
        const StepResult result = one->run(driver.screen(), nullptr);
        if (!result) return testing::AssertionFailure() << file << " step " << n << ": " << result.message;
        if (hooks.settled && driver.context().hasBackend() && driver.context().backend().liveRequests() == 0)
            hooks.settled(n, steps[i]);
        if (testing::Test::HasFatalFailure())
            return testing::AssertionFailure() << file << " step " << n << ": a check failed";
    }
    for (const auto& picture : pictures)
        if (!engine::Texture::load(picture.string()))
            return testing::AssertionFailure() << "no picture " << picture;
    return testing::AssertionSuccess();
}

}  // namespace ozu::test
