#pragma once

#include <string>
#include <vector>

#include "config.h"

namespace ozu {

class AppContext;

// The support directory, then the package name, then "/".
std::string versionUpdatePath(const std::string& supportPath, const std::string& packageName);

// Where logic files and data tables are looked up, earlier entries first: the update directory's
// folder before the packaged one, so a hot update wins.
std::vector<std::string> scriptSearchPaths(const Platform& platform, const std::string& updatePath);

// The first stage of start-up: the first error handler, the update directory and the script
// search paths; then the boot step. A ScriptError ends start-up.
void runEntry(AppContext& context);

}  // namespace ozu
