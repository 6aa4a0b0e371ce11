#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/driver.h"

namespace ozu::test {

// Runs a script of scripts/steps on the started driver, its screenshots written where the driver's
// go. Returns the pictures taken; empty, with the failing step reported, when a step fails.
std::vector<std::filesystem::path> runShippedScript(ClientDriver& driver, const std::string& name);

}  // namespace ozu::test
