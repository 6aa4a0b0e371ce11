/*
 * Rewrites the screenshot paths of a shipped step script, saves the changed copy in the driver's
 * sandbox and runs it from there, so the shipped file stays untouched. A script that fails to load
 * or run is reported as a test failure and yields an empty list.
 */
#include "support/shipped_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/driver/driver_script.h"

namespace ozu::test {

std::vector<std::filesystem::path> runShippedScript(ClientDriver& driver, const std::string& name) {
    const char* shots = std::getenv("OZU_SCREENSHOT_DIR");
    const std::filesystem::path dir = shots ? std::filesystem::path(shots) : driver.sandbox().dir();
    nlohmann::json steps =
        nlohmann::json::parse(std::ifstream(std::filesystem::path(OZU_SOURCE_DIR) / "scripts/steps" / name));
    std::vector<std::filesystem::path> pictures;
    for (auto& step : steps) {
        if (!step.contains("screenshot")) continue;
        // Only the file name survives: "shots/a.png" becomes "a.png" inside the chosen folder.
        pictures.push_back(dir / std::filesystem::path(step["screenshot"].get<std::string>()).filename());
        step["screenshot"] = pictures.back().string();
    }
    const auto path = driver.sandbox().dir() / name;
    std::ofstream(path) << steps.dump(2);
    std::string error;
    const auto script = DriverScript::load(path.string(), error);
    EXPECT_TRUE(script) << error;
    if (!script) return {};
    const StepResult result = script->run(driver.screen(), nullptr);
    EXPECT_TRUE(result) << result.message;
    return result ? pictures : std::vector<std::filesystem::path>{};
}

}  // namespace ozu::test
